// The output engine against the simulated InDesign, through the compiled
// script as the application runs it.
#include "indesign9/Print.h"
#include "indesign9/Profiles.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

#include "ScriptBundleTest.h"
#include "automation/User.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/RunCounters.h"
#include "foundation/Path.h"
#include "indesign/Scenario.h"
#include "render/Spool.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace indesign9::test {
namespace {

namespace fs = std::filesystem;
namespace scenario = indesign::scenario;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// Without a "name", InDesign names a document after its file, as a renamed
// package copy needs.
std::string documentJson(int pages) {
    // Two pages give {"type": "indesign", "pages": [{"name": "1"}, {"name": "2"}]}. The comma goes
    // in front of each page but the first, so the list has none at its end.
    std::string json = R"({"type": "indesign", "pages": [)";
    for (int i = 1; i <= pages; ++i)
        json += (i > 1 ? ", " : "") + std::string(R"({"name": ")") + std::to_string(i) + "\"}";
    return json + "]}";
}

std::string stem(const std::string& name) { return fs::path(name).stem().string(); }

// Three digits are a minimum, not a limit: 7 gives "007" and 1000 stays "1000".
std::string padded(std::int64_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(n));
    return text;
}

// Each test launches the simulated InDesign, writes documents, lists them and lets a run go to its
// end. It then compares the log rows, the files in the output folder and the documents still open.
class PrintRunTest : public scriptbridge::test::ScriptBundleTest {
protected:
    // Folders are made under the test's home and the package folder is set in a global, so nothing
    // outside that home is written to.
    PrintRunTest() : scriptbridge::test::ScriptBundleTest(INDESIGN_EXPORT_SCRIPT, scriptbridge::kInDesignExportScript) {
        engine::LotvaneGlobals::setProfile(lotvane9IDEngineProfiles().settings);
        jobs = home() + "/Jobs";
        out = home() + "/Out";
        packages = home() + "/Library/Caches/com.corvelsoftware.Lotvane9ID/Packages";
        for (const auto& folder : {jobs, out, packages}) fs::create_directories(folder);
        scriptbridge::gTempCacheFolderPath = packages;
        // The defaults save PDF files into the output folder, without renaming and without the
        // current document. A test changes single keys, and start hands the whole dictionary over.
        settings = Dictionary{{"activateSaveToFile", true},
                              {"saveOutputType", 1},
                              {"destFolderSpecified", true},
                              {"destFolderPath", out},
                              {"activateRenameAtPrint", false},
                              {"includeCurrentProject", false},
                              {"duplicateFilesType", 0},
                              {"pageType", 0},
                              {"pdfPresetName", "[Press Quality]"},
                              {"printerPresetName", "[Default]"},
                              {"numberOfCopies", 1},
                              {"restartSerials", true},
                              {"renameSerialNumberStart", 0},
                              {"renameSerialNumberStep", 1},
                              {"saveSerialNumberStart", 0},
                              {"saveSerialNumberStep", 1},
                              {"renameFileType1", 2},
                              {"renameFileType2", 12},
                              {"renameFileType3", 6},
                              {"renameFileType4", 10},
                              {"saveFileType1", 2},
                              {"saveFileType2", 12},
                              {"saveFileType3", 6},
                              {"saveFileType4", 10}};
        // The naming panels' names in the default form: name, "_", serial, extension.
        print.setNaming(
            [] {
                // The serial is read when the name is asked for, so each document gets its current
                // number: "A.indd" with serial 0 gives "A_000.indd". The extension comes without
                // its dot, which is put back here.
                return stem(scriptbridge::G_BATCHDOCUMENT.name) + "_" + padded(engine::G_SERIALNUMBERS.renameAtPrint) +
                       foundation::pathExtension(scriptbridge::G_BATCHDOCUMENT.name).insert(0, ".");
            },
            [this] {
                // The output type picks the extension: 0 is ".ps", 1 is ".pdf" and 2 is ".idml". A
                // name set in saveName replaces the built one whole, even when it is empty.
                static const char* const kExtensions[] = {".ps", ".pdf", ".idml"};
                const auto type = engine::GlobalsAccess::intGlobal("saveOutputType");
                return saveName.value_or(stem(scriptbridge::G_BATCHDOCUMENT.name) + "_" +
                                         padded(engine::G_SERIALNUMBERS.saveToFile) + kExtensions[type % 3]);
            });
    }
    // The script application is a global, so it is taken back before the next test.
    ~PrintRunTest() override { scriptbridge::setScriptApplication(nullptr); }

    // A failed assertion here leaves this helper but not the calling test. The application path is
    // set as well because a run is refused without it.
    void launch() {
        indesign::LaunchOptions options;
        std::string error;
        ASSERT_TRUE(scenario::launch(options, &error)) << error;
        scriptbridge::gInDesignAppPath = scenario::applicationPath();
    }

    // Writes a real file in the jobs folder. A test that needs a missing document lists a path
    // without calling this.
    std::string document(const std::string& name, int pages) {
        std::string path = jobs + "/" + name;
        std::ofstream(path) << documentJson(pages);
        return path;
    }

    void list(const std::vector<std::string>& paths) {
        Array entries;
        for (const auto& p : paths) entries.push_back(Dictionary{{"filePath", p}});
        engine::LotvaneGlobals::setFileListValue(entries);
    }

    // The value takes effect at the next start, when the settings are handed over as a whole.
    void set(const std::string& key, Value value) { settings[key] = std::move(value); }

    // Starts the run as the Print button does and ticks it to its end.
    bool run(bool simulation = false) {
        // False means that the run was refused, and no tick is spent on it.
        if (!start(simulation)) return false;
        tickToEnd();
        return true;
    }
    // The preferences have to be in place before startRun, which checks and reads them. The
    // globals of the open document are loaded in between, for runs that include it.
    bool start(bool simulation = false) {
        engine::LotvaneGlobals::setPreferencesValue(settings);
        scriptbridge::script::loadInDesignDocumentGlobals();
        return print.startRun(simulation);
    }
    // One tick after start is enough for the first document to be output, which the tests that
    // make the second one fail depend on.
    static void tick() { automation::User::shared().wait(0.3); }
    void tickToEnd() {
        // The limit of 100 ticks, 30 seconds of waiting, turns a run that does not end into a
        // failed test instead of a hang.
        for (int i = 0; i < 100 && print.inProgress(); ++i) tick();
        EXPECT_FALSE(print.inProgress()) << "the run did not end";
    }
    // The user's own document, open in InDesign and leading the run.
    void openCurrent(const std::string& name, int pages) {
        std::string error;
        ASSERT_TRUE(scenario::openDocument(document(name, pages), &error)) << error;
        set("includeCurrentProject", true);
    }
    // Handler names are compared exactly, and the calls are recorded in lower case.
    static bool ran(const std::string& handler) {
        for (const auto& call : scenario::handlerCalls())
            if (call.name == handler) return true;
        return false;
    }

    // The part of a log row that the tests look at, comparable as a whole so that one expectation
    // covers name, output, code and text.
    struct Row {
        std::string document;
        std::string output;
        long code;
        std::string status;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows() const {
        std::vector<Row> r;
        for (const auto& row : print.runLog().rows())
            r.push_back({row.documentPath, row.exportFileName, row.code, row.message});
        return r;
    }

    std::vector<std::string> outFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
        // A directory lists its entries in no set order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string readFile(const std::string& path) {
        // Binary mode keeps the bytes as they are, which the comparisons with old content and the
        // IDML check need.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    Print print;
    Dictionary settings;
    // When this has no value, the default name form is used.
    std::optional<std::string> saveName;
    std::string jobs, out, packages;
};

TEST_F(PrintRunTest, SavesPdfFilesAndLogsAFailedOpenAndGoesOn) {
    launch();
    // B.indd is listed but not written, so opening it fails.
    list({document("A.indd", 3), jobs + "/B.indd", document("C.indd", 2)});
    ASSERT_TRUE(run());

    // C gets serial 1, not 2: a document that could not be opened uses up no number.
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"A_000.pdf", "C_001.pdf"}));
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (Row{"A.indd", "A_000.pdf", 0, "OK"}));
    EXPECT_EQ(r[1].document, "B.indd");
    EXPECT_EQ(r[1].output, "");
    EXPECT_EQ(r[1].code, indesign::kErrorFileNotFound);
    EXPECT_EQ(r[2], (Row{"C.indd", "C_001.pdf", 0, "OK"}));
    EXPECT_EQ(print.lastSummary(), "Files successfully output: 2; failed: 1");
    // The run has to give InDesign its interaction level back, or the user would see no dialogs
    // afterwards.
    EXPECT_EQ(scenario::userInteractionLevel(), indesign::UserInteractionLevel::interactWithAll);
    // Nothing the run opened stays open.
    EXPECT_TRUE(scenario::documentNames().empty());

    // B has no output file line because no name was chosen for it. The three spaces in front of
    // each status are one from the format and two from the cell.
    const std::string expected =
        "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\r"
        "Date: Thursday\r\r===============================================\r"
        "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus:   OK\r\r"
        "\r\r**Batch File: B.indd\r\rStatus:   " +
        r[1].status +
        "\r\r"
        "\r\r**Batch File: C.indd\r\rOutput File: C_001.pdf\rStatus:   OK\r\r";
    EXPECT_EQ(print.printLogText("Thursday"), expected);
    // InDesign's message and its number, as a code without a text of its own shows.
    EXPECT_EQ(r[1].status, "File \"" + jobs + "/B.indd\" wasn't found. (-43)");
}
TEST_F(PrintRunTest, SimulationWritesAndDeletesNothing) {
    launch();
    list({document("A.indd", 1), jobs + "/B.indd", document("C.indd", 1)});
    // The old file bears the name that the first document would get, so both writing over it and
    // deleting it would show.
    std::ofstream(out + "/A_000.pdf") << "old";
    ASSERT_TRUE(run(true));
    EXPECT_EQ(outFiles(), std::vector<std::string>{"A_000.pdf"});
    EXPECT_EQ(readFile(out + "/A_000.pdf"), "old");
    // The missing document counts as failed here too: a simulation does open documents and leaves
    // out just the output.
    EXPECT_EQ(print.lastSummary(), "SIMULATION MODE \xE2\x80\x93 OK: 2; failed: 1");
    EXPECT_FALSE(ran("printtopdf"));
}

TEST_F(PrintRunTest, RenameAtPrintPrintsThePackageCopyAndLeavesTheUsersDocumentOpen) {
    launch();
    openCurrent("Brochure.indd", 2);
    set("activateSaveToFile", false);
    set("activateRenameAtPrint", true);
    // With an empty list, the document already open is the only one of the run.
    engine::LotvaneGlobals::setFileListValue(Array{});
    ASSERT_TRUE(run());

    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    // Nothing is saved to a file, so the output column holds the name of the renamed copy.
    EXPECT_EQ(r[0], (Row{"Brochure.indd", "Brochure_000.indd", 0, "OK"}));
    EXPECT_EQ(print.documentCellText(print.runLog().rows()[0]), "Brochure.indd (\"Brochure_000.indd\")");
    const auto spooled = render::readSpool(scenario::spoolFolder("Office LaserWriter"));
    ASSERT_EQ(spooled.size(), 1u);
    // The print job carries the new name as well, and the copy's file is gone once it has been
    // printed.
    EXPECT_EQ(spooled[0].jobName, "Brochure_000.indd");
    EXPECT_FALSE(fs::exists(packages + "/Brochure_000.indd"));
    EXPECT_EQ(scenario::documentNames(), std::vector<std::string>{"Brochure.indd"});
}

// Whatever stops the document before its copy is open, the document that
// was current at the start is the user's own: it stays open.
TEST_F(PrintRunTest, AFailedPackagingLeavesTheUsersDocumentOpenAndTheRowSaysWhy) {
    launch();
    openCurrent("Brochure.indd", 1);
    set("activateRenameAtPrint", true);
    engine::LotvaneGlobals::setFileListValue(Array{});
    // The failure comes from the script handler, so its number and message go to the row
    // unchanged, and the number is added in brackets.
    scenario::failHandler("packagedocument", -50, "Disk is locked.");
    ASSERT_TRUE(run());
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, -50);
    EXPECT_EQ(r[0].status, "Disk is locked. (-50)");
    // The run reaches neither the closing of a document nor the opening of a copy.
    EXPECT_FALSE(ran("closedocument"));
    EXPECT_EQ(scenario::documentNames(), std::vector<std::string>{"Brochure.indd"});
}

TEST_F(PrintRunTest, KeepExistingLogsTheFileAndTheSerialStillAdvances) {
    launch();
    list({document("A.indd", 1), document("B.indd", 1)});
    // The old file bears the name the first document is given, so the duplicate rule applies to A
    // and not to B.
    std::ofstream(out + "/A_000.pdf") << "old";
    set("duplicateFilesType", 1);
    ASSERT_TRUE(run());
    EXPECT_EQ(readFile(out + "/A_000.pdf"), "old");
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    // The name of the kept file is still logged, under code 3. B then takes serial 1, so the
    // number that A did not write is used up all the same.
    EXPECT_EQ(r[0],
              (Row{"A.indd", "A_000.pdf", 3, "File not created because it already exists in destination folder."}));
    EXPECT_EQ(r[1], (Row{"B.indd", "B_001.pdf", 0, "OK"}));
}

TEST_F(PrintRunTest, StopPrintingAtTheDuplicateQuestionEndsTheRun) {
    launch();
    list({document("A.indd", 1), document("B.indd", 1)});
    std::ofstream(out + "/A_000.pdf") << "old";
    set("duplicateFilesType", 3);
    // The answer is set before the run, since the question comes up while it is ticking. The text
    // is given too, so the alert must name the file.
    automation::User::shared().answerNextAlert("Stop Printing",
                                               "The file \"A_000.pdf\" already exists in the destination folder.");
    ASSERT_TRUE(run());
    const auto r = rows();
    // B gets no row because the run ends on A, whose status is the stop itself.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, 18);
    EXPECT_EQ(r[0].status, "Printing stopped.");
    EXPECT_EQ(readFile(out + "/A_000.pdf"), "old");
    EXPECT_EQ(scenario::userInteractionLevel(), indesign::UserInteractionLevel::interactWithAll);
}

// An export handler that answers -128 without leaving a file at the target
// could not make the file: the document fails and the run goes on. A file
// at the target, even one left from before (rule 2 writes over it), makes
// it the user's cancel: the run stops.
TEST_F(PrintRunTest, AnIdmlExportThatAnswersCancelFailsWithoutAFileAndStopsTheRunWithOne) {
    // Both cases share one test, so each ends by quitting InDesign and emptying the output folder;
    // otherwise files of the first would be duplicates in the second.
    for (const bool oldFileThere : {false, true}) {
        SCOPED_TRACE(oldFileThere);
        launch();
        list({document("A.indd", 1), document("B.indd", 1)});
        set("saveOutputType", 2);
        set("duplicateFilesType", 2);
        if (oldFileThere) std::ofstream(out + "/A_000.idml") << "old";
        // The last argument limits the failure to one call, so B can be exported when the run goes
        // on.
        scenario::failHandler("printtoidml", -128, "User canceled.", scenario::FailureKind::error, 1);
        ASSERT_TRUE(run());
        const auto r = rows();
        if (oldFileThere) {
            ASSERT_EQ(r.size(), 1u) << "the second document is never opened";
            EXPECT_EQ(r[0].code, 18);
            EXPECT_EQ(r[0].status, "Printing stopped.");
            EXPECT_EQ(readFile(out + "/A_000.idml"), "old");
            EXPECT_FALSE(fs::exists(out + "/B_001.idml"));
        } else {
            ASSERT_EQ(r.size(), 2u);
            // Code 19 is exportFailed: the cancel answer is turned into a failure because no file
            // is at the target.
            EXPECT_EQ(r[0].code, 19);
            EXPECT_EQ(r[0].status, "Failed: Export file can't be created.");
            EXPECT_EQ(r[1], (Row{"B.indd", "B_001.idml", 0, "OK"}));
            const std::string idml = readFile(out + "/B_001.idml");
            // An IDML file is a ZIP archive: its first entry has a header of 30 bytes, followed by
            // the 8 letters of the name "mimetype", so at least 38 bytes are needed before the
            // checks below can read them.
            ASSERT_GT(idml.size(), 38u);
            EXPECT_EQ(idml.substr(0, 2), "PK");
            EXPECT_EQ(idml.substr(30, 8), "mimetype");
        }
        EXPECT_EQ(scenario::userInteractionLevel(), indesign::UserInteractionLevel::interactWithAll);
        scenario::quit();
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

TEST_F(PrintRunTest, InDesignQuittingStopsTheRunAndTheRowKeepsTheReason) {
    launch();
    list({document("A.indd", 1), document("B.indd", 1), document("C.indd", 1)});
    ASSERT_TRUE(start());
    // This tick lets A finish, so the failure set next meets B.
    tick();
    scenario::failHandler("printtopdf", 0, "", scenario::FailureKind::quit);
    tickToEnd();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u) << "the third document is never opened";
    EXPECT_EQ(r[0].code, 0);
    // The quit first puts its own text on the row, and the end of the run then extends it. The
    // code becomes 18, but the reason is still there to read.
    EXPECT_EQ(r[1].code, 18);
    EXPECT_EQ(r[1].status, "InDesign has unexpectedly quit. Printing stopped.");
}

TEST_F(PrintRunTest, CommandPeriodStopsTheRunBeforeTheNextDocument) {
    launch();
    list({document("A.indd", 1), document("B.indd", 1)});
    ASSERT_TRUE(start());
    // The keys are pressed before the first tick, so the cancel is already waiting when the run
    // turns to A.
    automation::User::shared().pressCommandPeriod();
    tickToEnd();
    const auto r = rows();
    // A still gets a row, which is where the stop is shown.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, 18);
    EXPECT_EQ(r[0].status, "Printing stopped.");
    EXPECT_TRUE(scenario::documentNames().empty());
    EXPECT_FALSE(ran("openonedocument")) << "a document is not opened once the user has cancelled";
}

TEST_F(PrintRunTest, AHandlerFailureInTheMiddleIsLoggedAndTheRunGoesOn) {
    launch();
    list({document("A.indd", 1), document("B.indd", 1), document("C.indd", 1)});
    ASSERT_TRUE(start());
    tick();
    // Set after A is done and good for one call, so only B fails.
    scenario::failHandler("printtopdf", -50, "Disk full.", scenario::FailureKind::error, 1);
    tickToEnd();
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    // The output name was chosen before the handler failed, so it stays on the row. Serial 1 is
    // used up with it, and C goes on with 2.
    EXPECT_EQ(r[1], (Row{"B.indd", "B_001.pdf", -50, "Disk full. (-50)"}));
    EXPECT_EQ(r[2], (Row{"C.indd", "C_002.pdf", 0, "OK"}));
    EXPECT_EQ(print.lastSummary(), "Files successfully output: 2; failed: 1");
}

TEST_F(PrintRunTest, AFailedSlugRemovalFailsTheDocument) {
    launch();
    list({document("A.indd", 1)});
    set("activateCustomSlug", true);
    // Adding the slug and the output both succeed; the failure comes in the cleanup after them.
    scenario::failHandler("removecustomslugfromdocument", -50, "Locked.");
    ASSERT_TRUE(run());
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    // The PDF may already be written, but the document counts as failed with code 2, because the
    // slug is still in it.
    EXPECT_EQ(r[0].code, 2);
    EXPECT_EQ(r[0].status, "Failed: The custom slug could not be removed from the document.");
}

// Names become one path component in the destination folder, or the
// document fails.
TEST_F(PrintRunTest, OutputNamesPassTheSanitiser) {
    // A name that can be used is changed character by character, so "a/b:c.pdf" becomes
    // "a_b_c.pdf". The others name no file in the folder and give exportFailed, 19, with nothing
    // written.
    struct Case {
        const char* name;
        std::vector<std::string> files;
        long code;
    };
    for (const Case& c :
         {Case{"a/b:c.pdf", {"a_b_c.pdf"}, 0}, Case{"..", {}, 19}, Case{".", {}, 19}, Case{"", {}, 19}}) {
        SCOPED_TRACE(c.name);
        launch();
        list({document("A.indd", 1)});
        // An empty string still counts as a set name, so the last case tests the empty name and
        // not the default form.
        saveName = c.name;
        ASSERT_TRUE(run());
        EXPECT_EQ(outFiles(), c.files);
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].code, c.code);
        scenario::quit();
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

TEST_F(PrintRunTest, SerialNumbersAreCarriedByTheSerialComponentOnly) {
    // Two documents with a step of 1 move the start from 0 to 2 when the third component is 6.
    // With 8 it stays at 0, although the naming function puts the serial into the file names in
    // both cases.
    for (const auto& [component, next] : {std::pair{6L, 2L}, std::pair{8L, 0L}}) {
        SCOPED_TRACE(component);
        launch();
        list({document("A.indd", 1), document("B.indd", 1)});
        set("restartSerials", false);
        set("saveSerialNumberStart", 0);
        set("saveFileType3", component);
        ASSERT_TRUE(run());
        // Restarting is switched off, so the number after the last one used is written back to the
        // settings for the next run.
        EXPECT_EQ(engine::GlobalsAccess::intGlobal("saveSerialNumberStart"), next);
        scenario::quit();
    }
}

TEST_F(PrintRunTest, PageRangeTextForTheHandlers) {
    launch();
    std::string error;
    // A document has to be open because its page names are asked for by number.
    ASSERT_TRUE(scenario::openDocument(document("A.indd", 3), &error)) << error;
    set("pageType", 1);
    set("fromPage", 2);
    set("toPage", 2);
    engine::LotvaneGlobals::setPreferencesValue(settings);
    // The same page at both ends still gives both names.
    EXPECT_EQ(print.getPageRangeString(), "2-2");
    settings["pageType"] = 2;
    settings["pageRangeString"] = "1, 3";
    // The text is made from the globals, so each change has to be handed over before the next
    // call.
    engine::LotvaneGlobals::setPreferencesValue(settings);
    EXPECT_EQ(print.getPageRangeString(), "1, 3");
    settings["pageType"] = 0;
    engine::LotvaneGlobals::setPreferencesValue(settings);
    EXPECT_EQ(print.getPageRangeString(), "All");
}

TEST_F(PrintRunTest, RunIsRefusedWithTheCheckThatFailsFirst) {
    // Each case breaks one condition of a run that would otherwise start, so its alert shows which
    // check refused it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no InDesign", "InDesign CC 2015 is not running."},
        {"no folder", "Please choose a destination folder for 'Save to File'."},
        {"no documents", "There are no documents to print."},
        {"unsaved",
         "The document that is currently open has never been saved. Rename at Print requires a saved document."},
        {"no package folder", "Cache folder may be corrupt."},
        {"PostScript preset", "The print preset \"Proof to File\" has 'PostScript File' setup as 'Printer'."},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        // The path is a global left from the case before, and it is cleared so that the first
        // condition is tested anew.
        scriptbridge::gInDesignAppPath.reset();
        if (name != "no InDesign") launch();
        list({document("A.indd", 1)});
        if (name == "no folder") set("destFolderSpecified", false);
        if (name == "no documents") list({});
        if (name == "unsaved") {
            // The new document has no file on disk, which matters only with renaming on and the
            // current document included.
            ASSERT_TRUE(scenario::newDocument("Untitled-1", 1));
            set("includeCurrentProject", true);
            set("activateRenameAtPrint", true);
        }
        if (name == "no package folder") {
            set("activateRenameAtPrint", true);
            scriptbridge::gTempCacheFolderPath.reset();
        }
        if (name == "PostScript preset") {
            set("activateSaveToFile", false);
            set("printerPresetName", "Proof to File");
        }
        // The alert comes up inside start, so the answer has to be ready before it. It is tied to
        // the message, which makes the wording part of the test.
        automation::User::shared().answerNextAlert("OK", message);
        EXPECT_FALSE(start());
        EXPECT_FALSE(print.inProgress());
        scenario::quit();
        // What a case may have changed is put back, so the next one starts from settings that
        // differ in a single condition.
        scriptbridge::gTempCacheFolderPath = packages;
        settings["destFolderSpecified"] = true;
        settings["includeCurrentProject"] = false;
        settings["activateRenameAtPrint"] = false;
        settings["activateSaveToFile"] = true;
        settings["printerPresetName"] = "[Default]";
    }
}

TEST_F(PrintRunTest, AListDocumentTheUserHadOpenIsOutputAndStaysOpen) {
    launch();
    const std::string a = document("A.indd", 1);
    std::string error;
    // A is opened by the user, not by the run, though it is also in the list.
    ASSERT_TRUE(scenario::openDocument(a, &error)) << error;
    list({a, document("B.indd", 1)});
    ASSERT_TRUE(run());
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"A_000.pdf", "B_001.pdf"}));
    // The run closes what it opened itself, which is B, and leaves A.
    EXPECT_EQ(scenario::documentNames(), std::vector<std::string>{"A.indd"});
}

// What the window is told of a run.
struct RecordingWindow : PrintWindow {
    // All calls go into one list, so their order is tested together with their texts.
    std::vector<std::string> said;
    void runStarted(bool, const std::string& message) override { said.push_back("start: " + message); }
    void runProgress(const std::string& text, std::int64_t, std::int64_t) override { said.push_back(text); }
    void runEnded(const std::string& summary) override { said.push_back("end: " + summary); }
};

TEST_F(PrintRunTest, TheWindowShowsTheMessageProgressAndSummary) {
    RecordingWindow window;
    // The window is set before the run, since the start message is the first thing it is told.
    print.setWindow(&window);
    launch();
    list({document("A.indd", 1), document("B.indd", 1)});
    ASSERT_TRUE(run());
    EXPECT_EQ(window.said,
              (std::vector<std::string>{"start: Printing...", "Printing file 1 of 2", "Printing file 2 of 2",
                                        "end: Files successfully output: 2; failed: 0"}));
    // The second run is recorded from empty, to compare the simulation texts by themselves.
    window.said.clear();
    ASSERT_TRUE(run(true));
    EXPECT_EQ(window.said,
              (std::vector<std::string>{"start: SIMULATION MODE \xE2\x80\x93 no actual printing is being produced.",
                                        "Simulating file 1 of 2", "Simulating file 2 of 2",
                                        "end: SIMULATION MODE \xE2\x80\x93 OK: 2; failed: 0"}));
    // The window is a local of this test and goes before the print object does, so it has to be
    // taken away first.
    print.setWindow(nullptr);
}

// The preflight's verdict: a skip logs the document as skipped and goes on;
// a stop ends the run on that document's row, and nothing after it opens.
TEST_F(PrintRunTest, PreflightSkipAndStop) {
    launch();
    const std::vector<std::string> docs = {document("A.indd", 1), document("B.indd", 1), document("C.indd", 1),
                                           document("D.indd", 1)};
    list(docs);
    set("activatePreflighting", true);
    PreflightVerdict second = PreflightVerdict::skip;
    // The lambda holds a reference to second, so the later change to stop takes effect without
    // setting the handler again.
    print.setPreflight(
        [&] { return scriptbridge::G_BATCHDOCUMENT.name == "B.indd" ? second : PreflightVerdict::pass; });

    ASSERT_TRUE(run());
    auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1], (Row{"B.indd", "", 4, "Skipped: document did not pass preflight."}));
    // The full path is listed here, while the row shows the name alone.
    EXPECT_EQ(print.skippedFiles(), std::vector<std::string>{docs[1]});
    // The skipped document uses up serial 1, so C goes on with 2, unlike after a document that
    // could not be opened.
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"A_000.pdf", "C_002.pdf", "D_003.pdf"}));

    second = PreflightVerdict::stop;
    fs::remove_all(out);
    fs::create_directories(out);
    // The record of calls and the output folder are cleared, so that the second run starts without
    // traces of the first.
    scenario::clearHandlerCalls();
    ASSERT_TRUE(run());
    r = rows();
    ASSERT_EQ(r.size(), 2u) << "the two documents after the stop are not opened";
    EXPECT_EQ(r[1], (Row{"B.indd", "", 18, "Printing stopped."}));
    EXPECT_EQ(print.skippedFiles(), std::vector<std::string>{docs[1]});
    EXPECT_TRUE(scenario::documentNames().empty());
}

// The package folder is emptied only by its absolute path, and a link in it
// goes without what it points to.
TEST_F(PrintRunTest, EmptyingThePackageFolderNeedsAnAbsolutePathAndFollowsNoLink) {
    const std::string outside = home() + "/Outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/keep.txt") << "keep";
    std::ofstream(packages + "/old.indd") << "old";
    // The link leads to a folder with a file in it, so emptying the package folder through the
    // link would remove that file.
    fs::create_directory_symlink(outside, packages + "/link");

    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // From the parent folder the relative path "Packages" leads to the real package folder. It is
    // thus refused for being relative, not because nothing is there.
    ASSERT_EQ(chdir(fs::path(packages).parent_path().c_str()), 0);
    for (const std::optional<std::string>& refused :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("Packages")}) {
        scriptbridge::gTempCacheFolderPath = refused;
        print.removeTempDirectoryContents();
        EXPECT_TRUE(fs::exists(packages + "/old.indd"));
    }
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(chdir(previous), 0);

    scriptbridge::gTempCacheFolderPath = packages;
    print.removeTempDirectoryContents();
    // The old file and the link are both gone, and the file behind the link is still there.
    EXPECT_TRUE(fs::is_empty(packages));
    EXPECT_EQ(readFile(outside + "/keep.txt"), "keep");
}

// A document whose name holds ":" is packaged under that name; its copy
// takes the sanitised new name.
TEST_F(PrintRunTest, RenameAtPrintOfAListDocumentSavesTheCopyAndClosesBoth) {
    struct Case {
        std::string document, output, renamed;
    };
    launch();
    for (const Case& c : {Case{"A.indd", "A_000.pdf", "A_000.indd"}, Case{"A:B.indd", "A_B_000.pdf", "A_B_000.indd"}}) {
        SCOPED_TRACE(c.document);
        // The output of the case before is removed, so the folder holds one file when it is
        // compared.
        for (const auto& entry : fs::directory_iterator(out)) fs::remove_all(entry.path());
        list({document(c.document, 2)});
        set("activateRenameAtPrint", true);
        ASSERT_TRUE(run());
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        // The document column keeps the ":" of the real name, while the output and renamed names
        // have "_" in its place.
        EXPECT_EQ(r[0], (Row{c.document, c.output, 0, "OK"}));
        EXPECT_EQ(print.runLog().rows()[0].renamedName, c.renamed);
        EXPECT_EQ(outFiles(), std::vector<std::string>{c.output});
        // The list document was closed to make way for its copy, and the copy was closed after its
        // output, so nothing is open.
        EXPECT_TRUE(scenario::documentNames().empty());
        // The copy's file and the stored path are both cleared once the document is done.
        EXPECT_TRUE(fs::is_empty(packages));
        EXPECT_FALSE(scriptbridge::gDuplicateFilePath.has_value());
    }
}

// A package copy that cannot take its new name (a folder is in the way)
// fails the document with -2000; the user's own document stays open.
TEST_F(PrintRunTest, AFailedRenameOfThePackageCopyFailsTheDocumentAndTheRunGoesOn) {
    launch();
    openCurrent("Brochure.indd", 1);
    list({document("B.indd", 1)});
    set("activateRenameAtPrint", true);
    set("activateSaveToFile", false);
    print.setNaming(
        [this] {
            std::string name = stem(scriptbridge::G_BATCHDOCUMENT.name) + " renamed.indd";
            if (scriptbridge::G_BATCHDOCUMENT.name == "Brochure.indd") {
                // The folder is made while the name is being asked for, because packaging empties
                // the package folder before that. It is not empty, so the copy cannot be renamed
                // onto it.
                fs::create_directories(packages + "/" + name + "/in the way");
            }
            return name;
        },
        nullptr);
    ASSERT_TRUE(run());
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    // No new name is logged, because the copy was not opened under it.
    EXPECT_EQ(r[0], (Row{"Brochure.indd", "", -2000, "Rename at print failed (cache renaming) (-2000)"}));
    // B's packaging empties the folder again, and the obstacle is made for the first document
    // only, so this rename succeeds.
    EXPECT_EQ(r[1], (Row{"B.indd", "B renamed.indd", 0, "OK"}));
    EXPECT_EQ(scenario::documentNames(), std::vector<std::string>{"Brochure.indd"});
}

// Tests the table without a run, through the function that turns a code and a message into the
// row's text.
TEST(InDesignStatusTable, CodesTextsAndStops) {
    struct Case {
        long code;
        const char* given;
        const char* text;
        bool stops;
    };
    const engine::StatusTable table = inDesignStatusTable();
    for (const Case& c : {Case{0, "", "OK", false}, Case{2, "x", "Failed: x", false},
                          Case{12, "", "Can't open document. AppleScript error.", false},
                          Case{13, "", "Failed to open. It may not be a valid InDesign file.", false},
                          Case{16, "Own text", "Own text", false}, Case{17, "", "Preflighting...", false},
                          Case{19, "", "Failed: Export file can't be created.", false}, Case{-128, "x", "", true},
                          Case{-609, "", "InDesign has unexpectedly quit", true},
                          Case{30486, "", "A modal dialog is open in InDesign", true}, Case{5, "Odd", "Odd (5)", false},
                          Case{-2000, "Rename at print failed (cache renaming)",
                               "Rename at print failed (cache renaming) (-2000)", false}}) {
        SCOPED_TRACE(c.code);
        // After the code and its message come whether it is a simulation, then the text and code
        // the row has so far. Empty and 0 stand for a fresh row.
        const engine::StatusText t = engine::statusTextForCode(c.code, c.given, false, "", 0, table);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.setsCancel, c.stops);
    }
    // A stopped run extends the row's text, unless the row already says so.
    EXPECT_EQ(engine::statusTextForCode(18, "", false, "Saving...", 10, table).text, "Saving.... Printing stopped.");
    // The text is not extended a second time, so stopping twice leaves one sentence. In the line
    // before, the fourth dot comes from the format and the first three from "Saving...".
    EXPECT_EQ(engine::statusTextForCode(18, "", false, "Printing stopped.", 7, table).text, "Printing stopped.");
    // Work in progress shows nothing in a simulation.
    EXPECT_EQ(engine::statusTextForCode(8, "", true, "", 0, table).text, "");
    EXPECT_EQ(engine::statusTextForCode(10, "", false, "", 0, table).text, "Saving...");

    // The shared run sets its statuses by role, in this numbering.
    for (int r = static_cast<int>(engine::StatusRole::userCanceled);
         r <= static_cast<int>(engine::StatusRole::exportFailed); ++r) {
        // The loop counts through the roles from the first to the last, so it needs their values
        // to follow one another without gaps. A missing role fails with 0 and a doubled one with
        // 2.
        const auto role = static_cast<engine::StatusRole>(r);
        EXPECT_EQ(
            std::count_if(table.rows.begin(), table.rows.end(), [&](const auto& row) { return row.role == role; }), 1)
            << r;
    }
    // The lookup by role has to return the code that the application uses by name, or the engine
    // and this code would set different statuses.
    EXPECT_EQ(table.code(engine::StatusRole::runStopped), idstatus::runStopped);
    EXPECT_EQ(table.code(engine::StatusRole::exportFailed), idstatus::exportFailed);
}

}  // namespace
}  // namespace indesign9::test
