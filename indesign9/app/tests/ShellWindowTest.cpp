// The shell inside the running application, where a session script cannot
// look: the wait timer's schedule, the modal message of a copy of InDesign
// whose path does not name its release, and closing and quitting while an
// output run goes on.

#include <gtest/gtest.h>

#include "FakeOutputHost.h"
#include "automation/User.h"
#include "cf/PropertyList.h"
#include "cocoa/Application.h"
#include "cocoa/RunLoop.h"
#include "cocoa/TextField.h"
#include "engine/panels/EngineProfiles.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneWindow.h"
#include "indesign/Scenario.h"
#include "indesign9/Launch.h"
#include "indesign9/Profiles.h"
#include "indesign9/ShellTexts.h"
#include "indesign9/Window.h"
#include "scriptbridge/ScriptState.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace scenario = indesign::scenario;

// Starts the application against InDesign in a chosen state and checks how its shell waits,
// reports, refuses to close and loads its panels. InDesign's state, such as an open modal dialog,
// is set up before the launch, because the tests expect the wait timer or message to be there as
// soon as launching returns. Time moves by running the run loop in a named mode, which is how a
// single check of the timer is brought about. The shell window, the output host and the engine's
// profiles are shared by the whole process, so a test sets what it needs itself.
class ShellWindow : public testsupport::ProcessTest {
protected:
    void launch() {
        const auto launched = indesign9::launchApplication(std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane9ID.app");
        ASSERT_TRUE(launched.ok) << launched.error;
    }
    indesign9::Window& shell() { return indesign9::Window::sharedWindowInstance(); }
    // "(hidden)" covers both a missing field and a hidden one, so old text left in a hidden field
    // cannot pass for a message on show.
    std::string message() {
        const cocoa::TextField* field = shell().bezelInfoTextField;
        return field == nullptr || field->isHidden() ? std::string("(hidden)") : field->stringValue();
    }
};

TEST_F(ShellWindow, TheWaitIsOneTimerOfATenthOfASecondInThreeModesReArmedUntilTheDialogCloses) {
    ASSERT_TRUE(scenario::launch({}));
    ASSERT_TRUE(scenario::showModalDialog());
    launch();

    // Keeps its own reference to the first timer, so it can still be examined after the shell has
    // replaced it.
    std::shared_ptr<cocoa::Timer> timer = shell().waitTimer();
    ASSERT_TRUE(timer && timer->isValid());
    // A one-shot timer: the wait goes on because each check arms the next one, and it ends when a
    // check arms none.
    EXPECT_FALSE(timer->repeats());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), indesign9::kModalCheckInterval);
    EXPECT_EQ(timer->modes(), (std::set<std::string>{cocoa::DefaultRunLoopMode, cocoa::ModalPanelRunLoopMode,
                                                     cocoa::EventTrackingRunLoopMode}));

    // While a sheet or modal panel runs, the check goes on too.
    cocoa::RunLoop& loop = cocoa::RunLoop::current();
    // Runs one interval in the modal panel mode alone. A timer fires just in the modes it was
    // added to, so this check depends on that mode being in the set above.
    loop.runUntil(loop.now() + 0.1, cocoa::ModalPanelRunLoopMode);
    EXPECT_NE(shell().waitTimer(), timer) << "each check arms a new timer";
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.timers().size(), 1u) << "never two waits at once";
    EXPECT_EQ(message(), "A modal dialog is open in InDesign CC 2015");

    scenario::dismissModalDialog();
    // The first check after the dialog closes hides the message and arms no further timer. It runs
    // in the event tracking mode, which covers another of the three.
    loop.runUntil(loop.now() + 0.1, cocoa::EventTrackingRunLoopMode);
    EXPECT_EQ(shell().waitTimer(), nullptr);
    EXPECT_TRUE(loop.timers().empty());
    EXPECT_EQ(message(), "(hidden)");
}

TEST_F(ShellWindow, AnInDesignWhosePathDoesNotNameTheReleaseGetsTheShortMessage) {
    indesign::LaunchOptions options;
    // The path has no release in it, so the message must drop the "CC 2015" that the default
    // launch gives.
    options.applicationPath = home() + "/Applications/InDesign.app";
    ASSERT_TRUE(scenario::launch(options));
    ASSERT_TRUE(scenario::showModalDialog());
    launch();
    EXPECT_EQ(message(), "A modal dialog is open in InDesign");
}

TEST_F(ShellWindow, DuringARunTheWindowStaysAndTheApplicationDoesNotQuit) {
    enginetest::FakeOutputHost host;
    host.addOpenDocument(enginetest::simpleProject("Current.indd"));
    // The engine is given a plain pointer to a local object, so host has to outlive the run and is
    // taken out again at the end of the test.
    engine::setOutputHost(&host);
    ASSERT_TRUE(scenario::launch({}));
    ASSERT_TRUE(scenario::newDocument("Current.indd", 3));
    launch();

    automation::User& user = automation::User::shared();
    user.click("printButton");
    ASSERT_TRUE(engine::IsExportInProgress());
    cocoa::Application& app = cocoa::Application::shared();
    // Taken after the run has started, so that only the two refusals below are counted.
    const long beeps = app.beepCount();

    shell().mainWindow->performClose(nullptr);
    EXPECT_TRUE(shell().mainWindow->isVisible());
    app.terminate(nullptr);
    EXPECT_FALSE(app.hasTerminated());
    // One beep for the refused close and one for the refused quit.
    EXPECT_EQ(app.beepCount(), beeps + 2);

    engine::setOutputHost(nullptr);
}

TEST_F(ShellWindow, EveryTextTheShellShowsIsInTheBundlesStringTable) {
    launch();
    const auto table = cf::readPropertyListFile(std::string(LOTVANE_BUNDLE_DIR) +
                                                "/Lotvane9ID.app/Contents/Resources/Localizable.strings");
    ASSERT_TRUE(table && table->isDictionary());
    using indesign9::ShellText;
    // The list is written out by hand, so a new ShellText value is checked only once it is added
    // here.
    for (ShellText text : {ShellText::inDesignNotRunning, ShellText::modalDialogOpen, ShellText::modalDialogOpenCC2015,
                           ShellText::cacheFolderCorrupt, ShellText::cacheFolderContact, ShellText::okButton}) {
        const foundation::Value* entry = table->find(indesign9::shellTextKey(text));
        // A missing key stops the test here with its name, before entry is dereferenced on the
        // next line.
        ASSERT_TRUE(entry != nullptr) << indesign9::shellTextKey(text);
        EXPECT_EQ(indesign9::shellText(text), entry->stringValue());
    }
}

TEST_F(ShellWindow, ThePreferencesPanelLoadsFirstThenTheOthersInTheEnginesOrder) {
    // This test does not launch the application, so it installs the profiles itself before it asks
    // for the engine's window.
    engine::installEngineProfiles(indesign9::lotvane9IDEngineProfiles());
    using engine::Panel;
    std::vector<Panel> loaded;
    engine::LotvaneWindow& window = engine::LotvaneWindow::sharedWindowInstance();
    // Each loader is replaced by one that notes its panel. The panel is captured by value because
    // the loop variable changes; loaded is captured by reference, so loadPanels has to run while
    // this test's vector exists.
    for (Panel panel : engine::kPanelLoadOrder)
        window.setPanelLoader(panel, [&loaded, panel] { loaded.push_back(panel); });
    // What the shell's start runs once the engine's window is awake.
    window.loadPanels();
    EXPECT_EQ(loaded, (std::vector<Panel>{Panel::preferences, Panel::sourceDocuments, Panel::destinationFolder,
                                          Panel::pages, Panel::preflight, Panel::customSlug, Panel::renameAtPrint,
                                          Panel::saveToFile, Panel::output}));
}

}  // namespace
