// The page-item members through the simulated host and a small document,
// and the drawing members through an offscreen world.

#include <gtest/gtest.h>

#include "MyLibrariesQ8XT/Drawing.h"
#include "MyLibrariesQ8XT/XTItems.h"
#include "MyLibrariesQ8XT/XTStrings.h"
#include "qxphost/Diagnostics.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"

namespace mylib {
namespace {

// Pages named by a section with a Greek prefix (Mac Roman has its capital
// omega); the attribute names lie in memory as written, so "QDHS" is another
// attribute than the drop shadow's.
constexpr const char* kDocument = R"({"type": "project", "layouts": [{
    "pages": 3,
    "sections": [{"page": 1, "start": 5, "prefix": "\u03A9-"}],
    "spreads": [
      {"pages": [1], "items": [{}, {"attributes": ["SHDQ"]}]},
      {"pages": [2, 3], "items": [
        {"page": 3, "attributes": ["QDHS", "SHDQ"]},
        {"page": 2, "attributes": ["QDHS"]}
      ]}
    ]}]})";

class XTItemMembersTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        qxphost::HostOptions options;
        options.version = "9";
        host = std::make_unique<qxphost::Host>(options);
        strings = reinterpret_cast<const xdk::XTStringGroup*>(host->funcGroup(xdk::group::kXTString));
        boxes = reinterpret_cast<const xdk::XTBoxGroup*>(host->funcGroup(xdk::group::kXTBox));
        ASSERT_NE(strings, nullptr);
        ASSERT_NE(boxes, nullptr);
        setXTStringGroup(strings);
        std::string error;
        auto project = qxphost::parseProject(kDocument, &error);
        ASSERT_TRUE(project) << error;
        host->documents().openProject(std::move(*project));
        for (int page : {1, 2}) {
            xdk::SpreadRef spread = 0;
            ASSERT_EQ(boxes->spreadOfPage(page, &spread), xdk::kNoErr);
            for (std::int32_t i = 0; i < boxes->itemCount(spread); ++i) {
                xdk::BoxRef box = 0;
                boxes->itemByIndex(spread, i, &box);
                items.push_back(box);
            }
        }
        ASSERT_EQ(items.size(), 4u);
    }
    void TearDown() override {
        host.reset();
        EXPECT_EQ(qxphost::liveHostStringCount(), 0);
    }
    static std::string pageString(xdk::BoxRef box) {
        foundation::Str255 out = foundation::Str255::fromMacRoman("stale");
        GetDisplayPageString(box, out);
        return out.macRoman();
    }

    std::unique_ptr<qxphost::Host> host;
    const xdk::XTStringGroup* strings = nullptr;
    const xdk::XTBoxGroup* boxes = nullptr;
    std::vector<xdk::BoxRef> items;  // the four items in document order
};

TEST_F(XTItemMembersTest, PageNamesAndDropShadowsOfItems) {
    struct Row {
        const char* what;
        std::size_t item;
        const char* page;  // Mac Roman
        bool shadow;
    };
    const Row rows[] = {
        {"no attributes", 0, "\xBD-5", false},
        {"the drop shadow's attribute", 1, "\xBD-5", true},
        {"among others, on the spread's second page", 2, "\xBD-7", true},
        {"another attribute only", 3, "\xBD-6", false},
    };
    setXTItemHost({boxes, true});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(pageString(items[r.item]), r.page);
        EXPECT_EQ(BoxIsDropShadowBox(items[r.item]), r.shadow);
    }
    // An item the host does not know.
    EXPECT_EQ(pageString(xdk::kNoBox), "");
    EXPECT_EQ(pageString(items.back() + 1000), "");
    EXPECT_FALSE(BoxIsDropShadowBox(items.back() + 1000));

    // Without the drop-shadow XTension no box is a drop-shadow box.
    setXTItemHost({boxes, false});
    for (const Row& r : rows) EXPECT_FALSE(BoxIsDropShadowBox(items[r.item])) << r.what;

    // Without the box group: an empty text, no shadow.
    setXTItemHost({nullptr, true});
    EXPECT_EQ(pageString(items[0]), "");
    EXPECT_FALSE(BoxIsDropShadowBox(items[1]));
}

TEST_F(XTItemMembersTest, ItemsOfAClosedDocumentHaveNoPageAndNoShadow) {
    // Once the document is gone its numbers find nothing.
    host->documents().closeAll();
    setXTItemHost({boxes, true});
    EXPECT_EQ(pageString(items[0]), "");
    EXPECT_FALSE(BoxIsDropShadowBox(items[1]));
}

TEST(XTDrawingMembers, FrameAndPortRectInTheCurrentWorld) {
    carbon::GWorldPtr world = nullptr;
    ASSERT_EQ(carbon::NewGWorld(&world, 8, carbon::Rect{0, 0, 5, 6}), carbon::noErr);
    ASSERT_EQ(carbon::SetGWorld(world), carbon::noErr);
    QDRect bounds{1, 1, 1, 1};
    MyGetPortRect(carbon::GetGWorld(), bounds);
    EXPECT_EQ(bounds, (QDRect{0, 0, 5, 6}));

    // The port's rectangle inset by one, framed: its border inside the
    // port's white edge.
    MyInsetRect(bounds, 1, 1);
    MyFrameRect(bounds);
    std::string drawn;
    for (std::int16_t v = 0; v < 5; ++v) {
        for (std::int16_t h = 0; h < 6; ++h) {
            std::uint32_t c = 0;
            carbon::GetPixelColor(world, h, v, &c);
            drawn += c == 0 ? '#' : '.';
        }
        drawn += '\n';
    }
    EXPECT_EQ(drawn,
              "......\n"
              ".####.\n"
              ".#..#.\n"
              ".####.\n"
              "......\n");
    carbon::DisposeGWorld(world);
    MyGetPortRect(world, bounds);
    EXPECT_EQ(bounds, QDRect{}) << "a disposed world has no bounds";
}

}  // namespace
}  // namespace mylib
