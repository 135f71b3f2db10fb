// The InDesign application's output run as its user meets it: the indesign
// runner plays a session that adds documents, chooses the output and
// presses Print; each test reads the files written and the saved print log.
// A status shown with an icon from the application's bundle starts with the
// image's character (U+FFFC, EF BF BC) before its two spaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "InDesignRunnerFixture.h"
#include "indesign/Scenario.h"
#include "indesignrunner/Session.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"

namespace {

using e2e::Played;

namespace fs = std::filesystem;

class InDesignOutput : public e2e::InDesignRunnerTest {
protected:
    std::vector<std::string> files(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A session that starts InDesign, adds the documents, chooses the
    // destination folder, plays `run` and saves the print log there.
    static std::string loggedSession(const std::vector<std::string>& documents, const std::string& out,
                                     const std::string& run) {
        std::string files = "files";
        for (const std::string& d : documents) files += " \"" + d + "\"";
        return "launch-indesign 11.0.1\n" + files + "\nclick fileListAddButton\nfolder \"" + out +
               "\"\nclick destFolderButton\n" + run + "save \"" + out +
               "/Print Log.txt\"\nclick savePrintLogButton\nquit\n";
    }

    // The saved log's lines before its rows, the date left out.
    static constexpr const char* kLogHead =
        "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\rDate: <date>\r\r"
        "===============================================\r";

    // The saved log without its date line's date.
    static std::string withoutDate(const std::string& log) {
        const std::size_t at = log.find("Date: ");
        if (at == std::string::npos) return log;
        const std::size_t end = log.find('\r', at);
        return log.substr(0, at + 6) + "<date>" + log.substr(end);
    }
};

// The presets come from the pages panel; a simulation runs every step but
// the handlers' output, so its log shows the run itself.
TEST_F(InDesignOutput, ASimulatedRunLogsEachDocumentAndWritesNothing) {
    const std::string a = document("A.indd", R"({"type": "indesign", "pages": 3})");
    const std::string b = document("B.indd", R"({"type": "not indesign"})");
    const std::string c = document("C.indd", R"({"type": "indesign", "pages": 2})");
    const std::string out = home() + "/out";
    fs::create_directories(out);
    const Played p = play(loggedSession({a, b, c}, out,
                                        "set activateSaveToFileButton on\n"
                                        "choose saveOutputTypePopUp PDF\n"
                                        "click simulatePrintButtonButton\n"
                                        "wait 3\n"));
    ASSERT_EQ(p.status, 0) << p.err << p.out;
    EXPECT_EQ(files(out), std::vector<std::string>{"Print Log.txt"});
    EXPECT_EQ(withoutDate(readFile(out + "/Print Log.txt")),
              std::string(kLogHead) +
                  "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus: \xEF\xBF\xBC  OK\r\r"
                  "\r\r**Batch File: B.indd\r\rStatus: \xEF\xBF\xBC  Cannot open the document \"B.indd\": it is not "
                  "an InDesign document. (29446)\r\r"
                  "\r\r**Batch File: C.indd\r\rOutput File: C_001.pdf\rStatus: \xEF\xBF\xBC  OK\r\r");
}

// Stopping a run: the user's Command-period before the first document, and
// InDesign quitting (-609) while the second document opens. The row that was
// stopped says why; the documents after it are never opened.
TEST_F(InDesignOutput, ARunStopsAtCommandPeriodAndWhenInDesignQuits) {
    struct Case {
        const char* name;
        std::string stop;
        std::string rows;
    };
    const std::vector<Case> cases = {
        {"command-period", "command-period\n",
         "\r\r**Batch File: A.indd\r\rStatus: \xEF\xBF\xBC  Printing stopped.\r\r"},
        {"InDesign quits", "wait 0.3\nfail openonedocument -609\n",
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus: \xEF\xBF\xBC  OK\r\r"
         "\r\r**Batch File: B.indd\r\rStatus: \xEF\xBF\xBC  InDesign has unexpectedly quit. Printing stopped.\r\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = document("A.indd", R"({"type": "indesign", "pages": 1})");
        const std::string b = document("B.indd", R"({"type": "indesign", "pages": 1})");
        const std::string d = document("C.indd", R"({"type": "indesign", "pages": 1})");
        const std::string out = home() + "/out-" + std::to_string(&c - cases.data());
        fs::create_directories(out);
        const Played p = play(loggedSession({a, b, d}, out,
                                            "set activateSaveToFileButton on\n"
                                            "choose saveOutputTypePopUp PDF\n"
                                            "click simulatePrintButtonButton\n" +
                                                c.stop + "wait 3\n"));
        ASSERT_EQ(p.status, 0) << p.err << p.out;
        EXPECT_EQ(withoutDate(readFile(out + "/Print Log.txt")), kLogHead + c.rows);
    }
}

// Outputs beyond the PDF run, each played as one session from the same three
// documents and fresh settings: the output lines, Print, what happens during
// the run, and the saved log. Each case names the files it expects in the
// destination folder, the log's rows and the jobs spooled to the printer.
TEST_F(InDesignOutput, PrintingPostScriptRenamingDuplicatesAndAFailingHandler) {
    struct Case {
        const char* name;
        std::string lines;
        std::vector<std::string> files;
        std::string rows;
        std::vector<std::string> jobs = {};
        std::string during = {};
        std::string oldFile = {};     // an old A_000.pdf at the target: its text after the run
        std::string shownAfter = {};  // what InDesign shows after the run (the runner's state)
    };
    auto row = [](const std::string& document, const std::string& file, const std::string& status = "OK") {
        return "\r\r**Batch File: " + document + "\r\rOutput File: " + file + "\rStatus: \xEF\xBF\xBC  " + status +
               "\r\r";
    };
    auto rows = [&row](const std::string& a, const std::string& b, const std::string& c) {
        return row("A.indd", a) + row("B.indd", b) + row("C.indd", c);
    };
    // The application's package folder, where rename at print copies a document.
    const std::string packages = home() + "/Library/Caches/com.corvelsoftware.Lotvane9ID/Packages";
    const std::string toPrinter = "set activateSaveToFileButton off\nchoose printerPresetsPopUp [Default]\n";
    const std::string toPdf = "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PDF\n";
    auto duplicates = [&toPdf](const std::string& rule) {
        return toPdf + "click openPreferencesButton\nchoose duplicateFilesPopUp \"" + rule + "\"\nclick closeButton\n";
    };
    const std::vector<Case> cases = {
        {"printed", toPrinter, {"Print Log.txt"}, rows("A.indd", "B.indd", "C.indd"), {"A.indd", "B.indd", "C.indd"}},
        {"PostScript files",
         "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PostScript\n"
         "choose printerPresetsPopUp \"Proof to File\"\n",
         {"A_000.ps", "B_001.ps", "C_002.ps", "Print Log.txt"},
         rows("A_000.ps", "B_001.ps", "C_002.ps")},
        {"renamed at print by packaging",
         toPrinter + "set activateRenameAtPrintButton on\n",
         {"Print Log.txt"},
         rows("A_000.indd", "B_001.indd", "C_002.indd"),
         {"A_000.indd", "B_001.indd", "C_002.indd"}},
        // The handler fails from the second document on and works again for
        // the third.
        {"the output handler fails for the second document",
         toPdf,
         {"A_000.pdf", "C_002.pdf", "Print Log.txt"},
         row("A.indd", "A_000.pdf") + row("B.indd", "B_001.pdf", "Disk full. (-50)") + row("C.indd", "C_002.pdf"),
         {},
         "wait 0.3\nfail printtopdf -50 \"Disk full.\"\nwait 0.3\nfail printtopdf clear\n"},
        {"an old file replaced",
         duplicates("Replace"),
         {"A_000.pdf", "B_001.pdf", "C_002.pdf", "Print Log.txt"},
         rows("A_000.pdf", "B_001.pdf", "C_002.pdf"),
         {},
         {},
         "new"},
        {"an old file kept",
         duplicates("Keep Existing"),
         {"A_000.pdf", "B_001.pdf", "C_002.pdf", "Print Log.txt"},
         row("A.indd", "A_000.pdf", "File not created because it already exists in destination folder.") +
             row("B.indd", "B_001.pdf") + row("C.indd", "C_002.pdf"),
         {},
         {},
         "old"},
        {"asked about an old file, the user replaces it",
         duplicates("Ask") + "answer \"Replace\" \"The file \\\"A_000.pdf\\\" already exists\"\n",
         {"A_000.pdf", "B_001.pdf", "C_002.pdf", "Print Log.txt"},
         rows("A_000.pdf", "B_001.pdf", "C_002.pdf"),
         {},
         {},
         "new"},
        {"asked about an old file, the user keeps it",
         duplicates("Ask") + "answer \"Keep Existing\" \"The file \\\"A_000.pdf\\\" already exists\"\n",
         {"A_000.pdf", "B_001.pdf", "C_002.pdf", "Print Log.txt"},
         row("A.indd", "A_000.pdf", "File not created because it already exists in destination folder.") +
             row("B.indd", "B_001.pdf") + row("C.indd", "C_002.pdf"),
         {},
         {},
         "old"},
        // The user's own document leads the run: its package copy is
        // printed under the new name; the document stays open in InDesign.
        {"the current document renamed at print",
         toPrinter + "set activateRenameAtPrintButton on\nopen-document \"" + home() +
             "/Brochure.indd\"\nfront indesign\nfront application\nset currentDocumentButton on\n",
         {"Print Log.txt"},
         row("Brochure.indd", "Brochure_000.indd") + rows("A_001.indd", "B_002.indd", "C_003.indd"),
         {"Brochure_000.indd", "A_001.indd", "B_002.indd", "C_003.indd"},
         {},
         {},
         "front document \"Brochure.indd\""},
        {"asked about an old file, the user stops printing",
         duplicates("Ask") + "answer \"Stop Printing\" \"The file \\\"A_000.pdf\\\" already exists\"\n",
         {"A_000.pdf", "Print Log.txt"},
         row("A.indd", "A_000.pdf", "Printing stopped."),
         {},
         {},
         "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home() + "/Library/Preferences");
        fs::remove_all(indesign::scenario::spoolFolder("Office LaserWriter"));
        const std::string a = document("A.indd", R"({"type": "indesign", "pages": 1})");
        const std::string b = document("B.indd", R"({"type": "indesign", "pages": 1})");
        const std::string d = document("C.indd", R"({"type": "indesign", "pages": 1})");
        const std::string brochure = document("Brochure.indd", R"({"type": "indesign", "pages": 2})");
        const std::string out = home() + "/out-" + std::to_string(&c - cases.data());
        fs::create_directories(out);
        if (!c.oldFile.empty()) std::ofstream(out + "/A_000.pdf") << "old";
        const Played p =
            play(loggedSession({a, b, d}, out, c.lines + "click printButton\n" + c.during + "wait 3\ndump state\n"));
        ASSERT_EQ(p.status, 0) << p.err << p.out;
        if (!c.shownAfter.empty()) {
            EXPECT_NE(p.out.find(c.shownAfter), std::string::npos) << p.out;
        }
        // The package copies are gone; the user's documents are as they were.
        EXPECT_TRUE(fs::is_empty(packages)) << "the package folder keeps a copy";
        EXPECT_EQ(readFile(a), R"({"type": "indesign", "pages": 1})");
        EXPECT_EQ(readFile(brochure), R"({"type": "indesign", "pages": 2})");
        EXPECT_EQ(files(out), c.files);
        EXPECT_EQ(withoutDate(readFile(out + "/Print Log.txt")), kLogHead + c.rows);
        std::vector<std::string> jobs;
        for (const auto& record : render::readSpool(indesign::scenario::spoolFolder("Office LaserWriter")))
            jobs.push_back(record.jobName);
        EXPECT_EQ(jobs, c.jobs);
        for (const std::string& name : c.files) {
            if (name.ends_with(".ps")) {
                EXPECT_EQ(readFile(out + "/" + name).substr(0, 4), "%!PS") << name;
            }
        }
        if (c.oldFile == "old") {
            EXPECT_EQ(readFile(out + "/A_000.pdf"), "old");
        }
        if (c.oldFile == "new") {
            EXPECT_EQ(readFile(out + "/A_000.pdf").substr(0, 5), "%PDF-");
        }
    }
}

}  // namespace
