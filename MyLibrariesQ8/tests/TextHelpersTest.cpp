/*
 * Feeds fixed inputs to the string, formatting, keyboard, alert and user-name helpers and compares
 * the results exactly. Str255 inputs are built from raw Mac Roman bytes, and results are read back
 * either as those bytes or as UTF-8 text. The tables place cases on the edges where a result
 * changes form. The last test sets up keys, alert answers and user names before calling the helper
 * that depends on them.
 */
#include <gtest/gtest.h>

#include "MyLibrariesQ8/PascalStrings.h"
#include "MyLibrariesQ8/SystemHelpers.h"
#include "automation/User.h"
#include "carbon/Events.h"
#include "foundation/SystemNames.h"
#include "testsupport/ProcessTest.h"

namespace mylib {
namespace {

class TextHelpersTest : public testsupport::ProcessTest {};

Str255 p(const std::string& s) { return Str255::fromMacRoman(s); }

// The width counts characters, not digits, so "-5" at width 3 becomes "0-5" with the zero before
// the sign. A width of zero or less, or one the text already fills, changes nothing. Width 300
// stops at the 255 characters a Str255 can hold: 254 zeros and the 9.
TEST_F(TextHelpersTest, LeadingZeros) {
    struct Case {
        std::string text;
        int width;
        std::string expected;
    } cases[] = {
        {"7", 3, "007"}, {"1234", 3, "1234"}, {"12", 2, "12"}, {"7", 0, "7"},
        {"7", -4, "7"},  {"-5", 3, "0-5"},    {"", 2, "00"},   {"9", 300, std::string(254, '0') + "9"},
    };
    for (const auto& c : cases) {
        Str255 s = p(c.text);
        AddLeadingZerosToString(s, static_cast<std::int16_t>(c.width));
        EXPECT_EQ(s.macRoman(), c.expected) << c.text << " width " << c.width;
    }
}

TEST_F(TextHelpersTest, PascalStringsConcatenateWithinTheirLimitAndConvert) {
    Str255 s = p(std::string(250, 'a'));
    pstrconcat(s, p("bcdefgh"));
    EXPECT_EQ(s.length(), 255u);
    // Only five of the seven added characters fit after the 250: positions 248 and 249 are still
    // a, then come b to f.
    EXPECT_EQ(s.macRoman().substr(248), "aabcdef");
    Str255 copy;
    pstrcpy(copy, p("x"));
    EXPECT_EQ(copy.macRoman(), "x");

    EXPECT_TRUE(StringsAreEqual(p("Report"), p("Report")));
    EXPECT_FALSE(StringsAreEqual(p("Report"), p("Reports")));
    EXPECT_EQ(CopyCFStringFromCString(nullptr), "");
    EXPECT_EQ(CStringToCFString("Caf\x8E"), "Café");
    EXPECT_EQ(PascalToCFString(p("\xA5 list")), "• list");
}

// The unit changes at 1023, not 1024: 1023 bytes print as 1.0 KB, and 1047552, which is 1023 *
// 1024, already prints as 1.0 MB. Sizes beyond GB stay in GB, so 5 << 40 gives 5120.0 GB.
TEST_F(TextHelpersTest, FileSizeTexts) {
    struct Case {
        std::int64_t size;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},      {-7, "-7 bytes"},    {1022, "1022 bytes"},     {1023, "1.0 KB"},      {1536, "1.5 KB"},
        {1047552, "1.0 MB"}, {1048576, "1.0 MB"}, {5LL << 40, "5120.0 GB"}, {3LL << 30, "3.0 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStringFromFileSize(c.size), c.text) << c.size;
}

TEST_F(TextHelpersTest, MeasurementTextsByUnit) {
    struct Case {
        std::int16_t unit;
        float value;
        const char* text;
    } cases[] = {
        {0, 1.23456f, "1.235 in"}, {1, 10.0f, "10 mm"},        {3, 6.5f, "6.5p"},        {4, 72.0f, "72 pt"},
        {7, 2.54f, "2.54 cm"},     {100, 12.6f, "13"},         {101, 12.345f, "12.35%"}, {105, 45.25f, "45.2 "},
        {42, 1.0005f, "1"},        {4, 1234.5f, "1,234.5 pt"},
    };
    for (const auto& c : cases) {
        // Starts with old contents to prove that the result replaces them instead of being
        // appended.
        Str255 out = p("junk");
        val2strbufEX(c.unit, c.value, out);
        EXPECT_EQ(out.macRoman(), c.text) << "unit " << c.unit;
    }
}

TEST_F(TextHelpersTest, GenerationSixMarksItsInchesAndDegreesWithOneCharacter) {
    struct Case {
        std::int16_t unit;
        float value;
        const char* text;  // Mac Roman
    } cases[] = {{0, 1.5f, "1.5\xD3"}, {105, 45.25f, "45.2\xBC"}, {1, 10.0f, "10 mm"}, {101, 12.345f, "12.35%"}};
    for (const auto& c : cases) {
        Str255 out;
        val2strbufEX(c.unit, c.value, out, UnitSuffixes::marks);
        EXPECT_EQ(out.macRoman(), c.text) << "unit " << c.unit;
    }
}

TEST_F(TextHelpersTest, KeyboardAlertsAndUserName) {
    auto& user = automation::User::shared();
    user.holdModifierKeys(automation::kCommandKey | automation::kShiftKey);
    EXPECT_TRUE(IsThisKeyPhysicallyPressed(kCommandKeyCode));
    EXPECT_TRUE(IsThisKeyPhysicallyPressed(kShiftKeyCode));
    EXPECT_FALSE(IsThisKeyPhysicallyPressed(kOptionKeyCode));
    carbon::setKeyDown(127, true);
    EXPECT_TRUE(IsThisKeyPhysicallyPressed(127));
    for (unsigned code : {128u, 200u, 255u, 1000u}) EXPECT_FALSE(IsThisKeyPhysicallyPressed(code)) << code;

    user.answerNextAlert("OK");
    DisplayHelpAlert(p("Can't save Lotvane preferences. (-3)"), Str255{});
    user.answerNextAlert("OK");
    ShowValue(-42);
    ASSERT_EQ(user.alertsShown().size(), 2u);
    EXPECT_EQ(user.alertsShown()[0].messageText, "Can't save Lotvane preferences. (-3)");
    EXPECT_EQ(user.alertsShown()[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(user.alertsShown()[1].messageText, "-42");

    foundation::setFullUserName("Zoë Example");
    foundation::setUserName("zoe");
    Str255 name;
    GetUserNameShortString(name);
    EXPECT_EQ(name.macRoman(), "Zo\x91 Example");
    foundation::setFullUserName("");
    // The variable still holds the previous name, so an empty result shows that it is cleared and
    // that the user name zoe is not used instead.
    GetUserNameShortString(name);
    EXPECT_TRUE(name.empty());
}

}  // namespace
}  // namespace mylib
