/*
 * Drives the main window through a scripted user: its stored size, its buttons, the modal session,
 * the divider limits and the loading of panels. A test first stores any settings or profile it
 * needs, then loads the interface, since loading fills the shared window controller and applies
 * them. For the modal tests the user's steps are queued beforehand, because invokeLotvane()
 * returns when the session is over and the steps have to run inside it. Saving is observed through
 * the count of preference synchronizations, apart from the settings held in memory.
 */
#include "engine/panels/LotvaneWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "WindowTestFixture.h"
#include "cocoa/Button.h"
#include "cocoa/Find.h"
#include "cocoa/ImageView.h"
#include "cocoa/RunLoop.h"
#include "cocoa/SplitView.h"
#include "cocoa/TabView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "profiles9/Profiles.h"

namespace enginetest {
namespace {

using engine::LotvaneWindow;
using foundation::Value;

// window() dereferences the controller's mainWindow outlet, so a test must call loadInterface()
// before using it.
class MainWindow : public WindowFixture {
protected:
    LotvaneWindow& lotvane() { return LotvaneWindow::sharedWindowInstance(); }
    cocoa::Window& window() { return *lotvane().mainWindow; }

    // The size a former session stored.
    static void storeSize(Value width, Value height) {
        // Writes the whole settings dictionary with just these two keys, replacing what was stored
        // before. It has to run before loadInterface() to have an effect on the window.
        foundation::Dictionary stored{{"windowWidth", width}, {"windowHeight", height}};
        cf::Preferences::setAppValue("Preferences", Value(stored), profiles9::kLotvane9Domain);
    }
    // The settings as they reached disk (nothing when never saved).
    static foundation::Value savedSetting(const std::string& key) {
        auto stored = cf::Preferences::copyAppValue("Preferences", profiles9::kLotvane9Domain);
        const Value* v = stored ? stored->find(key) : nullptr;
        return v ? *v : Value();
    }
    static int saves() { return cf::Preferences::synchronizeCount(profiles9::kLotvane9Domain); }
};

TEST_F(MainWindow, RestoresTheStoredSizeCentred) {
    // Width and height are limited separately, to at least 1025 and 819. So 1024 x 2000 becomes
    // 1025 x 2000, with the height untouched, and 800 x 600 is raised in both directions.
    // Fractions are cut off, not rounded: 1400.75 gives 1400.
    const struct {
        Value width, height;
        double expectedWidth, expectedHeight;
    } cases[] = {
        {Value(800), Value(600), 1025, 819},
        {Value(1400), Value(900), 1400, 900},
        {Value(1400.75), Value(900.5), 1400, 900},  // stored by Done: read as integers
        {Value(1024), Value(2000), 1025, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width.describe() + " x " + c.height.describe());
        // The cases share one test, so the process is reset and the product installed again before
        // the next size is stored. Otherwise the window of the previous case would still be there.
        process.resetAgain();
        installProduct();
        storeSize(c.width, c.height);
        loadInterface();
        const cocoa::Rect frame = window().frame();
        EXPECT_EQ(frame.size, (cocoa::Size{c.expectedWidth, c.expectedHeight}));
        const cocoa::Rect screen = cocoa::Application::shared().screenFrame();
        // Centring must use the size after the limits were applied, not the stored one. For a
        // window taller than the screen the formula gives a negative origin.
        EXPECT_DOUBLE_EQ(frame.minX(), (screen.width() - c.expectedWidth) / 2);
        EXPECT_DOUBLE_EQ(frame.minY(), (screen.height() - c.expectedHeight) / 2);
    }
}

TEST_F(MainWindow, StartSetsUpTheWindowButtonsAndToolbarImage) {
    // The deliverable's bundle with its toolbar image.
    const std::string bundle = home_ + "/Lotvane.xnt";
    // The image and the property list are written before the bundle is registered, and the bundle
    // is registered before the interface loads, so that the image can be found when the toolbar is
    // set up.
    std::filesystem::create_directories(bundle + "/Contents/Resources");
    std::ofstream(bundle + "/Contents/Resources/LotvaneToolbar.png") << "png";
    std::ofstream(bundle + "/Contents/Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
           "<string>com.corvelsoftware.XTension.Lotvane9.Bundle</string></dict></plist>\n";
    ASSERT_TRUE(cf::Bundle::registerBundle(bundle));

    loadInterface();
    ASSERT_NE(lotvane().mainToolbar, nullptr);
    EXPECT_EQ(lotvane().mainToolbar->imageName(), "LotvaneToolbar.png");
    cocoa::Button& close = window().closeButton();
    EXPECT_FALSE(close.isHidden());
    EXPECT_TRUE(close.isEnabled());
    EXPECT_EQ(close.keyEquivalent(), u"w");
    EXPECT_EQ(close.keyEquivalentModifierMask(), cocoa::CommandKeyMask);
    EXPECT_TRUE(window().standardWindowButton(cocoa::WindowButton::miniaturize)->isHidden());
    // The open-panel defaults went into the host's own domain.
    EXPECT_TRUE(cf::Preferences::copyAppValue("NSNavLastRootDirectory", cf::Preferences::currentApplication));
}

TEST_F(MainWindow, GenerationEightKeepsTheInterfaceFileButtons) {
    // Changes a copy of the profile and sets it before the load, because the buttons are set up
    // while the window starts.
    engine::PanelProfile profile = engine::panelProfile();
    profile.setsStandardButtons = false;
    profile.storesSizeOnResize = false;
    engine::setPanelProfile(profile);
    loadInterface();
    EXPECT_TRUE(window().closeButton().keyEquivalent().empty());
    EXPECT_FALSE(window().standardWindowButton(cocoa::WindowButton::miniaturize)->isHidden());
    // No store on resize: only Done stores the size.
    user().resizeWindow("mainWindow", 1200, 900);
    // 1200 is above the smallest width, so a store on resize would have written exactly this
    // number.
    EXPECT_NE(get("windowWidth"), Value(1200));
}

TEST_F(MainWindow, DoneStoresRealsAndSavesOnce) {
    loadInterface();
    // Both numbers are above the smallest size, so the window takes them unchanged.
    user().resizeWindow("mainWindow", 1100, 850);
    // A resize stores integers.
    EXPECT_EQ(get("windowWidth"), Value(1100));
    EXPECT_EQ(get("windowHeight"), Value(850));
    // The resize changed the settings in memory, but nothing has been written out yet.
    EXPECT_EQ(saves(), 0);

    // The click is queued, not performed: it runs once invokeLotvane() has opened the session.
    // Without a queued step that closes the window, the call below would have nothing to end it.
    user().later().click("doneButton", "mainWindow");
    lotvane().invokeLotvane();
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(savedSetting("windowWidth"), Value(1100.0));
    EXPECT_EQ(savedSetting("windowHeight"), Value(850.0));
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    EXPECT_EQ(engine::gCheckWindowClosedTimer, nullptr);
}

TEST_F(MainWindow, CloseButtonEndsTheSessionAtTheNextTick) {
    loadInterface();
    // Starts at -1 so that a step that never ran can't be mistaken for the expected 0.
    int savesBeforeTick = -1;
    std::vector<std::string> timerModes;
    user()
        .later()
        .run("timer modes",
             [&](automation::User&) {
                 // A timer fires in the run loop modes it was added to. The modal session runs the
                 // loop in the modal panel mode and dragging uses the tracking mode, so a timer in
                 // the default mode alone would not notice the closed window.
                 for (const char* mode :
                      {cocoa::DefaultRunLoopMode, cocoa::ModalPanelRunLoopMode, cocoa::EventTrackingRunLoopMode}) {
                     const auto timers = cocoa::RunLoop::current().timers(mode);
                     if (std::find(timers.begin(), timers.end(), engine::gCheckWindowClosedTimer) != timers.end())
                         timerModes.emplace_back(mode);
                 }
             })
        .closeWindow("mainWindow")
        .run("before the tick", [&](automation::User&) { savesBeforeTick = saves(); })
        .wait(0.3);
    lotvane().invokeLotvane();
    EXPECT_EQ(timerModes.size(), 3u);
    // Closing the window doesn't save by itself. The count is still 0 right after the close and
    // becomes 1 when the timer ticks during the wait.
    EXPECT_EQ(savesBeforeTick, 0);
    EXPECT_EQ(saves(), 1);
    // No size was stored beforehand and the window wasn't resized, so this is the smallest width,
    // 1025, written as a real.
    EXPECT_EQ(savedSetting("windowWidth"), Value(1025.0));
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    EXPECT_EQ(engine::gCheckWindowClosedTimer, nullptr);
    EXPECT_FALSE(engine::gCheckForWindowClosed);
    EXPECT_EQ(user().pendingStepCount(), 0u);
}

TEST_F(MainWindow, HiddenApplicationDelaysTheEnd) {
    loadInterface();
    // Both starting values differ from the expected ones, so the test fails if the step that
    // records them is skipped. The hidden wait of 1.0 is longer than the 0.3 that is enough for a
    // visible application, which shows that the end is held back and not just slow.
    bool openWhileHidden = false;
    int savesWhileHidden = -1;
    user()
        .later()
        .closeWindow("mainWindow")
        .run("hide", [](automation::User& a) { a.hideApplication(); })
        .wait(1.0)
        .run("still open",
             [&](automation::User&) {
                 openWhileHidden = cocoa::Application::shared().isModalSessionOpen();
                 savesWhileHidden = saves();
             })
        .run("show", [](automation::User& a) { a.unhideApplication(); })
        .wait(0.3);
    lotvane().invokeLotvane();
    EXPECT_TRUE(openWhileHidden);
    EXPECT_EQ(savesWhileHidden, 0);
    EXPECT_EQ(saves(), 1);
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
}

TEST_F(MainWindow, DividerLimits) {
    storeSize(Value(1400), Value(900));
    loadInterface();
    window().makeKeyAndOrderFront(nullptr);
    // Drags beyond either limit stop at it: 100 is raised to 294 and 900 is lowered to 550.
    EXPECT_DOUBLE_EQ(user().dragDivider("mainSplitView", 0, 100, "mainWindow"), 294);
    EXPECT_DOUBLE_EQ(user().dragDivider("mainSplitView", 0, 900, "mainWindow"), 550);

    // At the smallest size the right pane keeps its 721 points.
    process.resetAgain();
    installProduct();
    loadInterface();
    window().makeKeyAndOrderFront(nullptr);
    cocoa::View& right = *lotvane().settingsAndOutputSplitViewSubview;
    // With no stored size the window is 1025 wide, and 721 for the right pane leaves at most 304
    // for the left, so the pane's minimum takes effect long before the 550 limit. The second drag
    // must stop at the same place, without creeping further.
    const double stop = user().dragDivider("mainSplitView", 0, 500, "mainWindow");
    EXPECT_DOUBLE_EQ(right.frame().width(), 721);
    EXPECT_DOUBLE_EQ(user().dragDivider("mainSplitView", 0, 500, "mainWindow"), stop);
    EXPECT_DOUBLE_EQ(right.frame().width(), 721);
    EXPECT_DOUBLE_EQ(user().dragDivider("mainSplitView", 0, 0, "mainWindow"), 294);
}

TEST_F(MainWindow, DocumentStateAndPanelOrder) {
    loadInterface();
    std::vector<engine::Panel> loaded;
    // Replaces the real loaders with ones that note their panel, so the order can be compared. The
    // panel is captured by value because the loop variable changes, and the list by reference so
    // that all loaders add to the same one.
    for (engine::Panel panel : engine::kPanelLoadOrder)
        lotvane().setPanelLoader(panel, [&loaded, panel] { loaded.push_back(panel); });

    // Nothing open: count 0, the information stays reset.
    lotvane().resetAndLoadAgain();
    EXPECT_EQ(engine::gQuarkLayoutCount, 0);
    EXPECT_EQ(engine::G_DOCSTATUS.documentOpen, 0);
    EXPECT_EQ(engine::G_DOCSTATUS.layoutName, "[Layout]");
    EXPECT_EQ(engine::G_DOCSTATUS.projectName, "[Project]");
    EXPECT_EQ(loaded, std::vector<engine::Panel>(engine::kPanelLoadOrder.begin(), engine::kPanelLoadOrder.end()));

    FakeProject project = simpleProject("Annual.qxp", 4, "Spread");
    // Adds a second layout, so the expected count of 2 counts layouts and not projects, while the
    // layout name stays that of the first one.
    project.layouts.push_back(FakeLayout{"Web", {"1"}, 1});
    host.addOpenDocument(project);
    lotvane().resetAndLoadAgain();
    EXPECT_EQ(engine::gQuarkLayoutCount, 2);
    EXPECT_EQ(engine::G_DOCSTATUS.documentOpen, 1);
    EXPECT_EQ(engine::G_DOCSTATUS.layoutName, "Spread");
    EXPECT_EQ(engine::G_DOCSTATUS.projectName, "Annual.qxp");

    // A project without a name.
    host.addOpenDocument(FakeProject{"", {FakeLayout{"L", {"1"}, 1}}});
    engine::StoreDocumentInfo();
    EXPECT_EQ(engine::G_DOCSTATUS.projectName, "Unknown Project");

    // The generation-8 window leaves the output panel alone.
    engine::PanelProfile profile = engine::panelProfile();
    // Removes the panel from a copy of the profile, which takes effect when it is set. The list is
    // cleared afterwards, since the two earlier loads have already added their panels to it.
    std::erase(profile.panelLoadOrder, engine::Panel::output);
    engine::setPanelProfile(profile);
    loaded.clear();
    lotvane().runFullIQuarkAndDocumentLoading();
    EXPECT_EQ(loaded.size(), engine::kPanelLoadOrder.size() - 1);
    // With output gone, preferences is the last panel to load.
    EXPECT_EQ(loaded.back(), engine::Panel::preferences);
}

TEST_F(MainWindow, LoadsThePanelsOfTheInterfaceFile) {
    // No loader is replaced here, so the panels' own loading fills the controls checked below.
    loadInterface();
    lotvane().resetAndLoadAgain();
    // No document: the list panel says so, and the output page waits on the
    // settings page.
    EXPECT_EQ(cocoa::findControl<cocoa::TextField>("currentDocumentNameTextField", "mainWindow").stringValue(),
              "[None]");
    EXPECT_EQ(cocoa::findControl<cocoa::TabView>("mainTabView", "mainWindow").indexOfSelectedTabViewItem(), 0);
    EXPECT_EQ(cocoa::findControl<cocoa::TextField>("renameExampleTextField", "mainWindow").stringValue(),
              "[Layout]_000.qxp");
}

TEST_F(MainWindow, FullScreenHidesTheCloseButton) {
    loadInterface();
    window().makeKeyAndOrderFront(nullptr);
    user().toggleFullScreen("mainWindow");
    EXPECT_TRUE(window().closeButton().isHidden());
    // Disabled by hand while hidden, so that leaving full screen has to enable the button again
    // and not merely show it.
    window().closeButton().setEnabled(false);
    user().toggleFullScreen("mainWindow");
    EXPECT_FALSE(window().closeButton().isHidden());
    EXPECT_TRUE(window().closeButton().isEnabled());
    EXPECT_TRUE(window().isKeyWindow());
}

TEST_F(MainWindow, ForceWindowUpdateRedrawsAndRunsDueTimers) {
    loadInterface();
    const long before = window().displayCount();
    int fired = 0;
    auto timer = cocoa::Timer::scheduledTimer(0.5, false, [&](cocoa::Timer&) { ++fired; });
    engine::ForceWindowUpdate();
    EXPECT_GT(window().displayCount(), before);
    EXPECT_EQ(fired, 0);  // not due yet: the loop runs up to now only
    // Moves the fire date to the loop's current time, so the timer counts as due without waiting.
    // It doesn't repeat, so it fires once.
    timer->setFireDate(cocoa::RunLoop::current().now());
    engine::ForceWindowUpdate();
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace enginetest
