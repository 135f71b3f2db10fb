// The generation-7 slug: the engine's builder with this generation's way of
// joining and showing the parts.

#include <gtest/gtest.h>

#include "engine/core/CustomSlug.h"
#include "foundation/Clock.h"
#include "foundation/SystemNames.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/BatchPrint.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {
namespace {

// Starts from the default settings with the slug switched on. Tests change switches in the global
// settings and then call output, which builds the slug afresh from them.
class Slug7Test : public testsupport::ProcessTest {
protected:
    Slug7Test() {
        // Defaults come first, since loading them afterwards would switch the slug off again.
        LoadDefaultUserPrefs();
        prefs().setFlag("slugOn", true);
    }
    static SettingsRecord& prefs() { return G_USERPREFS(); }
    static std::string output(const engine::SlugSheetFacts& sheet = {"1", std::nullopt, std::nullopt}) {
        // The renamed and saved names are fixed, so they show up exactly when their parts are
        // switched on.
        return engine::buildCustomSlugString(false, customSlugOf(prefs(), "P.qxp", "L", {"R.qxd", "S.pdf"}), sheet);
    }

    // Gives the dates and times in the expected texts: 03/05/15 and 02:07:00PM.
    foundation::ScopedFixedClock clock{foundation::timePointFromUtc(2015, 3, 5, 14, 7)};
};

TEST_F(Slug7Test, TheDefaultsReplaceTheHostTextWithoutALeadingSeparator) {
    EXPECT_EQ(output(), "P.qxp:L; 03/05/15; 02:07:00PM; Page 1");
    // The plate part only while the host prints separations.
    EXPECT_EQ(output({"1", std::string("Cyan"), std::nullopt}), "P.qxp:L; 03/05/15; 02:07:00PM; Page 1; Plate Cyan");
}

TEST_F(Slug7Test, FollowingTheHostTextStartsWithTheSeparator) {
    prefs().setFlag("slugReplacesRegistrationText", false);
    EXPECT_EQ(output(), "; P.qxp:L; 03/05/15; 02:07:00PM; Page 1");
}

TEST_F(Slug7Test, ASeparatorTypeWithoutOneJoinsThePartsWithNothing) {
    // Type 9 has no separator text; the parts still appear, in the same order.
    prefs().setNumber("slugSeparator", 9);
    EXPECT_EQ(output(), "P.qxp:L03/05/1502:07:00PMPage 1");
}

TEST_F(Slug7Test, NamesAndFolderOnlyWhileTheirSwitchesAreOn) {
    // Switches off the parts that are on by default, leaving just the ones under test.
    for (const char* flag : {"slugProjectAndLayoutName", "slugDate", "slugTime", "slugPage", "slugPlate"})
        prefs().setFlag(flag, false);
    prefs().setFlag("slugRenameName", true);
    prefs().setFlag("slugSaveName", true);
    prefs().setFlag("slugDestinationFolder", true);
    prefs().setFileSpec("saveFolder", {-100, 2, foundation::Str63::fromMacRoman("Out")});
    // A part needs both its slug switch and the feature behind it, so with renaming and saving off
    // nothing is left, not even a separator.
    EXPECT_EQ(output(), "");
    prefs().setFlag("renameOn", true);
    EXPECT_EQ(output(), "Renamed as R.qxd");
    prefs().setFlag("saveOn", true);
    // The folder spec is already set, but it counts only once saveFolderChosen is on.
    EXPECT_EQ(output(), "Renamed as R.qxd; Saved as S.pdf") << "no folder chosen";
    prefs().setFlag("saveFolderChosen", true);
    EXPECT_EQ(output(), "Renamed as R.qxd; Saved as S.pdf; Folder Out");
}

TEST_F(Slug7Test, TheUserPartShowsTheFullName) {
    foundation::setUserName("ann");
    // The short name is set as well, so the result shows which of the two is used.
    foundation::setFullUserName("Ann Example");
    for (const char* flag : {"slugProjectAndLayoutName", "slugDate", "slugTime", "slugPage", "slugPlate"})
        prefs().setFlag(flag, false);
    prefs().setFlag("slugUserName", true);
    EXPECT_EQ(output(), "User Ann Example");
}

TEST_F(Slug7Test, TheExampleOfTheDefaults) {
    // The example has no document or sheet, so it uses bracketed names and shows a plate part that
    // real output has only with separations.
    EXPECT_EQ(BuildExampleCustomSlugString(prefs(), {}),
              "Example: [Project]:[Layout]; 03/05/15; 02:07:00PM; Page 1; Plate Black");
    prefs().setFlag("slugOutputSettings", true);
    prefs().setFlag("slugReplacesRegistrationText", false);
    EXPECT_EQ(BuildExampleCustomSlugString(prefs(), {}),
              "Example: [Project]:[Layout]; 03/05/15; 02:07:00PM; Page 1; Plate Black; Pos Emu Up Bleed 6pt Scale 100%")
        << "never a leading separator";
}

}  // namespace
}  // namespace xtension7
