// The generation-7 batch over a fake host: the loop's rows and statuses, the
// documents it opens and closes, the existing-file rules, the output
// request it hands the host, the print log's memory and its report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "FakeOutputHost.h"
#include "FilePreferencesFolder.h"
#include "carbon/Files.h"
#include "carbon/testing/FileSpecs.h"
#include "engine/run/RunEnvironment.h"
#include "foundation/Clock.h"
#include "foundation/SystemNames.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/BatchPrint.h"
#include "xtension7/PrintStatus7.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {
namespace {

namespace fs = std::filesystem;
using enginetest::FakeOutputHost;
using enginetest::FakeProject;

// The run's surroundings as a test sets them. The names stand in for the
// name builders of the main dialog's naming rules: they only need to differ
// per layout.
class TestCalls : public BatchPrintCalls {
public:
    // Keeps a reference to the host, because names and page lists have to follow the layout that
    // is current at the time of each call.
    explicit TestCalls(FakeOutputHost& host) : host_(host) {}
    // Plays the check that lets events through. Checks are counted from 1, so a trigger left at 0
    // does not fire. The two triggers differ in timing: a closed log is reported by this very
    // check, while Command-period is only recorded here because the look was taken beforehand.
    bool canceledByUser() override {
        ++cancelChecks;
        // Command-period let through at a check is seen at the next look.
        const bool seen = cancelSeen();
        if (cancelAtCheck == cancelChecks) G_PRINTLOGFLAGS().logClosedByUser = true;
        if (commandPeriodAtCheck == cancelChecks) commandPeriod = true;
        return seen || G_PRINTLOGFLAGS().logClosedByUser;
    }
    // The look that sees the key press uses it up, whereas logClosedByUser stays set. Nothing is
    // counted here, so cancelChecks shows only the checks that let events through.
    bool cancelSeen() override { return std::exchange(commandPeriod, false) || G_PRINTLOGFLAGS().logClosedByUser; }
    // Records each question, so a test can also prove that nothing was asked. In ExistingFileRules
    // answer 0 replaces the file and answer 1 keeps it.
    int askReplaceExistingFile(const std::string& fileName) override {
        asked.push_back(fileName);
        return answer;
    }
    // Numbered by the rename serial, while the saved file's name below uses the save serial. The
    // second layout of a run becomes Layout 2_001.qxd.
    std::string renamedFileName(const NameRunState& run) override {
        ++namesComposed;
        return layoutName() + "_" + serial(run.serials.renameSerialNumber) + ".qxd";
    }
    // A set fileName replaces the composed name for every layout, which lets a test offer awkward
    // names. The call is counted before that choice, so such names count too.
    std::string printToFileFileName(const NameRunState& run) override {
        ++namesComposed;
        if (fileName) return *fileName;
        return layoutName() + "_" + serial(run.serials.saveSerialNumber) +
               (G_USERPREFS().number("saveFileFormat") == 0 ? ".ps" : ".pdf");
    }
    // With webLayout empty, every layout counts as a print layout.
    bool isPrintLayout() override { return webLayout.empty() || layoutName() != webLayout; }

    long preflight() override { return preflightAnswer; }
    // The host's page index counts master pages first, hence masters + page: with 2 masters,
    // document page 1 is looked up as 3. A page without a name still adds an empty string, so
    // positions keep matching page numbers.
    engine::LayoutPageNames layoutPageNames() override {
        engine::LayoutPageNames names;
        const int masters = host_.masterPageCount();
        for (int page = 1; page <= host_.pageCount(); ++page)
            names.push_back(host_.pageName(masters + page).value_or(""));
        return names;
    }

    long preflightAnswer = 0;
    int cancelAtCheck = 0;
    int commandPeriodAtCheck = 0;
    bool commandPeriod = false;
    int cancelChecks = 0;
    int answer = 0;
    std::vector<std::string> asked;
    std::optional<std::string> fileName;
    int namesComposed = 0;
    // The name of a layout the host says is not a print layout.
    std::string webLayout;

private:
    std::string layoutName() { return host_.currentLayoutName().value_or(""); }
    // Pads to three digits and leaves longer numbers whole: 7 gives 007 and 1234 stays 1234. The
    // comparison keeps the unsigned subtraction from wrapping round.
    static std::string serial(int n) {
        std::string s = std::to_string(n);
        return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
    }
    FakeOutputHost& host_;
};

// Gives layouts of 2, 2 and 1 pages. Tests that output every layout depend on there being exactly
// three, with these names.
FakeProject threeLayouts(const std::string& name) {
    FakeProject p = enginetest::simpleProject(name, 2, "Layout 1");
    p.layouts.push_back({"Layout 2", {"1", "2"}, 1});
    p.layouts.push_back({"Layout 3", {"1"}, 1});
    return p;
}

// The parts of a log row that the tests compare. The defaulted comparison lets a whole run be
// checked as one vector, including the number and order of its rows.
struct Row {
    std::string document, layout, output, status;
    bool operator==(const Row&) const = default;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Row.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.document << " | " << r.layout << " | " << r.output << " | " << r.status << "}";
}

class BatchPrintTest : public testsupport::ProcessTest {
protected:
    // No host setup runs in these tests, so the fixture itself supplies the folder, the file name
    // and the default settings that setup_callback would otherwise arrange.
    BatchPrintTest() {
        setPreferencesFolder(&prefsFolder);
        setPreferencesFileName("Corvel Lotvane 7.0 Prefs");
        LoadDefaultUserPrefs();
        folder = home() + "/Out";
        docs = home() + "/Docs";
        fs::create_directories(folder);
        fs::create_directories(docs);
    }
    // prefsFolder is a member of this fixture, so the global pointer to it is withdrawn before the
    // members are destroyed.
    ~BatchPrintTest() override { setPreferencesFolder(nullptr); }

    SettingsRecord& prefs() { return G_USERPREFS(); }

    // A listed document: a real file, and what the host makes of it.
    std::string listFile(const std::string& name, const FakeProject& project,
                         engine::HostFileKind kind = engine::HostFileKind::document, bool onDisk = true) {
        std::string path = docs + "/" + name;
        // With onDisk false neither the file nor the host's project is made, yet the entry is
        // still listed below; that is how a test gets a missing document.
        if (onDisk) {
            std::ofstream(path) << "{}";
            host.addFile(path, project, kind);
        }
        // Documents are handled in list order, so the order of these calls fixes the order of the
        // rows.
        const std::size_t index = prefs().documentCount();
        prefs().setDocument(index, {carbon::testing::specOfPath(path), true, false});
        prefs().setNumber("documentCount", static_cast<std::int32_t>(index + 1));
        return path;
    }
    // Output kind 1 saves without printing. Tests that print set 2, and the one that needs both a
    // job name and a file name sets 3.
    void saveToFile(int format) {
        prefs().setFlag("saveOn", true);
        prefs().setNumber("outputKind", 1);
        prefs().setNumber("saveFileFormat", format);
        prefs().setFlag("saveFolderChosen", true);
        prefs().setFileSpec("saveFolder", carbon::testing::specOfPath(folder));
    }
    // The batch is new on each call, so the serials start at 000 again, and its counters are
    // copied out before it is destroyed. Host, settings and calls object carry over from one run
    // to the next within a test.
    void run() {
        BatchPrint batch(host, calls, prefs(), G_PRINTLOG(), simulation);
        batch.PrintLoop();
        counters = batch.counters();
    }
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (const auto& r : G_PRINTLOG().rows().rows())
            out.push_back({r.documentPath, r.layoutName, r.exportFileName, r.message});
        return out;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing::FilePreferencesFolder prefsFolder;
    bool simulation = false;
    NameRunState counters;
    FakeOutputHost host;
    // Declared after host, which it refers to, so it is constructed later and destroyed earlier.
    TestCalls calls{host};
    std::string folder;
    std::string docs;
};

TEST_F(BatchPrintTest, EveryLayoutOfTheFrontDocumentThenTheListedDocumentsEachWithItsStatus) {
    // The front document is open but not in the list; under the default settings it is output
    // ahead of the listed ones.
    host.addOpenDocument(threeLayouts("Front.qxp"), docs + "/Front.qxp");
    listFile("missing.qxp", {}, engine::HostFileKind::document, false);
    listFile("Lib.qxl", {}, engine::HostFileKind::library);
    listFile("Book.qxb", {}, engine::HostFileKind::book);
    listFile("Notes.txt", {}, engine::HostFileKind::notHostFile);
    listFile("Ok.qxp", enginetest::simpleProject("Ok.qxp", 3, "Main"));
    saveToFile(1);
    prefs().setFlag("everyLayout", true);

    run();

    // Only a document's first row carries its name, so the second and third layouts show an empty
    // one. File numbers run on across documents: the front document takes 000 to 002, the four
    // failures take none and Main gets 003.
    EXPECT_EQ(rows(), (std::vector<Row>{
                          {"Front.qxp", "Layout 1", "Layout 1_000.pdf", "OK"},
                          {"", "Layout 2", "Layout 2_001.pdf", "OK"},
                          {"", "Layout 3", "Layout 3_002.pdf", "OK"},
                          {"missing.qxp", "", "", "Failed to open. Unknown error."},
                          {"Lib.qxl", "", "", "Failed: Can't print libraries."},
                          {"Book.qxb", "", "", "Failed: Can't print books."},
                          {"Notes.txt", "", "", "Failed to open. It may not be a valid QuarkXPress file."},
                          {"Ok.qxp", "Main", "Main_003.pdf", "OK"},
                      }));
    for (const char* name : {"Layout 1_000.pdf", "Layout 2_001.pdf", "Layout 3_002.pdf", "Main_003.pdf"})
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    // The document the run opened is closed; the front document stays open.
    EXPECT_EQ(host.openDocumentNames(), std::vector<std::string>{"Front.qxp"});
    EXPECT_EQ(host.calls.back(), "close Ok.qxp without saving");
    EXPECT_EQ(counters.fileSequence, 4);
    EXPECT_EQ(counters.serials.saveSerialNumber, 4) << "serials advance per layout output, not per failed open";
    // The cursor is put back once at the end of the run, not once for each document.
    EXPECT_EQ(host.arrowCursorCount, 1);
}

TEST_F(BatchPrintTest, TheRequestCarriesPagesCopiesStyleJobNameAndSlug) {
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 5, "L"), docs + "/P.qxp");
    prefs().setNumber("outputKind", 2);  // print, renamed
    prefs().setFlag("renameOn", true);
    prefs().setNumber("pageSelection", 1);
    // Page numbers and copies are kept in the settings as fixed-point values, so the test converts
    // them on the way in. The request checked below carries plain integers.
    prefs().setNumber("firstPage", foundation::IntToFixed(2));
    prefs().setNumber("lastPage", foundation::IntToFixed(4));
    prefs().setNumber("copies", foundation::IntToFixed(3));
    prefs().setText("printStyleName", "Proof");
    prefs().setFlag("slugOn", true);
    prefs().setFlag("suppressHostWarnings", true);

    run();

    ASSERT_EQ(host.jobs.size(), 1u);
    const engine::OutputRequest& r = host.jobs[0].request;
    EXPECT_EQ(r.kind, engine::OutputKind::print);
    EXPECT_EQ(r.pages.kind, engine::PageSelection::Kind::interval);
    EXPECT_EQ(r.pages.first, 2);
    EXPECT_EQ(r.pages.last, 4);
    EXPECT_EQ(r.copies, 3);
    EXPECT_EQ(r.styleName, "Proof");
    // With renameOn the job takes the renamed file's name, here with serial 000. The next test
    // shows the names used without it.
    EXPECT_EQ(r.jobName, std::optional<std::string>("L_000.qxd"));
    ASSERT_TRUE(r.customSlug.has_value());
    EXPECT_EQ(r.customSlug->projectName, "P.qxp");
    EXPECT_EQ(r.customSlug->layoutName, "L");
    EXPECT_FALSE(r.customSlug->masterPageOffset) << "this host lists the document pages alone";
    EXPECT_TRUE(r.suppressWarnings);
    EXPECT_EQ(rows(), (std::vector<Row>{{"P.qxp", "L", "L_000.qxd", "OK"}}));
}

TEST_F(BatchPrintTest, PrintJobNamesAreTheProjectOrProjectAndLayout) {
    host.addOpenDocument(threeLayouts("Multi.qxp"));
    // Only one layout is output, yet the job name includes it: the number of layouts in the
    // project decides, not the number being output.
    prefs().setFlag("everyLayout", false);
    run();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].output, "Multi.qxp:Layout 1");

    // Emptied so that Single.qxp becomes the front document for the second run.
    host.documents.clear();
    host.addOpenDocument(enginetest::simpleProject("Single.qxp"));
    run();
    EXPECT_EQ(rows()[0].output, "Single.qxp");
}

TEST_F(BatchPrintTest, AnInvalidPageRangeOutputsAllPagesAndTheRowSaysWhy) {
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 3), docs + "/P.qxp");
    prefs().setNumber("pageSelection", 2);
    // This range cannot be read as pages. The run then outputs all pages instead of failing and
    // puts the reason into the row.
    prefs().setText("pageRangeText", "2-zz");
    run();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0].request.pages.kind, engine::PageSelection::Kind::all);
    ASSERT_EQ(rows().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix. The size check after it demands some reason text without fixing its wording.
    EXPECT_EQ(rows()[0].status.rfind("OK, all pages output: ", 0), 0u) << rows()[0].status;
    EXPECT_GT(rows()[0].status.size(), std::string("OK, all pages output: ").size());

    prefs().setText("pageRangeText", "3, 1");
    run();
    // The pages keep the order in which they were given and are not sorted. The index is 1 because
    // the host still holds the first run's job, whereas the log's rows begin anew with each run.
    EXPECT_EQ(host.jobs[1].request.pages.pages, (std::vector<std::uint16_t>{3, 1}));
    EXPECT_EQ(rows()[0].status, "OK");
}

// Each existing-file rule against an existing output file.
TEST_F(BatchPrintTest, ExistingFileRules) {
    // Rules 0 and 2 replace the old file without a question, rule 1 refuses, and rule 3 asks and
    // lets the answer decide. Hence rule 3 appears twice, once for each answer.
    struct Case {
        int rule;
        int answer;
        const char* status;
        bool rewritten;
        bool asked;
    };
    for (const Case c :
         {Case{0, 0, "OK", true, false}, Case{1, 0, "Failed: File exists in destination folder.", false, false},
          Case{2, 0, "OK", true, false}, Case{3, 0, "OK", true, true},
          Case{3, 1, "Failed: File exists in destination folder.", false, true}}) {
        SCOPED_TRACE(::testing::Message() << "rule " << c.rule << " answer " << c.answer);
        // The cases share one fixture, so documents, jobs and questions of the previous case are
        // removed first. The old file is written anew as well, since an earlier case may have
        // replaced it.
        host.documents.clear();
        host.jobs.clear();
        calls.asked.clear();
        host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), docs + "/P.qxp");
        saveToFile(0);
        prefs().setNumber("existingFileRule", c.rule);
        calls.answer = c.answer;
        const std::string target = folder + "/L_000.ps";
        std::ofstream(target) << "old";

        run();

        EXPECT_EQ(rows().at(0).status, c.status);
        EXPECT_EQ(read(target) != "old", c.rewritten);
        // A refused file must not reach the host at all, so the number of jobs is checked besides
        // the file's contents.
        EXPECT_EQ(host.jobs.size(), c.rewritten ? 1u : 0u);
        EXPECT_EQ(calls.asked, c.asked ? std::vector<std::string>{"L_000.ps"} : std::vector<std::string>{});
    }
}

TEST_F(BatchPrintTest, TheDocumentBeingOutputIsNeverReplaced) {
    // The output name is the document's own name, in its own folder.
    const std::string document = folder + "/P.qxp";
    std::ofstream(document) << "the document";
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), document);
    saveToFile(1);
    calls.fileName = "P.qxp";
    // Rule 1 is left out because it refuses any existing file on its own, with a different
    // message. The other three could all lead to a replacement.
    for (const int rule : {0, 2, 3}) {
        prefs().setNumber("existingFileRule", rule);
        run();
        EXPECT_EQ(read(document), "the document") << "rule " << rule;
        EXPECT_EQ(rows().at(0).status, "Failed: The output file would replace the document being output.");
    }
    EXPECT_TRUE(host.jobs.empty());
    // Even rule 3 puts no question here: the run fails before asking, because no answer may allow
    // the replacement.
    EXPECT_TRUE(calls.asked.empty());
}

TEST_F(BatchPrintTest, OutputNamesStayInsideTheDestinationFolder) {
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), docs + "/P.qxp");
    saveToFile(1);
    // The name tries to climb out of the folder. Only the resulting parent folder is checked, not
    // the exact name that is used instead.
    calls.fileName = "../escape.pdf";
    run();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(fs::path(host.jobs[0].outputFile).parent_path(), fs::path(folder));
    EXPECT_FALSE(fs::exists(home() + "/escape.pdf"));

    // This names a folder and not a file, so the row fails. The job count below stays at the one
    // job of the first run.
    calls.fileName = "..";
    run();
    EXPECT_EQ(host.jobs.size(), 1u) << "a name that cannot be a file's is not output";
    EXPECT_EQ(rows().at(0).status, "Failed: The output file's name cannot be used.");
}

TEST_F(BatchPrintTest, AMissingDestinationFolderFailsWithoutCallingTheHost) {
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), docs + "/P.qxp");
    saveToFile(1);
    // The settings still say that a folder was chosen; it has only vanished from the disk by the
    // time the run starts.
    fs::remove_all(folder);
    run();
    EXPECT_TRUE(host.jobs.empty());
    EXPECT_EQ(rows().at(0).status, "Failed: Destination folder not found.");
}

TEST_F(BatchPrintTest, ASimulationWritesRowsButOutputsDeletesAndStoresNothing) {
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), docs + "/P.qxp");
    listFile("Ok.qxp", enginetest::simpleProject("Ok.qxp", 1, "Main"));
    saveToFile(0);
    // In a real run rule 0 would replace the old file, and the flag below would shorten the list
    // and store it. Both are set so that the test notices if a simulation does either.
    prefs().setNumber("existingFileRule", 0);
    prefs().setFlag("removeProcessedDocuments", true);
    std::ofstream(folder + "/L_000.ps") << "old";
    simulation = true;

    run();

    EXPECT_TRUE(host.jobs.empty());
    EXPECT_EQ(read(folder + "/L_000.ps"), "old");
    // Serials advance in a simulation too, so the second document shows 001 as it would in a real
    // run.
    EXPECT_EQ(rows(), (std::vector<Row>{{"P.qxp", "L", "L_000.ps", "OK"}, {"Ok.qxp", "Main", "Main_001.ps", "OK"}}));
    EXPECT_EQ(prefs().documentCount(), 1u);
    EXPECT_FALSE(fs::exists(prefsFolder.path(preferencesFileName()))) << "nothing stored";
}

TEST_F(BatchPrintTest, ProcessedDocumentsLeaveTheListButOnesAlreadyOpenStay) {
    const std::string openPath = listFile("Open.qxp", enginetest::simpleProject("Open.qxp"));
    listFile("Ok.qxp", enginetest::simpleProject("Ok.qxp"));
    listFile("missing.qxp", {}, engine::HostFileKind::document, false);
    // Open.qxp is now both listed and already open under the same path, so the run must use the
    // open document.
    host.addOpenDocument(enginetest::simpleProject("Open.qxp"), openPath);
    // Otherwise the open document would be output a second time as the front document.
    prefs().setFlag("frontDocumentFirst", false);
    prefs().setFlag("removeProcessedDocuments", true);

    run();

    EXPECT_EQ(host.openDocumentNames(), std::vector<std::string>{"Open.qxp"}) << "not reopened, not closed";
    // Only Ok.qxp leaves the list, having been opened and output by the run. Open.qxp was open
    // beforehand, and missing.qxp could not be opened.
    ASSERT_EQ(prefs().documentCount(), 2u);
    EXPECT_EQ(prefs().document(0)->spec.name.utf8(), "Open.qxp");
    EXPECT_EQ(prefs().document(1)->spec.name.utf8(), "missing.qxp");
    EXPECT_TRUE(fs::exists(prefsFolder.path(preferencesFileName()))) << "the shorter list is saved";
}

TEST_F(BatchPrintTest, OpenDocumentsAreFoundByTheirWholePath) {
    // Two paths that share far more than 255 bytes are different files.
    const std::string deep = docs + "/" + std::string(120, 'd') + "/" + std::string(120, 'e');
    // Two folder names of 120 characters push the shared beginning past 255, while each single
    // name stays within the usual limit for a file name.
    fs::create_directories(deep);
    const std::string a = deep + "/Same start A.qxp";
    const std::string b = deep + "/Same start B.qxp";
    std::ofstream(a) << "{}";
    std::ofstream(b) << "{}";
    host.addOpenDocument(enginetest::simpleProject("A.qxp"), a);
    BatchPrint batch(host, calls, prefs(), G_PRINTLOG());
    // This file exists but is not open. A comparison that cut the paths at 255 bytes would take it
    // for the open one.
    EXPECT_EQ(batch.IsDocumentOpen(b), std::nullopt);
    EXPECT_NE(batch.IsDocumentOpen(a), std::nullopt);
}

TEST_F(BatchPrintTest, CommandPeriodBeforeTheSecondDocumentStopsTheRun) {
    host.addOpenDocument(enginetest::simpleProject("Front.qxp"), docs + "/Front.qxp");
    listFile("One.qxp", enginetest::simpleProject("One.qxp"));
    listFile("Two.qxp", enginetest::simpleProject("Two.qxp"));
    // The front document has no check of its own, so One.qxp is check 1 and Two.qxp is check 2.
    // The flag set there is seen by the same check, which is why Two.qxp gets its row without
    // being opened.
    calls.cancelAtCheck = 2;
    prefs().setFlag("removeProcessedDocuments", true);

    run();

    EXPECT_EQ(rows(), (std::vector<Row>{{"Front.qxp", "Layout 1", "Front.qxp", "OK"},
                                        {"One.qxp", "Layout 1", "One.qxp", "OK"},
                                        {"Two.qxp", "", "", "Printing stopped."}}));
    // Only One.qxp is opened: the front document was open already, and the stop came before
    // Two.qxp.
    EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                            [](const std::string& c) { return c.rfind("open", 0) == 0; }),
              1);
    EXPECT_EQ(prefs().documentCount(), 1u) << "the processed document left the list even after a stop";
}

TEST_F(BatchPrintTest, AStopBetweenLayoutsKeepsTheStatusOfTheLayoutsOutput) {
    host.addOpenDocument(threeLayouts("Front.qxp"), docs + "/Front.qxp");
    prefs().setFlag("everyLayout", true);
    // The second check falls between the first two layouts, after the output of Layout 1 has been
    // given its status.
    calls.cancelAtCheck = 2;
    run();
    // Layout 2 gets a row of its own for the stop, so the OK above it is not overwritten. Layout 3
    // is not reached and has no row.
    EXPECT_EQ(rows(), (std::vector<Row>{{"Front.qxp", "Layout 1", "Front.qxp:Layout 1", "OK"},
                                        {"", "Layout 2", "", "Printing stopped."}}));
}

// The run checks between documents and between layouts: also before the one
// layout of a document output alone (a look that lets no other event
// through, the document's own check having just done so), so Command-period
// let through at the document's check stops the document before its layout.
TEST_F(BatchPrintTest, CommandPeriodBeforeTheOnlyLayoutStopsThatDocument) {
    listFile("One.qxp", enginetest::simpleProject("One.qxp"));
    listFile("Two.qxp", enginetest::simpleProject("Two.qxp"));
    saveToFile(1);
    calls.commandPeriodAtCheck = 1;
    run();
    // A stop ends the whole run, not just the document it falls in, so Two.qxp has no row.
    EXPECT_EQ(rows(), (std::vector<Row>{{"One.qxp", "", "", "Printing stopped."}}));
    EXPECT_TRUE(host.jobs.empty());
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(host.openDocumentNames(), std::vector<std::string>{}) << "the document the run opened is closed";
    EXPECT_EQ(calls.cancelChecks, 1) << "the look before the layout lets no event through";

    // The front document has no check of its own before its layout's look.
    host.addOpenDocument(enginetest::simpleProject("Front.qxp"), docs + "/Front.qxp");
    calls.cancelChecks = 0;
    calls.commandPeriodAtCheck = 0;
    // Set directly, because no earlier check in this run could deliver the key press. The listed
    // documents are still in the settings, but the stop comes before them.
    calls.commandPeriod = true;
    run();
    EXPECT_EQ(rows(), (std::vector<Row>{{"Front.qxp", "", "", "Printing stopped."}}));
    EXPECT_TRUE(host.jobs.empty());
}

// The idle form of the same run: nothing before the first idle call, then
// one document per call, with the rows a synchronous run writes.
TEST_F(BatchPrintTest, DrivenFromIdleTheRunOutputsOneDocumentPerCall) {
    host.addOpenDocument(threeLayouts("Front.qxp"), docs + "/Front.qxp");
    listFile("Ok.qxp", enginetest::simpleProject("Ok.qxp", 1, "Main"));
    listFile("Lib.qxl", {}, engine::HostFileKind::library);
    saveToFile(1);
    prefs().setFlag("everyLayout", true);
    run();
    const std::vector<Row> synchronous = rows();
    ASSERT_EQ(synchronous.size(), 5u);
    // Jobs and files of the synchronous run are removed, so the idle run starts from an empty
    // folder and the existing-file rules cannot change its rows.
    host.jobs.clear();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());

    // The two extra arguments are the simulation flag, off here, and the loop style that makes the
    // run wait for idle calls.
    BatchPrint batch(host, calls, prefs(), G_PRINTLOG(), false, engine::RunLoopStyle::idle);
    batch.start();
    EXPECT_TRUE(rows().empty()) << "the first document waits for the first idle call";
    EXPECT_TRUE(batch.inProgress());
    std::vector<std::size_t> rowsAfterEachCall;
    bool more = true;
    // Each call handles one whole document and returns whether another call is wanted. The front
    // document's three layouts arrive together, then Ok.qxp and Lib.qxl add one row each, giving
    // 3, 4 and 5. The fourth call adds nothing and returns false.
    while (more) {
        more = batch.idle();
        rowsAfterEachCall.push_back(rows().size());
    }
    // The call after the last document ends the run.
    EXPECT_EQ(rowsAfterEachCall, (std::vector<std::size_t>{3, 4, 5, 5}));
    EXPECT_FALSE(batch.idle()) << "nothing after the end";
    EXPECT_FALSE(batch.inProgress());
    EXPECT_EQ(rows(), synchronous);
    // Three layouts and Main; the library has a row but makes no job.
    EXPECT_EQ(host.jobs.size(), 4u);
    EXPECT_EQ(host.arrowCursorCount, 2) << "each run ends once";
}

// Each name of a layout is composed once, however many places show it
// (the row, the file, the job and the slug).
TEST_F(BatchPrintTest, EachNameIsComposedOncePerLayout) {
    host.addOpenDocument(threeLayouts("Front.qxp"), docs + "/Front.qxp");
    saveToFile(1);
    prefs().setFlag("renameOn", true);
    prefs().setNumber("outputKind", 3);
    prefs().setFlag("slugOn", true);
    prefs().setFlag("everyLayout", true);
    run();
    ASSERT_EQ(host.jobs.size(), 3u);
    // The rename and save serials advance together, so the second layout has 001 both in its job
    // name here and in its saved name below.
    EXPECT_EQ(host.jobs[1].request.jobName, std::optional<std::string>("Layout 2_001.qxd"));
    ASSERT_TRUE(host.jobs[1].request.customSlug.has_value());
    EXPECT_EQ(host.jobs[1].request.customSlug->names.saved, "Layout 2_001.pdf");
    EXPECT_EQ(calls.namesComposed, 6) << "a renamed and a saved name per layout";
}

// A print or a save the host could not make fails its row with the host's
// message, and the run goes on.
TEST_F(BatchPrintTest, TheHostsOutputErrorFailsTheRowWithItsMessage) {
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), docs + "/P.qxp");
    listFile("Ok.qxp", enginetest::simpleProject("Ok.qxp", 1, "Main"));
    // The error applies to every print, so the second document's row proves that the run went on
    // after the first failure.
    host.printError = -108;
    run();
    EXPECT_EQ(rows(), (std::vector<Row>{{"P.qxp", "L", "P.qxp", "Failed: printing failed"},
                                        {"Ok.qxp", "Main", "Ok.qxp", "Failed: printing failed"}}));

    saveToFile(1);
    // printError is still set, but this run only saves, so the message that appears is the one for
    // exporting.
    host.exportError = -36;
    run();
    EXPECT_EQ(rows().at(0).status, "Failed: export failed");
    EXPECT_EQ(rows().at(1).status, "Failed: export failed");
}

TEST_F(BatchPrintTest, AWebLayoutIsNotOutputAndTheRunGoesOn) {
    host.addOpenDocument(threeLayouts("Front.qxp"), docs + "/Front.qxp");
    saveToFile(1);
    prefs().setFlag("everyLayout", true);
    prefs().setFlag("preflightOn", true);
    calls.preflightAnswer = status7::kSkipped;  // never asked of a web layout
    calls.webLayout = "Layout 2";
    run();
    // Preflight would skip any layout it is asked about, so the different status of Layout 2 shows
    // that the web layout is recognised before preflight. No layout gets as far as output, which
    // leaves the output column empty.
    EXPECT_EQ(rows(), (std::vector<Row>{{"Front.qxp", "Layout 1", "", "Skipped."},
                                        {"", "Layout 2", "", "Failed: Can't print web layout."},
                                        {"", "Layout 3", "", "Skipped."}}));
}

// The window closed mid-run: the log keeps its rows in memory, the display
// is no longer called, and the run stops at its next check.
class CountingDisplay : public PrintLogDisplay {
public:
    // Keeps the position and total of each document announced, so a test can see after which
    // document the calls ceased.
    void documentStarted(std::size_t, const engine::RunLogRow&, int current, int total) override {
        progress.emplace_back(current, total);
    }
    void rowChanged(std::size_t, const engine::RunLogRow&, bool) override { ++changes; }
    void skippedFileAdded(const std::string&) override {}
    void runEnded(bool, bool) override { ended = true; }
    std::vector<std::pair<int, int>> progress;
    int changes = 0;
    // Stays false when the display was detached before the end of the run.
    bool ended = false;
};

TEST_F(BatchPrintTest, ClosingThePrintLogMidRunDetachesItAndStopsTheRun) {
    host.addOpenDocument(enginetest::simpleProject("Front.qxp"), docs + "/Front.qxp");
    listFile("One.qxp", enginetest::simpleProject("One.qxp"));
    listFile("Two.qxp", enginetest::simpleProject("Two.qxp"));
    CountingDisplay display;
    // The display is a local of this test; the detach during the first job ends the log's use of
    // it well before it goes out of scope.
    G_PRINTLOG().attach(&display);
    // Called while the host is producing the front document's output, so the log is closed in the
    // middle of a layout and not between two.
    host.duringJob = [&](enginetest::FakeJob&) {
        // What the window's closing message does.
        G_PRINTLOG().detach();
        G_PRINTLOGFLAGS().logClosedByUser = true;
    };
    run();
    // The front document and two listed ones make a total of 3. Only the first was announced,
    // because the display was gone before One.qxp began.
    EXPECT_EQ(display.progress, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_FALSE(display.ended);
    // The front document's row and the stop at One.qxp: the log goes on collecting rows in memory
    // without a display.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows().back().status, "Printing stopped.");
}

TEST_F(BatchPrintTest, APreflightSkipListsTheDocumentOnceAndAStopEndsTheRun) {
    listFile("Three.qxp", threeLayouts("Three.qxp"));
    listFile("After.qxp", enginetest::simpleProject("After.qxp"));
    prefs().setFlag("everyLayout", true);
    prefs().setFlag("preflightOn", true);
    calls.preflightAnswer = status7::kSkipped;
    run();
    // Three.qxp gives three skipped rows and After.qxp one. The list of skipped files below still
    // has two entries, since it counts documents and not layouts.
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[2].status, "Skipped.");
    ASSERT_EQ(G_PRINTLOG().skippedFiles().size(), 2u);
    EXPECT_EQ(G_PRINTLOG().skippedFiles()[0].name, "Three.qxp");
    EXPECT_TRUE(host.jobs.empty());

    calls.preflightAnswer = status7::kStopped;
    run();
    EXPECT_EQ(rows(), (std::vector<Row>{{"Three.qxp", "Layout 1", "", "Printing stopped."}}));
    // The list begins empty with each run, so this one entry belongs to the stopped document.
    // After.qxp is not reached and adds nothing.
    EXPECT_EQ(G_PRINTLOG().skippedFiles().size(), 1u);
    EXPECT_EQ(host.openDocumentNames(), std::vector<std::string>{}) << "the document the run opened is closed";
}

TEST_F(BatchPrintTest, TheGeneration6RecordRunsTheSameLoopWithoutProcessedFlags) {
    // The generation is chosen before the defaults are loaded again, so that they replace the
    // generation 7 values which the fixture's constructor loaded.
    useSettingsGeneration(generation6Settings());
    LoadDefaultUserPrefs();
    host.addOpenDocument(enginetest::simpleProject("P.qxp", 1, "L"), docs + "/P.qxp");
    listFile("Ok.qxp", enginetest::simpleProject("Ok.qxp", 1, "Main"));
    saveToFile(1);
    run();
    EXPECT_EQ(rows(), (std::vector<Row>{{"P.qxp", "L", "L_000.pdf", "OK"}, {"Ok.qxp", "Main", "Main_001.pdf", "OK"}}));
    EXPECT_EQ(prefs().documentCount(), 1u);
    // The document was output with status OK, yet this record still reads as not processed.
    EXPECT_FALSE(prefs().document(0)->processed);
}

TEST_F(BatchPrintTest, SkippedDocumentsAreListedOnce) {
    // The path decides whether a file is already listed: the same name in another folder makes a
    // second entry. This log is a local one, separate from the log the runs write to.
    PrintLog log;
    log.begin(false);
    EXPECT_TRUE(log.addSkippedFile("/d/A.qxp", "A.qxp"));
    EXPECT_FALSE(log.addSkippedFile("/d/A.qxp", "A.qxp"));
    EXPECT_TRUE(log.addSkippedFile("/e/A.qxp", "A.qxp"));
    EXPECT_EQ(log.skippedFiles().size(), 2u);
    log.setLastEntryStatus(status7::kOK);  // an empty log takes no status
    EXPECT_TRUE(log.rows().empty());
}

TEST(PrintLogReport, TheReportTextOfARun) {
    PrintLog log;
    log.begin(false);
    // The second argument is 2 for both documents while the third counts 1 and then 2.
    log.addDocumentEntry("Two.qxp", 2, 1);
    log.addLayoutEntry("A");
    log.addOutputFileEntry("A_000.pdf");
    // A status goes to the entry added last, so it has to be set before the next layout or
    // document is added.
    log.setLastEntryStatus(status7::kOK);
    log.addLayoutEntry("B");
    log.addOutputFileEntry("B_001.pdf");
    log.setLastEntryStatus(status7::kFailed, "Destination folder not found.");
    // A document that failed to open has no layout entry, so its report goes straight from the
    // file's name to the status.
    log.addDocumentEntry("missing.qxp", 2, 2);
    log.setLastEntryStatus(status7::kOpenFailed);
    // The report's lines end in a carriage return alone, and each batch file is set off by one
    // more in front of its name.
    EXPECT_EQ(printLogReportText(log.rows(), 7, "Thu Mar 05 2015  02:07:00PM"),
              "Print Log\r\rCreated with Corvel Lotvane 7.0 for QuarkXPress\r\r"
              "Date: Thu Mar 05 2015  02:07:00PM\r\r"
              "\r**Batch File: Two.qxp\r\rLayout: A\rOutput File: A_000.pdf\rStatus: OK\r\r"
              "Layout: B\rOutput File: B_001.pdf\rStatus: Failed: Destination folder not found.\r\r"
              "\r**Batch File: missing.qxp\r\rStatus: Failed to open. Unknown error.\r\r");
    // An empty list of rows still produces the heading. The first 50 characters are enough to show
    // that the number 6 turns into 6.0 there.
    EXPECT_EQ(printLogReportText({}, 6, "d").substr(0, 50), "Print Log\r\rCreated with Corvel Lotvane 6.0 for Qua");
}

TEST(StatusTable7, TextsOfTheCodes) {
    // The given text follows a fixed prefix for kFailed but stands alone for kMessage.
    EXPECT_EQ(statusText7(status7::kFailed, "x"), "Failed: x");
    EXPECT_EQ(statusText7(status7::kMessage, "Page 9 does not exist."), "Page 9 does not exist.");
    EXPECT_EQ(statusText7(status7::kNotHostDocument, ""), "Failed to open. It may not be a valid QuarkXPress file.");
    // Codes without a text give an empty string, and the detail passed in is dropped with them.
    for (const long silent : {5L, 6L, 16L, 99L}) EXPECT_EQ(statusText7(silent, "given"), "") << silent;
}

}  // namespace
}  // namespace xtension7
