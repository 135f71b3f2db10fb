/*
 * Checks the generation-7 rules that turn settings and facts about a job into names, page ranges
 * and output paths. The name tests share a record filled with defaults, change a few fields and
 * compare what composeName7 builds from the four components of a block. The remaining tests need
 * no record: they pass page selections, range texts or file names straight to the functions and
 * compare the results, mostly from tables of cases.
 */
#include <gtest/gtest.h>

#include "foundation/Fixed.h"
#include "xtension7/NameRules7.h"

namespace xtension7 {
namespace {

using foundation::IntToFixed;

class NameRules7Test : public ::testing::Test {
protected:
    NameRules7Test() { record.storeDefaults(); }

    // Sets the types only; custom texts keep their defaults or what the test stores itself.
    void components(NameBlock block, std::array<long, 4> types) {
        for (int i = 0; i < 4; ++i)
            record.setNumber(std::string(blockPrefix(block)) + "Component" + std::to_string(i + 1) + "Type",
                             static_cast<std::int32_t>(types[static_cast<std::size_t>(i)]));
    }

    // The extension is passed in as a fact because in generation 7 it is shown by a component,
    // type 12, and not added to each name.
    static engine::NameFacts facts(std::int64_t serial = 7) {
        engine::NameFacts f;
        f.documentName = "Brochure.qxp";
        f.layoutName = "Spread";
        f.fileSequence = 4;
        f.pageRange = [] { return std::string("2-3"); };
        f.serialNumbers.fill(serial);
        f.userName = "Ann Lee";
        f.extension = ".qxd";
        return f;
    }

    SettingsRecord record{generation7Settings(), *generation7Settings().record};
};

TEST_F(NameRules7Test, DefaultRuleJoinsLayoutSeparatorPaddedSerialAndExtension) {
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()), "Spread_007.qxd");
    // A serial of 0 is padded like any other number, which gives the "000" of the dialog's example
    // names.
    engine::NameFacts example = facts(0);
    example.layoutName = "[Layout]";
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, example), "[Layout]_000.qxd");
    EXPECT_EQ(blockExtension(record, NameBlock::renameAtPrint), ".qxd");
}

TEST_F(NameRules7Test, ComponentsByPopUpIndex) {
    struct Case {
        long type;
        const char* text;
    };
    // Sequence and serial are padded to the digits (3); the page range is not.
    const Case cases[] = {{0, ""},         {1, ""},    {2, "Brochure.qxp"}, {3, "Spread"}, {4, "Brochure.qxp_Spread"},
                          {5, ""},         {6, "004"}, {7, "2-3"},          {8, "007"},    {9, ""},
                          {10, "Ann Lee"}, {11, ""},   {12, ".qxd"},        {13, ""},      {14, "custom"},
                          {15, ""},        {-1, ""}};
    for (const Case& c : cases) {
        // The second component always shows "|", so the name is never empty. Without it, each type
        // that shows nothing would give "Untitled" and could not be told apart from a wrong text.
        components(NameBlock::renameAtPrint, {c.type, 14, 0, 0});
        record.setText("renameCustomText1", "custom");
        record.setText("renameCustomText2", "|");
        EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()), std::string(c.text) + "|") << c.type;
    }
}

TEST_F(NameRules7Test, NothingToShowGivesUntitled) {
    components(NameBlock::renameAtPrint, {0, 0, 0, 0});
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()), "Untitled");
    // Components that are set but show nothing count as nothing: two custom texts that are empty,
    // type 1, and 99, which is no known type.
    components(NameBlock::saveToFile, {14, 14, 1, 99});
    record.setText("saveCustomText1", "");
    record.setText("saveCustomText2", "");
    EXPECT_EQ(composeName7(record, NameBlock::saveToFile, facts()), "Untitled");
}

TEST_F(NameRules7Test, DigitsPadButNeverCut) {
    components(NameBlock::renameAtPrint, {8, 0, 0, 0});
    record.setNumber("renameSerialDigits", IntToFixed(3));
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts(12345)), "12345");
    record.setNumber("renameSerialDigits", IntToFixed(0));
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts(7)), "7");
    // Digits are rounded: 4.5 pads to five.
    record.setNumber("renameSerialDigits", foundation::Float64ToFixed(4.5));
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts(7)), "00007");
}

TEST_F(NameRules7Test, SavedFileExtensionFollowsTheFileFormat) {
    record.setNumber("saveFileFormat", 0);
    EXPECT_EQ(blockExtension(record, NameBlock::saveToFile), ".ps");
    record.setNumber("saveFileFormat", 1);
    EXPECT_EQ(blockExtension(record, NameBlock::saveToFile), ".pdf");
    record.setNumber("saveFileFormat", 2);
    EXPECT_EQ(blockExtension(record, NameBlock::saveToFile), "");
}

TEST_F(NameRules7Test, NameIsCutToTheLengthAStringHolds) {
    components(NameBlock::renameAtPrint, {14, 14, 14, 0});
    const std::string full(254, 'a');
    for (const char* field : {"renameCustomText1", "renameCustomText2", "renameCustomText3"})
        record.setText(field, full);
    // The three texts add up to 762 characters, well past the limit, so the length must be exactly
    // the capacity.
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()).size(), kNameCapacity);
}

TEST_F(NameRules7Test, GenerationSixUsesThreeComponents) {
    SettingsRecord six(generation6Settings(), *generation6Settings().record);
    six.storeDefaults();
    const engine::NameComponentSettings settings = nameComponentSettings(six, NameBlock::renameAtPrint);
    // Generation 6 stores three components, and the fourth is filled in as none. The name still
    // ends in ".qxd", which there comes from the fixed extension.
    EXPECT_EQ(settings.components[3], kComponentNone);
    EXPECT_EQ(composeName7(six, NameBlock::renameAtPrint, facts()), "Spread_007.qxd");
}

TEST(FormattedPageRange7Test, Selections) {
    const engine::LayoutPageNames pages = {"i", "ii", "1", "2"};
    struct Case {
        std::int32_t selection;
        double first;
        double last;
        bool example;
        std::optional<std::string> text;
        const char* expected;
    };
    // Page names stand in for positions: 2 to 3 reads "ii-1". In the rounded case 2.5 and 3.4 both
    // become 3, and equal ends are shown once. A typed range is converted from UTF-8 to Mac Roman,
    // so the two bytes of "é" become 8E; with no text, an example shows "?".
    const Case cases[] = {
        {0, 1, 1, true, {}, "1-X"},
        {0, 1, 1, false, {}, "i-2"},
        {1, 2, 2, false, {}, "ii"},
        {1, 2, 3, false, {}, "ii-1"},
        {1, 3, 9, false, {}, "i-2"},   // past the last page: the whole layout
        {1, 2.5, 3.4, true, {}, "3"},  // rounded, equal texts give one number
        {1, 2, 7, true, {}, "2-7"},    // an example shows the numbers as typed
        {2, 1, 1, false, std::string("1-2, \xC3\xA9"), "1-2, \x8E"},
        {2, 1, 1, true, {}, "?"},
        {3, 1, 1, false, {}, ""},
    };
    for (const Case& c : cases) {
        PageSelection7 selection{c.selection, foundation::Float64ToFixed(c.first), foundation::Float64ToFixed(c.last),
                                 c.text};
        EXPECT_EQ(formattedPageRange7(selection, c.example, pages), c.expected) << c.selection << " " << c.first;
    }
}

TEST(ValidPageSpanTest, FromToOutsideTheLayoutGivesTheWholeLayout) {
    // Positions count from 1 and both ends belong to the span. Since 9 is past the 8 pages, the
    // start at 3 is given up too and the span is 1 to 8.
    auto span = validPageSpan(1, IntToFixed(3), IntToFixed(9), 8);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, 1);
    EXPECT_EQ(span->last, 8);
    span = validPageSpan(1, IntToFixed(2), IntToFixed(4), 8);
    EXPECT_EQ(span->first, 2);
    EXPECT_EQ(span->last, 4);
    span = validPageSpan(0, IntToFixed(2), IntToFixed(4), 8);
    EXPECT_EQ(span->first, 1);
    EXPECT_EQ(span->last, 8);
    // A typed range is not a span of first and last page, so selection 2 gives no value.
    EXPECT_FALSE(validPageSpan(2, IntToFixed(2), IntToFixed(4), 8));
}

TEST(PageRange7Test, TextsAgainstTheLayout) {
    const engine::LayoutPageNames pages = {"1", "2", "3", "4", "5"};
    struct Case {
        const char* text;
        std::vector<int> pages;
        const char* message;
    };
    // A plus sign means a position in the layout, so "+2-+4" is pages 2 to 4. A bad part is an
    // error only if no page is found at all: "3-1" fails alone, but "2, 3-1" gives page 2. Pages
    // named twice are kept twice.
    const Case cases[] = {
        {"1-3, 5", {1, 2, 3, 5}, ""},
        {"+2-+4", {2, 3, 4}, ""},
        {"3-1", {}, "Printing all pages. Invalid page in page range: '3-1'"},
        {"2, 3-1", {2}, ""},
        {"1-2-3", {}, "Printing all pages. Invalid page range: '1-2-3'"},
        {"x", {}, "Printing all pages. Invalid page in page range: 'x'"},
        {"2, 2", {2, 2}, ""},
        // A position past the layout names no page ("*": any error).
        {"+6", {}, "*"},
        {"1-+9", {}, "Printing all pages. Invalid page in page range: '1-+9'"},
    };
    for (const Case& c : cases) {
        const engine::PageRangeResult result = pageRangePageIndexes7(c.text, pages);
        EXPECT_EQ(result.error, *c.message != '\0') << c.text;
        // The star stands for a message the case does not spell out; the error itself was still
        // checked above.
        if (std::string(c.message) != "*") {
            EXPECT_EQ(result.message, c.message) << c.text;
        }
        if (!result.error) {
            EXPECT_EQ(result.pages, c.pages) << c.text;
        }
    }
    // Parts are counted by the commas without checking them, so an empty text is one part and
    // "1-3, 5,+7" is three.
    EXPECT_EQ(pageRangeComponentCount(""), 1);
    EXPECT_EQ(pageRangeComponentCount("1-3, 5,+7"), 3);
}

TEST(OutputFilePath7Test, NamesBecomeOneFileOfTheFolder) {
    // Slash, colon and a zero byte each become "_", so a name cannot lead into another folder. The
    // zero byte needs the explicit length of 3, as a plain literal would end before it. Names that
    // are empty, "." or "..", and a folder that is not an absolute path, give no path.
    EXPECT_EQ(outputFilePath7("/out", "a/b:c.ps"), "/out/a_b_c.ps");
    EXPECT_EQ(outputFilePath7("/out", "Caf\x8E.pdf"), "/out/Caf\xC3\xA9.pdf");
    EXPECT_EQ(outputFilePath7("/out", std::string_view("a\0b", 3)), "/out/a_b");
    EXPECT_FALSE(outputFilePath7("/out", ".."));
    EXPECT_FALSE(outputFilePath7("/out", "."));
    EXPECT_FALSE(outputFilePath7("/out", ""));
    EXPECT_FALSE(outputFilePath7("out", "a.ps"));
}

}  // namespace
}  // namespace xtension7
