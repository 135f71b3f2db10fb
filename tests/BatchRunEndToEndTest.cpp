// Batch runs as a user makes them: the simulated QuarkXPress with the real
// bundle, the main window driven by the scripted user, and what comes out:
// spooled print jobs, files in the destination folder, the print log.

#include "EndToEndSupport.h"

#include "foundation/Clock.h"

namespace {

using e2e::HostSession;
namespace fs = std::filesystem;

// Each test starts the host, writes its documents into a temporary folder and queues steps that
// session() plays while the main window is modal, ending with a click on Done. Since session()
// returns only after that, the checks that follow read a finished run from the window's controls,
// the spool or the output folder. start() has to come first, because the window, the open
// documents and the print jobs all belong to the host it creates. The lambda given to session()
// merely queues, so whatever must happen between two clicks has to be a step itself.
class BatchRun : public HostSession {};

TEST_F(BatchRun, TheCurrentDocumentAndAListOfThreeArePrinted) {
    start();
    const std::string current = writeDocument("Current.qxp", e2e::pagesProject(2));
    std::vector<std::string> list;
    for (const char* name : {"One.qxp", "Two.qxp", "Three.qxp"})
        list.push_back(writeDocument(name, e2e::pagesProject(1)));
    // Opened in the host but left out of the list, so the run has four documents: this one and the
    // three listed.
    open(current);

    std::vector<std::string> progress;
    session([&](automation::User::Steps& s) {
        addFiles(s, list);
        s.click("printButton");
        // The reads are timed by hand in place of run(): 0.3 s after the click the first file is
        // being printed, at 0.6 s the second. The last wait leaves 1.5 s for the rest before Done
        // is clicked.
        s.wait(0.3);
        s.run("read the progress", [&](automation::User&) { progress.push_back(text("progressToolbarItem")); });
        s.wait(0.3);
        s.run("read the progress", [&](automation::User&) { progress.push_back(text("progressToolbarItem")); });
        s.wait(1.5);
    });

    EXPECT_EQ(progress, (std::vector<std::string>{"Printing file 1 of 4", "Printing file 2 of 4"}));
    // The current document goes first and stays open; the run closes what it opened.
    EXPECT_EQ(host->documents().openDocumentNames(), std::vector<std::string>{"Current.qxp"});
    const auto jobs = spool();
    ASSERT_EQ(jobs.size(), 4u);
    // Only the current document has two pages, so its page names prove that it was printed first.
    EXPECT_EQ(jobs[0].pageNames, (std::vector<std::string>{"1", "2"}));
    for (const auto& job : jobs) {
        EXPECT_EQ(job.printerName, qxphost::defaultPrinter().name);
        EXPECT_EQ(job.outputStyle, "Default");
        EXPECT_TRUE(e2e::ghostscriptAccepts(qxphost::spoolFolder(job.printerName) + "/" + job.file)) << job.file;
    }
    EXPECT_EQ(text("messageTextField"), "Files successfully output: 4; failed: 0");
}

TEST_F(BatchRun, ALibraryInTheListIsLoggedAndTheRunGoesOn) {
    start();
    const std::string library = writeDocument("Logos.qxl", R"({"type": "library"})");
    const std::string project = writeDocument("Poster.qxp", e2e::pagesProject(1, "Poster"));
    session([&](automation::User::Steps& s) {
        addFiles(s, {library, project});
        // The count includes the library, which gets a log row although it never reaches the
        // spool: run() waits 0.3 * (2 + 2) = 1.2 s.
        run(s, 2);
    });
    const auto rows = tableRows("printLogTableView");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Logos.qxl"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("Can't print libraries."), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Poster.qxp | Poster"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("OK"), std::string::npos) << rows[1];
    // The library left no job behind, so the single job is the poster's.
    EXPECT_EQ(spool().size(), 1u);
    EXPECT_EQ(text("messageTextField"), "Files successfully output: 1; failed: 1");
}

TEST_F(BatchRun, EveryLayoutOfAThreeLayoutProjectIsSavedWithItsSerial) {
    start();
    const std::string catalog = writeDocument(
        "Catalog.qxp",
        R"({"type": "project", "layouts": [{"name": "Print", "pages": 2}, {"name": "Tablet"}, {"name": "Flyer"}]})");
    session([&](automation::User::Steps& s) {
        addFiles(s, {catalog});
        s.setCheckBox("printAllLayoutsButton", true);
        saveToFolder(s, output);
        // The count is of documents, not layouts: the 0.9 s waited for one document also covers
        // its three layouts.
        run(s, 1);
    });
    const auto rows = tableRows("printLogTableView");
    ASSERT_EQ(rows.size(), 3u);
    // The separators on both sides make the name fill a whole cell, so "Print" inside a longer
    // text doesn't count.
    for (const char* layout : {"Print", "Tablet", "Flyer"})
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
            return r.find(std::string("| ") + layout + " |") != std::string::npos;
        })) << layout;
    // The serial follows the layout order in the project, from 000: Print, Tablet, Flyer. The list
    // is sorted by name, which puts Flyer_002 first.
    EXPECT_EQ(e2e::fileNames(output), (std::vector<std::string>{"Flyer_002.pdf", "Print_000.pdf", "Tablet_001.pdf"}));
    EXPECT_EQ(e2e::pdfPageCount(output + "/Print_000.pdf"), 2);
    EXPECT_EQ(text("messageTextField"), "Files successfully output: 3; failed: 0");
}

TEST_F(BatchRun, ASimulationWritesNothing) {
    start();
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(3));
    session([&](automation::User::Steps& s) {
        addFiles(s, {brochure});
        saveToFolder(s, output);
        run(s, 1, true);
    });
    EXPECT_TRUE(e2e::fileNames(output).empty());
    // The host is asked as well as the folder, since a job sent to the printer would leave the
    // folder empty too.
    EXPECT_EQ(host->printing().jobCount(), 0u);
    EXPECT_EQ(text("messageTextField"), "SIMULATION MODE \u2013 OK: 1; failed: 0");
}

TEST_F(BatchRun, PostScriptToFileOnAPrinterWithoutPostScriptIsAskedAbout) {
    qxphost::HostOptions options;
    // The printers are part of the options the host is built from, so they must be set before
    // start().
    options.printers = std::vector<qxphost::Printer>{{"Inkjet", false}};
    start(options);
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(2));

    // Stop Printing: nothing is logged (the log of any earlier run stays as
    // it was), nothing written.
    std::vector<std::string> before;
    session([&](automation::User::Steps& s) {
        addFiles(s, {brochure});
        saveToFolder(s, output, false);
        s.run("read the log", [&](automation::User&) { before = tableRows("printLogTableView"); });
        // Queued before the click, so that the answer is ready when the click brings up the alert.
        s.answerNextAlert("Stop Printing", "Current printer 'Inkjet' does not seem to be a PostScript printer.");
        s.click("printButton");
    });
    EXPECT_TRUE(e2e::fileNames(output).empty());
    EXPECT_EQ(tableRows("printLogTableView"), before);

    // Continue: the PostScript file is written, and it is sound PostScript.
    session([&](automation::User::Steps& s) {
        s.answerNextAlert("Continue");
        run(s, 1);
    });
    const auto files = e2e::fileNames(output);
    // The serial is 000, so the stopped attempt used up no number.
    ASSERT_EQ(files, std::vector<std::string>{"Layout 1_000.ps"});
    EXPECT_TRUE(e2e::ghostscriptAccepts(output + "/" + files[0]));
    const auto& alerts = user().alertsShown();
    // The alerts of both sessions add up: one stopped, one continued.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Stop Printing", "Continue"}));
}

TEST_F(BatchRun, TheRenamedJobReachesTheSpool) {
    start();
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(1));
    session([&](automation::User::Steps& s) {
        addFiles(s, {brochure});
        s.setCheckBox("activateRenameAtPrintButton", true);
        s.choosePopUpItem("renameFileType1PopUp", "Project Name");
        s.replaceText("renameCustomString2TextField", "-proof-");
        run(s, 1);
    });
    const auto jobs = spool();
    ASSERT_EQ(jobs.size(), 1u);
    // Project name, custom text and serial are joined and the extension comes last: "Brochure" +
    // "-proof-" + "000" + ".qxp".
    EXPECT_EQ(jobs[0].jobName, "Brochure-proof-000.qxp");
    // Without the rename the host names the job after the project.
    host->printFromMenu();
    ASSERT_EQ(spool().size(), 1u) << "no document is open after the run";
    // Printed from the host's own menu, the same project shows that the rename ends with the batch
    // run.
    open(brochure);
    host->printFromMenu();
    ASSERT_EQ(spool().size(), 2u);
    EXPECT_EQ(spool()[1].jobName, "Brochure.qxp");
}

TEST_F(BatchRun, AnExportTheHostCannotWriteIsAFailure) {
    start();
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(1));
    const std::string gone = output + "/Gone";
    fs::create_directories(gone);
    session([&](automation::User::Steps& s) {
        addFiles(s, {brochure});
        saveToFolder(s, gone);
        // The folder has to exist while the panel is answered and be gone before printing. As a
        // queued step the removal falls between the two; called directly in the lambda it would
        // run before the window opens.
        s.run("take the folder away", [&](automation::User&) { fs::remove_all(gone); });
        run(s, 1);
    });
    const auto rows = tableRows("printLogTableView");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].find("OK"), std::string::npos) << rows[0];
    EXPECT_EQ(text("messageTextField"), "Files successfully output: 0; failed: 1");
    // A job with an error result shows that the host did try to print, so the failure wasn't
    // decided before the job was sent.
    ASSERT_TRUE(host->printing().lastJob());
    EXPECT_NE(host->printing().lastJob()->result, xdk::kNoErr);
}

}  // namespace
