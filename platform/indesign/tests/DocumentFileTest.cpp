// Reading InDesign document files: what a file may say, and every way a file
// is refused (with a reason, never half read).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "indesign/DocumentFile.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;
using indesign::LinkStatus;
using indesign::parseDocument;

// Turns JSON text into a document and checks either what was read or the reason for the refusal.
// Tests that need no real file go through this helper, which fixes the folder that relative link
// paths start from and the file name a document without its own name takes. Where the disk
// matters, as for the state of a link or for readDocumentFile, a process fixture supplies a
// temporary home. A refusal is an empty answer with a reason in `error`, which may be left out.
std::optional<indesign::Document> parse(const std::string& json, std::string* error = nullptr) {
    return parseDocument(json, "/docs", "Brochure.indd", error);
}

std::vector<std::string> pageNamesOf(const indesign::Document& d) {
    std::vector<std::string> names;
    // Gathered into one list so that a single comparison covers the number of pages, their order
    // and their names.
    for (const auto& p : d.pages) names.push_back(p.name);
    return names;
}

TEST(DocumentFile, AFullDocumentReadsEverySection) {
    const auto doc = parse(R"({
      "type": "indesign", "name": "Spring.indd", "pageSize": [400, 600], "pageCount": 3,
      "pages": [{"name": "Cover", "texts": [{"text": "Hello", "x": 10, "y": 20, "size": 30}]}, {"size": [200, 300]}, {}],
      "textFrames": [{"page": 1, "overflows": true}, {"page": 0}],
      "fonts": ["Minion Pro Regular", {"name": "Futura Bold", "missing": true}],
      "links": [{"path": "art/photo.jpg", "page": 2, "status": "modified", "effectivePpi": 72, "colorSpace": "RGB",
                 "nonprinting": true}]
    })");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->name, "Spring.indd");
    // Pages without a name take their number in the document, counted with the named ones: after
    // "Cover" come "2" and "3", not "1" and "2".
    EXPECT_EQ(pageNamesOf(*doc), (std::vector<std::string>{"Cover", "2", "3"}));
    EXPECT_EQ(doc->pages[0].width, 400);
    // "pageSize" is the size for pages that give none. Page 2 has its own 200 by 300, while pages
    // 1 and 3 take 400 by 600.
    EXPECT_EQ(doc->pages[1].width, 200);
    EXPECT_EQ(doc->pages[2].height, 600);
    ASSERT_EQ(doc->pages[0].texts.size(), 1u);
    EXPECT_EQ(doc->pages[0].texts[0].text, "Hello");
    ASSERT_EQ(doc->textFrames.size(), 2u);
    EXPECT_TRUE(doc->textFrames[0].overflows);
    // Page 0 is a valid value for a frame that lies on no page.
    EXPECT_EQ(doc->textFrames[1].page, 0);
    ASSERT_EQ(doc->fonts.size(), 2u);
    // A font given as plain text counts as present; the object form is needed to mark one missing.
    EXPECT_FALSE(doc->fonts[0].missing);
    EXPECT_TRUE(doc->fonts[1].missing);
    ASSERT_EQ(doc->links.size(), 1u);
    const auto& link = doc->links[0];
    // A relative path is joined to the document's folder, and the link's name is the last part of
    // that path.
    EXPECT_EQ(link.path, "/docs/art/photo.jpg");
    EXPECT_EQ(link.name, "photo.jpg");
    EXPECT_EQ(link.status, LinkStatus::modified);
    EXPECT_EQ(link.page, 2);
    EXPECT_EQ(link.effectivePpi, 72);
    EXPECT_EQ(link.colorSpace, "RGB");
    EXPECT_TRUE(link.nonprinting);
}

TEST(DocumentFile, TheLeastDocumentIsOnePageNamedAfterItsFile) {
    const auto doc = parse(R"({"type": "indesign"})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->name, "Brochure.indd");
    EXPECT_EQ(pageNamesOf(*doc), std::vector<std::string>{"1"});
    EXPECT_TRUE(doc->fonts.empty());
    EXPECT_TRUE(doc->links.empty());
}

TEST(DocumentFile, SectionsNamePagesThatHaveNoNameOfTheirOwn) {
    const auto doc = parse(R"({"type": "indesign", "pages": [{}, {}, {"name": "Back"}, {}, {}],
      "sections": [{"page": 4, "start": 1, "prefix": "A-"}, {"page": 2, "start": 10}]})");
    ASSERT_TRUE(doc);
    // The sections are listed out of order and take effect by page. Page 1 comes before both and
    // is "1"; page 2 starts at 10; page 3 keeps its own name; page 4 starts again at 1 with the
    // prefix, so pages 4 and 5 are "A-1" and "A-2".
    EXPECT_EQ(pageNamesOf(*doc), (std::vector<std::string>{"1", "10", "Back", "A-1", "A-2"}));
}

TEST(DocumentFile, ALinkWithoutAStateIsMissingWhenNothingIsAtItsPath) {
    testsupport::ProcessFixture process;
    const fs::path art = fs::path(process.home()) / "there.jpg";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // parser looks for it.
    std::ofstream(art) << "x";
    const auto doc = parseDocument(R"({"type": "indesign", "links": [{"path": "there.jpg"}, {"path": "gone.jpg"},
      {"path": "/nowhere/x.tif", "status": "ok"}]})",
                                   process.home(), "a.indd");
    ASSERT_TRUE(doc);
    // Neither of the first two links states a status, so the disk decides: the file just written
    // gives normal, the absent one missing. The third says "ok", which reads as normal although
    // nothing is at its path.
    EXPECT_EQ(doc->links[0].status, LinkStatus::normal);
    EXPECT_EQ(doc->links[0].path, art.string());
    EXPECT_EQ(doc->links[1].status, LinkStatus::missing);
    EXPECT_EQ(doc->links[2].status, LinkStatus::normal) << "a stated state wins over the disk";
}

TEST(DocumentFile, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        const char* json;
        const char* reason;  // part of the reason given
    };
    // Each row breaks one rule in text that is otherwise acceptable, so the reason can be tied to
    // that rule. Limits are tried one step outside: 10000 pages against 9999, a frame on page 3 of
    // 2, a width of 0 against 1. A document without "pages" has one page, which is why a link on
    // page 2 is told "0 to 1". Items are counted from 1 in the reasons.
    const Case cases[] = {
        {"not JSON", "{\"type\": \"indesign\",", "not valid JSON"},
        {"not an object", "[1, 2]", "not an InDesign document"},
        {"another kind of file", R"({"type": "project"})", "not an InDesign document"},
        {"no type", R"({"pages": 2})", "not an InDesign document"},
        {"a page count that lies", R"({"type": "indesign", "pageCount": 4, "pages": 3})", "\"pageCount\" says 4"},
        {"a page count that is text", R"({"type": "indesign", "pageCount": "3", "pages": 3})", "\"pageCount\""},
        {"no pages", R"({"type": "indesign", "pages": []})", "1 to 9999"},
        {"too many pages", R"({"type": "indesign", "pages": 10000})", "1 to 9999"},
        {"pages of the wrong kind", R"({"type": "indesign", "pages": "3"})", "neither a number nor a list"},
        {"a text frame past the last page", R"({"type": "indesign", "pages": 2, "textFrames": [{"page": 3}]})",
         "text frame 1: \"page\" is outside 0 to 2"},
        {"a picture past the last page", R"({"type": "indesign", "links": [{"path": "a.jpg", "page": 2}]})",
         "link 1: \"page\" is outside 0 to 1"},
        {"a section past the last page", R"({"type": "indesign", "pages": 2, "sections": [{"page": 3}]})", "section 1"},
        {"a page number that is not whole", R"({"type": "indesign", "textFrames": [{"page": 1.5}]})",
         "not a whole number"},
        {"a page size out of range", R"({"type": "indesign", "pageSize": [0, 792]})", "1 to 14400"},
        {"an unknown link state", R"({"type": "indesign", "links": [{"path": "a.jpg", "status": "gone"}]})",
         "\"status\""},
        {"a link without a path", R"({"type": "indesign", "links": [{"page": 1}]})", "no \"path\""},
        {"a font of the wrong kind", R"({"type": "indesign", "fonts": [12]})", "font 1"},
        {"a name that is a path", R"({"type": "indesign", "name": "../x.indd"})", "not a file name"},
        {"an empty name", R"({"type": "indesign", "name": ""})", "not a file name"},
        {"a flag that is not true or false", R"({"type": "indesign", "textFrames": [{"overflows": 1}]})",
         "not true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.json, &error)) << c.what;
        // A part of the reason is compared, so its wording can change around that part. Checking
        // for failure alone would let a row pass when the file was refused for some other cause.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DocumentFile, AFileThatCannotBeReadIsRefusedAndAReadOneKnowsItsPath) {
    testsupport::ProcessFixture process;
    std::string error;
    EXPECT_FALSE(indesign::readDocumentFile(process.home() + "/none.indd", &error));
    // The reason for an unreadable file is not pinned to a wording; it just must not be empty.
    EXPECT_FALSE(error.empty());

    const std::string path = process.home() + "/Cover.indd";
    std::ofstream(path) << R"({"type": "indesign", "pages": 2})";
    const auto doc = indesign::readDocumentFile(path);
    ASSERT_TRUE(doc);
    // Reading from disk adds the path, and the file's own name becomes the document's because the
    // JSON gives none.
    EXPECT_EQ(doc->path, path);
    EXPECT_EQ(doc->name, "Cover.indd");
}

TEST(DocumentFile, EveryExampleOpens) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(LOTVANE_SOURCE_DIR "/examples/indesign")) {
        if (entry.path().extension() != ".indd") continue;
        std::string error;
        // A failed expectation lets the loop go on, so one run names each example that does not
        // open.
        EXPECT_TRUE(indesign::readDocumentFile(entry.path().string(), &error)) << entry.path() << ": " << error;
        ++count;
    }
    // Without this count the test would pass on a folder that holds no ".indd" file, since the
    // loop would check nothing.
    EXPECT_GE(count, 3);
    const auto spring = indesign::readDocumentFile(LOTVANE_SOURCE_DIR "/examples/indesign/Spring Catalogue.indd");
    ASSERT_TRUE(spring);
    EXPECT_EQ(pageNamesOf(*spring), (std::vector<std::string>{"Cover", "A-1", "A-2", "A-3"}));
    EXPECT_EQ(spring->links[0].status, LinkStatus::normal) << "its picture is beside it";
}

}  // namespace
