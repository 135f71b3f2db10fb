// The generation-7 host layer linked into the test, so its state can be
// looked at: the plate name of the set-plate callback, the page of the
// page-info callback, the presence flags, and the settings file kept through
// the host's preferences folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"
#include "MyLibrariesQ8XT/XTDialogs.h"
#include "MyLibrariesQ8XT/XTItems.h"
#include "foundation/FileIO.h"
#include "foundation/ProcessReset.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"
#include "xdk/CallbackRecords.h"
#include "xdk/HostRecords.h"
#include "xdk/PrefsFileGroup.h"
#include "xtension7/PrefsFileName.h"
#include "xtension7/SettingsLayout.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTCallbacks7.h"
#include "xtension7/XTSetup.h"

namespace {

using namespace qxphost;
using namespace xtension7;
using xtshared::setplate_callback;
using xtshared::xt_print_pageinfo_callback;

const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";

class Lotvane7LinkedTest : public testsupport::ProcessTest {
protected:
    // Passing XTActivate makes the host activate the code linked into the test instead of the
    // bundle's module, so the globals the tests read are the ones the callbacks write. The version
    // is always "9", whatever the options say, and no menus are built.
    std::unique_ptr<Host> start(HostOptions options = {}) {
        options.version = "9";
        auto host = std::make_unique<Host>(options);
        result = host->loadXTension(kBundle, XTActivate);
        return host;
    }
    std::string prefsFile(const Host& host) const { return host.preferencesFolder() + "/" + preferencesFileName(); }

    LoadResult result;
};

TEST_F(Lotvane7LinkedTest, TheActivationRecordsIndexAndThePresenceOfTheOptionalXTensions) {
    struct Row {
        std::set<std::string> withheld;
        std::uint8_t bleed;
        std::uint8_t dropShadow;
    };
    // Withholding either optional XTension must clear its own flag alone and still let the load
    // succeed.
    for (const Row& r : {Row{{}, 1, 1}, Row{{"bleed"}, 0, 1}, Row{{"drop-shadow"}, 1, 0}}) {
        foundation::resetProcess();
        HostOptions options;
        options.withheldXTensions = r.withheld;
        auto host = start(options);
        ASSERT_TRUE(result.loaded()) << result.message;
        EXPECT_EQ(G_MYXTINDEX, 1);
        EXPECT_EQ(G_CUSTOMBLEEDISPRESENT, r.bleed);
        EXPECT_EQ(G_DROPSHADOWXTPRESENT, r.dropShadow);
    }
}

TEST_F(Lotvane7LinkedTest, TheHelperMembersReachTheBoxesAndKnowWhetherTheDropShadowXTensionIsThere) {
    const std::string project = home() + "/Shadows.qxp";
    // The section starts at page 1 with number 3, so the box on page 2 shows page number 4.
    std::ofstream(project) << R"({"type": "project", "layouts": [{"pages": 2, "sections": [{"page": 1, "start": 3}],
        "spreads": [{"pages": [1, 2], "items": [{"page": 2, "attributes": ["SHDQ"]}]}]}]})";
    for (const bool withheld : {false, true}) {
        SCOPED_TRACE(withheld ? "without the drop-shadow XTension" : "with it");
        foundation::resetProcess();
        HostOptions options;
        if (withheld) options.withheldXTensions = {"drop-shadow"};
        auto host = start(options);
        ASSERT_TRUE(result.loaded()) << result.message;
        ASSERT_NE(mylib::xtDialogHost().metalists, nullptr);
        // Compares addresses: the helpers must hold the very group the host offers, not a copy or
        // one left from the previous pass.
        EXPECT_EQ(&mylib::xtDialogHost().metalists->header, host->funcGroup(xdk::group::kXTMetalist));
        ASSERT_EQ(host->documents().openFile(project, xdk::kOpenFlagsNormal), xdk::kNoErr);
        const xdk::XTBoxGroup* boxes = mylib::xtItemHost().boxes;
        ASSERT_NE(boxes, nullptr);
        xdk::SpreadRef spread = 0;
        xdk::BoxRef box = 0;
        ASSERT_EQ(boxes->spreadOfPage(1, &spread), xdk::kNoErr);
        // Index 0 is the only item on the spread, the box with the attribute.
        ASSERT_EQ(boxes->itemByIndex(spread, 0, &box), xdk::kNoErr);
        foundation::Str255 page;
        mylib::GetDisplayPageString(box, page);
        EXPECT_EQ(page.macRoman(), "4");
        // The box carries the attribute in both passes, so only the presence of the XTension
        // changes the answer.
        EXPECT_EQ(mylib::BoxIsDropShadowBox(box), !withheld);
    }
}

TEST_F(Lotvane7LinkedTest, SetPlateKeepsTheColourNameAsMacRomanText) {
    const std::string project = home() + "/Colours.qxp";
    // Longer than the 255 bytes a Str255 can hold, to force the cut.
    const std::string longName(300, 'x');
    std::ofstream(project) << R"({"type": "project", "colors": ["Ĉyan ☂ Spot", ")" << longName << R"("]})";
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    ASSERT_EQ(host->documents().openFile(project, xdk::kOpenFlagsNormal), xdk::kNoErr);

    struct Row {
        std::uint16_t colour;
        std::string plate;  // what G_PLATEBEINGPRINTED then holds (Mac Roman)
    };
    // The order of the rows matters, because the last two expect the name left by colour 11.
    // Numbers 10 and 11 are the project's two own colours. In the first of them "Ĉ" and "☂" take
    // two and three bytes in UTF-8, yet each becomes a single "?".
    const Row rows[] = {
        {2, "Cyan"},
        {10, "?yan ? Spot"},          // one "?" per character with no Mac Roman form
        {11, std::string(255, 'x')},  // cut to the 255 bytes a length-prefixed string holds
        {0, std::string(255, 'x')},   // no colour name: the plate stays
        {99, std::string(255, 'x')},
    };
    for (const Row& r : rows) {
        xdk::SetPlateCBRec rec;
        rec.colorNumber = r.colour;
        // A number without a colour is no error either; the callback just leaves the plate name
        // alone.
        EXPECT_EQ(setplate_callback(&rec), xdk::kNoErr);
        EXPECT_EQ(G_PLATEBEINGPRINTED.macRoman(), r.plate) << r.colour;
    }
}

TEST_F(Lotvane7LinkedTest, PageInfoKeepsTheSequenceOfTheEntryBeingPrinted) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    // The second number of each pair is the sequence the callback keeps: index 1 gives 4 and index
    // 0 gives 3.
    xdk::Handle pages = xdk::makePageList({{7, 3}, {7, 4}});
    // Starts from a value no entry has, so the first expected 4 can only come from the callback.
    G_PAGEBEINGPRINTED = 0;
    // Index 2 comes last on purpose: the list has two entries, so the 3 from index 0 must still be
    // there.
    for (const auto& [index, expected] : std::vector<std::pair<std::int32_t, std::uint16_t>>{{1, 4}, {0, 3}, {2, 3}}) {
        xdk::PageInfoCBRec rec;
        rec.pages = &pages;
        rec.pageIndex = index;
        EXPECT_EQ(xt_print_pageinfo_callback(&rec), xdk::kNoErr);
        EXPECT_EQ(G_PAGEBEINGPRINTED, expected) << index;  // an index past the list changes nothing
    }
}

// Three runs share one preferences folder. Each host lives in its own block, so it is gone before
// the process is reset for the next.
TEST_F(Lotvane7LinkedTest, SettingsAreSavedToAndLoadedFromTheHostsPreferencesFolder) {
    {
        auto host = start();
        ASSERT_TRUE(result.loaded()) << result.message;
        EXPECT_EQ(preferencesFileName(), "Corvel Lotvane 7.0 Prefs");  // entry 1 of string list 22500
        // Loading alone must not create the file; only a save does.
        EXPECT_FALSE(std::filesystem::exists(prefsFile(*host)));
        G_USERPREFS().setNumber("renameSerialDigits", 4);
        EXPECT_EQ(SaveUserPreferences(), 0);
        EXPECT_EQ(std::filesystem::file_size(prefsFile(*host)), kGeneration7RecordSize);
        EXPECT_TRUE(host->reportedErrors().empty());
    }
    // Clears the settings held in memory, so the 4 found in the next run must have come from the
    // file.
    foundation::resetProcess();
    {
        auto host = start();
        ASSERT_TRUE(result.loaded()) << result.message;
        EXPECT_EQ(G_USERPREFS().number("renameSerialDigits"), 4);
        // A file of any other length is not read, and the next save
        // replaces it whole.
        std::filesystem::resize_file(prefsFile(*host), kGeneration7RecordSize + 10);
    }
    foundation::resetProcess();
    {
        auto host = start();
        ASSERT_TRUE(result.loaded()) << result.message;
        // Shows only that the stored 4 was not taken over; the default itself is not checked.
        EXPECT_NE(G_USERPREFS().number("renameSerialDigits"), 4);
        EXPECT_EQ(SaveUserPreferences(), 0);
        // Back to the exact size, which shows that the ten extra bytes did not survive the save.
        EXPECT_EQ(std::filesystem::file_size(prefsFile(*host)), kGeneration7RecordSize);
    }
}

TEST_F(Lotvane7LinkedTest, AnUnreadableSettingsFileIsReportedAndTheDefaultsStay) {
    HostOptions options;
    options.preferencesFolder = home() + "/Prefs";
    // A directory stands where the file should be, so the path exists but cannot be read as a
    // file, whatever rights the user running the test has. The name must equal what
    // preferencesFileName() returns.
    std::filesystem::create_directories(home() + "/Prefs/" + "Corvel Lotvane 7.0 Prefs");
    auto host = start(options);
    // The read error does not stop the load; it is reported exactly once.
    ASSERT_TRUE(result.loaded()) << result.message;
    EXPECT_EQ(host->reportedErrors(), std::vector<xdk::XTError>{xdk::kIOErr});
}

}  // namespace
