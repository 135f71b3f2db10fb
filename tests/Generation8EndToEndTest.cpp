// The QuarkXPress 10 build in the simulated QuarkXPress 10, loaded from its
// bundle as the host loads it and driven only through the window as a user
// drives it: runs show on the print-log sheet, Start Over keeps the session
// and the logs, Done ends it, the duplicate-file question offers Replace and
// Skip, the saved log has no renamed line, the settings live in the build's
// own domain, and output names and slugs name the pages that were output, as
// the newer build's do in its own host.

#include <gtest/gtest.h>

#include <algorithm>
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

// A build of the XTension and the host version it is made for.
struct Build {
    const char* bundle;
    const char* hostVersion;
    const char* domain;
};
const Build kBuild8{"Corvel Lotvane 8.xnt", "10", kDomain8};
const Build kBuild9{"Corvel Lotvane 9.xnt", "2016", kDomain9};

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
    void start(const foundation::Dictionary& settings, const Build& build = kBuild8) {
        if (!settings.empty()) cf::Preferences::setAppValue("Preferences", Value(settings), build.domain);
        qxphost::HostOptions options;
        options.version = build.hostVersion;
        host_ = std::make_unique<qxphost::Host>(options);
        const auto result = host_->loadXTension(std::string(LOTVANE_BUNDLE_DIR) + "/" + build.bundle);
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
    // The lines of each page of a PDF that begin with `prefix`, trimmed.
    static std::vector<std::vector<std::string>> pdfLinesBeginning(const std::string& path, const std::string& prefix) {
        std::vector<std::vector<std::string>> pages(1);
        std::string text;
        if (FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
            pclose(pipe);
        }
        std::size_t start = 0;
        for (std::size_t end; (end = text.find_first_of("\n\f", start)) != std::string::npos; start = end + 1) {
            std::string line = text.substr(start, end - start);
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            if (line.starts_with(prefix)) pages.back().push_back(line);
            if (text[end] == '\f') pages.emplace_back();
        }
        pages.pop_back();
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

// What a layout's pages are called and which of them are output, and the
// file name and slugs a run gives them: the file is named by its page range
// and extension, each page's slug shows its page.
struct PageNamingCase {
    const char* what;
    const char* layout;  // the layout's JSON
    foundation::Dictionary pages;
    const char* fileName;
    std::vector<std::string> slugs;
};

class PageNaming : public Generation8EndToEnd, public testing::WithParamInterface<PageNamingCase> {
protected:
    // One run of the project's layout by `build`, in the host it is made for.
    void output(const Build& build) {
        std::ofstream(project_) << R"({"type": "project", "layouts": [)" << GetParam().layout << "]}";
        foundation::Dictionary settings = saveToFolder();
        for (const auto& [key, value] : GetParam().pages) settings[key] = value;
        settings["saveFileType1"] = 7;   // page range
        settings["saveFileType2"] = 12;  // extension
        settings["saveFileType3"] = 0;
        settings["saveFileType4"] = 0;
        settings["saveLeadingZeros"] = 0;
        settings["activateCustomSlug"] = true;
        for (const char* part : {"slugProjectLayout", "slugDate", "slugTime"}) settings[part] = false;
        settings["slugPage"] = true;
        start(settings, build);
        const bool sheet = &build == &kBuild8;
        user().later().click("printButton", "mainWindow").run("the run", [&](automation::User& a) {
            if (sheet) {
                waitForTheRunToEnd(a);
                a.click("donePrintLogButton");
            } else {
                a.wait(1.5);
                a.click("doneButton");
            }
        });
        openWindow();
        EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
    }
    void expectTheNamesOfTheOutputPages() {
        const PageNamingCase& c = GetParam();
        ASSERT_EQ(outputFiles(), std::vector<std::string>{c.fileName});
        EXPECT_EQ(pdfLinesBeginning(dest_ + "/" + c.fileName, "Page "), slugsPerPage(c.slugs));
    }
    static std::vector<std::vector<std::string>> slugsPerPage(const std::vector<std::string>& slugs) {
        std::vector<std::vector<std::string>> pages;
        for (const auto& slug : slugs) pages.push_back({slug});
        return pages;
    }
};

TEST_P(PageNaming, InQuarkXPress10) {
    output(kBuild8);
    expectTheNamesOfTheOutputPages();
}

TEST_P(PageNaming, LikeTheNewerBuildInItsHost) {
    output(kBuild9);
    expectTheNamesOfTheOutputPages();
}

const char* const kThreePages = R"({"name": "Main", "pages": 3})";
// Roman numbers, then a section of its own with a prefix, and a page
// numbered outside its section.
const char* const kSections = R"({"name": "Main", "sections": [{"page": 1, "start": 1, "format": "i"},
    {"page": 3, "start": 4, "format": "1", "prefix": "B"}], "pages": [{}, {}, {}, {"outsideSection": true}]})";
// Two master pages ahead of the document pages.
const char* const kTwoMasters = R"({"name": "Main", "masterPages": [{"name": "A-Master A"}, {"name": "B-Master B"}],
    "pages": 3})";

INSTANTIATE_TEST_SUITE_P(
    Generation8, PageNaming,
    testing::Values(
        PageNamingCase{"AllPages", kThreePages, {{"pageType", 0}}, "1-3.pdf", {"Page 1", "Page 2", "Page 3"}},
        PageNamingCase{
            "FromTo", kThreePages, {{"pageType", 1}, {"fromPage", 2}, {"toPage", 3}}, "2-3.pdf", {"Page 2", "Page 3"}},
        PageNamingCase{
            "RangeText", kThreePages, {{"pageType", 2}, {"pageRangeString", "2-3"}}, "2-3.pdf", {"Page 2", "Page 3"}},
        PageNamingCase{"TwoMasterPages",
                       kTwoMasters,
                       {{"pageType", 1}, {"fromPage", 1}, {"toPage", 2}},
                       "1-2.pdf",
                       {"Page 1", "Page 2"}},
        PageNamingCase{"Sections",
                       kSections,
                       {{"pageType", 0}},
                       "i-B5.pdf",
                       {"Page i", "Page ii", "Page B4",
                        "Page \xE2\x80\xA0"
                        "B5"}},
        PageNamingCase{"SectionsByName",
                       kSections,
                       {{"pageType", 2}, {"pageRangeString", "ii-B4"}},
                       "ii-B4.pdf",
                       {"Page ii", "Page B4"}}),
    [](const testing::TestParamInfo<PageNamingCase>& info) { return std::string(info.param.what); });

}  // namespace
