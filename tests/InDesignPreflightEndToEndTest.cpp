// The InDesign application's preflight as its user meets it: the indesign
// runner plays a session that turns preflighting on, chooses what to do
// with a document that fails and presses Print; each test reads the files
// written and the saved print and preflight logs (a status's icon reads as
// U+FFFC before its two spaces).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "InDesignRunnerFixture.h"
#include "indesignrunner/Session.h"
#include "testsupport/ProcessTest.h"

namespace {

using e2e::Played;

namespace fs = std::filesystem;

// Two missing fonts (one with a tab and two spaces), five overflowing
// frames and a picture of 72 dpi.
constexpr const char* kFaulty = R"({
  "type": "indesign", "pages": 2,
  "textFrames": [{"page": 1, "overflows": true}, {"page": 1, "overflows": true}, {"page": 1, "overflows": true},
                 {"page": 2, "overflows": true}, {"page": 2, "overflows": true}],
  "fonts": [{"name": "Futura Bold", "missing": true}, {"name": "Minion\tPro  Bold", "missing": true}],
  "links": [{"path": "/pictures/img.tif", "status": "ok", "effectivePpi": 72, "colorSpace": "CMYK", "page": 1}]
})";
constexpr const char* kSound = R"({"type": "indesign", "pages": 1})";

// The texts and the session read line by line.
// clang-format off
const char* const kLogHeader = "Created with Corvel Lotvane for InDesign\r\rDate: <date>\r\r"
                               "===============================================\r";
const char* const kFaultyRows = "\r\r**Document: A.indd\r\r"
                                "  Missing Font: Futura Bold\r  Missing Font: Minion Pro Bold\r"
                                "  Text Overflows: 5\r  Low Eff. Resolution: img.tif\r";

class InDesignPreflight : public e2e::InDesignRunnerTest {
protected:
    // Prints A (which fails) and B to PDF in `out` with the preflight action
    // `action` (a pop-up item), after `before`; saves both logs into `out`.
    Played printWithPreflight(const std::string& out, const std::string& action, const std::string& before = {}) {
        const std::string a = document("A.indd", kFaulty);
        const std::string b = document("B.indd", kSound);
        fs::create_directories(out);
        return play("launch-indesign 11.0.1\n"
                    "files \"" + a + "\" \"" + b + "\"\n"
                    "click fileListAddButton\n"
                    "folder \"" + out + "\"\n"
                    "click destFolderButton\n"
                    "set activateSaveToFileButton on\n"
                    "choose saveOutputTypePopUp PDF\n"
                    "set activatePreflightingButton on\n"
                    "set preflightMissingFontsButton on\n"
                    "set preflightTextOverflowsButton on\n"
                    "set preflightLowResolutionButton on\n"
                    "choose preflightWhatToDoTypePopUp \"" + action + "\"\n" + before +
                    "click printButton\n"
                    "wait 3\n"
                    "save \"" + out + "/Preflight Log.txt\"\n"
                    "click savePreflightLogButton\n"
                    "save \"" + out + "/Print Log.txt\"\n"
                    "click savePrintLogButton\n"
                    "quit\n");
    }
    // clang-format on

    static std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The saved log without its date line's date.
    static std::string savedLog(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string log{std::istreambuf_iterator<char>(in), {}};
        const std::size_t at = log.find("Date: ");
        if (at == std::string::npos) return log;
        const std::size_t end = log.find('\r', at);
        return log.substr(0, at + 6) + "<date>" + log.substr(end);
    }
};

TEST_F(InDesignPreflight, EachActionDecidesTheFailingDocumentsFateAndBothLogsSayIt) {
    struct Case {
        const char* action;
        std::string before;
        std::vector<std::string> written;
        std::string printRows;
        std::string preflightRows = kFaultyRows;
    };
    const std::string b = "\r\r**Batch File: B.indd\r\rOutput File: B_001.pdf\rStatus: \xEF\xBF\xBC  OK\r\r";
    const std::vector<Case> cases = {
        {"Skip Document",
         "",
         {"B_001.pdf"},
         "\r\r**Batch File: A.indd\r\rStatus: \xEF\xBF\xBC  Skipped: document did not pass preflight.\r\r" + b},
        {"Continue Anyway",
         "",
         {"A_000.pdf", "B_001.pdf"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus: \xEF\xBF\xBC  OK\r\r" + b},
        {"Stop Printing", "", {}, "\r\r**Batch File: A.indd\r\rStatus: \xEF\xBF\xBC  Printing stopped.\r\r"},
        {"Ask",
         "answer \"Stop Printing\" \"The file \\\"A\\\" did not pass preflight.\"\n",
         {},
         "\r\r**Batch File: A.indd\r\rStatus: \xEF\xBF\xBC  Printing stopped.\r\r"},
        {"Ask",
         "answer \"Continue Anyway\"\n",
         {"A_000.pdf", "B_001.pdf"},
         "\r\r**Batch File: A.indd\r\rOutput File: A_000.pdf\rStatus: \xEF\xBF\xBC  OK\r\r" + b},
        // A check whose handler meets a modal dialog in InDesign stops the
        // run whatever the action; the print log's row names the reason.
        {"Continue Anyway",
         "fail checkfortextoverflows 30486 \"A dialog is open.\"\n",
         {},
         "\r\r**Batch File: A.indd\r\rStatus: \xEF\xBF\xBC  A modal dialog is open in InDesign. Printing stopped.\r\r",
         "\r\r**Document: A.indd\r\r  Missing Font: Futura Bold\r  Missing Font: Minion Pro Bold\r"
         "  Preflight Check Failed: Text Overflows: A dialog is open. (30486)\r"},
    };
    for (const Case& c : cases) {
        const std::string trace = c.action + (" " + c.before);
        SCOPED_TRACE(trace);
        const std::string out = home() + "/out-" + std::to_string(&c - cases.data());
        const Played p = printWithPreflight(out, c.action, c.before);
        ASSERT_EQ(p.status, 0) << p.err << p.out;
        std::vector<std::string> expected = c.written;
        expected.insert(expected.end(), {"Preflight Log.txt", "Print Log.txt"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files(out), expected);
        EXPECT_EQ(savedLog(out + "/Preflight Log.txt"),
                  std::string("Preflight Log\r\r") + kLogHeader + c.preflightRows);
        EXPECT_EQ(savedLog(out + "/Print Log.txt"), std::string("Print Log\r\r") + kLogHeader + c.printRows);
    }
}

}  // namespace
