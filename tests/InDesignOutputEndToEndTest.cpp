// The InDesign application's output run as its user meets it: the indesign
// runner plays a session that adds documents, chooses the output and
// presses Print; each test reads the files written and the saved print log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "indesign/Scenario.h"
#include "indesignrunner/Session.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;

class InDesignOutput : public testsupport::ProcessTest {
protected:
    struct Played {
        int status = -1;
        std::string out;
        std::string err;
    };

    Played play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        Played played;
        played.status = indesignrunner::runIndesignRunner({"--home", home(), "-"}, in, out, err);
        played.out = out.str();
        played.err = err.str();
        return played;
    }

    std::string document(const std::string& name, const std::string& json) {
        std::string path = home() + "/" + name;
        std::ofstream(path) << json;
        return path;
    }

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
    const Played p = play(
        "launch-indesign 11.0.1\n"
        "files \"" +
        a + "\" \"" + b + "\" \"" + c +
        "\"\n"
        "click fileListAddButton\n"
        "folder \"" +
        out +
        "\"\n"
        "click destFolderButton\n"
        "set activateSaveToFileButton on\n"
        "choose saveOutputTypePopUp PDF\n"
        "click simulatePrintButtonButton\n"
        "wait 3\n"
        "save \"" +
        out +
        "/Print Log.txt\"\n"
        "click savePrintLogButton\n"
        "quit\n");
    ASSERT_EQ(p.status, 0) << p.err << p.out;
    EXPECT_EQ(files(out), std::vector<std::string>{"Print Log.txt"});
    EXPECT_EQ(withoutDate(readFile(out + "/Print Log.txt")),
              "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\rDate: <date>\r\r"
              "===============================================\r"
              "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus:   OK\r\r"
              "\r\r**Batch File: B.indd\r\rStatus:   Cannot open the document \"B.indd\": it is not an InDesign "
              "document. (29446)\r\r"
              "\r\r**Batch File: C.indd\r\rOutput File: C_001.pdf\rStatus:   OK\r\r");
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
        {"command-period", "command-period\n", "\r\r**Batch File: A.indd\r\rStatus:   Printing stopped.\r\r"},
        {"InDesign quits", "wait 0.3\nfail openonedocument -609\n",
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus:   OK\r\r"
         "\r\r**Batch File: B.indd\r\rStatus:   InDesign has unexpectedly quit. Printing stopped.\r\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = document("A.indd", R"({"type": "indesign", "pages": 1})");
        const std::string b = document("B.indd", R"({"type": "indesign", "pages": 1})");
        const std::string d = document("C.indd", R"({"type": "indesign", "pages": 1})");
        const std::string out = home() + "/out-" + std::to_string(&c - cases.data());
        fs::create_directories(out);
        const Played p = play(
            "launch-indesign 11.0.1\n"
            "files \"" +
            a + "\" \"" + b + "\" \"" + d +
            "\"\n"
            "click fileListAddButton\n"
            "folder \"" +
            out +
            "\"\n"
            "click destFolderButton\n"
            "set activateSaveToFileButton on\n"
            "choose saveOutputTypePopUp PDF\n"
            "click simulatePrintButtonButton\n" +
            c.stop +
            "wait 3\n"
            "save \"" +
            out +
            "/Print Log.txt\"\n"
            "click savePrintLogButton\n"
            "quit\n");
        ASSERT_EQ(p.status, 0) << p.err << p.out;
        EXPECT_EQ(withoutDate(readFile(out + "/Print Log.txt")),
                  "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\rDate: <date>\r\r"
                  "===============================================\r" +
                      c.rows);
    }
}

// Outputs beyond the PDF run, each played as one session from the same three
// documents: the output lines, then Print, a wait and the saved log. Each
// case names the files it expects in the destination folder, the log's rows
// and the spooled job names.
TEST_F(InDesignOutput, PrintingPostScriptRenamingDuplicatesAndAFailingHandler) {
    struct Case {
        const char* name;
        std::string lines;
        std::vector<std::string> files;
        std::string rows;
        std::vector<std::string> jobs;
        std::string oldAfter = {};  // with an old A_000.pdf at the target: its text after the run
    };
    const std::string ok = "\rStatus:   OK\r\r";
    const std::vector<Case> cases = {
        {"printed",
         "set activateSaveToFileButton off\nchoose printerPresetsPopUp [Default]\n",
         {"Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A.indd" + ok + "\r\r**Batch File: B.indd\r\rOutput File: B.indd" +
             ok + "\r\r**Batch File: C.indd\r\rOutput File: C.indd" + ok,
         {"A.indd", "B.indd", "C.indd"}},
        {"PostScript",
         "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PostScript\nchoose printerPresetsPopUp \"Proof "
         "to File\"\n",
         {"A_000.ps", "B_001.ps", "C_002.ps", "Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.ps" + ok +
             "\r\r**Batch File: B.indd\r\rOutput File: B_001.ps" + ok +
             "\r\r**Batch File: C.indd\r\rOutput File: C_002.ps" + ok,
         {}},
        {"handler fails for the second document",
         "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PDF\n",
         {"A_000.pdf", "C_002.pdf", "Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf" + ok +
             "\r\r**Batch File: B.indd\r\rOutput File: B_001.pdf\rStatus:   Disk full. (-50)\r\r"
             "\r\r**Batch File: C.indd\r\rOutput File: C_002.pdf" +
             ok,
         {}},
        {"renamed at print by packaging",
         "set activateSaveToFileButton off\nchoose printerPresetsPopUp [Default]\nset activateRenameAtPrintButton on\n",
         {"Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.indd" + ok +
             "\r\r**Batch File: B.indd\r\rOutput File: B_001.indd" + ok +
             "\r\r**Batch File: C.indd\r\rOutput File: C_002.indd" + ok,
         {"A_000.indd", "B_001.indd", "C_002.indd"}},
        {"duplicate replaced",
         "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PDF\nclick openPreferencesButton\nchoose "
         "duplicateFilesPopUp Replace\nclick closeButton\n",
         {"A_000.pdf", "B_001.pdf", "C_002.pdf", "Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf" + ok +
             "\r\r**Batch File: B.indd\r\rOutput File: B_001.pdf" + ok +
             "\r\r**Batch File: C.indd\r\rOutput File: C_002.pdf" + ok,
         {},
         "new"},
        {"duplicate kept",
         "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PDF\nclick openPreferencesButton\nchoose "
         "duplicateFilesPopUp \"Keep Existing\"\nclick closeButton\n",
         {"A_000.pdf", "B_001.pdf", "C_002.pdf", "Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus:   File not created because it already exists in "
         "destination folder.\r\r"
         "\r\r**Batch File: B.indd\r\rOutput File: B_001.pdf" +
             ok + "\r\r**Batch File: C.indd\r\rOutput File: C_002.pdf" + ok,
         {},
         "old"},
        {"duplicate asked, printing stopped",
         "set activateSaveToFileButton on\nchoose saveOutputTypePopUp PDF\nclick openPreferencesButton\nchoose "
         "duplicateFilesPopUp Ask\nclick closeButton\nanswer \"Stop Printing\"\n",
         {"A_000.pdf", "Print Log.txt"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus:   Printing stopped.\r\r",
         {},
         "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t index = static_cast<std::size_t>(&c - cases.data());
        fs::remove_all(indesign::scenario::spoolFolder("Office LaserWriter"));
        const std::string a = document("A.indd", R"({"type": "indesign", "pages": 1})");
        const std::string b = document("B.indd", R"({"type": "indesign", "pages": 1})");
        const std::string d = document("C.indd", R"({"type": "indesign", "pages": 1})");
        const std::string out = home() + "/out-" + std::to_string(index);
        fs::create_directories(out);
        if (!c.oldAfter.empty()) std::ofstream(out + "/A_000.pdf") << "old";
        const bool failing = index == 2;
        const std::string press =
            failing
                ? "click printButton\nwait 0.3\nfail printtopdf -50 \"Disk full.\"\nwait 0.3\nfail printtopdf clear\n"
                : "click printButton\n";
        const Played p =
            play("launch-indesign 11.0.1\nfiles \"" + a + "\" \"" + b + "\" \"" + d +
                 "\"\nclick fileListAddButton\nfolder \"" + out + "\"\nclick destFolderButton\n" + c.lines + press +
                 "wait 3\nsave \"" + out + "/Print Log.txt\"\nclick savePrintLogButton\nquit\n");
        ASSERT_EQ(p.status, 0) << p.err << p.out;
        EXPECT_EQ(files(out), c.files);
        EXPECT_EQ(withoutDate(readFile(out + "/Print Log.txt")),
                  "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\rDate: <date>\r\r"
                  "===============================================\r" +
                      c.rows);
        std::vector<std::string> jobs;
        for (const auto& record : render::readSpool(indesign::scenario::spoolFolder("Office LaserWriter")))
            jobs.push_back(record.jobName);
        EXPECT_EQ(jobs, c.jobs);
        for (const std::string& name : c.files)
            if (name.ends_with(".ps")) EXPECT_EQ(readFile(out + "/" + name).substr(0, 4), "%!PS") << name;
        if (c.oldAfter == "old") EXPECT_EQ(readFile(out + "/A_000.pdf"), "old");
        if (c.oldAfter == "new") EXPECT_NE(readFile(out + "/A_000.pdf"), "old");
    }
}

}  // namespace
