/*
 * Gives tests of the output page a working window around the shared print controller. SetUp
 * installs the profiles, loads the settings and the file list, registers a bundle on disk and the
 * fake host, and builds and connects the window last, because the controller wakes and loads its
 * controls there. A test then writes settings through the engine globals, adds files to both the
 * fake host and the list, clicks buttons through the scripted user, and ticks until the controller
 * reports no run in progress. Results are read back from the controller's log, the window's text
 * fields, the host's jobs and the files on disk.
 */
#pragma once
// The output page of the main window built in code, connected to the engine
// through its connection table as the interface file connects it, with a
// fake host, a bundle holding the run's images and sound, a fresh process
// (HOME of its own) and the scripted user.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FakeOutputHost.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Cocoa.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/PrintLogStatus.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "foundation/Clock.h"
#include "profiles9/Profiles.h"
#include "testsupport/ProcessTest.h"

namespace enginetest {

namespace fs = std::filesystem;

class PrintFixture : public testsupport::ProcessTest {
public:
    // The order matters: buildWindow wakes the controller and loads its controls, so the profiles,
    // settings, file list, bundle and host all have to be in place before it.
    void SetUp() override {
        for (const auto& d : {docs_, dest_}) fs::create_directories(d);
        engine::installEngineProfiles(profiles9::lotvane9EngineProfiles());
        engine::LotvaneGlobals().loadPreferencesGlobals();
        engine::LotvaneGlobals().loadFileListGlobals();
        makeBundle();
        engine::setOutputHost(&host);
        buildWindow();
    }

    // ---- settings and list ----
    void set(const std::string& key, const foundation::Value& value) { engine::GlobalsAccess().setGlobal(value, key); }
    // Reads the engine globals, not the controls, so a test sees what was stored rather than what
    // is shown.
    foundation::Value get(const std::string& key) { return engine::GlobalsAccess().getGlobal(key); }
    void saveToFolder(bool pdf = true) {
        set("activateSaveToFile", true);
        set("destFolderSpecified", true);
        set("destFolderPath", dest_);
        set("saveOutputType", pdf ? 1 : 0);
    }
    // A document file the host can open, added to the list.
    std::string listFile(const std::string& name, const FakeProject& project,
                         HostFileKind kind = HostFileKind::document) {
        // The same path goes to the host and into the list entry, which is how a listed file is
        // matched with its FakeProject.
        std::string path = docs_ + "/" + name;
        host.addFile(path, project, kind);
        addListEntry(path);
        return path;
    }
    // Writes a list entry directly, without the document list panel. Used alone it lists a path
    // that this fixture has not given to the host; listFile does both.
    void addListEntry(const std::string& path) {
        foundation::Dictionary entry;
        entry["filePath"] = path;
        entry["rowSelected"] = false;
        entry["successfullyProcessed"] = false;
        // Appends to the shared list in place. The fileListCount setting is kept apart from the
        // list, so it is set again right after; two entries added to an empty list leave it at 2.
        engine::LotvaneGlobals::getFileListValue().push_back(foundation::Value(entry));
        set("fileListCount", static_cast<long>(engine::LotvaneGlobals::getFileListValue().size()));
    }
    // Counts the list itself, not the fileListCount setting, so a test can compare the two.
    long listCount() const { return static_cast<long>(engine::LotvaneGlobals::getFileListValue().size()); }

    // ---- acting ----
    automation::User& user() { return automation::User::shared(); }
    void click(const std::string& control) { user().click(control, "mainWindow"); }
    engine::LotvanePrint& print() { return engine::LotvanePrint::sharedPrintInstance(); }
    // One tick of the output timer.
    void tick() { user().wait(0.3); }
    // Ticks until the run has ended (bounded, so a run that never ends fails).
    void runToEnd() {
        // The condition is checked before each tick, so a run that is already over costs no
        // waiting. The bound of 200 ticks at 0.3 each comes to 60 in the unit that wait takes.
        for (int i = 0; i < 200 && print().IsExportInProgress(); ++i) tick();
        // A failed ASSERT returns from this helper alone; the calling test goes on unless it
        // checks for fatal failures itself.
        ASSERT_FALSE(print().IsExportInProgress()) << "the run did not end";
    }
    // If the click starts no run, runToEnd returns at once and passes, so a test still has to look
    // at the log or the jobs to know that something ran.
    void startAndRun(const std::string& button = "printButton") {
        click(button);
        runToEnd();
    }

    // ---- reading ----
    const foundation::Array& rows() { return print().exportLogArray(); }
    std::string rowText(std::size_t i, const char* key = "customErrorMessage") {
        const foundation::Value* v = rows().at(i).find(key);
        return v ? v->stringValue() : "<none>";
    }
    // Unlike rowText this has no fallback: the row must hold customErrorCode, because the result
    // of find is used directly.
    long rowCode(std::size_t i) { return static_cast<long>(rows().at(i).find("customErrorCode")->integerValue()); }
    template <class T>
    T& control(const std::string& id) {
        // The id must be one that buildWindow gave to a view, and T the class it was made with.
        return *window_->viewAs<T>(id);
    }
    std::string message() { return control<cocoa::TextField>("messageTextField").stringValue(); }
    std::string progressText() { return control<cocoa::TextField>("progressToolbarItem").stringValue(); }
    // A file that cannot be opened reads as an empty string, so a test that cares about the
    // difference has to check that the file exists.
    std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight away. The folder must exist already, since a stream creates none.
    void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Keeps the order of the host's jobs and drops the folders, so a test can compare names
    // without knowing the process's own paths: a job written to <dest_>/a.pdf is listed as a.pdf.
    std::vector<std::string> jobFiles() {
        std::vector<std::string> names;
        for (const auto& j : host.jobs) names.push_back(fs::path(j.outputFile).filename().string());
        return names;
    }

    // Registered by address in SetUp, so the engine works on this very object and tests can read
    // its jobs directly.
    FakeOutputHost host;
    const std::string root_ = home();
    const std::string home_ = home();
    // Uses the base class's process object, which is constructed before the members of this class.
    const std::string docs_ = process.path("docs");
    const std::string dest_ = process.path("out");
    std::string bundle_;
    // Keeps the window and its views alive: the controller's outlets are connected with plain
    // pointers to them.
    std::shared_ptr<cocoa::Window> window_;

private:
    void makeBundle() {
        bundle_ = root_ + "/Corvel Lotvane 9.xnt";
        const std::string resources = bundle_ + "/Contents/Resources";
        fs::create_directories(resources);
        writeFile(bundle_ + "/Contents/Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                  "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                  "<string>com.corvelsoftware.XTension.Lotvane9.Bundle</string></dict></plist>\n");
        // Each file holds a single letter. It can be found by name, but it is not a real image or
        // sound.
        for (const char* name : {"completed.tif", "warning.tif", "exclamation.tif", "completed.aiff", "Settings_On.png",
                                 "Settings_Off.png", "Output_On.png", "Output_Off.png"})
            writeFile(resources + "/" + name, "x");
        // Registered after Info.plist and the resources are written, so the identifier is already
        // on disk at that moment.
        std::string error;
        ASSERT_TRUE(cf::Bundle::registerBundle(bundle_, &error)) << error;
    }

    void buildWindow() {
        window_ = std::make_shared<cocoa::Window>(cocoa::Rect(0, 0, 1025, 819), "Corvel Lotvane");
        window_->setIdentifier("mainWindow");
        cocoa::View& content = window_->contentView();
        // The identifier does double duty: tests find the view by it, and the loop further down
        // connects the outlet of the same name.
        auto add = [&](const std::shared_ptr<cocoa::View>& v, const std::string& id) {
            v->setIdentifier(id);
            content.addSubview(v);
        };
        for (const char* id : {"printButton", "simulatePrintButtonButton", "cancelProgressButton", "savePrintLogButton",
                               "savePreflightLogButton", "openSkippedFilesButton", "mainWindowDoneButton",
                               "settingsButton", "outputButton"})
            add(std::make_shared<cocoa::Button>(id), id);
        for (const char* id : {"messageTextField", "preflightIsNotActivatedLabel", "simulatePrintButtonLabel",
                               "printButtonLabel", "progressToolbarItem"})
            add(std::make_shared<cocoa::TextField>("", false), id);
        auto table = [&](const std::string& id, const std::vector<std::string>& columns) {
            auto t = std::make_shared<cocoa::TableView>();
            for (const auto& c : columns) t->addTableColumn(std::make_shared<cocoa::TableColumn>(c));
            add(t, id);
        };
        table("printLogTableView", {"COLUMN_DOCUMENT", "COLUMN_LAYOUT", "COLUMN_STATUS"});
        table("preflightTableView", {"COLUMN_PROBLEM"});
        table("skippedFilesTableView", {"COLUMN_DOCUMENT"});
        add(std::make_shared<cocoa::ProgressIndicator>(cocoa::ProgressIndicatorStyle::bar), "progressControl");
        add(std::make_shared<cocoa::ProgressIndicator>(cocoa::ProgressIndicatorStyle::spinning),
            "spinningProgressControl");
        auto tabs = std::make_shared<cocoa::TabView>();
        tabs->addTabViewItem(std::make_shared<cocoa::TabViewItem>("settings", "Settings"));
        tabs->addTabViewItem(std::make_shared<cocoa::TabViewItem>("output", "Output"));
        add(tabs, "mainTabView");

        // Connect as the interface file does: outlets by name, actions of
        // the buttons by name.
        engine::LotvanePrint& p = print();
        cocoa::Connections connections;
        p.declareConnections(connections);
        ASSERT_TRUE(connections.connectOutlet("mainWindow", window_.get()));
        // Walks the finished view tree, so views have to be added before this point. A view whose
        // identifier names no outlet is passed over without a failure.
        content.forEachView([&](cocoa::View& v) {
            if (!v.identifier().empty() && connections.hasOutlet(v.identifier())) {
                EXPECT_TRUE(connections.connectOutlet(v.identifier(), &v)) << v.identifier();
            }
        });
        // Spelled out because the action names do not follow one pattern: openSkippedFilesButton
        // goes with openSkippedFilesAction, without the word Button. savePreflightLogButton and
        // mainWindowDoneButton get no action here.
        const std::vector<std::pair<std::string, std::string>> actions = {
            {"printButton", "printButtonAction"},
            {"simulatePrintButtonButton", "simulatePrintButtonAction"},
            {"cancelProgressButton", "cancelProgressButtonAction"},
            {"savePrintLogButton", "savePrintLogButtonAction"},
            {"openSkippedFilesButton", "openSkippedFilesAction"},
            {"settingsButton", "settingsButtonAction"},
            {"outputButton", "outputButtonAction"}};
        for (const auto& [id, action] : actions) {
            ASSERT_TRUE(connections.hasAction(action)) << action;
            window_->viewAs<cocoa::Button>(id)->setAction(connections.actionNamed(action));
        }
        // As with a real interface file, awakeFromNib runs once the outlets are connected;
        // loadPrintControls then follows on the connected controls.
        p.awakeFromNib();
        p.loadPrintControls();
        window_->makeKeyAndOrderFront(nullptr);
    }
};

}  // namespace enginetest
