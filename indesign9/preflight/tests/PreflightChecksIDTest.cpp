// The preflight of the batch document through the script's check handlers
// against the simulated InDesign: the rows in their order, the settings that
// run each check, the actions, and checks that fail or end the run.
#include "indesign9/PreflightChecksID.h"

#include "ScriptBundleTest.h"
#include "automation/User.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/PreflightSettings.h"
#include "engine/panels/CocoaRunEnvironment.h"
#include "engine/run/PreflightDriver.h"
#include "indesign/Scenario.h"
#include "indesign/ScriptingDictionary.h"
#include "indesign9/Profiles.h"
#include "scriptbridge/ReturnRecord.h"
#include "scriptbridge/ScriptBridge.h"
#include "scriptbridge/ScriptState.h"

#include <filesystem>
#include <fstream>

namespace indesign9::test {
namespace {

namespace fs = std::filesystem;
namespace scenario = indesign::scenario;
using foundation::Array;
using foundation::Dictionary;
using Rows = std::vector<std::string>;

// Five of the six frames overflow and two fonts are missing, one with a tab and a double space in
// its name. logo.tif is both RGB and modified, so it gives two rows, as does img.tif, which is
// nonprinting and has 72 ppi. With map.eps missing, that makes eight problems, or nine rows with
// the heading. The 0 ppi of map.eps gives no low-resolution row.
constexpr const char* kCatalogue = R"({
  "type": "indesign", "name": "Catalogue.indd",
  "pages": [{"name": "1"}, {"name": "2"}],
  "textFrames": [{"page": 1, "overflows": true}, {"page": 1, "overflows": true}, {"page": 2, "overflows": true},
                 {"page": 2, "overflows": true}, {"page": 2, "overflows": true}, {"page": 2}],
  "fonts": ["Minion Pro Regular", {"name": "Futura Bold", "missing": true}, {"name": "A\tB  C", "missing": true}],
  "links": [
    {"path": "/pictures/logo.tif", "status": "modified", "effectivePpi": 400, "colorSpace": "RGB", "page": 1},
    {"path": "/pictures/map.eps", "status": "missing", "effectivePpi": 0, "page": 2},
    {"path": "/pictures/img.tif", "status": "ok", "effectivePpi": 72, "colorSpace": "CMYK", "page": 2,
     "nonprinting": true}
  ]
})";

// Gives no problem under any check: its font is present, its frame fits and its 400 ppi is above
// the limit of 300. Whatever row appears for it must therefore come from a handler made to fail.
constexpr const char* kClean = R"({
  "type": "indesign", "name": "Clean.indd",
  "pages": [{"name": "1"}],
  "textFrames": [{"page": 1}],
  "fonts": ["Minion Pro Regular"],
  "links": [{"path": "/pictures/new.tif", "status": "ok", "effectivePpi": 400, "colorSpace": "CMYK", "page": 1}]
})";

// The modified state is the one thing to report here, so an empty log after an update shows that
// the link was really brought up to date.
constexpr const char* kStale = R"({
  "type": "indesign", "name": "Stale.indd",
  "links": [{"path": "/pictures/old.tif", "status": "modified", "effectivePpi": 400, "colorSpace": "CMYK", "page": 1}]
})";

// The first seven switches ask for rows; the last asks the picture handler to update links and
// logs nothing by itself. Tests turn all of them off and then set the ones they need.
const char* const kAllChecks[] = {"preflightMissingFonts",  "preflightTextOverflows",     "preflightSuppressedImages",
                                  "preflightRGB",           "preflightMissingLinks",      "preflightModifiedLinks",
                                  "preflightLowResolution", "preflightAutoUpdateModified"};

// Loads the export script and drives it against a simulated InDesign, from opening a document to
// reading its preflight rows. A test calls open once InDesign is needed, changes settings, calls
// preflight and then looks at shownRows. The settings and rows belong to the fixture, so changes
// to settings last from one preflight call to the next within a test.
class PreflightChecksIDTest : public scriptbridge::test::ScriptBundleTest {
protected:
    PreflightChecksIDTest()
        : scriptbridge::test::ScriptBundleTest(INDESIGN_EXPORT_SCRIPT, scriptbridge::kInDesignExportScript) {
        fs::create_directories(home() + "/Jobs");
        // The starting action is to do nothing, so problems are logged and the verdict is still
        // output unless a test picks another action.
        settings = Dictionary{{"activatePreflighting", true},
                              {"preflightResolutionAmount", 300},
                              {"preflightWhatToDoType", engine::kPreflightNothing}};
        for (const char* key : kAllChecks) settings[key] = true;
        // Left off so that modified links stay as the test documents describe them.
        settings["preflightAutoUpdateModified"] = false;
        // The application's headings and question.
        engine::setPreflightProfile(lotvane9IDEngineProfiles().preflight);
    }

    void open(const char* json, const std::string& fileName) {
        const std::string path = home() + "/Jobs/" + fileName;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before InDesign is asked to open it.
        std::ofstream(path) << json;
        // The file list and the index are set before the open handler is called, so that index 0
        // names the document just written.
        engine::LotvaneGlobals::setFileListValue(Array{Dictionary{{"filePath", path}}});
        scriptbridge::gBatchFileIndex = 0;
        indesign::LaunchOptions options;
        options.version = "11.0.1";
        std::string error;
        ASSERT_TRUE(scenario::launch(options, &error)) << error;
        // The record's code is the handler's error, and 0 means the document opened. Its message
        // is printed when the test fails here.
        const scriptbridge::ScriptRecord opened = scriptbridge::callRecordHandler("openonedocument", 0, 0);
        ASSERT_EQ(opened.code, 0) << opened.message;
        // Comes after the open, because it loads the batch document's globals and
        // preflightBatchDocument takes the heading from G_BATCHDOCUMENT.
        ASSERT_TRUE(scriptbridge::CallASRoutine("loadbatchdocumentglobals", 0, 0));
    }

    // Runs the preflight with the settings; the rows it logged, a heading
    // marked "# ".
    // The question is asked as the application's run asks it.
    DocumentPreflight preflight(engine::PreflightRunCalls calls = {}) {
        // A test may pass its own question; otherwise the real one is used, so an alert is shown
        // and can be answered through user().
        if (!calls.askWhatToDo)
            calls.askWhatToDo = [](const std::string& message) {
                return engine::cocoaRunEnvironment().askWhatToDoWithFailedUnit(message);
            };
        // Stored at each call and read back through preflightSettingsFromGlobals, so a switch
        // changed between two calls takes effect in the second.
        engine::LotvaneGlobals::setPreferencesValue(settings);
        // preflightBatchDocument is handed the rows as they stand, so emptying them first makes
        // shownRows describe this call alone.
        rows = Array();
        return preflightBatchDocument(rows, calls, engine::preflightSettingsFromGlobals());
    }

    Rows shownRows() const {
        Rows out;
        for (const auto& row : rows) {
            // Spacer rows are left out, so the expected lists and row counts hold just headings
            // and problems. Each row must carry isEmptyLine, and each row that is shown the other
            // two keys as well.
            if (row.find("isEmptyLine")->boolValue()) continue;
            out.push_back((row.find("isDocumentLine")->boolValue() ? "# " : "") +
                          row.find("errorMessage")->stringValue());
        }
        return out;
    }

    static automation::User& user() { return automation::User::shared(); }

    Dictionary settings;
    Array rows;
};

TEST_F(PreflightChecksIDTest, EveryCheckLogsItsRowsInOrder) {
    open(kCatalogue, "Catalogue.indd");
    const DocumentPreflight result = preflight();
    EXPECT_EQ(result.verdict, engine::PreflightVerdict::output);  // "do nothing"
    EXPECT_EQ(result.stoppingError, std::nullopt);
    EXPECT_EQ(shownRows(),
              (Rows{"# Document: Catalogue.indd", "  Missing Font: Futura Bold", "  Missing Font: A B C",
                    // Five overflowing frames make one row.
                    "  Text Overflows: 5", "  Nonprinting Image: img.tif", "  RGB Image: logo.tif",
                    "  Missing Link: map.eps", "  Modified Link: logo.tif", "  Low Eff. Resolution: img.tif"}));
    // The eight problems are counted without the heading, and the five overflowing frames count as
    // one.
    EXPECT_EQ(engine::G_PREFLIGHTERRORCOUNTER, 8);

    // Each switch runs its own check only, and the picture handler gets the
    // update switch and the resolution.
    for (const char* key : kAllChecks) settings[key] = false;
    settings["preflightRGB"] = true;
    settings["preflightResolutionAmount"] = 500;
    // Forgets the handlers called so far, so that the one call expected below must come from the
    // next preflight.
    scenario::clearHandlerCalls();
    preflight();
    EXPECT_EQ(shownRows(), (Rows{"# Document: Catalogue.indd", "  RGB Image: logo.tif"}));
    const auto calls = scenario::handlerCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "checkimages");
    // The first argument is the update switch, off here, and the second is the resolution set
    // above. Both reach the handler even though low resolution itself is not checked.
    EXPECT_EQ(calls[0].first, 0);
    EXPECT_EQ(calls[0].second, 500);

    settings["preflightRGB"] = false;
    scenario::clearHandlerCalls();
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::output);
    // With every switch off no handler is called, and the document does not even get a heading.
    EXPECT_TRUE(scenario::handlerCalls().empty());
    EXPECT_TRUE(rows.empty());
}

TEST_F(PreflightChecksIDTest, UpdatingModifiedLinksAloneLogsNothingAndTheDocumentPasses) {
    open(kStale, "Stale.indd");
    for (const char* key : kAllChecks) settings[key] = false;
    settings["preflightAutoUpdateModified"] = true;
    // With this action one reported problem would turn the verdict into skip, so the output
    // verdict below proves that the update reported none.
    settings["preflightWhatToDoType"] = engine::kPreflightSkipDocument;
    scenario::clearHandlerCalls();
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::output);
    EXPECT_TRUE(rows.empty());
    const auto calls = scenario::handlerCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "checkimages");
    // The update switch reaches the handler as 1, and it is enough to make the picture check run
    // without any of the five report switches.
    EXPECT_EQ(calls[0].first, 1);

    // The link was brought up to date: reporting modified links now finds none.
    settings["preflightAutoUpdateModified"] = false;
    settings["preflightModifiedLinks"] = true;
    // Action and document are the same as before, so a link still marked modified would now give a
    // row and a skip.
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::output);
    EXPECT_TRUE(rows.empty());
}

TEST_F(PreflightChecksIDTest, TheActionDecidesAndTheAskNamesTheFileOnceQuoted) {
    open(kCatalogue, "Catalogue.indd");
    const struct {
        long action;
        engine::PreflightVerdict verdict;
    } cases[] = {{engine::kPreflightSkipDocument, engine::PreflightVerdict::skip},
                 {engine::kPreflightStopPrinting, engine::PreflightVerdict::stop},
                 {engine::kPreflightContinueAnyway, engine::PreflightVerdict::continueAnyway}};
    for (const auto& c : cases) {
        settings["preflightWhatToDoType"] = c.action;
        EXPECT_EQ(preflight().verdict, c.verdict) << c.action;
        // The action changes the verdict but not the log: the heading and the eight problems are
        // there each time.
        EXPECT_EQ(shownRows().size(), 9u) << c.action;
    }
    // The three fixed actions decide without asking, so an alert seen after this point belongs to
    // the ask action.
    EXPECT_TRUE(user().alertsShown().empty());

    settings["preflightWhatToDoType"] = engine::kPreflightAsk;
    // The answer is prepared beforehand, because the question is put and answered inside the
    // preflight call.
    user().answerNextAlert("Stop Printing");
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::stop);
    ASSERT_EQ(user().alertsShown().size(), 1u);
    // The question names the file without its extension, while the heading in the log keeps
    // "Catalogue.indd".
    EXPECT_EQ(user().alertsShown()[0].messageText, "The file \"Catalogue\" did not pass preflight.");
}

TEST_F(PreflightChecksIDTest, AFailedCheckIsAProblemAndTheRunEndersStopTheRun) {
    open(kClean, "Clean.indd");
    settings["preflightWhatToDoType"] = engine::kPreflightSkipDocument;
    // First shows that the untouched document passes under the skip action, so each skip below is
    // due to the failed handler.
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::output);

    // InDesign's positive error code is not an overflow count.
    scenario::failHandler("checkfortextoverflows", indesign::kErrorObjectInvalid, "Object is invalid.",
                          scenario::FailureKind::error, 1);
    DocumentPreflight result = preflight();
    EXPECT_EQ(result.verdict, engine::PreflightVerdict::skip);
    // An ordinary failure is the document's problem: it is skipped like one with missing fonts,
    // and no error is handed on to stop the run.
    EXPECT_EQ(result.stoppingError, std::nullopt);
    EXPECT_EQ(shownRows(),
              (Rows{"# Document: Clean.indd", "  Preflight Check Failed: Text Overflows: Object is invalid. (45)"}));

    // A script that breaks is a failed check, not a count of 12.
    scenario::failHandler("checkfortextoverflows", 0, "broken", scenario::FailureKind::scriptError, 1);
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::skip);
    EXPECT_EQ(shownRows().back(),
              "  Preflight Check Failed: Text Overflows: Can't open document. AppleScript error. (12)");

    // A failed list check gives its row and nothing it found before.
    scriptbridge::gMissingFontsArray = {"Stale Font"};
    scenario::failHandler("checkformissingfonts", indesign::kErrorInvalidParameter, "Invalid parameter.",
                          scenario::FailureKind::error, 1);
    EXPECT_EQ(preflight().verdict, engine::PreflightVerdict::skip);
    EXPECT_EQ(shownRows(),
              (Rows{"# Document: Clean.indd", "  Preflight Check Failed: Missing Fonts: Invalid parameter. (30477)"}));

    // Cancel, InDesign quitting and a modal dialog end the run after the
    // check's row, whatever the action, and no later check runs.
    const struct {
        const char* handler;
        int code;
        scenario::FailureKind kind;
    } enders[] = {{"checkformissingfonts", indesign::kErrorUserCanceled, scenario::FailureKind::error},
                  {"checkfortextoverflows", indesign::kErrorModalDialogOpen, scenario::FailureKind::error},
                  {"checkimages", 0, scenario::FailureKind::quit}};
    // An ordinary failure would give continueAnyway under this action, so a stop shows that the
    // error overrules the setting.
    settings["preflightWhatToDoType"] = engine::kPreflightContinueAnyway;
    for (const auto& e : enders) {
        // A case that makes InDesign quit leaves nothing to talk to, so the document is opened
        // again before the next one. This keeps the cases independent of their order.
        if (!scenario::isRunning()) open(kClean, "Clean.indd");
        scenario::failHandler(e.handler, e.code, "Refused.", e.kind, 1);
        // Done after a possible reopening, so the last recorded handler belongs to the preflight
        // under test.
        scenario::clearHandlerCalls();
        result = preflight();
        EXPECT_EQ(result.verdict, engine::PreflightVerdict::stop) << e.handler;
        ASSERT_TRUE(result.stoppingError) << e.handler;
        EXPECT_EQ(result.stoppingError->code, e.code == 0 ? indesign::kErrorConnectionInvalid : e.code) << e.handler;
        // The heading and the failed check's row. Even when the picture check is the one that
        // fails, the two checks before it add nothing for this document.
        EXPECT_EQ(shownRows().size(), 2u) << e.handler;
        // The failing handler is the last one called, which shows that the checks after it were
        // not started.
        EXPECT_EQ(scenario::handlerCalls().back().name, e.handler);
    }
    EXPECT_TRUE(user().alertsShown().empty());
}

TEST_F(PreflightChecksIDTest, ACancelStopsBetweenPictureRowsAndAfterTheHandlers) {
    open(kCatalogue, "Catalogue.indd");
    for (const char* key : kAllChecks) settings[key] = false;
    settings["preflightRGB"] = true;
    settings["preflightMissingLinks"] = true;
    settings["preflightLowResolution"] = true;
    int asked = 0;
    // No question has the number -1, so the first run is never cancelled and simply counts how
    // often it is asked.
    int cancelAt = -1;
    engine::PreflightRunCalls calls;
    // Questions are numbered from 0 and exactly one of them is answered with a cancel, which shows
    // at which point the run was asked.
    calls.canceled = [&] { return asked++ == cancelAt; };

    // Asked after the handler, before each RGB row, once before the missing
    // links, before each low-resolution row, and at the end.
    EXPECT_EQ(preflight(calls).verdict, engine::PreflightVerdict::output);
    // Each of the three lists holds one picture: question 0 follows the handler, 1 precedes the
    // RGB row, 2 the missing links, 3 the low-resolution row, and 4 comes at the end.
    EXPECT_EQ(asked, 5);

    const struct {
        int cancelAt;
        std::size_t rows;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}};
    for (const auto& c : cases) {
        asked = 0;
        cancelAt = c.cancelAt;
        // The action is still to do nothing, so this stop can come from the cancel alone.
        EXPECT_EQ(preflight(calls).verdict, engine::PreflightVerdict::stop) << c.cancelAt;
        EXPECT_EQ(shownRows().size(), c.rows) << c.cancelAt;
    }
}

}  // namespace
}  // namespace indesign9::test
