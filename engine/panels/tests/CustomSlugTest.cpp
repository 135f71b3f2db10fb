// The custom slug's text: the parts and their order, the date and time
// tables, and the names and folder it shows, over the facts of a sheet.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "CustomSlugFixture.h"
#include "cf/Preferences.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/OutputNaming.h"
#include "foundation/Clock.h"
#include "foundation/Strings.h"
#include "foundation/SystemNames.h"
#include "profiles9/Profiles.h"

namespace fs = std::filesystem;
using namespace engine;
using foundation::Value;

namespace {

// Each build goes through currentCustomSlug, so a set() between two builds in one test shows up in
// the second. Both forms are tested: the output slug, which starts with a space, and the example,
// which has no such space and shows placeholders.
class CustomSlugTest : public slugtest::CustomSlugFixture {
protected:
    // The output slug of a composite sheet: page 1, printed positive at 100%
    // with a 6 pt bleed.
    std::string buildCustomSlugString(bool isExample) const {
        // The engine:: prefix is needed: this method has the same name as the engine's function
        // and would hide it. The same isExample goes to slugNames and to the build, so that names
        // and text belong to the same form.
        return engine::buildCustomSlugString(isExample, engine::currentCustomSlug(slugNames(isExample)), sheet_);
    }

    // The empty second fact means no plate, so no plate text is expected in the output slug even
    // with slugPlateColor on.
    SlugSheetFacts sheet_{"1", std::nullopt, "Pos Emu Up Bleed 6pt Scale 100%"};
};

// ---- the parts and their order ----

TEST_F(CustomSlugTest, DefaultSlugJoinsProjectLayoutDateTimeAndPage) {
    // The fixture's clock stands at 15:04:05 on January 5, 2016, so the defaults give the month
    // first, a two-digit year and 03 with PM.
    EXPECT_EQ(buildCustomSlugString(false), " Brochure.qxp:Layout 1; 01/05/16; 03:04:05PM; Page 1");
    EXPECT_EQ(buildCustomSlugString(true), "Project:Layout; 01/05/16; 03:04:05PM; [Page]");
}

// The leading space of the output slug does not depend on a part being present.
TEST_F(CustomSlugTest, EveryPartOffLeavesOneSpaceForOutputAndNothingForTheExample) {
    onlyParts({});
    EXPECT_EQ(buildCustomSlugString(false), " ");
    EXPECT_EQ(buildCustomSlugString(true), "");
}

TEST_F(CustomSlugTest, EveryPartOnKeepsTheFixedOrder) {
    for (const char* key : slugtest::kPartKeys) set(key, true);
    set("slugCustomText", "Proof");
    set("slugSeparatorType", 2);
    // The example does not take its print information from sheet_: it says "Emu Down" where the
    // sheet says "Emu Up".
    EXPECT_EQ(buildCustomSlugString(true),
              "Layout, Project, Project:Layout, 01/05/16, 03:04:05PM, [Page], [Plate], "
              "Pos Emu Down Bleed 6pt Scale 100%, User jdoe, Machine Studio Mac, Folder ?, Proof");
    // Composite printing: no plate; rename and save to file are off.
    EXPECT_EQ(buildCustomSlugString(false),
              " Layout 1, Brochure.qxp, Brochure.qxp:Layout 1, 01/05/16, 03:04:05PM, Page 1, "
              "Pos Emu Up Bleed 6pt Scale 100%, User jdoe, Machine Studio Mac, Folder ?, Proof");
}

// Types 0 to 4 each have their own separator, type 1 being two spaces. Values outside that range,
// here 5 and -1, give the single space of type 0.
TEST_F(CustomSlugTest, SeparatorTable) {
    onlyParts({"slugLayout", "slugProject"});
    const struct {
        long type;
        const char* slug;
    } cases[] = {
        {0, " Layout 1 Brochure.qxp"},  {1, " Layout 1  Brochure.qxp"},  {2, " Layout 1, Brochure.qxp"},
        {3, " Layout 1; Brochure.qxp"}, {4, " Layout 1 - Brochure.qxp"}, {5, " Layout 1 Brochure.qxp"},
        {-1, " Layout 1 Brochure.qxp"},
    };
    for (const auto& c : cases) {
        set("slugSeparatorType", c.type);
        EXPECT_EQ(buildCustomSlugString(false), c.slug) << "separator type " << c.type;
    }
}

// January 5 tells day and month apart: type 0 gives "05/01", type 1 "01/05". Types 2, 6, 10 and 13
// and the negative one give the long style, which includes the time.
TEST_F(CustomSlugTest, DateTypeTable) {
    const std::string longStyle = "January 5, 2016 at 3:04:05 PM UTC";
    const struct {
        long type;
        std::string text;
    } cases[] = {
        {0, "05/01"},    {1, "01/05"},        {2, longStyle},          {3, "05/01/16"},   {4, "01/05/16"},
        {5, "16/01/05"}, {6, longStyle},      {7, "05/01/2016"},       {8, "01/05/2016"}, {9, "2016/01/05"},
        {10, longStyle}, {11, "Jan 05 2016"}, {12, "Tue Jan 05 2016"}, {13, longStyle},   {-1, longStyle},
    };
    for (const auto& c : cases) EXPECT_EQ(formattedDateString(c.type), c.text) << "date type " << c.type;
}

// Types 0 and 1 use the 12-hour clock, 3 and 4 the 24-hour clock. Types 2 and 5 give the same long
// text as the date table.
TEST_F(CustomSlugTest, TimeTypeTable) {
    const std::string longStyle = "January 5, 2016 at 3:04:05 PM UTC";
    const struct {
        long type;
        std::string text;
    } cases[] = {
        {0, "03:04PM"}, {1, "03:04:05PM"}, {2, longStyle}, {3, "15:04"}, {4, "15:04:05"}, {5, longStyle},
    };
    for (const auto& c : cases) EXPECT_EQ(formattedTimeString(c.type), c.text) << "time type " << c.type;
}

// An empty name drops its "User" or "Machine" label too, but the part still counts when the parts
// are joined. Two empty parts between "Layout 1" and "X" therefore leave three separators in a
// row.
TEST_F(CustomSlugTest, MissingUserAndComputerNamesKeepOnlyTheirSeparators) {
    onlyParts({"slugLayout", "slugUserName", "slugMachineName", "slugCustom"});
    set("slugCustomText", "X");
    foundation::setUserName("");
    foundation::setComputerName("");
    EXPECT_EQ(buildCustomSlugString(false), " Layout 1; ; ; X");
}

TEST_F(CustomSlugTest, NamesOnlyWhileRenameOrSaveToFileIsActive) {
    onlyParts({"slugRenamedName", "slugSaveToFileName"});
    set("activateRenameAtPrint", false);
    set("activateSaveToFile", false);
    // A part whose feature is off is left out together with its separator, unlike the empty user
    // and computer names.
    EXPECT_EQ(buildCustomSlugString(false), " ");

    set("activateRenameAtPrint", true);
    // The expected text calls the engine's own naming functions, so this checks the label and the
    // joining, not how the names are made.
    EXPECT_EQ(buildCustomSlugString(false), " Renamed as " + GetRenameAtPrintString(false));
    EXPECT_EQ(buildCustomSlugString(true), "Renamed as " + GetRenameAtPrintString(true));

    set("activateSaveToFile", true);
    EXPECT_EQ(buildCustomSlugString(false),
              " Renamed as " + GetRenameAtPrintString(false) + "; Saved as " + GetSaveToFileString(false));
}

TEST_F(CustomSlugTest, DestinationFolderShowsTheFolderNameOrAQuestionMark) {
    onlyParts({"slugDestinationFolder"});
    set("destFolderSpecified", false);
    set("destFolderPath", "/Volumes/Out/Jobs");
    // The path is already set here, so the question mark comes from destFolderSpecified being
    // false.
    EXPECT_EQ(buildCustomSlugString(false), " Folder ?");
    set("destFolderSpecified", true);
    EXPECT_EQ(buildCustomSlugString(false), " Folder Jobs");
    set("destFolderPath", "/Volumes/Out/Jobs/");
    // A trailing slash must not lead to an empty folder name.
    EXPECT_EQ(buildCustomSlugString(false), " Folder Jobs");
}

}  // namespace
