// What the preflight handlers' answers mean: font names as logged, which
// records are errors rather than answers or counts, and the row of a check
// that could not run.
#include "indesign9/PreflightAnswers.h"

#include <gtest/gtest.h>

namespace indesign9::test {
namespace {

TEST(PreflightAnswers, FontNamesLoseTabsAndRunsOfSpaces) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"", "Unknown"},
        {"Minion\tPro  Bold", "Minion Pro Bold"},
        {"A\tB  C", "A B C"},
        {"Futura", "Futura"},
        {"A\t\t \tB", "A B"},
        // What a plain replacement of fixed runs would leave behind.
        {"A" + std::string(16, ' ') + "B", "A B"},
        {"A" + std::string(65, ' ') + "B", "A B"},
        {" Lead  ", " Lead "},
        {"\t", " "},
    };
    for (const auto& c : cases) EXPECT_EQ(missingFontDisplayName(c.name), c.shown) << c.name;
    for (int run = 2; run <= 16; ++run)
        EXPECT_EQ(missingFontDisplayName("X" + std::string(run, ' ') + "Y"), "X Y") << run;

    const std::vector<engine::PreflightEntry> fonts = missingFontEntries({"", "A\tB"});
    EXPECT_EQ(fonts, (std::vector<engine::PreflightEntry>{{"Missing Font: ", "Unknown"}, {"Missing Font: ", "A B"}}));
    // Picture names are shown as they are, but for the empty one.
    EXPECT_EQ(nameListEntries("RGB Image: ", {"a  b.tif", ""}),
              (std::vector<engine::PreflightEntry>{{"RGB Image: ", "a  b.tif"}, {"RGB Image: ", "Unknown"}}));
}

TEST(PreflightAnswers, ErrorsAreNeverCountsAndTheThreeRunEndersStopTheRun) {
    const struct {
        std::int32_t code;
        std::string message;
        CheckOutcome count;
        CheckOutcome list;
    } cases[] = {
        {0, "", CheckOutcome::answered, CheckOutcome::answered},
        {5, "", CheckOutcome::answered, CheckOutcome::failed},
        {-1, "", CheckOutcome::failed, CheckOutcome::failed},
        {-43, "File not found.", CheckOutcome::failed, CheckOutcome::failed},
        // InDesign's positive errors carry their message; the failed call's 12
        // carries the bridge's.
        {45, "Object is invalid.", CheckOutcome::failed, CheckOutcome::failed},
        {12, "Can't open document. AppleScript error.", CheckOutcome::failed, CheckOutcome::failed},
        {-128, "User canceled.", CheckOutcome::stopsRun, CheckOutcome::stopsRun},
        {-609, "", CheckOutcome::stopsRun, CheckOutcome::stopsRun},
        {30486, "", CheckOutcome::stopsRun, CheckOutcome::stopsRun},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countCheckOutcome(c.code, c.message), c.count) << c.code;
        EXPECT_EQ(listCheckOutcome(c.code), c.list) << c.code;
    }
}

TEST(PreflightAnswers, AFailedCheckSaysWhichAndWhy) {
    EXPECT_EQ(failedCheckEntry("Images", -609, "Connection is invalid."),
              (engine::PreflightEntry{"Preflight Check Failed: ", "Images: Connection is invalid. (-609)"}));
    EXPECT_EQ(failedCheckEntry("Text Overflows", 30486, ""),
              (engine::PreflightEntry{"Preflight Check Failed: ", "Text Overflows (30486)"}));
}

}  // namespace
}  // namespace indesign9::test
