// The QuarkXPress 10 build in the simulated QuarkXPress 10, loaded from its
// bundle as the host loads it and driven only through the window as a user
// drives it: runs show on the print-log sheet, Start Over keeps the session
// and the logs, Done ends it, the duplicate-file question offers Replace and
// Skip, the saved log has no renamed line, and the settings live in the
// build's own domain.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Find.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;
using foundation::Value;

const char* const kDomain8 = "com.corvelsoftware.XTension.Lotvane8.Bundle";
const char* const kDomain9 = "com.corvelsoftware.XTension.Lotvane9.Bundle";

class Generation8EndToEnd : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        dest_ = home() + "/Output";
        fs::create_directories(dest_);
        project_ = home() + "/Brochure.qxp";
        std::ofstream(project_) << R"({"type": "project", "layouts": [{"name": "Layout 1", "pages": 2}]})";
    }

    // Settings a former session left, then the host with the build loaded
    // and the project open.
    void start(const foundation::Dictionary& settings) {
        if (!settings.empty()) cf::Preferences::setAppValue("Preferences", Value(settings), kDomain8);
        qxphost::HostOptions options;
        options.version = "10";
        host_ = std::make_unique<qxphost::Host>(options);
        const auto result = host_->loadXTension(std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 8.xnt");
        ASSERT_TRUE(result.loaded()) << result.message;
        host_->buildMenus();
        ASSERT_EQ(host_->documents().openFile(project_, 1), xdk::kNoErr);
    }
    foundation::Dictionary saveToFolder() const {
        return {{"activateSaveToFile", true},
                {"destFolderSpecified", true},
                {"destFolderPath", dest_},
                {"saveOutputType", 1}};
    }

    automation::User& user() { return automation::User::shared(); }
    void openWindow() { user().chooseMenuItem("Utilities/Corvel Lotvane..."); }
    static cocoa::Window* sheet() {
        cocoa::Window* modal = cocoa::Application::shared().modalWindow();
        return modal ? modal->attachedSheet() : nullptr;
    }
    bool enabled(const std::string& button) { return cocoa::findControl<cocoa::Button>(button).isEnabled(); }
    std::string message() { return cocoa::findControl<cocoa::TextField>("messageTextField").stringValue(); }
    // Ticks of the output timer until the sheet lets the user leave.
    void waitForTheRunToEnd(automation::User& a) {
        for (int i = 0; i < 50 && !enabled("donePrintLogButton"); ++i) a.wait(0.3);
        ASSERT_TRUE(enabled("donePrintLogButton")) << "the run did not end";
    }
    std::vector<std::string> outputFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dest_)) names.push_back(entry.path().filename().string());
        return names;
    }
    // The page count pdfinfo reads from a file; -1 when it reads none.
    static int pdfPageCount(const std::string& path) {
        int pages = -1;
        if (FILE* pipe = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
            char line[256];
            while (fgets(line, sizeof line, pipe))
                if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
            pclose(pipe);
        }
        return pages;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<qxphost::Host> host_;
    std::string dest_;
    std::string project_;
};

TEST_F(Generation8EndToEnd, RunsShowOnTheSheetUntilDone) {
    foundation::Dictionary settings = saveToFolder();
    settings["activateRenameAtPrint"] = true;
    settings["duplicateFilesType"] = 3;
    start(settings);
    const std::string savedLog = home() + "/Print Log.txt";
    std::vector<std::string> firstRun;

    user()
        .later()
        .click("printButton", "mainWindow")
        .run("the run shows on the sheet",
             [&](automation::User&) {
                 ASSERT_NE(sheet(), nullptr);
                 EXPECT_EQ(sheet()->identifier(), "printLogWindow");
                 EXPECT_FALSE(enabled("startOverButton"));
                 EXPECT_FALSE(enabled("donePrintLogButton"));
             })
        .run("first run",
             [&](automation::User& a) {
                 waitForTheRunToEnd(a);
                 EXPECT_EQ(message(), "Files successfully output: 1; failed: 0");
                 firstRun = outputFiles();
             })
        .click("startOverButton")
        .run("back in the settings, same session",
             [&](automation::User&) {
                 EXPECT_EQ(sheet(), nullptr);
                 ASSERT_NE(cocoa::Application::shared().modalWindow(), nullptr);
                 EXPECT_EQ(cocoa::Application::shared().modalWindow()->identifier(), "mainWindow");
             })
        .answerNextAlert("Skip")
        .click("printButton", "mainWindow")
        .run("second run",
             [&](automation::User& a) {
                 waitForTheRunToEnd(a);
                 EXPECT_EQ(message(), "Files successfully output: 0; failed: 1");
                 a.answerNextSavePanel(savedLog);
                 a.click("savePrintLogButton");
             })
        .click("donePrintLogButton");
    openWindow();

    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    // One PDF of the layout's two pages, kept by Skip.
    ASSERT_EQ(firstRun.size(), 1u);
    EXPECT_EQ(outputFiles(), firstRun);
    EXPECT_EQ(pdfPageCount(dest_ + "/" + firstRun[0]), 2);

    // The question had two answers.
    const auto& alerts = user().alertsShown();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText, "The file \"" + firstRun[0] + "\" already exists in the destination folder.");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Replace", "Skip"}));
    EXPECT_EQ(alerts[0].answer, "Skip");

    // The saved log of the second run: the file, no renamed name.
    const std::string log = read(savedLog);
    EXPECT_NE(log.find("Output File: " + firstRun[0] + "\r"), std::string::npos) << log;
    EXPECT_NE(log.find("Status: File not created because it already exists in destination folder.\r"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Renamed as:"), std::string::npos) << log;

    // The settings are the build's own.
    const auto stored = cf::Preferences::copyAppValue("Preferences", kDomain8);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->find("duplicateFilesType"), Value(3));
    EXPECT_FALSE(fs::exists(cf::Preferences::fileForDomain(kDomain9)));
}

TEST_F(Generation8EndToEnd, TheCloseButtonReturnsToTheHost) {
    start({});
    user().later().closeWindow("mainWindow");
    // Were the session left open without its window, the scripted user
    // would run out of steps here and fail.
    openWindow();
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    const auto stored = cf::Preferences::copyAppValue("Preferences", kDomain8);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->find("windowWidth"), Value(1025.0));
    // The host goes on: the window opens again.
    user().later().click("doneButton", "mainWindow");
    openWindow();
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
}

TEST_F(Generation8EndToEnd, ItsInstallerCarriesThisBuild) {
    // What Lotvane8XTInstaller copies into the host's XTensions folder.
    const std::string carried = std::string(LOTVANE_BUNDLE_DIR) +
                                "/Lotvane8XTInstaller.app/Contents/Resources/CorvelProduct/Corvel Lotvane 8.xnt";
    ASSERT_TRUE(fs::exists(carried + "/Contents/MacOS/Lotvane8XT.so"));
    qxphost::HostOptions options;
    options.version = "10";
    qxphost::Host host(options);
    const auto result = host.loadXTension(carried);
    ASSERT_TRUE(result.loaded()) << result.message;
    EXPECT_EQ(host.loadedXTensions().at(0).bundleIdentifier, kDomain8);
}

}  // namespace
