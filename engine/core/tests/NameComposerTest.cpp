// One composer, filled with each deliverable's numbering as data.

#include "engine/core/NameComposer.h"

#include <gtest/gtest.h>

namespace {

using K = engine::NamingComponentKind;

// Maps the index a user's setting holds to a kind of component. Indexes 5, 9, 11 and 13 have no
// entry, and the padding fields keep their defaults, under which the page range is padded like the
// numbers.
engine::NamingComponentTable table() {
    engine::NamingComponentTable t;
    t.items = {{1, K::separator},    {2, K::projectName}, {3, K::layoutName},   {4, K::projectAndLayout},
               {6, K::fileSequence}, {7, K::pageRange},   {8, K::serialNumber}, {10, K::userName},
               {12, K::extension},   {14, K::customText}};
    return t;
}

// The page range is given as a function, so it costs nothing until the composer calls it. The
// counter behind pageRangeAsked must outlive the returned facts, because the function keeps the
// pointer.
engine::NameFacts facts(int* pageRangeAsked = nullptr) {
    engine::NameFacts f;
    f.documentName = "Brochure";
    f.layoutName = "Cover";
    f.fileSequence = 7;
    f.pageRange = [pageRangeAsked] {
        if (pageRangeAsked) ++*pageRangeAsked;
        return std::string("i-v");
    };
    // One serial for each of the four positions: a serial component in the third position shows
    // 44, whatever stands before it.
    f.serialNumbers = {42, 43, 44, 45};
    f.userName = "jdoe";
    f.extension = ".pdf";
    return f;
}

// With width 4, {6, 7, 1, 99} gives "0007" for the sequence and "0i-v" for the page range, then
// nothing for the separator and for the unlisted 99. A width of zero or below pads nothing.
TEST(NameComposer, ComponentsInOrderWithTheTablesPadding) {
    const struct {
        std::array<long, 4> components;
        long width;
        const char* expected;
    } cases[] = {
        {{2, 0, 0, 0}, 3, "Brochure"},
        {{4, 14, 8, 12}, 3, "Brochure_Cover-044.pdf"},  // each position its own serial
        {{8, 8, 8, 8}, 0, "42434445"},
        {{6, 7, 1, 99}, 4, "00070i-v"},  // separators and unlisted indexes give nothing
        {{10, 3, -1, 14}, 6, "jdoeCover-"},
        {{8, 0, 0, 0}, -2, "42"},
    };
    for (const auto& c : cases) {
        engine::NameComponentSettings settings;
        settings.components = c.components;
        settings.customTexts = {"-", "-", "-", "-"};
        settings.numberWidth = c.width;
        EXPECT_EQ(engine::composeName(table(), settings, facts()), c.expected) << c.expected;
    }
}

TEST(NameComposer, AnotherNumberingPadsOtherComponentsWithinALimit) {
    engine::NamingComponentTable other;
    other.items = {{3, K::projectName}, {5, K::fileSequence}, {6, K::pageRange}, {7, K::serialNumber}};
    other.unlisted = K::none;
    other.paddedKinds = {K::fileSequence, K::serialNumber};
    other.paddingLimit = 5;
    engine::NameComponentSettings settings;
    // Index 2 is not in this table and gives nothing. The width of 9 is held to the limit of 5, so
    // sequence 7 becomes 00007 and the third position's serial 00044.
    settings.components = {6, 5, 7, 2};
    settings.numberWidth = 9;
    EXPECT_EQ(engine::composeName(other, settings, facts()), "i-v0000700044")
        << "the page range stays as it is, numbers are padded only to the limit";
}

TEST(NameComposer, ThePageRangeIsAskedOnlyWhenShown) {
    int asked = 0;
    engine::NameComponentSettings settings;
    settings.components = {2, 3, 0, 0};
    EXPECT_EQ(engine::composeName(table(), settings, facts(&asked)), "BrochureCover");
    EXPECT_EQ(asked, 0);
    settings.components = {7, 0, 0, 0};
    EXPECT_EQ(engine::composeName(table(), settings, facts(&asked)), "i-v");
    EXPECT_EQ(asked, 1);
    // Positions count from 0, so 4 and -1 are both outside. They give an empty text without asking
    // for the page range, as the unchanged counter shows below.
    EXPECT_EQ(engine::composeComponent(table(), settings, 4, facts(&asked)), "") << "no fifth position";
    EXPECT_EQ(engine::composeComponent(table(), settings, -1, facts(&asked)), "");
    EXPECT_EQ(asked, 1);
}

// The two cut orders in use: the XTension's (component 3, then 2 down to 18,
// then 1 to nothing) and the InDesign applications' (1, 2, 3, none below 18).
constexpr engine::ComponentCut kLastFirst[] = {{2, 18}, {1, 18}, {0, 0}};
// Each pair is a component's position, counted from 0, and the length below which it is not cut.
constexpr engine::ComponentCut kFirstFirst[] = {{0, 18}, {1, 18}, {2, 18}};

// The excess is taken from the components in the given order, each down to its floor. For {30, 30,
// 30} at 59, last first, 31 characters are over: 12 come from the third, 12 from the second and
// the remaining 7 from the first, which leaves {23, 18, 18}.
TEST(ComponentCut, EachOrderTakesOnlyWhatIsOverTheLength) {
    struct Case {
        std::span<const engine::ComponentCut> order;
        std::array<std::size_t, 3> sizes;
        std::size_t length;
        std::array<std::size_t, 3> expected;
    };
    const Case cases[] = {
        {kLastFirst, {30, 30, 30}, 59, {23, 18, 18}},
        {kLastFirst, {30, 30, 30}, 63, {27, 18, 18}},
        {kLastFirst, {5, 40, 5}, 30, {5, 20, 5}},
        {kLastFirst, {70, 2, 2}, 59, {55, 2, 2}},
        {kLastFirst, {10, 10, 10}, 59, {10, 10, 10}},
        {kLastFirst, {0, 0, 80}, 59, {0, 0, 59}},
        // Component 1 goes to nothing; the two short ones stay over the length.
        {kLastFirst, {30, 10, 10}, 5, {0, 10, 10}},
        {kFirstFirst, {30, 30, 30}, 58, {18, 18, 22}},
        {kFirstFirst, {20, 30, 17}, 59, {18, 24, 17}},
        // Every component at its floor: the rest stays over the length.
        {kFirstFirst, {18, 5, 40}, 5, {18, 5, 18}},
        {kFirstFirst, {19, 19, 19}, 55, {18, 18, 19}},
    };
    for (const Case& c : cases) {
        std::array<std::string, 3> components;
        // Each component gets a letter of its own, so the contents check below notices text that
        // ended up in another component.
        for (std::size_t i = 0; i < 3; ++i) components[i] = std::string(c.sizes[i], static_cast<char>('a' + i));
        engine::cutComponents(components, c.length, c.order);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(components[i].size(), c.expected[i]) << c.length << " component " << i;
            EXPECT_EQ(components[i], std::string(components[i].size(), static_cast<char>('a' + i)));
        }
    }
}

TEST(ComponentCut, ComposeCutJoinWithEachBuildersRule) {
    const std::string a30(30, 'a');
    const std::string b30(30, 'b');
    const std::string c30(30, 'c');
    // Here the extension is added after the cut, so 59 characters of components and ".pdf" make
    // 63. In the other rule it counts: 63 less the five of ".indd" leaves 58, cut to 18, 18 and
    // 22.
    const engine::ComponentCutRule xtension{.length = 59, .order = kLastFirst, .replaced = ':', .replacement = '-'};
    const engine::ComponentCutRule indesign{
        .length = 63, .order = kFirstFirst, .extensionCounts = true, .untitledBeforeExtension = false};
    struct Case {
        const char* what;
        // A reference is enough, as both rules are declared before the cases and live as long as
        // they do.
        const engine::ComponentCutRule& rule;
        std::array<long, 4> components;
        std::array<std::string, 4> texts;
        const char* extension;
        std::string expected;
    };
    const Case cases[] = {
        {"the extension follows the cut",
         xtension,
         {14, 14, 14, 0},
         {a30, b30, c30, ""},
         ".pdf",
         std::string(23, 'a') + std::string(18, 'b') + std::string(18, 'c') + ".pdf"},
        {"the extension is part of the length",
         indesign,
         {14, 14, 14, 0},
         {a30, b30, c30, ""},
         ".indd",
         std::string(18, 'a') + std::string(18, 'b') + std::string(22, 'c') + ".indd"},
        {"only three components", xtension, {2, 0, 0, 2}, {}, ".ps", "Brochure.ps"},
        {"untitled before the extension", xtension, {0, 0, 0, 0}, {}, ".ps", "Untitled.ps"},
        {"untitled only when nothing at all", indesign, {0, 0, 0, 0}, {}, ".pdf", ".pdf"},
        {"untitled with no extension", indesign, {0, 0, 0, 0}, {}, "", "Untitled"},
        {"the replaced character, in the components only",
         xtension,
         {14, 3, 0, 0},
         {"a:b", "", "", ""},
         ":x",
         "a-bCover:x"},
    };
    for (const Case& c : cases) {
        engine::NameComponentSettings settings;
        settings.components = c.components;
        settings.customTexts = c.texts;
        EXPECT_EQ(engine::composeCutJoin(table(), settings, facts(), c.rule, c.extension), c.expected) << c.what;
    }
    // The joined name is held to the capacity.
    engine::ComponentCutRule small = xtension;
    // Eight letters are below the cut length, so the components stay whole; with ".pdf" the name
    // has 12 characters, and the capacity takes the last two off the extension.
    small.capacity = 10;
    engine::NameComponentSettings settings;
    settings.components = {14, 0, 0, 0};
    settings.customTexts = {"abcdefgh"};
    EXPECT_EQ(engine::composeCutJoin(table(), settings, facts(), small, ".pdf"), "abcdefgh.p");
}

// The last dot begins the extension, so "a.b.qxp" keeps "a.b", but a dot at the very start belongs
// to the name.
TEST(NameComposer, DocumentNameWithoutItsExtension) {
    EXPECT_EQ(engine::projectNameWithoutExtension("Brochure.qxp"), "Brochure");
    EXPECT_EQ(engine::projectNameWithoutExtension("a.b.qxp"), "a.b");
    EXPECT_EQ(engine::projectNameWithoutExtension(".hidden"), ".hidden");
    EXPECT_EQ(engine::projectNameWithoutExtension("Plain"), "Plain");
}

}  // namespace
