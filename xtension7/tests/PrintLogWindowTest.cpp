// The print-log window of the generation-7 XTension in the simulated host's
// dialog core, with a fake output host behind the run: what the window
// shows during and after a run, the user's Stop, Command-period and close
// box mid-run, and the saved report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FakeOutputHost.h"
#include "HostTestSupport.h"
#include "automation/User.h"
#include "carbon/Files.h"
#include "foundation/Clock.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"
#include "xdk/Kit.h"
#include "xtension7/PrintLog.h"
#include "xtension7/PrintLogWindow.h"
#include "xtension7/PrintLoop.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTSetup.h"

namespace {

using namespace xtension7;
namespace fs = std::filesystem;

// The bundle directory comes from a build-time macro, so the test loads the bundle that the build
// produced.
const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";

// Each test gets a loaded host with Front.qxp already open and an empty document list. The output
// host is reached through a plain pointer to the fake member, so the fixture has to outlive every
// run it starts.
class PrintLogWindowTest : public testsupport::ProcessTest {
protected:
    // The fake is a member and is already built when this body runs, so its address can be handed
    // over here. The last line makes the front document the first row of each run, ahead of the
    // listed ones.
    PrintLogWindowTest() {
        qxphost::HostOptions options;
        options.version = "9";
        qxp = std::make_unique<qxphost::Host>(options);
        loaded = qxp->loadXTension(kBundle, XTActivate);
        useBatchOutputHost(&fake);
        fake.addOpenDocument(enginetest::simpleProject("Front.qxp", 2, "Layout 1"), home() + "/Front.qxp");
        G_USERPREFS().setFlag("frontDocumentFirst", true);
    }
    // A destructor body runs before the members are destroyed, so the pointer is cleared while the
    // fake still exists.
    ~PrintLogWindowTest() override { useBatchOutputHost(nullptr); }

    // Appends one selected, unprocessed document to the stored list. With onDisk false the entry
    // names a file that is gone by the time the run reaches it.
    void listDocument(const std::string& name, bool onDisk = true) {
        const std::string path = home() + "/" + name;
        if (onDisk) {
            std::ofstream(path) << "{}";
            fake.addFile(path, enginetest::simpleProject(name, 1, "Main"));
        } else {
            // The file has to exist for a moment even here, because the file reference below is
            // made from a real path. It is not registered with the fake.
            std::ofstream(path) << "{}";
        }
        carbon::FSRef ref;
        carbon::FSSpec spec;
        carbon::FSPathMakeRef(path, &ref);
        carbon::FSGetCatalogInfo(ref, nullptr, &spec);
        // Removal waits until the spec has been taken; the spec keeps the name after the file is
        // gone.
        if (!onDisk) fs::remove(path);
        // The current count is the index of the next free entry: with one document listed, the new
        // one goes to index 1 and the count becomes 2.
        const std::size_t index = G_USERPREFS().documentCount();
        G_USERPREFS().setDocument(index, {spec, true, false});
        G_USERPREFS().setNumber("documentCount", static_cast<std::int32_t>(index + 1));
    }

    // Reads one log cell as UTF-8. A cell without text gives an empty string, and the host string
    // is released once its characters are copied.
    std::string cell(std::int32_t row, xdk::DialogItem column) {
        xdk::HostStringRef text = nullptr;
        gXTListControlFG->getCellText(G_PRINTLOGDLG(), printlog::kLog, row, column, &text);
        if (text == nullptr) return {};
        std::string out = xdk::hostStringToUtf8(*gXTStringFG, text);
        gXTStringFG->release(text);
        return out;
    }
    std::int32_t state(xdk::DialogItem item) {
        std::int32_t s = 0;
        gXTDialogControlFG->getState(G_PRINTLOGDLG(), item, &s);
        return s;
    }
    std::int32_t rows(xdk::DialogItem list) { return gXTListControlFG->rowCount(G_PRINTLOGDLG(), list); }
    static automation::User& user() { return automation::User::shared(); }

    std::unique_ptr<qxphost::Host> qxp;
    qxphost::LoadResult loaded;
    enginetest::FakeOutputHost fake;
};

// The front document and two listed ones make three rows. The missing second document shows that a
// failed open gets its own row and the run goes on to Two.qxp.
TEST_F(PrintLogWindowTest, AfterARunTheWindowShowsEveryRowAndItsFinalState) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    listDocument("Gone.qxp", false);
    listDocument("Two.qxp");
    PrintLoop();

    ASSERT_NE(G_PRINTLOGDLG(), nullptr);
    ASSERT_EQ(rows(printlog::kLog), 3);
    EXPECT_EQ(cell(0, 201), "Front.qxp");
    EXPECT_EQ(cell(0, 202), "Layout 1");
    EXPECT_EQ(cell(0, 203), "Front.qxp");
    EXPECT_EQ(cell(0, 204), "OK");
    EXPECT_EQ(cell(1, 201), "Gone.qxp");
    EXPECT_EQ(cell(1, 204), "Failed to open. Unknown error.");
    EXPECT_EQ(cell(2, 204), "OK");
    EXPECT_EQ(state(printlog::kStop), xdk::kControlDisabled);
    EXPECT_EQ(state(printlog::kClose), xdk::kControlEnabled);
    EXPECT_EQ(state(printlog::kSavePrintLog), xdk::kControlEnabled);
    EXPECT_EQ(state(printlog::kOpenSkipped), xdk::kControlDisabled);
    EXPECT_EQ(state(printlog::kProgress), xdk::kControlHidden);
    EXPECT_EQ(state(printlog::kSimulationPicture), xdk::kControlHidden);
}

TEST_F(PrintLogWindowTest, ASimulatedRunShowsItsPicture) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    // True asks for a simulated run, which fills the same window but hands no job to the output
    // host.
    PrintLoop(true);
    EXPECT_EQ(state(printlog::kSimulationPicture), xdk::kControlEnabled);
    EXPECT_TRUE(fake.jobs.empty());
}

TEST_F(PrintLogWindowTest, TheUsersStopsEndTheRunAtTheNextCheck) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    listDocument("One.qxp");
    listDocument("Two.qxp");
    // Each cancel check lets one step through: the first check is before
    // One.qxp, the second before Two.qxp.
    for (const std::string how : {"Stop", "Command-period", "close box"}) {
        SCOPED_TRACE(how);
        // The fake collects jobs across runs, so the count of two below holds for one pass only
        // after this.
        fake.jobs.clear();
        // Command-period is seen in the queue at the next look, the one
        // before that document's layout.
        if (how == "Stop")
            user().later().wait(0).click("Stop", "Print Log");
        else if (how == "Command-period")
            user().later().wait(0).pressCommandPeriod();
        else
            user().later().wait(0).closeWindow("Print Log");
        PrintLoop();
        // Drops steps that the run did not use, so they cannot act on the next pass.
        user().clearSteps();
        EXPECT_EQ(fake.jobs.size(), 2u) << "Front.qxp and One.qxp only";
        EXPECT_EQ(G_PRINTLOG().rows().rows().back().documentPath, "Two.qxp");
        EXPECT_EQ(G_PRINTLOG().rows().rows().back().message, "Printing stopped.");
        // The close box also disposes of the window and clears its global, so the cell is read
        // only after the other two ways of stopping.
        if (how == "close box") {
            EXPECT_EQ(G_PRINTLOGDLG(), nullptr);
        } else {
            ASSERT_NE(G_PRINTLOGDLG(), nullptr);
            EXPECT_EQ(cell(2, 204), "Printing stopped.");
        }
    }
}

TEST_F(PrintLogWindowTest, SaveTheReport) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    // A fixed clock makes the date line exact: 14:07 is written as 02:07:00PM.
    foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2015, 3, 5, 14, 7));
    listDocument("Gone.qxp", false);
    PrintLoop();
    const std::string report = home() + "/Report.txt";
    // The answer is queued before the click because the save panel opens while the click is being
    // handled.
    user().answerNextSavePanel(report);
    user().later().click("Save Print Log...", "Print Log");
    ASSERT_TRUE(user().performNextStep());
    std::ifstream in(report, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "Print Log\r\rCreated with Corvel Lotvane 7.0 for QuarkXPress\r\r"
              "Date: Thu Mar 05 2015  02:07:00PM\r\r"
              "\r**Batch File: Front.qxp\r\rLayout: Layout 1\rOutput File: Front.qxp\rStatus: OK\r\r"
              "\r**Batch File: Gone.qxp\r\rStatus: Failed to open. Unknown error.\r\r");
}

}  // namespace
