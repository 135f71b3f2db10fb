// The output names built from the host's current layout: its name, its
// project's, the displayed page numbers of its sections, and the run's
// counters.

#include <gtest/gtest.h>

#include <fstream>

#include "HostTestSupport.h"
#include "foundation/Fixed.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/CurrentLayout7.h"
#include "xtension7/OutputNames7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTSetup.h"

namespace {

using namespace qxphost;
using namespace xtension7;
using foundation::IntToFixed;

// Loads the XTension into a host, opens a four-page project there and checks the file names built
// from that live state. SetUp runs before each test, so the bundle is loaded and a layout is open
// by the time a name is asked for. The naming helpers pass a settings record and the fixture's run
// counters to the XTension and return the text as a plain string. Tests change counters or
// settings between calls and compare the results.
const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";

class OutputNames7Test : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        HostOptions options;
        options.version = "9";
        host = std::make_unique<Host>(options);
        ASSERT_TRUE(host->loadXTension(kBundle, XTActivate).loaded());
        const std::string project = home() + "/Brochure.qxp";
        // The stream is a temporary, so the project is written out and closed at the end of this
        // statement, before openFile reads it. Numbering restarts at page 3.
        std::ofstream(project) << R"({"type": "project", "layouts": [{"name": "Spread", "pages": 4,
            "sections": [{"page": 1, "start": 1, "format": "i", "prefix": ""},
                         {"page": 3, "start": 1, "format": "1", "prefix": "A-"}]}]})";
        ASSERT_EQ(host->documents().openFile(project, xdk::kOpenFlagsNormal), xdk::kNoErr);
    }

    // Being const, this sees run as const too, so making a name leaves the counters as the test
    // set them.
    std::string renamed(const SettingsRecord& settings, bool example) const {
        foundation::Str255 name;
        GetRenamedFileName(settings, name, run, example);
        return name.macRoman();
    }
    std::string saved(const SettingsRecord& settings, bool example) const {
        foundation::Str255 name;
        GetPrintToFileFileName(settings, name, run, example);
        return name.macRoman();
    }

    // The counters and page-range text of the run the names are made for.
    NameRunState run;

    std::unique_ptr<Host> host;
};

TEST_F(OutputNames7Test, TheCurrentLayoutIsReadThroughTheHost) {
    foundation::Str255 layout;
    foundation::Str255 project;
    GetCurrentLayoutAndProjectNames(layout, project);
    EXPECT_EQ(layout.macRoman(), "Spread");
    EXPECT_EQ(project.macRoman(), "Brochure.qxp");
    EXPECT_EQ(GetCurrentLayoutPageCount(), 4);
    EXPECT_EQ(CurrentLayoutPageNames(), (engine::LayoutPageNames{"i", "ii", "A-1", "A-2"}));
}

TEST_F(OutputNames7Test, NamesOfALayoutBeingOutputAndTheirExamples) {
    SettingsRecord& prefs = G_USERPREFS();
    // The renamed file takes the first serial and the print file the second, each padded to three
    // digits: 41 gives 041, 5 gives 005.
    run.serials = {41, 5};
    run.fileSequence = 2;
    run.pageRangeText = "1";
    EXPECT_EQ(renamed(prefs, false), "Spread_041.qxd");
    EXPECT_EQ(saved(prefs, false), "Spread_005.ps");

    // Project, sequence and page range of the stored output block.
    prefs.setNumber("saveComponent1Type", 2);
    prefs.setNumber("saveComponent3Type", 6);
    prefs.setNumber("saveComponent4Type", 7);
    prefs.setNumber("pageSelection", 1);
    // The bounds are positions in the layout held as fixed-point numbers; the name shows the
    // displayed numbers instead, so 2 to 4 reads ii-A-2.
    prefs.setNumber("firstPage", IntToFixed(2));
    prefs.setNumber("lastPage", IntToFixed(4));
    EXPECT_EQ(saved(prefs, false), "Brochure.qxp_002ii-A-2");
    // Page 9 lies past the fourth and last page. The name then covers the whole layout, i-A-2, and
    // drops the valid first page as well.
    prefs.setNumber("lastPage", IntToFixed(9));
    EXPECT_EQ(saved(prefs, false), "Brochure.qxp_002i-A-2");

    // An example shows the placeholders and the dialog copy's page range.
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    // The copy must come first: it brings the component types set above into the dialog record.
    TransferUserPreferencesToDialogSettings();
    dialog.setNumber("pageSelection", 0);
    EXPECT_EQ(saved(dialog, true), "[Project]_0021-X");
    run.pageRangeText = std::nullopt;
    dialog.setNumber("pageSelection", 2);
    EXPECT_EQ(saved(dialog, true), "[Project]_002?");
}
}  // namespace
