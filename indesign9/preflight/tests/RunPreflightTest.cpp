// The preflight in the application's run: what each action does to the
// document's row, the skipped list and the output, the run stopped by the
// user or by InDesign during a check, the log of the last run and the saved
// preflight log.
#include "indesign9/RunPreflight.h"

#include "ScriptBundleTest.h"
#include "automation/User.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/EngineProfiles.h"
#include "engine/panels/LotvanePrint.h"
#include "indesign/Scenario.h"
#include "indesign/ScriptingDictionary.h"
#include "indesign9/Profiles.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace indesign9::test {
namespace {

namespace fs = std::filesystem;
namespace scenario = indesign::scenario;
using foundation::Array;
using foundation::Dictionary;

// Two missing fonts (one with a tab and two spaces), five overflowing
// frames and a picture of low resolution.
constexpr const char* kFaulty = R"({
  "type": "indesign", "name": "A.indd",
  "pages": [{"name": "1"}, {"name": "2"}],
  "textFrames": [{"page": 1, "overflows": true}, {"page": 1, "overflows": true}, {"page": 1, "overflows": true},
                 {"page": 2, "overflows": true}, {"page": 2, "overflows": true}],
  "fonts": [{"name": "Futura Bold", "missing": true}, {"name": "A\tB  C", "missing": true}],
  "links": [{"path": "/pictures/img.tif", "status": "ok", "effectivePpi": 72, "colorSpace": "CMYK", "page": 1}]
})";

// With no fonts, text frames or links there is nothing to report, so this document adds no rows
// and must reach the output whenever the run gets to it.
constexpr const char* kSound = R"({"type": "indesign", "name": "B.indd", "pages": [{"name": "1"}]})";

// The rows for kFaulty in the order of the checks. Five overflowing frames make one row with a
// count, the tab and the double space in "A\tB  C" each become one space, and 72 ppi falls below
// the fixture's limit of 300.
const char* const kExpectedRows[] = {"Document: A.indd", "  Missing Font: Futura Bold", "  Missing Font: A B C",
                                     "  Text Overflows: 5", "  Low Eff. Resolution: img.tif"};

// Each test starts with the faulty A before the sound B, so a result for B shows whether the run
// went on after A. The tests change single keys of `settings` and call run(), which puts them into
// effect.
class RunPreflightTest : public scriptbridge::test::ScriptBundleTest {
protected:
    RunPreflightTest()
        : scriptbridge::test::ScriptBundleTest(INDESIGN_EXPORT_SCRIPT, scriptbridge::kInDesignExportScript) {
        engine::installEngineProfiles(lotvane9IDEngineProfiles());
        jobs = home() + "/Jobs";
        out = home() + "/Out";
        for (const auto& folder : {jobs, out}) fs::create_directories(folder);
        pathA = jobs + "/A.indd";
        pathB = jobs + "/B.indd";
        std::ofstream(pathA) << kFaulty;
        std::ofstream(pathB) << kSound;
        engine::LotvaneGlobals::setFileListValue(
            Array{Dictionary{{"filePath", pathA}}, Dictionary{{"filePath", pathB}}});
        // The base case saves to file and skips a document with problems: preflightWhatToDoType 0
        // skips, while the tests below use 3 to continue anyway and 4 to ask.
        settings = Dictionary{{"activateSaveToFile", true},
                              {"saveOutputType", 1},
                              {"destFolderSpecified", true},
                              {"destFolderPath", out},
                              {"activateRenameAtPrint", false},
                              {"includeCurrentProject", false},
                              {"duplicateFilesType", 0},
                              {"pageType", 0},
                              {"pdfPresetName", "[Press Quality]"},
                              {"restartSerials", true},
                              {"activatePreflighting", true},
                              {"preflightMissingFonts", true},
                              {"preflightTextOverflows", true},
                              {"preflightLowResolution", true},
                              {"preflightResolutionAmount", 300},
                              {"preflightWhatToDoType", 0}};
        // The rename name goes unused while activateRenameAtPrint is false. The file name is
        // worked out anew for each document from the batch document's name, so "A.indd" gives
        // "A.pdf".
        print.setNaming([] { return std::string("unused"); },
                        [] { return fs::path(scriptbridge::G_BATCHDOCUMENT.name).stem().string() + ".pdf"; });
        // Without this the engine has no preflight and passes every document.
        preflight.attach(print);
        indesign::LaunchOptions options;
        std::string error;
        EXPECT_TRUE(scenario::launch(options, &error)) << error;
        scriptbridge::gInDesignAppPath = scenario::applicationPath();
    }
    // During a run the engine is the scripts' application. The pointer is cleared here, while
    // `print` still exists, so that it can't outlast the engine.
    ~RunPreflightTest() override { scriptbridge::setScriptApplication(nullptr); }

    // The settings are stored again on each call, so a test may change them between two runs. A
    // failed ASSERT leaves only this function, and the calling test carries on.
    void run() {
        engine::LotvaneGlobals::setPreferencesValue(settings);
        scriptbridge::script::loadInDesignDocumentGlobals();
        ASSERT_TRUE(print.startRun(false));
        for (int i = 0; i < 100 && print.inProgress(); ++i) automation::User::shared().wait(0.3);
        ASSERT_FALSE(print.inProgress()) << "the run did not end";
    }

    // Leaves out the spacer rows, so that tests compare only rows with text. The local `out` hides
    // the member of that name, the output folder.
    std::vector<std::string> shownRows() const {
        std::vector<std::string> out;
        for (const auto& row : preflight.rows())
            if (!row.find("isEmptyLine")->boolValue()) out.push_back(row.find("errorMessage")->stringValue());
        return out;
    }
    // One code for each document the run began, in run order; a run stopped at A therefore gives a
    // single code.
    std::vector<long> codes() const {
        std::vector<long> c;
        for (const auto& row : print.runLog().rows()) c.push_back(row.code);
        return c;
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> outFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static automation::User& user() { return automation::User::shared(); }

    // Members are destroyed in reverse order, so `preflight`, which is attached to `print`, goes
    // first.
    Print print;
    RunPreflight preflight;
    Dictionary settings;
    std::string jobs, out, pathA, pathB;
};

TEST_F(RunPreflightTest, SkipLeavesTheDocumentOutAndTheSavedLogListsItsProblems) {
    run();
    EXPECT_EQ(shownRows(), std::vector<std::string>(std::begin(kExpectedRows), std::end(kExpectedRows)));
    EXPECT_EQ(codes(), (std::vector<long>{idstatus::skippedByPreflight, idstatus::ok}));
    EXPECT_EQ(print.runLog().rows()[0].message, "Skipped: document did not pass preflight.");
    EXPECT_EQ(print.skippedFiles(), std::vector<std::string>{pathA});
    EXPECT_EQ(outFiles(), std::vector<std::string>{"B.pdf"});

    // Lines end in a carriage return alone, and the document's row gets "**" in front, which the
    // table's row doesn't have.
    EXPECT_EQ(preflight.savedLogText("Thursday, December 17, 2026 at 9:00 AM"),
              "Preflight Log\r\rCreated with Corvel Lotvane for InDesign\r\r"
              "Date: Thursday, December 17, 2026 at 9:00 AM\r\r===============================================\r"
              "\r\r**Document: A.indd\r\r"
              "  Missing Font: Futura Bold\r  Missing Font: A B C\r  Text Overflows: 5\r"
              "  Low Eff. Resolution: img.tif\r");
    // An empty date still leaves a complete Date line, with "Unknown date" in its place.
    EXPECT_NE(preflight.savedLogText("").find("\rDate: Unknown date\r"), std::string::npos);
    // The saved file is the text with the date now (the test's clock stands still).
    const std::string saved = home() + "/Preflight Log.txt";
    ASSERT_TRUE(preflight.saveLog(saved));
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), preflight.savedLogText());
    // Saving doesn't create a missing folder; it reports false.
    EXPECT_FALSE(preflight.saveLog(home() + "/no such folder/log.txt"));
}

TEST_F(RunPreflightTest, ContinueAnywayOutputsTheDocumentWithItsRowsLogged) {
    settings["preflightWhatToDoType"] = 3;
    run();
    // All five rows belong to A. Continuing doesn't hide the problems, it only lets the document
    // through with an ok status.
    EXPECT_EQ(shownRows().size(), 5u);
    EXPECT_EQ(codes(), (std::vector<long>{idstatus::ok, idstatus::ok}));
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"A.pdf", "B.pdf"}));
    EXPECT_TRUE(print.skippedFiles().empty());

    // A second run without preflighting starts with an empty log and asks
    // no check.
    settings["activatePreflighting"] = false;
    // Forgets the first run's calls, which did include checks, so that the loop below sees only
    // the second run.
    scenario::clearHandlerCalls();
    run();
    EXPECT_TRUE(preflight.rows().empty());
    // Searching backwards from position 0 can match only at the start, so a name such as
    // "checkformissingfonts" gives 0 and fails the test.
    for (const auto& call : scenario::handlerCalls()) EXPECT_NE(call.name.rfind("check", 0), 0u) << call.name;
}

TEST_F(RunPreflightTest, StopPrintingFromTheAskEndsTheRunBeforeTheNextDocument) {
    settings["preflightWhatToDoType"] = 4;
    // Queued before the run, since the question comes up in the middle of it. The alert names the
    // file without its extension.
    user().answerNextAlert("Stop Printing", "The file \"A\" did not pass preflight.");
    run();
    // An answer still waiting would mean that the question was never asked.
    EXPECT_EQ(user().pendingAlertAnswers(), 0u);
    EXPECT_EQ(codes(), std::vector<long>{idstatus::runStopped});
    EXPECT_TRUE(outFiles().empty());
    // The run lists a stopped list document among the skipped ones.
    EXPECT_EQ(print.skippedFiles(), std::vector<std::string>{pathA});
    EXPECT_TRUE(engine::G_STOPPRINTING);
    // B was never opened; nothing the run opened stays open.
    EXPECT_TRUE(scenario::documentNames().empty());
}

// A check whose handler meets InDesign quitting, a modal dialog or the
// user's cancel stops the run; the print log's row keeps the handler's
// error (the cancel, which has no text, reads as any stop).
TEST_F(RunPreflightTest, AHandlerErrorDuringACheckStopsTheRunAndBothLogsSayWhy) {
    // `ending` closes the preflight log's row and `printLogStatus` is the print log's message. The
    // quit case sets no code of its own: its row shows -609, the Apple event error for a lost
    // connection.
    const struct {
        const char* name;
        scenario::FailureKind kind;
        int code;
        const char* ending;
        const char* printLogStatus;
    } cases[] = {
        {"InDesign quits", scenario::FailureKind::quit, 0, " (-609)",
         "InDesign has unexpectedly quit. Printing stopped."},
        {"a modal dialog", scenario::FailureKind::error, 30486, " (30486)",
         "A modal dialog is open in InDesign. Printing stopped."},
        {"the user cancels", scenario::FailureKind::error, -128, " (-128)", "Printing stopped."},
    };
    // With "continue anyway" a document's problems can't hold up the run, so the stop must come
    // from the handler's error.
    settings["preflightWhatToDoType"] = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::failHandler("checkformissingfonts", c.code, "", c.kind, 1);
        scenario::clearHandlerCalls();
        run();
        const auto rows = shownRows();
        // The rows are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], "Document: A.indd");
        EXPECT_EQ(rows[1].rfind("  Preflight Check Failed: Missing Fonts", 0), 0u) << rows[1];
        EXPECT_TRUE(rows[1].ends_with(c.ending)) << rows[1];
        EXPECT_EQ(codes(), std::vector<long>{idstatus::runStopped});
        EXPECT_EQ(print.runLog().rows()[0].message, c.printLogStatus);
        EXPECT_EQ(print.skippedFiles(), std::vector<std::string>{pathA});
        EXPECT_TRUE(outFiles().empty());
        // The text overflow check is turned on too, so its absence shows that the failed check
        // ended the preflight at once.
        for (const auto& call : scenario::handlerCalls()) EXPECT_NE(call.name, "checkfortextoverflows");
        // Only the quit case leaves no InDesign running, and the next case needs one, with the
        // scripts pointed at its path.
        if (c.kind == scenario::FailureKind::quit) {
            indesign::LaunchOptions options;
            std::string error;
            ASSERT_TRUE(scenario::launch(options, &error)) << error;
            scriptbridge::gInDesignAppPath = scenario::applicationPath();
        }
    }
}

}  // namespace
}  // namespace indesign9::test
