// The generation-7 preflight as a user of QuarkXPress 9 meets it, through a
// session script run by the qxp runner: a project whose pictures are real
// files (low resolution, RGB, compressed, missing, pasted, EPS) and whose
// fonts are partly missing; the preflight asks, the user continues, and the
// saved preflight report matches its golden text but for the date.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "XTensionSession.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(LOTVANE_SOURCE_DIR) / "xtension7/tests/fixtures/preflight";

const char* const kProject = R"({
  "type": "project",
  "fonts": ["Helvetica", "Garamond"],
  "layouts": [{
    "name": "Layout 1",
    "pages": 3,
    "spreads": [
      {"pages": [1], "items": [
        {"content": "picture", "picture": {"file": "Art/rgb-72dpi-lzw.tif"}},
        {"content": "picture", "picture": {"file": "Art/photo-jpeg.eps"}},
        {"content": "text", "text": {"lines": 4, "overflow": true}}
      ]},
      {"pages": [2, 3], "items": [
        {"content": "picture", "page": 2, "picture": {"file": "Art/gray-150dpi.tif", "scale": 75}},
        {"content": "picture", "page": 2, "picture": {"file": "Art/gone.tif"}},
        {"content": "picture", "page": 3, "picture": {"file": "Art/rgb-72dpi.jpg", "scale": [-20, 20]}},
        {"content": "picture", "page": 3, "picture": {"file": "Art/logo.eps"}},
        {"content": "picture", "page": 3, "picture": {"pasted": true}}
      ]}
    ]
  }]
})";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreflightSession7Test : public xtension7test::XTensionSession {
protected:
    PreflightSession7Test() : XTensionSession("9", "Corvel Lotvane 7.xnt") {
        fs::create_directories(jobs / "Art");
        for (const char* name : {"rgb-72dpi-lzw.tif", "photo-jpeg.eps", "gray-150dpi.tif", "rgb-72dpi.jpg", "logo.eps"})
            fs::copy_file(kFixtures / name, jobs / "Art" / name);
        std::ofstream(jobs / "Report.qxp") << kProject;
    }

    fs::path jobs = fs::path(home()) / "Jobs";
};

TEST_F(PreflightSession7Test, TheReportOfALayoutWithProblemsMatchesItsGoldenText) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "files \"" +
                  (jobs / "Report.qxp").string() +
                  "\"\n"
                  "click \"Add Files\"\n"
                  "set \"Preflight\" on\n"
                  "set \"Save to File\" on\n"
                  "folder " +
                  out +
                  "\n"
                  "click Choose...\n"
                  "choose \"File Format\" PDF\n"
                  "click Print\n"
                  "wait 1\n"
                  "click \"Continue Anyway\"\n"
                  "wait 1\nwait 1\n"
                  "dump window\n"
                  "save \"" +
                  (fs::path(out) / "Preflight Results.txt").string() +
                  "\"\n"
                  "click \"Save Preflight Results...\"\n"
                  "click Close\n"),
              0)
        << errors;
    // Continued: the layout was output.
    EXPECT_TRUE(fs::exists(fs::path(out) / "Layout 1_000.pdf")) << shown;

    std::string report = readFile(fs::path(out) / "Preflight Results.txt");
    std::string golden = readFile(kFixtures / "report.golden");
    // The golden text has LF line ends to read; the report ends its lines
    // with carriage returns.
    EXPECT_EQ(report.find('\n'), std::string::npos);
    std::replace(report.begin(), report.end(), '\r', '\n');
    const std::regex date("Date: [^\n]*");
    EXPECT_EQ(std::regex_replace(report, date, "Date: <date>"), golden) << shown;
}

TEST_F(PreflightSession7Test, StopPrintingCommandPeriodOrClosingTheWindowAtTheQuestionStopsTheRun) {
    // The question never holds the host: Command-period and closing the
    // print-log window answer it as Stop Printing does.
    for (const std::string answer : {"click \"Stop Printing\"", "command-period", "close"}) {
        // With the window closed the run ends and no window is left to dump.
        const bool closed = answer == "close";
        fs::remove_all(out);
        fs::create_directories(out);
        ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                      "files \"" +
                      (jobs / "Report.qxp").string() +
                      "\"\n"
                      "click \"Add Files\"\n"
                      "set \"Preflight\" on\n"
                      "set \"Save to File\" on\n"
                      "folder " +
                      out +
                      "\n"
                      "click Choose...\n"
                      "click Print\n"
                      "wait 1\n" +
                      answer + (closed ? "\nwait 1\n" : "\ndump window\n")),
                  0)
            << answer << "\n"
            << errors;
        EXPECT_TRUE(fs::is_empty(out)) << answer;
        // Had the question gone on waiting, the dump would have been taken
        // while it waited, its buttons enabled.
        if (closed) continue;
        EXPECT_EQ(shown.find("\"Continue Anyway\"\n"),
                  shown.find("disabled value 0 \"Continue Anyway\"\n") + std::string("disabled value 0 ").size())
            << answer << "\n"
            << shown;
    }
}

}  // namespace
