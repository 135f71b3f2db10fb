/*
 * Checks how file names are put together from the settings record, and how a built name is turned
 * into one fit for the disk. A test sets up to four component types, a number width and an output
 * type by identifier, then passes the document name, page range, sequence and serials as
 * arguments. The date and time texts are checked against a fixed clock.
 */
#include <gtest/gtest.h>

#include "foundation/Clock.h"
#include "foundation/SystemNames.h"
#include "indesign8/CGlobals.h"
#include "indesign8/FileNames.h"
#include "indesign8/PrefsFile.h"
#include "testsupport/ProcessTest.h"

namespace indesign8 {
namespace {

class FileNamesTest : public testsupport::ProcessTest {
protected:
    FileNamesTest() { LoadDefaultUserPrefs(); }

    static void setSaveBlock(std::array<int, 4> types, int width, int outputType) {
        // The fourth component's identifier is 74, not 6, which is the first custom text, so the
        // identifiers are listed rather than counted up.
        const int typeIds[] = {3, 4, 5, 74};
        for (int k = 0; k < 4; ++k) SetIntValueToCGlobal(typeIds[k], types[k]);
        SetIntValueToCGlobal(55, width);
        SetIntValueToCGlobal(24, outputType);
    }
    static std::string saveName(const std::string& doc, std::array<std::int32_t, 4> serials = {},
                                const std::string& range = "", std::int32_t sequence = 0, bool sample = false) {
        return GetFileName(0, doc, range, sequence, serials[0], serials[1], serials[2], serials[3], sample);
    }
};

TEST_F(FileNamesTest, DefaultBlocksGiveNameSerialAndExtension) {
    SetIntValueToCGlobal(24, 1);
    // Component three is the serial, so it takes the third value, 7. The extension follows output
    // type 1 here, while the renamed file on the next line keeps .indd.
    EXPECT_EQ(saveName("Brochure.indd", {0, 0, 7, 0}, "", 2), "Brochure_007.pdf");
    EXPECT_EQ(GetRenamedFileName(0, "Brochure.indd", "", 2, 0, 0, 7, 0, false), "Brochure_007.indd");
    EXPECT_EQ(saveName("Anything.indd", {0, 0, 7, 0}, "", 2, true), "[Document]_007.pdf");
}

TEST_F(FileNamesTest, ComponentsByType) {
    struct Case {
        std::array<int, 4> types;
        int width;
        int outputType;
        std::string doc;
        std::array<std::int32_t, 4> serials;
        std::string expected;
    } cases[] = {
        {{6, 13, 7, 11}, 2, 0, "Doc.indd", {9, 0, 4, 0}, "2-3_04.ps"},  // component k takes serial k
        {{3, 0, 0, 0}, 3, 0, "Report.ind", {}, "Report"},
        {{3, 0, 0, 0}, 3, 0, "A.indd", {}, "A"},
        {{3, 0, 0, 0}, 3, 0, "x.ind", {}, "x.ind"},             // five characters: kept
        {{3, 0, 0, 0}, 3, 0, "Plan.INDD", {}, "Plan.INDD"},     // case counts
        {{3, 0, 0, 0}, 3, 0, "Two.indd.indd", {}, "Two.indd"},  // one extension only
        {{7, 0, 0, 0}, 3, 0, "", {1234, 0, 0, 0}, "1234"},
        {{7, 0, 0, 0}, 3, 0, "", {-5, 0, 0, 0}, "0-5"},
        {{5, 11, 0, 0}, 4, 2, "", {}, "0012.idml"},  // sequence 12
        {{0, 0, 0, 0}, 3, 1, "Doc.indd", {}, "Untitled"},
        {{11, 0, 0, 0}, 3, 5, "Doc.indd", {}, "Untitled"},  // unknown output type: no extension
        {{-1, 4, 8, 14}, 3, 1, "Doc.indd", {1, 2, 3, 4}, "Untitled"},
        {{9, 13, 3, 11}, 3, 1, "Doc.indd", {}, "Ada Lovelace_Doc.pdf"},
    };
    foundation::setFullUserName("Ada Lovelace");
    for (const auto& c : cases) {
        setSaveBlock(c.types, c.width, c.outputType);
        EXPECT_EQ(saveName(c.doc, c.serials, "2-3", 12), c.expected) << c.doc << " types " << c.types[0];
    }
}

TEST_F(FileNamesTest, NamesStayWithin255Characters) {
    setSaveBlock({3, 11, 0, 0}, 3, 1);
    const std::string name = saveName(std::string(255, 'n'));
    EXPECT_EQ(name, std::string(255, 'n'));  // the extension finds no room
    setSaveBlock({13, 13, 13, 13}, 3, 1);
    SetStringValueToCGlobal(6, std::string(200, 'a'));
    SetStringValueToCGlobal(7, std::string(200, 'b'));
    // Each component of type 13 adds the custom text of its own place: 200 characters from the
    // first leave room for 55 of the second.
    EXPECT_EQ(saveName("Doc.indd"), std::string(200, 'a') + std::string(55, 'b'));
    SetIntValueToCGlobal(55, 300);  // a width past the limit pads only to 255
    setSaveBlock({7, 0, 0, 0}, 300, 1);
    // The 255 places are filled with 254 zeros and the digit 5.
    EXPECT_EQ(saveName("", {5, 0, 0, 0}), std::string(254, '0') + "5");
}

TEST_F(FileNamesTest, BuiltNamesBecomeFileNamesOnlyWhenSafe) {
    setSaveBlock({3, 11, 0, 0}, 3, 1);
    const std::string name = saveName("../a/b:c.indd");
    EXPECT_EQ(name, "../a/b:c.pdf");  // the builder keeps what the settings make
    // Slashes and colons become underscores, so the name can no longer lead into another folder.
    EXPECT_EQ(fileNameFromBuiltName(name), ".._a_b_c.pdf");
    // Neither a name of two dots nor an empty one can name a file, so no value is returned.
    EXPECT_EQ(fileNameFromBuiltName(".."), std::nullopt);
    EXPECT_EQ(fileNameFromBuiltName(""), std::nullopt);
    // Built names are Mac Roman, where 0x8E is é; the file name is UTF-8.
    EXPECT_EQ(fileNameFromBuiltName("Caf\x8E.pdf"), "Café.pdf");
}

TEST_F(FileNamesTest, DateAndTimeTextsByCode) {
    // An afternoon hour tells 14:07 from 02:07PM, and the one-digit month and day show the zero
    // padding.
    foundation::Clock::setFixed(foundation::timePointFromUtc(2015, 3, 5, 14, 7, 9));
    struct Case {
        bool date;
        std::int16_t code;
        const char* text;
    } cases[] = {
        {true, 4, "03/05/15"}, {true, 0, "05/03"},    {true, 9, "2015/03/05"}, {true, 12, "Thu Mar 05 2015"},
        {false, 3, "14:07"},   {false, 0, "02:07PM"}, {false, 4, "14:07:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date ? GetFormattedDateString(c.code) : GetFormattedTimeString(c.code), c.text) << c.code;
    // Codes without a pattern give the long date and time.
    for (const std::int16_t code : std::initializer_list<std::int16_t>{2, 6, 10, 13, -1}) {
        const std::string text = GetFormattedDateString(code);
        // Only the parts that matter are searched for, which leaves the rest of the long text
        // open.
        EXPECT_NE(text.find("March 5, 2015"), std::string::npos) << text;
        EXPECT_NE(text.find("2:07:09"), std::string::npos) << text;
    }
    EXPECT_NE(GetFormattedTimeString(2).find("March 5, 2015"), std::string::npos);
}

}  // namespace
}  // namespace indesign8
