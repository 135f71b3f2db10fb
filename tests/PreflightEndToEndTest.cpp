// The preflight as a user meets it: the simulated host with the XTension
// bundle loaded (dlopen), a project whose items carry one problem of each
// kind and whose pictures are real files, the stored settings, and the
// scripted user pressing Print in the main window. What is checked is what
// the user sees: the preflight and print-log tables, alerts, the saved
// preflight log, the output files, and the host's callback registrations.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostTestSupport.h"
#include "PictureFixtures.h"
#include "cf/Preferences.h"
#include "cocoa/Cocoa.h"
#include "cocoa/Find.h"
#include "foundation/Clock.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

// The macro must expand to a string literal, since it is joined to the rest of the path at compile
// time.
const char* const kBundle = LOTVANE_BUNDLE_DIR "/Corvel Lotvane 9.xnt";
// The preference domain under which startHost stores the settings and the file list for the
// XTension to find.
const char* const kDomain = "com.corvelsoftware.XTension.Lotvane9.Bundle";
const char* const kMenuItem = "Utilities/Corvel Lotvane...";

// Before this the project was saved; every picture file is older unless a
// test touches it.
constexpr double kSaved = 1451995200;  // 2016-01-05 12:00 UTC

// SetUp switches all of these on, so each test starts with every check active and turns off what
// would disturb it.
const char* const kCheckKeys[] = {"preflightTextOverflows", "preflightMissingFonts",      "preflightSuppressedImages",
                                  "preflightRGB",           "preflightMissingFontsInEPS", "preflightMissingLinks",
                                  "preflightModifiedLinks", "preflightHairlines",         "preflightLowResolution"};

// One problem of each kind on three pages of two spreads, and an
// overflowing box on a hidden layer.
nlohmann::json brochureProject() {
    // The items stand in the order their problems are expected. cover.tif has 300 dpi and is
    // placed at 200 percent, which leaves 300 / 2 = 150 dpi. The item on the hidden layer both
    // overflows and is suppressed, yet must add no row.
    return nlohmann::json::parse(R"({
      "type": "project",
      "fonts": ["Helvetica", "Garamond"],
      "savedDate": "2016-01-05T12:00:00Z",
      "layouts": [{
        "name": "Layout 1",
        "pages": 3,
        "layers": [{"name": "Notes", "visible": false}],
        "spreads": [
          {"pages": [1], "items": [
            {"content": "text", "text": {"lines": 6, "overflow": true}},
            {"shape": "line", "lineWidth": 0},
            {"content": "picture", "picture": {"file": "Art/missing.jpg"}},
            {"content": "picture", "picture": {"file": "Art/photo.jpg"}}
          ]},
          {"pages": [2, 3], "items": [
            {"content": "picture", "page": 2, "picture": {"file": "Art/cover.tif", "scale": 200}},
            {"content": "picture", "page": 3, "picture": {"file": "Art/logo.eps"}},
            {"page": 3, "suppressOutput": true},
            {"content": "text", "page": 3, "layer": "Notes", "suppressOutput": true,
             "text": {"lines": 2, "overflow": true}}
          ]}
        ]
      }]
    })");
}

// The missing font comes first because it belongs to the project, not to an item; the rest follows
// spreads and items in order. Helvetica is named by the project and by logo.eps but is not
// missing. Items without a name leave two spaces or a blank before the page number.
const Rows kBrochureRows = {
    "Project: Brochure; Layout: Layout 1",
    "  Missing Font: Garamond",
    "  Text Overflow: Text Box (pg. 1)",
    "  Line width set to hairline  (pg. 1)",
    "  Missing Link:  (pg. 1)",
    "  RGB Image: photo.jpg (pg. 1)",
    "  Low Eff. Resolution (150 dpi): cover.tif (pg. 2)",
    "  Missing Font in EPS (Futura-Bold): logo.eps (pg. 3)",
    "  Item Suppression: Box (pg. 3)",
};

// The order of calls matters. SetUp prepares pictures and default settings, a test changes
// settings_, and startHost stores them before loading the bundle; later changes to settings_ have
// no effect on that host. Then a document is opened, and printThenClose runs the job and copies
// the tables for the assertions.
class PreflightEndToEnd : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        jobs_ = fs::path(home()) / "Jobs";
        out_ = fs::path(home()) / "Out";
        fs::create_directories(out_);
        using namespace hosttest;
        writeBytes(jobs_ / "Art/photo.jpg", jpegHeader(300, 3));
        writeBytes(jobs_ / "Art/cover.tif", tiffHeader(5, 300));
        writeText(jobs_ / "Art/logo.eps", epsText({"Futura-Bold", "Helvetica"}));
        // An hour before the project was saved, 11:00 UTC, so none of these pictures counts as
        // modified. Without it the files would carry the time of the test run.
        for (const char* f : {"Art/photo.jpg", "Art/cover.tif", "Art/logo.eps"})
            ASSERT_TRUE(setFileDate(jobs_ / f, kSaved - 3600));

        settings_["activatePreflighting"] = true;
        for (const char* key : kCheckKeys) settings_[key] = true;
        settings_["preflightAutoUpdateModified"] = false;
        // What happens to a layout with problems. In these tests 2 outputs it anyway, 0 skips it,
        // and 4 asks the user.
        settings_["preflightWhatToDoType"] = 2L;
        settings_["activateSaveToFile"] = true;
        settings_["destFolderSpecified"] = true;
        // Output goes to a folder of its own, so outputFiles can count every entry in it as a
        // result.
        settings_["destFolderPath"] = out_.string();
        settings_["saveOutputType"] = 1L;
    }

    std::string writeProject(const std::string& name, const nlohmann::json& project) {
        const fs::path path = jobs_ / name;
        hosttest::writeText(path, project.dump(2));
        return path.string();
    }

    // The host comes up with the stored settings (and list) in place, as
    // after an earlier session.
    void startHost(const std::vector<std::string>& list = {}) {
        // Written before the bundle is loaded, so that the XTension finds these settings from its
        // start.
        cf::Preferences::setAppValue("Preferences", foundation::Value(settings_), kDomain);
        foundation::Array files;
        for (const auto& path : list)
            files.push_back(foundation::Value(
                foundation::Dictionary{{"filePath", path}, {"rowSelected", false}, {"successfullyProcessed", false}}));
        // Written even when the list is empty, so no earlier list can remain in the domain.
        cf::Preferences::setAppValue("File List", foundation::Value(files), kDomain);
        // The new host is constructed before the assignment destroys the old one. A test that
        // starts a second host therefore has to reset host_ first, or two would exist for a
        // moment.
        host_ = std::make_unique<qxphost::Host>();
        const qxphost::LoadResult loaded = host_->loadXTension(kBundle);
        // A failing ASSERT here leaves only startHost, not the calling test; the test would go on
        // with a host whose menus were not built.
        ASSERT_TRUE(loaded.loaded()) << loaded.message;
        // Comes after loading so that the menu item of the XTension is among the menus.
        host_->buildMenus();
    }

    automation::User& user() { return automation::User::shared(); }

    // The text of every row of a table in the main window, columns joined
    // by " | ".
    Rows table(const std::string& id) {
        // Finds the control in the open main window, so this has to be called while the window is
        // up; printThenClose does it before pressing Done.
        auto& t = cocoa::findControl<cocoa::TableView>(id, "mainWindow");
        Rows rows;
        for (long r = 0; r < t.numberOfRows(); ++r) {
            std::string line;
            for (const auto& column : t.tableColumns()) {
                // The separator is added only once the line has text, so empty leading columns
                // leave no trace: "" and "OK" give "OK".
                if (!line.empty()) line += " | ";
                line += t.dataSource()->objectValueForTableColumn(t, column.get(), r).plainString();
            }
            rows.push_back(line);
        }
        return rows;
    }

    // Opens the main window, presses Print, lets the run take its ticks,
    // takes `after` while the window is still open, and closes it.
    void printThenClose(std::function<void(automation::User&)> after = {}) {
        // The steps are queued first because the menu command below returns only after the window
        // is closed. They run during that call, so the references the step captures, including
        // after, are still valid.
        user()
            .later()
            .click("printButton")
            .wait(3.0)
            .run("look at the logs",
                 [&](automation::User& a) {
                     // Copied into members because the tables belong to the window, while the
                     // tests compare them after it has closed.
                     preflightRows_ = table("preflightTableView");
                     printLog_ = table("printLogTableView");
                     skipped_ = table("skippedFilesTableView");
                     // Optional: calling an empty std::function would throw.
                     if (after) after(a);
                 })
            .click("doneButton");
        user().chooseMenuItem(kMenuItem);
        // A step left over would mean that the window closed early or never opened, and it would
        // run later with dangling references.
        EXPECT_EQ(user().pendingStepCount(), 0u);
    }

    // A directory is listed in no particular order, so callers use an index only after checking
    // that there is exactly one file.
    std::vector<fs::path> outputFiles() {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(out_)) files.push_back(e.path());
        return files;
    }

    // Pages of a PDF file as pdfinfo counts them; -1 when it cannot.
    static int pdfPageCount(const fs::path& pdf) {
        // The quotes keep a path with spaces together as one argument, and error text is discarded
        // so that an unreadable file simply gives no "Pages:" line.
        const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
        FILE* p = popen(command.c_str(), "r");
        if (p == nullptr) return -1;
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
        pclose(p);
        const auto at = text.find("Pages:");
        // Adding 6 skips "Pages:", and stoi passes over the blanks that follow, so "Pages:   3"
        // gives 3.
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
    }

    static std::string readFile(const fs::path& path) {
        // Binary mode keeps the carriage returns as they are, which the byte-for-byte comparison
        // of the log relies on.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path jobs_, out_;
    foundation::Dictionary settings_;
    std::unique_ptr<qxphost::Host> host_;
    // Filled by printThenClose and valid after the window is gone.
    Rows preflightRows_, printLog_, skipped_;
};

TEST_F(PreflightEndToEnd, EveryKindOfProblemIsListedInWalkOrderAndActionTwoStillOutputsTheLayout) {
    writeProject("Brochure.qxp", brochureProject());
    startHost();
    ASSERT_EQ(host_->documents().openFile((jobs_ / "Brochure.qxp").string(), 1), 0);

    printThenClose();

    EXPECT_EQ(preflightRows_, kBrochureRows);
    ASSERT_EQ(printLog_.size(), 1u);
    EXPECT_NE(printLog_[0].find("OK"), std::string::npos) << printLog_[0];
    const auto files = outputFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".pdf");
    EXPECT_EQ(pdfPageCount(files[0]), 3);
    EXPECT_TRUE(skipped_.empty());
    // With action two, problems are only listed; the user is never asked.
    EXPECT_TRUE(user().alertsShown().empty());
}

TEST_F(PreflightEndToEnd, ActionZeroSkipsTheLayoutAndOpenSkippedFilesReopensIt) {
    settings_["preflightWhatToDoType"] = 0L;
    // Leaves only the stored list to be processed, so the two log rows stand for its two files in
    // order.
    settings_["includeCurrentProject"] = false;
    const std::string brochure = writeProject("Brochure.qxp", brochureProject());
    // A project with nothing but its type has one page and no problems, so it passes and serves as
    // the counterpart that is still written.
    const std::string clean = writeProject("Clean.qxp", nlohmann::json{{"type", "project"}});
    startHost({brochure, clean});

    std::vector<std::string> openAfterRun, openAfterReopen;
    printThenClose([&](automation::User& a) {
        // Taken before the click, because the button opens the skipped file and would hide whether
        // the run had closed it.
        openAfterRun = host_->documents().openDocumentNames();
        a.click("openSkippedFilesButton", "mainWindow");
        openAfterReopen = host_->documents().openDocumentNames();
    });

    EXPECT_EQ(preflightRows_, kBrochureRows);
    ASSERT_EQ(printLog_.size(), 2u);
    EXPECT_NE(printLog_[0].find("Skipped: document did not pass preflight."), std::string::npos) << printLog_[0];
    EXPECT_NE(printLog_[1].find("OK"), std::string::npos) << printLog_[1];
    // Only the clean project was written.
    const auto files = outputFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(pdfPageCount(files[0]), 1);
    EXPECT_EQ(skipped_, Rows{"Brochure.qxp"});
    // The run closed what it opened; the user opens the skipped one again.
    EXPECT_TRUE(openAfterRun.empty());
    EXPECT_EQ(openAfterReopen, Rows{"Brochure.qxp"});
}

TEST_F(PreflightEndToEnd, StopPrintingFromTheAlertEndsTheRunWithThePrintTimeCallbacksOff) {
    settings_["preflightWhatToDoType"] = 4L;
    // The slug and renaming would switch their callbacks on for the output.
    settings_["activateCustomSlug"] = true;
    settings_["activateRenameAtPrint"] = true;
    const std::string brochure = writeProject("Brochure.qxp", brochureProject());
    const std::string clean = writeProject("Clean.qxp", nlohmann::json{{"type", "project"}});
    // The clean project waits in the list while the faulty one is open in the host. The open one
    // is handled first, so stopping there has to keep the clean one from being printed.
    startHost({clean});
    ASSERT_EQ(host_->documents().openFile(brochure, 1), 0);
    user().answerNextAlert("Stop Printing");

    printThenClose();

    ASSERT_EQ(user().alertsShown().size(), 1u);
    const automation::AlertRecord& alert = user().alertsShown()[0];
    EXPECT_EQ(alert.messageText, "The layout \"Layout 1\" (project: Brochure) did not pass preflight.");
    EXPECT_EQ(alert.buttons, (Rows{"Skip Document", "Continue Anyway", "Stop Printing"}));
    ASSERT_EQ(printLog_.size(), 1u) << "the list's project is never reached";
    EXPECT_NE(printLog_[0].find("Printing stopped."), std::string::npos) << printLog_[0];
    EXPECT_TRUE(outputFiles().empty());
    for (xdk::CBCode code : {681, 653, 92, 810}) {
        // Guards against an empty pass: with no matching registration the inner loop would check
        // nothing, and the test would succeed without proving that the callback exists and is off.
        bool registered = false;
        for (const qxphost::Registration& r : host_->callbacks().registrations(code)) {
            // Registrations of other owners under the same code are ignored; they may be active.
            if (r.xt != xdk::fourCC("KVQT")) continue;
            registered = true;
            EXPECT_FALSE(r.active()) << code;
        }
        EXPECT_TRUE(registered) << code;
    }
    EXPECT_FALSE(host_->printing().lastJob()) << "no job was started";
}

TEST_F(PreflightEndToEnd, TheSavedPreflightLogMatchesByteForByte) {
    settings_["printAllLayouts"] = true;
    auto project = brochureProject();
    // A second layout with one problem of its own.
    project["layouts"].push_back(nlohmann::json::parse(R"({"name": "Back", "pages": 1,
        "spreads": [{"pages": [1], "items": [{"shape": "orthogonalLine", "lineWidth": 0}]}]})"));
    startHost();
    ASSERT_EQ(host_->documents().openFile(writeProject("Brochure.qxp", project), 1), 0);
    const fs::path log = fs::path(home()) / "Preflight Log.txt";

    printThenClose([&](automation::User& a) {
        // Fixed only here, after the run, since just the date in the saved log depends on it. It
        // is set before the click because the log is written during it.
        foundation::Clock::setFixed(foundation::timePointFromUtc(2016, 1, 5, 15, 4, 5));
        a.answerNextSavePanel(log.string());
        a.click("savePreflightLogButton", "mainWindow");
    });
    // The fixed time applies to the whole process, so it is lifted before the ASSERT below, which
    // could end the test early.
    foundation::Clock::useSystemTime();

    ASSERT_EQ(user().panelsShown().size(), 1u);
    EXPECT_EQ(user().panelsShown()[0].nameField, "Untitled Preflight Log.txt");
    // Garamond appears under both layouts because the fonts belong to the project. The page number
    // starts again at 1 for the second layout.
    EXPECT_EQ(readFile(log),
              "Preflight Log\r\rCreated with Corvel Lotvane for QuarkXPress\r\r"
              "Date: Tuesday, January 5, 2016 at 3:04 PM\r\r===============================================\r"
              "\r\r**Project: Brochure; Layout: Layout 1\r\r"
              "  Missing Font: Garamond\r"
              "  Text Overflow: Text Box (pg. 1)\r"
              "  Line width set to hairline  (pg. 1)\r"
              "  Missing Link:  (pg. 1)\r"
              "  RGB Image: photo.jpg (pg. 1)\r"
              "  Low Eff. Resolution (150 dpi): cover.tif (pg. 2)\r"
              "  Missing Font in EPS (Futura-Bold): logo.eps (pg. 3)\r"
              "  Item Suppression: Box (pg. 3)\r"
              "\r\r**Project: Brochure; Layout: Back\r\r"
              "  Missing Font: Garamond\r"
              "  Line width set to hairline  (pg. 1)\r");
    EXPECT_EQ(outputFiles().size(), 2u);
}

TEST_F(PreflightEndToEnd, ZeroAndFlippedScalesAreJudgedWithoutDividingByZero) {
    // The same photo is reported as an RGB image in the brochure; without this its rows would mix
    // with the resolution rows.
    settings_["preflightRGB"] = false;
    writeProject("Scales.qxp", nlohmann::json::parse(R"({
      "type": "project",
      "layouts": [{"pages": 1, "spreads": [{"pages": [1], "items": [
        {"content": "picture", "picture": {"file": "Art/photo.jpg", "scale": 0}},
        {"content": "picture", "picture": {"file": "Art/photo.jpg", "scale": [-200, 100]}},
        {"content": "picture", "picture": {"file": "Art/photo.jpg", "scale": [50, -50]}}
      ]}]}]
    })"));
    startHost();
    ASSERT_EQ(host_->documents().openFile((jobs_ / "Scales.qxp").string(), 1), 0);
    printThenClose();
    // The sign of a scale is ignored and the lower resolution of the two directions counts. For
    // the 300 dpi photo, [-200, 100] gives 300 / 2 = 150, [50, -50] gives 300 / 0.5 = 600 and no
    // row, and scale 0 is reported as 0 dpi.
    EXPECT_EQ(preflightRows_,
              (Rows{"Project: Scales; Layout: Layout 1", "  Low Eff. Resolution (0 dpi): photo.jpg (pg. 1)",
                    "  Low Eff. Resolution (150 dpi): photo.jpg (pg. 1)"}));
    EXPECT_EQ(outputFiles().size(), 1u);
}

TEST_F(PreflightEndToEnd, LinksFollowTheFilesAndAModifiedPictureIsUpdatedWhenSoSet) {
    struct Case {
        bool autoUpdate;
        Rows rows;
    };
    const Case cases[] = {
        {false,
         {"Project: Links; Layout: Layout 1", "  Modified Link: cover.tif (pg. 1)",
          "  No External Link: No Disk File (pg. 1)"}},
        // Updated silently; the pasted picture remains.
        {true, {"Project: Links; Layout: Layout 1", "  No External Link: No Disk File (pg. 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoUpdate);
        // cover.tif was linked on January 1 but its file is dated January 5, so it counts as
        // modified. The missing picture in the shadow box and the picture box without a picture
        // must add no row in either case.
        const auto project = nlohmann::json::parse(R"({
          "type": "project",
          "savedDate": "2016-01-05T12:00:00Z",
          "layouts": [{"pages": 1, "spreads": [{"pages": [1], "items": [
            {"content": "picture", "picture": {"file": "Art/cover.tif", "linkedDate": "2016-01-01"}},
            {"content": "picture", "picture": {"pasted": true}},
            {"content": "picture", "shadowBox": true, "picture": {"file": "Art/gone.jpg"}},
            {"content": "picture"}
          ]}]}]
        })");
        writeProject("Links.qxp", project);
        // Set before startHost, which stores the settings for the new host.
        settings_["preflightAutoUpdateModified"] = c.autoUpdate;
        startHost();
        ASSERT_EQ(host_->documents().openFile((jobs_ / "Links.qxp").string(), 1), 0);
        printThenClose();
        EXPECT_EQ(preflightRows_, c.rows);
        // The host goes first, while the process state it was built on still exists; then that
        // state is reset so that the second case starts afresh.
        host_.reset();
        process.resetAgain();
    }
}

}  // namespace
