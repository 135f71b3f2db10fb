/*
 * Checks the keyboard map, alerts, user names, number formatting and localized comparison against
 * fixed expectations. Alerts are answered from the shared scripted user, so the answer has to be
 * queued before the alert is raised, and what was shown is read back from the same object. Held
 * keys, alert templates and alert parameters are likewise set up first and picked up by the later
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/User.h"
#include "carbon/Alerts.h"
#include "carbon/Events.h"
#include "carbon/SystemServices.h"
#include "foundation/SystemNames.h"
#include "testsupport/ProcessTest.h"

namespace carbon {
namespace {

class ServicesTest : public testsupport::ProcessTest {};

// One bit per key code, lowest bit first within a byte: code 58 is bit 2 of byte 7.
bool down(const KeyMap& keys, unsigned code) { return (keys[code / 8] >> (code % 8)) & 1; }

TEST_F(ServicesTest, KeyMapShowsHeldModifiersAndHeldKeys) {
    auto& user = automation::User::shared();
    user.holdModifierKeys(automation::kCommandKey | automation::kOptionKey | automation::kShiftKey);
    setKeyDown(12, true);
    setKeyDown(200, true);  // past the map: ignored
    KeyMap keys;
    GetKeys(keys);
    for (unsigned code : {55u, 56u, 58u, 12u}) EXPECT_TRUE(down(keys, code)) << code;
    // 59 is the bit next to 58 in the same byte, so this catches a map that marks a neighbouring
    // key.
    EXPECT_FALSE(down(keys, 59));
    // Modifiers and ordinary keys are held separately, so both have to be let go before the map is
    // empty.
    user.releaseModifierKeys();
    setKeyDown(12, false);
    GetKeys(keys);
    EXPECT_EQ(keys, KeyMap{});
}

TEST_F(ServicesTest, StandardAlertIsAnsweredByTheScriptedUser) {
    auto& user = automation::User::shared();
    // The expected text is only a part of the message shown below, and that is enough for the
    // answer to match.
    user.answerNextAlert("OK", "Can't save");
    std::int16_t item = 0;
    ASSERT_EQ(StandardAlert(AlertType::note, foundation::Str255::fromUtf8("Can't save Lotvane preferences. (-3)"),
                            foundation::Str255{}, nullptr, &item),
              noErr);
    EXPECT_EQ(item, kAlertStdAlertOKButton);
    ASSERT_EQ(user.alertsShown().size(), 1u);
    EXPECT_EQ(user.alertsShown()[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(user.alertsShown()[0].style, automation::AlertStyle::informational);

    AlertStdAlertParamRec param;
    param.otherText = "Don't Save";
    user.answerNextAlert("Don't Save");
    StandardAlert(AlertType::caution, foundation::Str255::fromUtf8("Save?"), {}, &param, &item);
    EXPECT_EQ(item, kAlertStdAlertOtherButton);

    // Nothing queued: the alert fails loudly instead of waiting.
    EXPECT_THROW(StandardAlert(AlertType::stop, foundation::Str255::fromUtf8("Unanswered"), {}, nullptr, &item),
                 automation::Error);
}

TEST_F(ServicesTest, SimpleAlertsFillTheirParametersAndAnswerTheItemPressed) {
    auto& user = automation::User::shared();
    registerAlertTemplate(22450, {"Can't open ^0 (error ^1).", {"OK", "Cancel"}});
    // The first parameter itself contains ^1. It must come out unchanged, so replaced text is not
    // searched again for markers. Byte 8E is é in Mac Roman.
    ParamText(foundation::Str255::fromMacRoman("Caf\x8E ^1"), foundation::Str255::fromMacRoman("-43"));
    user.answerNextAlert("Cancel", "Can't open Café ^1 (error -43).");
    // Items are numbered from 1 in the template's button order, so Cancel is 2.
    EXPECT_EQ(CautionAlert(22450), 2);
    EXPECT_EQ(user.alertsShown().back().style, automation::AlertStyle::warning);
    EXPECT_EQ(StopAlert(1), -1);  // no such alert: nothing shown
    EXPECT_EQ(user.alertsShown().size(), 1u);
}

TEST_F(ServicesTest, NamesNumbersAndComparison) {
    foundation::setFullUserName("Ada Example");
    foundation::setUserName("ada");
    EXPECT_EQ(CSCopyUserName(false), "Ada Example");
    EXPECT_EQ(CSCopyUserName(true), "ada");

    struct Case {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {static_cast<float>(12.345), 2, "12.35"},
        {1234.5, 3, "1,234.5"},
        {2.5, 0, "2"},
        {-0.125, 1, "-0.1"},
        {7, 3, "7"},
    };
    // The float nearest 12.345 lies slightly above it and rounds up to 12.35, while 2.5 is an
    // exact tie and goes to the even 2. The digit count is a maximum, so 7 gets no trailing zeros.
    for (const auto& c : cases) {
        NumberFormatter f;
        f.setMaximumFractionDigits(c.digits);
        EXPECT_EQ(f.format(c.value), c.text) << c.value;
    }
    EXPECT_EQ(NumberFormatter().format(1.0 / 0.0), "");

    EXPECT_EQ(compareLocalized("Plan", "Plan"), 0);
    EXPECT_NE(compareLocalized("plan", "Plan"), 0);
    // Plain byte order would put the capital B first.
    EXPECT_LT(compareLocalized("apple", "Banana"), 0);

    // Sort keys order texts exactly as the comparison does, accents and case
    // included.
    const std::vector<std::string> texts = {"apple", "Apple", "Banana", "\u00e9clair", "eclair",
                                            "Zeta",  "zeta",  "10",     "9",           ""};
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            // compare() may return any positive or negative number, so only its sign is kept, as
            // -1, 0 or 1. The loops take each pair in both orders and each text with itself.
            const int byKey = localizedSortKey(a).compare(localizedSortKey(b));
            EXPECT_EQ((byKey > 0) - (byKey < 0), compareLocalized(a, b)) << a << " / " << b;
        }
}

}  // namespace
}  // namespace carbon
