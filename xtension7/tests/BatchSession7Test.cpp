// The generation-7 batch as a user of QuarkXPress 9 runs it from the main
// dialog, through session scripts run by the qxp runner: what it writes, the
// print-log window it leaves (`dump window`), and the user's stops mid-run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "XTensionSession.h"
#include "qxphost/PrintSetup.h"
#include "render/Spool.h"

namespace {

namespace fs = std::filesystem;
using xtension7test::kExamples;

class BatchSession7Test : public xtension7test::XTensionSession {
protected:
    BatchSession7Test() : XTensionSession("9", "Corvel Lotvane 7.xnt") {}

    // A one-layout project ("L1") that fails the preflight: a missing font
    // and overflowing text.
    std::string projectFailingPreflight(const std::string& name) const {
        std::string path = home() + "/" + name;
        std::ofstream(path) << R"({"type": "project", "fonts": ["Helvetica", "Garamond"],
            "layouts": [{"name": "L1", "pages": 1, "spreads": [{"pages": [1], "items": [
                {"content": "text", "text": {"lines": 4, "overflow": true}}]}]}]})";
        return path;
    }

    // Saves `listed` as PDF with the preflight on and its action "Skip
    // Document", and dumps the window when the run is over.
    int runSkippingFailedPreflights(const std::string& listed) {
        return run(savePdf(listed) +
                   "set Preflight on\nchoose 214 \"Skip Document\"\nclick Print\n"
                   "wait 1\nwait 1\nwait 1\ndump window\nclick Close\n");
    }
};

TEST_F(BatchSession7Test, TheRunLeavesItsPrintLogWindowWithARowPerLayout) {
    ASSERT_EQ(run(savePdf(example("Poster.qxp") + " " + example("Logos.qxl")) + "click Print\n"
                                                                                "wait 1\nwait 1\n"
                                                                                "dump window\n"
                                                                                "click Close\n"),
              0)
        << errors;
    EXPECT_EQ(written(), std::vector<std::string>{"Poster_000.pdf"});
    EXPECT_NE(shown.find("dialog \"Print Log\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"Poster.qxp\" \"Poster\" \"Poster_000.pdf\" \"OK\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"Failed: Can't print libraries.\""), std::string::npos) << shown;
}

// The window seen at the run's first check: the new document's row shows
// "..." until the document has a status.
TEST_F(BatchSession7Test, ANewDocumentRowShowsItIsUnderWay) {
    ASSERT_EQ(run(savePdf(example("Brochure.qxp") + " " + example("Poster.qxp")) +
                  "click Print\ndump window\nwait 1\nwait 1\nclick Close\n"),
              0)
        << errors;
    EXPECT_NE(shown.find("row 1 \"Brochure.qxp\" \"\" \"\" \"...\" selected"), std::string::npos) << shown;
}

TEST_F(BatchSession7Test, AnInvalidPageRangeOutputsAllPagesAndSaysSo) {
    ASSERT_EQ(run(savePdf(example("Brochure.qxp")) + "click Range\n"
                                                     "replace 707 \"2-zz\"\n"
                                                     "click Print\n"
                                                     "wait 1\n"
                                                     "dump window\n"
                                                     "click Close\n"),
              0)
        << errors;
    EXPECT_NE(shown.find("OK, all pages output: "), std::string::npos) << shown;
}

TEST_F(BatchSession7Test, ClosingThePrintLogOrCommandPeriodStopsTheRun) {
    const std::string listed = example("Brochure.qxp") + " " + example("Poster.qxp");
    // The close box: the run stops at the check that let the close through.
    ASSERT_EQ(run(savePdf(listed) + "click Print\nclose\n"), 0) << errors;
    EXPECT_TRUE(written().empty());

    // Command-period: seen at the check after the one that let it through,
    // the one before the first document's layout, so nothing is written.
    ASSERT_EQ(run(savePdf(listed) + "click Print\ncommand-period\nwait 1\nwait 1\ndump window\nclick Close\n"), 0)
        << errors;
    EXPECT_TRUE(written().empty());
    EXPECT_NE(shown.find("row 1 \"Brochure.qxp\" \"\" \"\" \"Printing stopped.\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("row 2 "), std::string::npos) << shown;
}

// A web layout is not printed: its row says so and the run goes on with the
// next layout.
TEST_F(BatchSession7Test, AWebLayoutIsNotOutput) {
    const std::string path = home() + "/Site.qxp";
    std::ofstream(path) << R"({"type": "project", "layouts": [{"name": "Print", "pages": 1},
        {"name": "Web", "web": true, "pages": 1}, {"name": "Flyer", "pages": 1}]})";
    ASSERT_EQ(run(savePdf("\"" + path + "\"") + "set \"Every layout\" on\nclick Print\n"
                                                "wait 1\nwait 1\nwait 1\nwait 1\ndump window\nclick Close\n"),
              0)
        << errors;
    EXPECT_EQ(written(), (std::vector<std::string>{"Flyer_002.pdf", "Print_000.pdf"}));
    EXPECT_NE(shown.find("\"Site.qxp\" \"Print\" \"Print_000.pdf\" \"OK\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"\" \"Web\" \"\" \"Failed: Can't print web layout.\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"\" \"Flyer\" \"Flyer_002.pdf\" \"OK\""), std::string::npos) << shown;
}

TEST_F(BatchSession7Test, RenamedPrintJobsGoToTheSpool) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "files " +
                  example("Catalog.qxp") +
                  "\n"
                  "click \"Add Files\"\n"
                  "set \"Every layout\" on\n"
                  "set \"Rename at Print\" on\n"
                  "click Print\n"
                  "wait 1\nwait 1\nwait 1\nwait 1\n"
                  "click Close\n"),
              0)
        << errors;
    const auto jobs = render::readSpool(qxphost::spoolFolder(qxphost::defaultPrinter().name));
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].jobName, "Print_000.qxd");
    EXPECT_EQ(jobs[1].jobName, "Tablet_001.qxd");
    EXPECT_EQ(jobs[2].jobName, "Flyer_002.qxd");
}

// Each existing-file rule, chosen in the preferences dialog, against an output
// file already in the destination folder; "Ask" answered both ways.
TEST_F(BatchSession7Test, EachExistingFileRuleAgainstAnOutputFileAlreadyThere) {
    struct Case {
        const char* rule;
        const char* answer;  // the existing-file alert's answer, or nullptr: no alert
        const char* row;
        bool rewritten;
    };
    for (const Case c : {Case{"Replace", nullptr, "\"OK\"", true},
                         Case{"Skip", nullptr, "\"Failed: File exists in destination folder.\"", false},
                         Case{"\"Go Ahead\"", nullptr, "\"OK\"", true}, Case{"Ask", "Replace", "\"OK\"", true},
                         Case{"Ask", "Skip", "\"Failed: File exists in destination folder.\"", false}}) {
        SCOPED_TRACE(std::string(c.rule) + " " + (c.answer ? c.answer : "-"));
        fs::remove_all(out);
        fs::create_directories(out);
        const std::string target = out + "/Poster_000.pdf";
        std::ofstream(target) << "old";

        const std::string answer = c.answer ? std::string("answer ") + c.answer + " \"Poster_000.pdf\"\n" : "";
        ASSERT_EQ(
            run(answer + savePdf(example("Poster.qxp")) + "click Preferences...\n" + "choose \"Existing files\" " +
                c.rule + "\nkey return\n" + "click Print\nwait 1\ndump window\ndump alerts\nclick Close\n"),
            0)
            << errors;

        std::ifstream in(target);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content != "old", c.rewritten);
        if (c.rewritten) {
            EXPECT_EQ(content.rfind("%PDF-", 0), 0u);
        }
        EXPECT_EQ(written(), std::vector<std::string>{"Poster_000.pdf"}) << "no other file beside it";
        EXPECT_NE(shown.find("\"Poster.qxp\" \"Poster\" \"Poster_000.pdf\" " + std::string(c.row)), std::string::npos)
            << shown;
        const std::string alert =
            "alert \"The file \\\"Poster_000.pdf\\\" already exists in the destination folder.\" \"\" buttons "
            "[\"Replace\", \"Skip\"] answered \"";
        if (c.answer) {
            EXPECT_NE(shown.find(alert + c.answer + "\""), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown.find("alert "), std::string::npos) << shown;
        }
    }
}

// The preflight action chosen by its title: "Skip Document" skips the layout
// that fails the preflight and the run goes on with the next document.
TEST_F(BatchSession7Test, APreflightThatSaysSkipDocumentSkipsItAndGoesOn) {
    const std::string bad = projectFailingPreflight("Bad.qxp");
    ASSERT_EQ(runSkippingFailedPreflights("\"" + bad + "\" " + example("Poster.qxp")), 0) << errors;
    EXPECT_NE(shown.find("\"Bad.qxp\" \"L1\" \"\" \"Skipped.\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"Poster.qxp\" \"Poster\" \"Poster_001.pdf\" \"OK\""), std::string::npos) << shown;
    EXPECT_EQ(written(), std::vector<std::string>{"Poster_001.pdf"});
}

// Documents and a destination folder whose names have characters outside Mac
// Roman: the documents stay listed, each as itself, the folder is taken, and
// the documents are output into it.
TEST_F(BatchSession7Test, NamesOutsideMacRomanStayListedAndTheFolderIsTaken) {
    fs::create_directories(home() + "/docs");
    for (const char* name : {"\u65E5\u672C.qxp", "\u4E2D\u56FD.qxp"})
        fs::copy_file(kExamples + "/Poster.qxp", home() + "/docs/" + name);
    const std::string folder = home() + "/\u51FA\u529B";
    fs::create_directories(folder);
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "files \"" +
                  home() + "/docs/\u65E5\u672C.qxp\" \"" + home() +
                  "/docs/\u4E2D\u56FD.qxp\"\n"
                  "click \"Add Files\"\n"
                  "set \"Save to File\" on\n"
                  "folder \"" +
                  folder +
                  "\"\n"
                  "click Choose...\n"
                  "choose \"File Format\" PDF\n"
                  "choose \"Save component 1\" \"Project Name\"\n"
                  "dump window\n"
                  "click Print\n"
                  "wait 1\nwait 1\nwait 1\n"
                  "dump window\n"
                  "click Close\n"),
              0)
        << errors;
    EXPECT_NE(shown.find("\"Documents\" rows 2"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\"Not Specified\""), std::string::npos) << shown;
    // The names are Mac Roman texts: what it lacks becomes "?".
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"??.qxp_000.pdf", "??.qxp_001.pdf"}));
}

// A listed document with a name too long for a file specification is shown
// whole in the print log and in its skipped documents.
TEST_F(BatchSession7Test, TheLogShowsALongDocumentNameWhole) {
    const std::string name = std::string(80, 'n') + ".qxp";
    ASSERT_EQ(runSkippingFailedPreflights("\"" + projectFailingPreflight(name) + "\""), 0) << errors;
    EXPECT_NE(shown.find("row 1 \"" + name + "\" \"L1\" \"\" \"Skipped.\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 1 \"" + name + "\"\n"), std::string::npos) << shown;
}

}  // namespace
