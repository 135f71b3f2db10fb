/*
 * Exercises alerts, open and save panels, sounds and the workspace against a scripted user. A test
 * queues answers on user, runs the dialog, and then reads back what user recorded. An answer that
 * is missing or does not fit must surface as automation::Error, so most tests check a refusal
 * beside a success. The fixture makes real files and folders, because panels and workspace look at
 * the disk.
 */
#include <filesystem>
#include <fstream>

#include "CocoaFixture.h"

using namespace cocoa;
namespace fs = std::filesystem;

namespace {

class AlertPanelTest : public CocoaTest {
protected:
    void SetUp() override {
        CocoaTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("cocoa-panels-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Folder");
        // A folder, not a file: an application package is recognised as a directory with the
        // extension "app".
        fs::create_directories(dir / "QuarkXPress 2016.app");
        std::ofstream(dir / "a.qxp") << "x";
        std::ofstream(dir / "b.qxp") << "x";
    }
    void TearDown() override {
        fs::remove_all(dir);
        CocoaTest::TearDown();
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(AlertPanelTest, UnansweredAlertFailsWithItsTextAndIsStillRecorded) {
    Alert alert;
    alert.setMessageText("There are no documents to print.");
    try {
        alert.runModal();
        // Reached only if runModal returns, which would mean that an alert without an answer went
        // unnoticed.
        FAIL();
    } catch (const automation::Error& e) {
        EXPECT_NE(std::string(e.what()).find("There are no documents to print."), std::string::npos) << e.what();
    }
    // The alert is recorded although the call threw. No button was added, so the record shows the
    // single default "OK".
    ASSERT_EQ(user.alertsShown().size(), 1u);
    EXPECT_EQ(user.alertsShown()[0].buttons, std::vector<std::string>{"OK"});
}

TEST_F(AlertPanelTest, AnswersPickButtonsByTitleInOrder) {
    user.answerNextAlert("Continue");
    // The second argument is text the alert must contain; the second message below does contain
    // it.
    user.answerNextAlert("Stop Printing", "did not pass preflight");
    user.answerNextAlert("Nope");
    auto ask = [](const std::string& message) {
        Alert a;
        a.setMessageText(message);
        a.setAlertStyle(AlertStyle::critical);
        a.addButtonWithTitle("Skip Document");
        a.addButtonWithTitle("Continue");
        a.addButtonWithTitle("Stop Printing");
        return a.runModal();
    };
    // The result follows the order in which buttons were added: "Continue" is second and "Stop
    // Printing" third.
    EXPECT_EQ(ask("first"), AlertSecondButtonReturn);
    EXPECT_EQ(ask("The layout L did not pass preflight."), AlertThirdButtonReturn);
    EXPECT_THROW(ask("third"), automation::Error);  // no such button
    // The third alert counts as well, although its answer named no button.
    ASSERT_EQ(user.alertsShown().size(), 3u);
    EXPECT_EQ(user.alertsShown()[1].answer, "Stop Printing");
    EXPECT_EQ(user.alertsShown()[1].style, AlertStyle::critical);

    // An answer meant for another alert is caught.
    user.answerNextAlert("OK", "Cache folder");
    Alert other;
    other.setMessageText("Something else");
    // "OK" would fit the default button, but the queued answer expects "Cache folder" in the text,
    // so it is refused.
    EXPECT_THROW(other.runModal(), automation::Error);
}

TEST_F(AlertPanelTest, SheetAlertAnswersAtOnceAndCompletesOnTheNextPass) {
    Window w(Rect(0, 0, 100, 100), "Main");
    Alert a;
    a.setMessageText("Replace?");
    a.addButtonWithTitle("Replace");
    a.addButtonWithTitle("Keep Existing");
    user.answerNextAlert("Keep Existing");
    ModalResponse got = 0;
    a.beginSheetModalForWindow(w, [&](ModalResponse r) { got = r; });
    // The answer is already taken, but the completion waits for the run loop, so got keeps its
    // starting value here. It is captured by reference and must live until runPending.
    EXPECT_EQ(got, 0);
    RunLoop::current().runPending();
    EXPECT_EQ(got, AlertSecondButtonReturn);
    // The quotes come with the recorded description, the form Window::describe gives a window
    // without an identifier.
    EXPECT_EQ(user.alertsShown().back().sheetWindow, "\"Main\"");
}

TEST_F(AlertPanelTest, OpenPanelTakesOnlyWhatItsUserCouldChoose) {
    // Each run uses a new panel, so no setting carries over from one case to the next. The paths
    // are returned because the panel ends with the call.
    auto run = [](bool files, bool folders, bool multiple, std::vector<std::string> types) {
        OpenPanel p;
        p.setMessage("Choose:");
        p.setCanChooseFiles(files);
        p.setCanChooseDirectories(folders);
        p.setAllowsMultipleSelection(multiple);
        p.setAllowedFileTypes(std::move(types));
        ModalResponse r = p.runModal();
        return std::make_pair(r, p.paths());
    };
    struct Case {
        const char* what;
        std::vector<std::string> answer;
        bool files, folders, multiple;
        std::vector<std::string> types;
        // True if the panel must return the answer unchanged, false if it must throw.
        bool ok;
    };
    // Folders are off in both the "Folder" and the application row, yet the package is accepted:
    // it counts as a file, while a plain folder does not.
    const Case cases[] = {
        {"two files", {path("a.qxp"), path("b.qxp")}, true, false, true, {}, true},
        {"two files, one allowed", {path("a.qxp"), path("b.qxp")}, true, false, false, {}, false},
        {"folder for folders", {path("Folder")}, false, true, false, {}, true},
        {"folder for files", {path("Folder")}, true, false, false, {}, false},
        {"file for folders", {path("a.qxp")}, false, true, false, {}, false},
        {"application as a file", {path("QuarkXPress 2016.app")}, true, false, false, {"app"}, true},
        {"wrong type", {path("a.qxp")}, true, false, false, {"app"}, false},
        {"missing", {path("missing.qxp")}, true, false, false, {}, false},
    };
    for (const Case& c : cases) {
        user.answerNextOpenPanel(c.answer);
        if (c.ok) {
            auto [r, paths] = run(c.files, c.folders, c.multiple, c.types);
            EXPECT_EQ(r, ModalResponseOK) << c.what;
            EXPECT_EQ(paths, c.answer) << c.what;
        } else {
            EXPECT_THROW(run(c.files, c.folders, c.multiple, c.types), automation::Error) << c.what;
        }
    }
    user.cancelNextOpenPanel();
    EXPECT_EQ(run(true, false, false, {}).first, ModalResponseCancel);
    EXPECT_TRUE(user.panelsShown().back().cancelled);
    EXPECT_THROW(run(true, false, false, {}), automation::Error);  // nothing queued
}

TEST_F(AlertPanelTest, SavePanelAddsTheExtensionAndNeedsAnExistingFolder) {
    SavePanel p;
    p.setMessage("Save print log as:");
    p.setNameFieldStringValue("Untitled Print Log.txt");
    p.setAllowedFileTypes({"txt"});
    // The answer has no extension and gets the allowed one: "log" becomes "log.txt". The suggested
    // name is only recorded and does not decide the path.
    user.answerNextSavePanel(path("log"));
    ASSERT_EQ(p.runModal(), ModalResponseOK);
    EXPECT_EQ(p.path(), path("log.txt"));
    EXPECT_EQ(user.panelsShown().back().nameField, "Untitled Print Log.txt");
    // The folder "nowhere" is never created, so the answer is refused.
    user.answerNextSavePanel(path("nowhere/log.txt"));
    EXPECT_THROW(p.runModal(), automation::Error);
    user.cancelNextSavePanel();
    EXPECT_EQ(p.runModal(), ModalResponseCancel);
    // Cancelling leaves no path behind, although the first run had set one.
    EXPECT_EQ(p.path(), "");
}

TEST_F(AlertPanelTest, SoundsAndWorkspaceAreRecorded) {
    app.setMainBundlePath(path("QuarkXPress 2016.app"));
    // Sounds are looked up by name in the main bundle's Contents/Resources, so the bundle path
    // must be set first.
    fs::create_directories(dir / "QuarkXPress 2016.app/Contents/Resources");
    std::ofstream(dir / "QuarkXPress 2016.app/Contents/Resources/completed.aiff") << "FORM";
    ASSERT_NE(Sound::named("completed"), nullptr);
    Sound::named("completed")->play();
    EXPECT_EQ(Sound::fromFile(path("none.aiff")), nullptr);
    // Looking the sound up twice leaves no record; only play does.
    ASSERT_EQ(user.soundsPlayed().size(), 1u);
    EXPECT_EQ(user.soundsPlayed()[0].path, path("QuarkXPress 2016.app/Contents/Resources/completed.aiff"));

    Workspace& ws = Workspace::shared();
    EXPECT_TRUE(ws.selectFile(path("a.qxp")));
    EXPECT_FALSE(ws.openFile(path("gone.pdf")));
    EXPECT_EQ(user.filesRevealed(), std::vector<std::string>{path("a.qxp")});
    // The failed openFile above must not be recorded.
    EXPECT_TRUE(user.filesOpened().empty());
    EXPECT_EQ(ws.iconForFile(path("gone"))->name(), "unfs");
    EXPECT_EQ(ws.iconForFile(path("QuarkXPress 2016.app"))->name(), "application");

    RunningApplication indesign;
    indesign.bundleIdentifier = "com.adobe.InDesign";
    indesign.localizedName = "Adobe InDesign CC 2015";
    indesign.bundlePath = "/Applications/InDesign.app";
    ws.setRunningApplications({indesign});
    // With an identity the application appears in the workspace's own list, which the count of two
    // below relies on.
    app.setIdentity("Lotvane", "com.corvelsoftware.Lotvane", "/Applications/Lotvane.app");
    app.activateIgnoringOtherApps(true);
    int terminated = 0;
    ws.notificationCenter().addObserver(
        WorkspaceDidTerminateApplicationNotification, nullptr, [&](const Notification& n) {
            EXPECT_EQ(n.userInfo.at(ApplicationPathKey).stringValue(), "/Applications/InDesign.app");
            ++terminated;
        });
    // Found by bundle identifier here, whereas terminateApplication below needs the bundle path.
    user.switchToApplication("com.adobe.InDesign");
    EXPECT_FALSE(app.isActive());
    EXPECT_EQ(ws.frontmostApplication()->bundleIdentifier, "com.adobe.InDesign");
    // The current application plus InDesign.
    EXPECT_EQ(ws.launchedApplications().size(), 2u);
    EXPECT_TRUE(ws.terminateApplication("/Applications/InDesign.app"));
    // The observer has run by the time terminateApplication returns, and exactly once.
    EXPECT_EQ(terminated, 1);
}

}  // namespace
