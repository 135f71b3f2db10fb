// The generation-6 names: three components cut to a fixed length, fixed
// extensions, "first-last" page ranges, and no ":" in a saved file's name.

#include <gtest/gtest.h>

#include "foundation/Fixed.h"
#include "xtension7/NameRules7.h"

namespace xtension7 {
namespace {

using foundation::IntToFixed;

class NameRules6Test : public ::testing::Test {
protected:
    // The record is a member and so exists before this body runs. Each test starts from the
    // default settings and changes only what it is about.
    NameRules6Test() { record.storeDefaults(); }

    // Sets type and custom text of all three components of a block. Texts that are left out are
    // stored as empty, so no default text remains behind.
    void components(NameBlock block, std::array<long, 3> types, std::array<std::string, 3> texts = {}) {
        const std::string prefix(blockPrefix(block));
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            record.setNumber(prefix + "Component" + n + "Type", static_cast<std::int32_t>(types[i]));
            record.setText(prefix + "CustomText" + n, texts[i]);
        }
    }

    // Sequence 4 and serial 7 differ on purpose in the results: "004" and "007" tell which of them
    // a component used. All serial numbers are the same, so the block does not matter.
    static engine::NameFacts facts(std::string layout = "Spread") {
        engine::NameFacts f;
        f.documentName = "Brochure.qxp";
        f.layoutName = std::move(layout);
        f.fileSequence = 4;
        f.pageRange = [] { return std::string("2-2"); };
        f.serialNumbers.fill(7);
        f.userName = "Ann Lee";
        return f;
    }

    SettingsRecord record{generation6Settings(), *generation6Settings().record};
};

TEST_F(NameRules6Test, DefaultsNameTheLayoutAndSerialWithTheFixedExtensions) {
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()), "Spread_007.qxd");
    EXPECT_EQ(composeName7(record, NameBlock::saveToFile, facts()), "Spread_007.ps");
    // Every format but PostScript is PDF; the rename switch drops ".qxd".
    for (const std::int32_t format : {1, 2, -1}) {
        record.setNumber("saveFileFormat", format);
        EXPECT_EQ(composeName7(record, NameBlock::saveToFile, facts()), "Spread_007.pdf") << format;
    }
    record.setFlag("renameOption", false);
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()), "Spread_007");
}

TEST_F(NameRules6Test, TheNumberingHasCustomTextAtTwelveAndNoExtensionComponent) {
    struct Case {
        long type;
        const char* text;
    };
    const Case cases[] = {{0, ""},    {1, ""},    {2, "Brochure.qxp"}, {3, "Spread"},   {4, "Brochure.qxp_Spread"},
                          {6, "004"}, {7, "2-2"}, {8, "007"},          {10, "Ann Lee"}, {12, "#"},
                          {13, ""},   {14, ""}};
    for (const Case& c : cases) {
        // Only the first component is in use, so the name is that component and the extension.
        // Type 12 shows the custom text "#" here, while generation 7 has the extension at 12 and
        // custom text at 14.
        components(NameBlock::saveToFile, {c.type, 0, 0}, {"#", "", ""});
        // A type that shows nothing gives "Untitled", and the fixed extension still follows it. In
        // generation 7 the extension is a component of its own, and "Untitled" stands alone.
        const std::string expected = std::string(*c.text ? c.text : "Untitled") + ".ps";
        EXPECT_EQ(composeName7(record, NameBlock::saveToFile, facts()), expected) << c.type;
    }
}

TEST_F(NameRules6Test, LongComponentsAreCutFromTheLastLongOneToAFileSpecificationName) {
    const std::string a30(30, 'a');
    const std::string b30(30, 'b');
    const std::string c30(30, 'c');
    components(NameBlock::saveToFile, {12, 12, 12}, {a30, b30, c30});
    components(NameBlock::renameAtPrint, {12, 12, 12}, {a30, b30, c30});
    const std::string saved = composeName7(record, NameBlock::saveToFile, facts());
    // The components may take 59 characters together and have 90, so 31 must go: c and b lose 12
    // each, down to 18, and a loses the other 7. With ".ps" that makes 62 characters, with ".pdf"
    // 63. A print job's components may take 63, so there a keeps 27.
    EXPECT_EQ(saved, std::string(23, 'a') + std::string(18, 'b') + std::string(18, 'c') + ".ps");
    record.setNumber("saveFileFormat", 1);
    EXPECT_EQ(composeName7(record, NameBlock::saveToFile, facts()).size(), 63u);
    // A renamed job is 67 characters: a print job's name, never a file's.
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts()),
              std::string(27, 'a') + std::string(18, 'b') + std::string(18, 'c') + ".qxd");
}

TEST_F(NameRules6Test, AColonInASavedFilesComponentBecomesADash) {
    components(NameBlock::saveToFile, {3, 12, 12}, {"", "a:b", ""});
    // The same components in the print block keep their colons, so the dash belongs to the saved
    // name alone and not to the stored texts.
    components(NameBlock::renameAtPrint, {3, 12, 12}, {"", "a:b", ""});
    EXPECT_EQ(composeName7(record, NameBlock::saveToFile, facts("Spring:Summer")), "Spring-Summera-b.ps");
    EXPECT_EQ(composeName7(record, NameBlock::renameAtPrint, facts("Spring:Summer")), "Spring:Summera:b.qxd");
}

TEST(FormattedPageRange6Test, AlwaysBothEnds) {
    const engine::LayoutPageNames pages = {"i", "ii", "1", "2"};
    struct Case {
        std::int32_t selection;
        std::int32_t first;
        std::int32_t last;
        bool example;
        const char* expected;
    };
    // Pages are counted from 1 but shown by name, so page 3 reads "1-1". A range ending at 9 of
    // four pages falls back to the whole layout, "i-2". An example uses the numbers as given, and
    // a selection other than 0 or 1 leaves both ends empty.
    const Case cases[] = {
        {0, 1, 1, false, "i-2"}, {1, 3, 3, false, "1-1"}, {1, 2, 4, false, "ii-2"}, {1, 2, 9, false, "i-2"},
        {0, 1, 1, true, "1-X"},  {1, 2, 2, true, "2-2"},  {2, 1, 1, false, "-"},    {7, 1, 1, true, "-"},
    };
    for (const Case& c : cases) {
        const PageSelection7 selection{.selection = c.selection,
                                       .firstPage = IntToFixed(c.first),
                                       .lastPage = IntToFixed(c.last),
                                       .rangeText = {}};
        EXPECT_EQ(formattedPageRange6(selection, c.example, pages), c.expected) << c.selection << " " << c.first;
    }
}

}  // namespace
}  // namespace xtension7
