// The engine as the QuarkXPress 10 build uses it: its own interface file
// and profiles. A run shows on the print-log sheet, which stays after the
// run until Start Over or Done; the window's close button ends the session
// without a timer; the duplicate-file question offers two answers; the drop
// area takes a folder only where it is dropped on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WindowTestFixture.h"
#include "cocoa/Button.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/ViewCoordinates.h"
#include "cocoa/Window.h"
#include "engine/panels/EngineProfiles.h"
#include "xtension9/Profiles.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using foundation::Value;

// Runs the whole window against the version 8 interface file and profiles. A test stores settings,
// calls load(), queues user steps and then enters the modal session with invokeLotvane(), during
// which the queued steps play; checks placed after that call see the closed session. Other tests
// skip the session and work on the loaded window directly. The window and the print object are
// shared instances, and the print-log sheet is looked up in the load result.
class Generation8 : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Comes after the base SetUp and before any load(), so the interface file and the settings
        // are read with this build's profiles in place.
        engine::installEngineProfiles(xtension9::lotvane8EngineProfiles());
        dest_ = home_ + "/Output";
        fs::create_directories(dest_);
        document_ = host.addOpenDocument(simpleProject("Brochure.qxp", 2), home_ + "/Brochure.qxp");
    }

    // Settings a former session left in the build's own domain.
    static void storeSettings(const foundation::Dictionary& settings) {
        // Tests call this before load() so that the session finds the settings already there.
        cf::Preferences::setAppValue("Preferences", Value(settings), xtension9::kLotvane8Domain);
    }
    static Value savedSetting(const std::string& key) {
        auto stored = cf::Preferences::copyAppValue("Preferences", xtension9::kLotvane8Domain);
        // A missing domain and a missing key both give an empty Value, so a comparison in a test
        // fails cleanly instead of dereferencing null.
        const Value* v = stored ? stored->find(key) : nullptr;
        return v ? *v : Value();
    }
    foundation::Dictionary saveToFolder() const {
        return {{"activateSaveToFile", true},
                {"destFolderSpecified", true},
                {"destFolderPath", dest_},
                {"saveOutputType", 1}};
    }

    void load() {
        // The classes are registered before the interface file is loaded, so they are known by the
        // time its objects are created.
        engine::registerEngineInterfaceClasses();
        loaded_ = cocoa::InterfaceLoader::loadFile(std::string(LOTVANE_SOURCE_DIR) + "/engine/resources/Lotvane8.json");
        ASSERT_TRUE(loaded_.ok) << loaded_.error;
    }
    engine::LotvaneWindow& lotvane() { return engine::LotvaneWindow::sharedWindowInstance(); }
    cocoa::Window& mainWindow() { return *lotvane().mainWindow; }
    engine::LotvanePrint& print() { return engine::LotvanePrint::sharedPrintInstance(); }
    // Looked up in loaded_, so it and the sheet helpers below need load() to have run.
    cocoa::Window* printLogSheet() { return loaded_.window("printLogWindow"); }
    template <class T>
    T& sheetControl(const std::string& id) {
        // Dereferenced without a check: the id must exist on the sheet and be of type T.
        // TheInterfaceFileHasTheSheetAndNoTabs checks that the ids are there.
        return *printLogSheet()->viewAs<T>(id);
    }
    bool enabled(const std::string& id) { return sheetControl<cocoa::Button>(id).isEnabled(); }
    bool hidden(const std::string& id) { return sheetControl<cocoa::View>(id).isHidden(); }
    std::string message() { return sheetControl<cocoa::TextField>("messageTextField").stringValue(); }
    // The sheet while a run goes on (the user cannot leave it) or after it.
    void expectSheet(bool running) {
        // The sheet is attached in both states; what the flag changes is whether the user can
        // leave it. The hint on how to cancel shows just while the run goes on.
        EXPECT_EQ(mainWindow().attachedSheet(), printLogSheet());
        EXPECT_EQ(enabled("startOverButton"), !running);
        EXPECT_EQ(enabled("donePrintLogButton"), !running);
        EXPECT_EQ(hidden("howToCancelTextField"), !running);
    }
    // Ticks of the output timer until the run has ended (bounded).
    void runToEnd(automation::User& a) {
        // Stops as soon as the export is over. The 50 waits of 0.3 add up to 15, so a run that
        // hangs fails the assertion below instead of blocking the tests.
        for (int i = 0; i < 50 && print().IsExportInProgress(); ++i) a.wait(0.3);
        ASSERT_FALSE(print().IsExportInProgress()) << "the run did not end";
    }

    cocoa::InterfaceLoadResult loaded_;
    std::string dest_;
    engine::DocumentId document_ = engine::kNoDocument;
};

TEST_F(Generation8, TheInterfaceFileHasTheSheetAndNoTabs) {
    load();
    cocoa::Window* sheet = printLogSheet();
    ASSERT_NE(sheet, nullptr);
    for (const char* id : {"donePrintLogButton", "startOverButton", "howToCancelTextField", "simulationWarningView",
                           "printLogTableView", "cancelProgressButton", "messageTextField"})
        EXPECT_NE(sheet->viewWithIdentifier(id), nullptr) << id;
    // None of these ids may exist in this window, so engine code shared with an interface that has
    // them must cope with a null view here.
    for (const char* id : {"mainTabView", "settingsButton", "outputButton", "progressToolbarItem",
                           "openDestinationFolderButton", "fileCountTextField"})
        EXPECT_EQ(mainWindow().viewWithIdentifier(id), nullptr) << id;
    auto& log = sheetControl<cocoa::TableView>("printLogTableView");
    for (const char* column : {"COLUMN_DOCUMENT", "COLUMN_LAYOUT", "COLUMN_FILE", "COLUMN_STATUS"})
        EXPECT_NE(log.tableColumnWithIdentifier(column), nullptr) << column;
    // The window keeps the close and minimise buttons as the file sets them.
    EXPECT_FALSE(mainWindow().closeButton().isHidden());
    EXPECT_FALSE(mainWindow().standardWindowButton(cocoa::WindowButton::miniaturize)->isHidden());
}

TEST_F(Generation8, ARunShowsOnTheSheetUntilStartOverOrDone) {
    foundation::Dictionary settings = saveToFolder();
    // Renaming is on so that the log row gets a renamedName, which the end of this test needs in
    // order to show that the saved log leaves it out.
    settings["activateRenameAtPrint"] = true;
    storeSettings(settings);
    load();
    auto& a = user();
    // These steps are only queued here. They run inside invokeLotvane() below, so the lambdas may
    // refer to locals of this test, which are still alive then.
    a.later()
        .click("printButton", "mainWindow")
        .run("the run starts on the sheet",
             [&](automation::User&) {
                 // Checked before any waiting, while the export is still under way; the next step
                 // lets it finish.
                 expectSheet(true);
                 EXPECT_TRUE(hidden("simulationWarningView"));
                 EXPECT_EQ(message(), "Printing...");
                 // The sheet covers the window; its own buttons stay as they were.
                 EXPECT_TRUE(mainWindow().closeButton().isEnabled());
             })
        .run("the run ends", [&](automation::User& u) { runToEnd(u); })
        .run("the sheet stays with the results",
             [&](automation::User&) {
                 expectSheet(false);
                 EXPECT_EQ(message(), "Files successfully output: 1; failed: 0");
                 // The drawing port is the document's window before it is
                 // made current, for the output and for the return.
                 const std::string port = "port " + std::to_string(host.documentWindow(document_));
                 const std::string current = "current " + std::to_string(document_);
                 EXPECT_EQ(host.windowSwitches, (std::vector<std::string>{port, current, port, current}));
             })
        .run("the duplicate-file rule asks", [&](automation::User&) { set("duplicateFilesType", 3); })
        .answerNextAlert("Skip")
        .click("startOverButton")
        .run("back in the settings with the logs",
             [&](automation::User&) {
                 // Start Over takes away the sheet but not the session: the main window is modal
                 // again and the row of the first run is kept.
                 EXPECT_EQ(mainWindow().attachedSheet(), nullptr);
                 EXPECT_FALSE(printLogSheet()->isVisible());
                 EXPECT_EQ(cocoa::Application::shared().modalWindow(), &mainWindow());
                 EXPECT_EQ(print().exportLogArray().size(), 1u);
             })
        .click("printButton", "mainWindow")
        .run("the second run ends", [&](automation::User& u) { runToEnd(u); })
        .run("the existing file was kept",
             [&](automation::User&) {
                 // Still one row, not two: the second run began a new log instead of adding to the
                 // first.
                 EXPECT_EQ(print().exportLogArray().size(), 1u);
                 // A file skipped at the question counts as failed, although the user chose to
                 // keep the existing one.
                 EXPECT_EQ(message(), "Files successfully output: 0; failed: 1");
                 // Four plain columns, the file among them.
                 auto& log = sheetControl<cocoa::TableView>("printLogTableView");
                 const auto* row = print().exportLogArray()[0].find("exportFileName");
                 // The row must have the key before its value is compared with the table cell; the
                 // assertion leaves this step if it is missing.
                 ASSERT_NE(row, nullptr);
                 EXPECT_FALSE(log.objectValue("COLUMN_FILE", 0).isAttributed());
                 EXPECT_EQ(log.objectValue("COLUMN_FILE", 0).value(), *row);
                 EXPECT_EQ(log.objectValue("COLUMN_STATUS", 0).value(),
                           Value("File not created because it already exists in destination folder."));
             })
        .click("donePrintLogButton");
    // Returns when the session has ended, here through Done on the sheet. Everything below looks
    // at what the session left behind.
    lotvane().invokeLotvane();

    // The first run wrote into an empty folder and asked nothing, so the single alert belongs to
    // the second run, which met the first run's file.
    ASSERT_EQ(a.alertsShown().size(), 1u);
    EXPECT_EQ(a.alertsShown()[0].buttons, (std::vector<std::string>{"Replace", "Skip"}));
    EXPECT_EQ(a.alertsShown()[0].messageText,
              "The file \"" +
                  fs::path(print().exportLogArray()[0].find("exportFileName")->stringValue()).filename().string() +
                  "\" already exists in the destination folder.");
    // Unlike Start Over, Done closes the sheet, the main window and the session together.
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_FALSE(printLogSheet()->isVisible());

    // The saved log names the file but never the renamed name.
    const Value* renamed = print().exportLogArray()[0].find("renamedName");
    // The name has to be in the row and not empty, otherwise its absence from the text below would
    // prove nothing.
    ASSERT_NE(renamed, nullptr);
    EXPECT_FALSE(renamed->stringValue().empty());
    const std::string text = print().printLogText();
    EXPECT_EQ(text.find("Renamed as:"), std::string::npos) << text;
    EXPECT_NE(text.find("Output File: "), std::string::npos) << text;
    // The settings went to the build's own domain only.
    EXPECT_EQ(savedSetting("duplicateFilesType"), Value(3));
    EXPECT_FALSE(fs::exists(cf::Preferences::fileForDomain(profiles9::kLotvane9Domain)));
}

TEST_F(Generation8, ASimulationShowsItsWarningUntilTheSheetEnds) {
    storeSettings(saveToFolder());
    load();
    user()
        .later()
        .click("simulatePrintButtonButton", "mainWindow")
        .run("warned",
             [&](automation::User& u) {
                 // The warning must be seen while the simulation is running, so the run is brought
                 // to its end inside this same step, after the check.
                 EXPECT_FALSE(hidden("simulationWarningView"));
                 runToEnd(u);
                 // The escaped bytes are an en dash. The simulated file counts as OK although
                 // nothing is written, as the empty folder shows further down.
                 EXPECT_EQ(message(), "SIMULATION MODE \xE2\x80\x93 OK: 1; failed: 0");
             })
        .click("startOverButton")
        .run("the warning went with the sheet",
             [&](automation::User&) {
                 EXPECT_TRUE(hidden("simulationWarningView"));
                 // The global flag must be reset along with the warning, or the next print would
                 // still be a simulation.
                 EXPECT_FALSE(engine::G_ISSIMULATIONMODE);
             })
        .click("doneButton", "mainWindow");
    lotvane().invokeLotvane();
    EXPECT_TRUE(fs::is_empty(dest_));
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
}

TEST_F(Generation8, TheCloseButtonEndsTheSessionAsDoneDoes) {
    load();
    // The new size is set before closing because the session has to save it on this path too.
    user().later().resizeWindow("mainWindow", 1200, 900).closeWindow("mainWindow");
    // A session left open would fail here: the scripted steps run out.
    lotvane().invokeLotvane();
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    EXPECT_FALSE(mainWindow().isVisible());
    // The session must end through the close button itself, with no timer left to notice that the
    // window has gone.
    EXPECT_EQ(engine::gCheckWindowClosedTimer, nullptr);
    // One close, not two: ending the session must not close again the window that the user has
    // just closed.
    EXPECT_EQ(mainWindow().closeCount(), 1);
    EXPECT_EQ(savedSetting("windowWidth"), Value(1200.0));
    EXPECT_EQ(savedSetting("windowHeight"), Value(900.0));
    // Both window sizes and the other settings go out with a single synchronize.
    EXPECT_EQ(cf::Preferences::synchronizeCount(xtension9::kLotvane8Domain), 1);
}

TEST_F(Generation8, TheDropAreaTakesAFolderDroppedInsideIt) {
    const std::string folder = home_ + "/Dropped";
    fs::create_directories(folder);
    load();
    // No modal session is opened in this test; the drag methods are called on the view directly.
    lotvane().runFullIQuarkAndDocumentLoading();
    cocoa::View& area = *mainWindow().viewWithIdentifier("destinationFolderDroppingArea");
    // The drag position is given in window coordinates, so the centre of the area is converted to
    // them. The point (0, 0) in the other case is the window's corner, outside the area.
    const cocoa::Point centre = cocoa::centreInWindow(area);
    const struct {
        cocoa::Point at;
        bool taken;
    } cases[] = {{cocoa::Point{0, 0}, false}, {centre, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken ? "inside" : "outside");
        set("destFolderSpecified", false);
        set("destFolderPath", std::string());
        cocoa::Pasteboard& pasteboard = cocoa::Pasteboard::drag();
        // The type is declared before the names are set, the order a pasteboard expects.
        pasteboard.declareTypes({cocoa::FilenamesPboardType});
        pasteboard.setFileNames({folder});
        cocoa::DraggingInfo info(pasteboard, nullptr, cocoa::DragOperationCopy, c.at);
        // Both drops are accepted on entering, even the one outside. The position counts when the
        // drop is performed.
        ASSERT_NE(area.draggingEntered(info), cocoa::DragOperationNone);
        // Acknowledged either way.
        EXPECT_TRUE(area.performDragOperation(info));
        // After the drop outside, both settings must still hold the cleared values from the top of
        // the loop.
        EXPECT_EQ(get("destFolderSpecified"), Value(c.taken));
        EXPECT_EQ(get("destFolderPath"), Value(c.taken ? folder : std::string()));
    }
}

TEST_F(Generation8, ExamplesAndTheCurrentDocumentsNameAreBlueWhileOn) {
    load();
    lotvane().runFullIQuarkAndDocumentLoading();
    // The window is put on screen by hand because no session does it here, and the user steps
    // below act on it.
    mainWindow().makeKeyAndOrderFront(nullptr);
    // Looks the field up on each call, so it gives the colour as it stands after the latest click.
    auto color = [&](const char* id) { return mainWindow().viewAs<cocoa::TextField>(id)->textColor(); };
    const struct {
        const char* box;
        std::vector<const char*> texts;
    } cases[] = {
        {"currentDocumentButton", {"currentDocumentNameTextField"}},
        {"activateRenameAtPrintButton", {"renameExampleTextField", "renameExampleLabelTextField"}},
        {"activateSaveToFileButton", {"saveExampleTextField", "saveExampleLabelTextField"}},
        {"activateCustomSlugButton", {"slugExampleTextField"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Switched off first, so that switching on is a real change whatever state the settings
        // loaded.
        user().setCheckBox(c.box, false, "mainWindow");
        // Requires just that the text is not blue, which leaves the colour of the off state open.
        for (const char* text : c.texts) EXPECT_NE(color(text), cocoa::Color::blue) << text;
        user().setCheckBox(c.box, true, "mainWindow");
        for (const char* text : c.texts) EXPECT_EQ(color(text), cocoa::Color::blue) << text;
    }
}

}  // namespace
}  // namespace enginetest
