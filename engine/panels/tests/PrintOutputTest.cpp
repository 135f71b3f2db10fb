// One layout through the host: the duplicate-file rule, what the job-
// information callback gives the host, rename at print, and the safe forms
// of names, failed exports and files that cannot be replaced.

#include "PrintTestFixture.h"
#include "engine/core/OutputFileName.h"

namespace enginetest {
namespace {

// A case without a path expects a refusal. Three names are refused because they name no file of
// their own (empty, "." and ".."), and a folder that is empty or relative is refused too. A
// separator inside a name is replaced rather than refused, so "../x.pdf" becomes the ordinary name
// ".._x.pdf" and can't climb out of /out.
TEST(OutputFileName, NamesStayInsideTheDestinationFolder) {
    struct Case {
        std::string folder, name;
        std::optional<std::string> path;
    };
    // The explicit length 7 keeps the NUL character inside the fifth name; as a plain literal the
    // string would end after "a". The NUL, the colon and the slash each turn into one underscore,
    // which gives "a_b_c_d".
    const std::vector<Case> cases = {
        {"/out", "a.pdf", "/out/a.pdf"},
        {"/out/", "a.pdf", "/out/a.pdf"},
        {"/", "a.pdf", "/a.pdf"},
        {"/out", "../x.pdf", "/out/.._x.pdf"},
        {"/out", std::string("a\0b:c/d", 7), "/out/a_b_c_d"},
        {"/out", "", std::nullopt},
        {"/out", ".", std::nullopt},
        {"/out", "..", std::nullopt},
        {"", "a.pdf", std::nullopt},
        {"out", "a.pdf", std::nullopt},
    };
    // The run hands the folder a name it has already made safe: the same path.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::outputPathInFolder(c.folder, c.name), c.path) << c.folder << " " << c.name;
        // This covers the refused names as well: making a name safe must not turn an empty, "." or
        // ".." name into one that is accepted.
        EXPECT_EQ(engine::outputPathInFolder(c.folder, engine::sanitizeOutputName(c.name)), c.path) << c.name;
    }
}

class PrintOutput : public PrintFixture {
protected:
    // One open document saved to the destination folder as "Layout 1_000.pdf".
    void oneDocumentToFile() {
        host.addOpenDocument(simpleProject("A.qxp"));
        saveToFolder();
    }
    // Has to match the name the run builds for the first serial number, because tests put an old
    // file at this path beforehand and look at its content afterwards.
    std::string target() { return dest_ + "/Layout 1_000.pdf"; }
};

// Rules 0 and 2 both end with the old file replaced, rule 1 keeps it, and rule 3 does what the
// alert's answer says. Keeping a file and stopping the run both leave the old content in place but
// log different codes, 3 and 17.
TEST_F(PrintOutput, DuplicateFileRules) {
    struct Case {
        long rule;
        const char* answer;  // for the ask rule
        long code;
        std::string text;
        // Checked in two ways: whether the host got a job, and whether the old content is gone.
        bool exported;
    };
    const std::vector<Case> cases = {
        {0, nullptr, 0, "OK", true},
        {1, nullptr, 3, "File not created because it already exists in destination folder.", false},
        {2, nullptr, 0, "OK", true},
        {3, "Replace", 0, "OK", true},
        {3, "Keep Existing", 3, "File not created because it already exists in destination folder.", false},
        {3, "Stop Printing", 17, "Printing stopped.", false},
    };
    oneDocumentToFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + (c.answer ? std::string(" ") + c.answer : ""));
        host.jobs.clear();
        // Written again for each case, since a case that exports overwrites the file and the next
        // one would then find no "old" content to keep or replace.
        writeFile(target(), "old");
        set("duplicateFilesType", c.rule);
        // Queued before the run because the alert comes up inside startAndRun.
        if (c.answer) user().answerNextAlert(c.answer);
        const long beeps = user().beepCount();
        startAndRun();
        // Expecting one row in every pass also shows that a new run starts with an empty log
        // instead of adding to the previous one. The assertion stops the test before row 0 is read
        // from an empty log.
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rowCode(0), c.code);
        EXPECT_EQ(rowText(0), c.text);
        EXPECT_EQ(host.jobs.size(), c.exported ? 1u : 0u);
        // Compares two truths, so it fails both when a kept file was changed and when an exported
        // file still holds the old text.
        EXPECT_EQ(readFile(target()) == "old", !c.exported);
        if (c.answer) {
            const automation::AlertRecord& alert = user().alertsShown().back();
            EXPECT_EQ(alert.messageText, "The file \"Layout 1_000.pdf\" already exists in the destination folder.");
            EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Replace", "Keep Existing", "Stop Printing"}));
            EXPECT_EQ(alert.style, cocoa::AlertStyle::critical);
            EXPECT_EQ(user().beepCount(), beeps + 1);
        }
    }
}

// A.qxp takes number 000, finds the old file and is kept out; B.qxp must then get 001. If the kept
// file didn't use up its number, B would ask for 000 and run into the same old file.
TEST_F(PrintOutput, AKeptFileStillAdvancesTheSerialNumbers) {
    saveToFolder();
    set("duplicateFilesType", 1);
    set("includeCurrentProject", false);
    listFile("A.qxp", simpleProject("A.qxp"));
    listFile("B.qxp", simpleProject("B.qxp"));
    writeFile(target(), "old");
    startAndRun();
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::fileKept));
    // Only B appears here, because a layout whose file is kept never becomes a host job.
    EXPECT_EQ(jobFiles(), std::vector<std::string>{"Layout 1_001.pdf"});
    EXPECT_EQ(readFile(target()), "old");
}

TEST_F(PrintOutput, PageSelectionReachesTheHost) {
    FakeLayout nine{"Layout 1", {}, 2};
    // Names the pages "1" to "9", so the page numbers expected below equal the page names.
    for (int i = 1; i <= 9; ++i) nine.pageNames.push_back(std::to_string(i));
    host.addOpenDocument(FakeProject{"A.qxp", {nine}});

    struct Case {
        const char* name;
        long pageType;
        long from, to;
        const char* range;
        bool allPages;
        int first, last;
        std::vector<std::uint16_t> list;
    };
    // A range reaching past the last page, 3 to 12 of nine, falls back to 1 to 9 without a
    // warning. The text "2-4, 7" becomes the list 2, 3, 4, 7 and leaves first and last at 0. Only
    // the unreadable text "x" sets allPages; plain "all pages" is sent as the range 1 to 9 with
    // that flag off.
    const std::vector<Case> cases = {
        {"all pages", 0, 1, 1, "", false, 1, 9, {}},
        {"from to", 1, 2, 4, "", false, 2, 4, {}},
        {"beyond the layout", 1, 3, 12, "", false, 1, 9, {}},
        {"range text", 2, 1, 1, "2-4, 7", false, 0, 0, {2, 3, 4, 7}},
        {"invalid range text", 2, 1, 1, "x", true, 1, 9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.jobs.clear();
        set("pageType", c.pageType);
        set("fromPage", c.from);
        set("toPage", c.to);
        set("pageRangeString", c.range);
        std::string statusDuringPrint;
        // The status has to be caught while the host is working, since the row reads "OK" once the
        // job is over. This relies on the run adding the row before it calls the host. The lambda
        // refers to a local of this loop pass, so it is set again before each run.
        host.duringJob = [&](FakeJob&) { statusDuringPrint = rowText(rows().size() - 1); };
        startAndRun();
        ASSERT_EQ(host.jobs.size(), 1u);
        const FakeJob& job = host.jobs[0];
        EXPECT_TRUE(job.pagesSet);
        EXPECT_EQ(job.allPages, c.allPages);
        EXPECT_EQ(job.first, c.first);
        EXPECT_EQ(job.last, c.last);
        EXPECT_EQ(job.pageList, c.list);
        // The range is a C string, so it is converted first; comparing it directly would compare
        // addresses, not text.
        if (std::string(c.range) == "x")
            EXPECT_EQ(statusDuringPrint, "Printing all pages. Invalid page in page range: 'x'");
        else
            EXPECT_EQ(statusDuringPrint, "Printing...");
        EXPECT_EQ(rowText(0), "OK");
    }
}

// The count of 3 stays set for both runs. The export must leave the host's copy count untouched,
// not set it to 1.
TEST_F(PrintOutput, CopiesOnlyWhenPrinting) {
    host.addOpenDocument(simpleProject("A.qxp"));
    set("numberOfCopies", 3);
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_TRUE(host.jobs[0].copiesSet);
    EXPECT_EQ(host.jobs[0].copies, 3);

    saveToFolder();
    host.jobs.clear();
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_FALSE(host.jobs[0].copiesSet);
}

// Both presets are set before the first run, so each run has to choose by output kind: printing
// takes "Proof" and the PDF export takes "Press".
TEST_F(PrintOutput, StylesFlagsAndOutputFileReachTheJob) {
    host.styles.emplace_back("Proof", engine::OutputKind::print);
    host.styles.emplace_back("Press", engine::OutputKind::pdf);
    host.addOpenDocument(simpleProject("A.qxp"));
    set("printerPresetName", "Proof");
    set("pdfPresetName", "Press");
    set("suppressWarnings", false);
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0].style, "Proof");
    EXPECT_FALSE(host.jobs[0].suppressWarnings);
    EXPECT_EQ(rowText(0, "exportFileName"), "A.qxp") << "a single-layout project prints under its name";

    saveToFolder();
    set("suppressWarnings", true);
    host.jobs.clear();
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_TRUE(host.jobs[0].isExport);
    EXPECT_EQ(host.jobs[0].kind, engine::OutputKind::pdf);
    EXPECT_EQ(host.jobs[0].style, "Press");
    EXPECT_TRUE(host.jobs[0].suppressWarnings);
    EXPECT_EQ(host.jobs[0].outputFile, target());
    EXPECT_EQ(rowText(0, "exportFileName"), "Layout 1_000.pdf");
}

// The name components are joined in order, so the layout name "Intro" and the custom text "-job"
// give "Intro-job". Only one of the two layouts is output, because printing all layouts is not
// switched on.
TEST_F(PrintOutput, RenameAtPrintNamesTheJobAndTheRow) {
    FakeProject two{"Guide.qxp", {{"Intro", {"1"}, 1}, {"Body", {"1", "2"}, 1}}};
    host.addOpenDocument(two);
    set("activateRenameAtPrint", true);
    set("renameFileType1", 3);
    set("renameFileType2", 14);
    set("renameCustomString2", "-job");
    set("renameFileType3", 0);
    set("renameFileType4", 0);
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0].jobName, "Intro-job");
    EXPECT_EQ(rowText(0, "renamedName"), "Intro-job");
    EXPECT_EQ(rowText(0, "exportFileName"), "Intro-job");

    set("activateRenameAtPrint", false);
    host.jobs.clear();
    startAndRun();
    EXPECT_EQ(host.jobs[0].jobName, "") << "without renaming the job keeps the host's name";
    // A project with several layouts is logged as project name without extension, underscore,
    // layout name; one with a single layout keeps its full name, as in "A.qxp".
    EXPECT_EQ(rowText(0, "exportFileName"), "Guide_Intro");
}

TEST_F(PrintOutput, UnsafeNamesAreCleanedOrRefused) {
    oneDocumentToFile();
    set("saveFileType1", 14);
    set("saveCustomString1", "../a/b:c");
    set("saveFileType2", 0);
    set("saveFileType3", 0);
    set("saveFileType4", 0);
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    // Two slashes and the colon become underscores while the dots stay, and no extension is added
    // to a name made of custom text alone.
    EXPECT_EQ(host.jobs[0].outputFile, dest_ + "/.._a_b_c");
    EXPECT_TRUE(fs::exists(dest_ + "/.._a_b_c"));
    EXPECT_EQ(rowText(0, "exportFileName"), ".._a_b_c");

    for (const char* name : {"", ".", ".."}) {
        SCOPED_TRACE(name);
        host.jobs.clear();
        set("saveCustomString1", name);
        startAndRun();
        // The name is refused before the host is called, so nothing is written, yet the layout
        // still gets a row and counts as failed.
        EXPECT_TRUE(host.jobs.empty());
        EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::exportFailed));
        EXPECT_EQ(rowText(0), "Failed: Export file can't be created.");
        EXPECT_EQ(message(), "Files successfully output: 0; failed: 1");
    }
}

// The two paths report differently: an export error gives a fixed text without the host's number,
// while a print error carries the number, here -43, into the row.
TEST_F(PrintOutput, HostFailuresAreNeverReportedAsOK) {
    oneDocumentToFile();
    host.exportError = -36;
    startAndRun();
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::exportFailed));
    EXPECT_EQ(rowText(0), "Failed: Export file can't be created.");

    set("activateSaveToFile", false);
    host.printError = -43;
    startAndRun();
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::failed));
    EXPECT_EQ(rowText(0), "Failed: Printing error (-43)");
    EXPECT_EQ(message(), "Files successfully output: 0; failed: 1");
}

// The old file has to be removed before the host is called, and when that fails no job is started.
// The test needs a system with /proc, where /proc/self/status exists.
TEST_F(PrintOutput, AnExistingFileThatCannotBeRemovedFailsTheLayout) {
    // A file of the process table: present, but never removable.
    host.addOpenDocument(simpleProject("A.qxp"));
    saveToFolder();
    set("destFolderPath", "/proc/self");
    set("saveFileType1", 14);
    set("saveCustomString1", "status");
    set("saveFileType2", 0);
    set("saveFileType3", 0);
    set("saveFileType4", 0);
    set("duplicateFilesType", 0);
    startAndRun();
    EXPECT_TRUE(host.jobs.empty());
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::exportFailed));
}

// removeDuplicateFile returns 0 on success and something else when it refuses a path, as it does
// for an empty or a relative one.
TEST_F(PrintOutput, RemovingADuplicateRemovesALinkButNotItsTarget) {
    const std::string kept = root_ + "/kept.pdf";
    writeFile(kept, "keep me");
    fs::create_symlink(kept, dest_ + "/link.pdf");
    EXPECT_TRUE(print().fileExists(dest_ + "/link.pdf"));
    EXPECT_EQ(print().removeDuplicateFile(dest_ + "/link.pdf"), 0);
    // symlink_status looks at the link itself. A plain exists would follow it, and would also
    // report false if the target had been deleted and the link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dest_ + "/link.pdf")));
    EXPECT_EQ(readFile(kept), "keep me");
    EXPECT_NE(print().removeDuplicateFile(""), 0);
    EXPECT_NE(print().removeDuplicateFile("relative/file.pdf"), 0);
    EXPECT_FALSE(print().fileExists(dest_)) << "a folder is no file";
    EXPECT_FALSE(print().fileExists(""));
}

TEST_F(PrintOutput, EachLayoutIsOneRequestCarryingSlugAndJobName) {
    host.addOpenDocument(FakeProject{"Guide.qxp", {{"Intro", {"1"}, 1}, {"Body", {"1", "2"}, 1}}});
    set("printAllLayouts", true);
    set("activateCustomSlug", true);
    set("activateRenameAtPrint", true);
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 2u);
    for (const FakeJob& job : host.jobs) {
        EXPECT_TRUE(job.request.customSlug) << job.layout;
        // Wrapping the job's name in an optional means a request without any name fails here,
        // instead of passing as an empty one.
        EXPECT_EQ(job.request.jobName, std::optional<std::string>(job.jobName)) << job.layout;
        EXPECT_TRUE(job.request.path.empty()) << "printing names no file";
    }

    // Without the slug and the renaming the request asks for neither.
    set("activateCustomSlug", false);
    set("activateRenameAtPrint", false);
    host.jobs.clear();
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 2u);
    EXPECT_FALSE(host.jobs[0].request.customSlug);
    // No name at all is different from an empty name: the request leaves the choice to the host.
    EXPECT_EQ(host.jobs[0].request.jobName, std::nullopt);
}

}  // namespace
}  // namespace enginetest
