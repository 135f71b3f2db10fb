// The batch run as the user drives it: start, one document per tick, list
// documents opened and closed, serial numbers, simulation, cancelling and
// the checks before a run.

#include "PrintTestFixture.h"

namespace enginetest {
namespace {

using engine::LotvaneGlobals;

class PrintRun : public PrintFixture {};

// The full call list fixes the order: each list document is opened, printed and closed before the
// next one is opened, so no two of them are open together. The current document is printed without
// an open or close call, and it is the host's current document again at the end.
TEST_F(PrintRun, CurrentDocumentFirstThenTheListAndOnlyListDocumentsAreClosed) {
    const DocumentId currentDoc = host.addOpenDocument(simpleProject("Current.qxp"), docs_ + "/Current.qxp");
    listFile("A.qxp", simpleProject("A.qxp"));
    listFile("B.qxp", simpleProject("B.qxp"));
    listFile("C.qxp", simpleProject("C.qxp"));

    // The click only prepares the run: it locks the buttons and the window's close button, shows
    // the output tab and leaves the work to the timer. The checks up to the first tick look at
    // this state in between.
    click("printButton");
    EXPECT_TRUE(print().IsExportInProgress());
    EXPECT_FALSE(control<cocoa::Button>("printButton").isEnabled());
    EXPECT_FALSE(control<cocoa::Button>("mainWindowDoneButton").isEnabled());
    EXPECT_FALSE(window_->closeButton().isEnabled());
    EXPECT_EQ(message(), "Printing...");
    EXPECT_EQ(control<cocoa::TabView>("mainTabView").indexOfSelectedTabViewItem(), 1);
    EXPECT_TRUE(rows().empty()) << "nothing is output before the first tick";

    tick();
    // The total of 4 is the current document plus the three list entries, known before any list
    // document is opened.
    EXPECT_EQ(progressText(), "Printing file 1 of 4");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowText(0, "documentPath"), "Current.qxp");
    runToEnd();

    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rowText(3, "documentPath"), "C.qxp");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rowText(i), "OK") << i;
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "print Current.qxp / Layout 1", "open " + docs_ + "/A.qxp for output without warnings",
                              "print A.qxp / Layout 1", "close A.qxp without saving",
                              "open " + docs_ + "/B.qxp for output without warnings", "print B.qxp / Layout 1",
                              "close B.qxp without saving", "open " + docs_ + "/C.qxp for output without warnings",
                              "print C.qxp / Layout 1", "close C.qxp without saving"}));
    EXPECT_EQ(host.openDocumentNames(), std::vector<std::string>{"Current.qxp"});
    EXPECT_EQ(host.current, currentDoc);
    EXPECT_EQ(message(), "Files successfully output: 4; failed: 0");
    EXPECT_EQ(progressText(), "");
    EXPECT_TRUE(control<cocoa::Button>("printButton").isEnabled());
    EXPECT_TRUE(control<cocoa::Button>("mainWindowDoneButton").isEnabled());
    EXPECT_TRUE(window_->closeButton().isEnabled());
    EXPECT_TRUE(control<cocoa::Button>("cancelProgressButton").isHidden());
    EXPECT_TRUE(control<cocoa::Button>("savePrintLogButton").isEnabled());
    EXPECT_FALSE(control<cocoa::ProgressIndicator>("spinningProgressControl").isAnimating());
    // One sound for the whole run, not one for each document.
    ASSERT_EQ(user().soundsPlayed().size(), 1u);
    EXPECT_EQ(fs::path(user().soundsPlayed()[0].path).filename(), "completed.aiff");
    EXPECT_GE(host.arrowCursorCount, 1);
}

// A timer installed only in the default mode would stand still while a modal panel is open or a
// menu or control is being tracked, and the batch would stall with it. So the same timer is
// expected once in each of the three modes.
TEST_F(PrintRun, TheOutputTimerTicksInEveryModeAndOutputsOneDocumentPerTick) {
    host.addOpenDocument(simpleProject("Current.qxp"));
    listFile("A.qxp", simpleProject("A.qxp"));
    click("printButton");
    ASSERT_TRUE(print().timerScheduled());
    for (const char* mode : {cocoa::DefaultRunLoopMode, cocoa::ModalPanelRunLoopMode, cocoa::EventTrackingRunLoopMode})
        EXPECT_EQ(cocoa::RunLoop::current().timers(mode).size(), 1u) << mode;

    // The wait has to be long enough for one tick and too short for two, because exactly one new
    // row is expected after each wait.
    user().waitInMode(0.3, cocoa::ModalPanelRunLoopMode);
    EXPECT_EQ(rows().size(), 1u);
    user().waitInMode(0.3, cocoa::EventTrackingRunLoopMode);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(print().IsExportInProgress()) << "a run ends one tick after its last document";
    // This third tick finds no document left; it ends the run and removes the timer from the run
    // loop.
    tick();
    EXPECT_FALSE(print().IsExportInProgress());
    EXPECT_TRUE(cocoa::RunLoop::current().timers().empty());
}

// Eight list entries give eight rows in list order, whether or not they can be opened. A failure
// costs only its own entry and never ends the batch.
TEST_F(PrintRun, ListDocumentsThatCannotBeOutputAreLoggedAndTheRunGoesOn) {
    saveToFolder();
    set("activateRenameAtPrint", false);
    set("includeCurrentProject", false);
    // The layout names "Alpha" and "Beta" go into the file names, so the exported files show which
    // documents got which serial number.
    listFile("A.qxp", simpleProject("A.qxp", 1, "Alpha"));
    listFile("Lib.qxl", {}, HostFileKind::library);
    // Only the list knows this path and the host has no such file, unlike the entries added with
    // listFile.
    addListEntry(docs_ + "/Missing.qxp");
    listFile("Book.qxb", {}, HostFileKind::book);
    listFile("Notes.txt", {}, HostFileKind::notHostFile);
    listFile("Odd.bin", {}, HostFileKind::unknown);
    listFile("Broken.qxp", simpleProject("Broken.qxp"));
    // Broken.qxp is a known project whose opening fails, and it ends with the same code 11 as the
    // missing file. Libraries and books have codes of their own, and the other two kinds share
    // code 12.
    host.files[docs_ + "/Broken.qxp"].openFails = true;
    listFile("B.qxp", simpleProject("B.qxp", 1, "Beta"));

    startAndRun();

    const std::vector<std::pair<long, std::string>> expected = {
        {0, "OK"},
        {13, "Failed: Can't print libraries."},
        {11, "Failed to open. Unknown error."},
        {14, "Failed: Can't print books."},
        {12, "Failed to open. It may not be a valid QuarkXPress file."},
        {12, "Failed to open. It may not be a valid QuarkXPress file."},
        {11, "Failed to open. Unknown error."},
        {0, "OK"}};
    ASSERT_EQ(rows().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rowCode(i), expected[i].first) << i;
        EXPECT_EQ(rowText(i), expected[i].second) << i;
    }
    // Documents that failed to open do not advance the serial numbers.
    EXPECT_EQ(jobFiles(), (std::vector<std::string>{"Alpha_000.pdf", "Beta_001.pdf"}));
    EXPECT_EQ(message(), "Files successfully output: 2; failed: 6");
}

// The document name stands only in the first row of a project; the rows of its further layouts
// leave it empty. Numbering goes on inside the project, from 000 for "Cover" to 002 for "Back".
TEST_F(PrintRun, EveryLayoutOfAProjectGetsItsOwnRowAndSerialNumber) {
    saveToFolder();
    set("printAllLayouts", true);
    set("restartSerials", false);
    FakeProject project{"Brochure.qxp", {{"Cover", {"1", "2"}, 1}, {"Inside", {"1"}, 1}, {"Back", {"1"}, 1}}};
    host.addOpenDocument(project, docs_ + "/Brochure.qxp");

    startAndRun();

    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rowText(0, "documentPath"), "Brochure.qxp");
    EXPECT_EQ(rowText(1, "documentPath"), "");
    EXPECT_EQ(rowText(2, "documentPath"), "");
    EXPECT_EQ(rowText(0, "layoutName"), "Cover");
    EXPECT_EQ(rowText(1, "layoutName"), "Inside");
    EXPECT_EQ(rowText(2, "layoutName"), "Back");
    EXPECT_EQ(jobFiles(), (std::vector<std::string>{"Cover_000.pdf", "Inside_001.pdf", "Back_002.pdf"}));
    for (const auto& name : jobFiles()) EXPECT_TRUE(fs::exists(dest_ + "/" + name)) << name;
    EXPECT_EQ(message(), "Files successfully output: 3; failed: 0");
    // The next run starts one step after the last number used.
    EXPECT_EQ(get("saveSerialNumberStart").integerValue(), 3);
}

// Success has to be gathered over all layouts of a document. If only the last result counted,
// "Inside" would make the document look done and it would be taken off the list with "Cover" never
// printed.
TEST_F(PrintRun, ADocumentWithAFailedLayoutIsNotDoneEvenWhenItsLastLayoutSucceeds) {
    set("printAllLayouts", true);
    set("removeSuccessfulFiles", true);
    set("includeCurrentProject", false);
    listFile("Brochure.qxp", FakeProject{"Brochure.qxp", {{"Cover", {"1"}, 1}, {"Inside", {"1"}, 1}}});
    // Sets the error from inside the job it applies to: the "Cover" job fails with -108, and the
    // "Inside" job clears the error again before its own result is read.
    host.duringJob = [this](FakeJob& job) { host.printError = job.layout == "Cover" ? -108 : 0; };

    startAndRun();

    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::failed));
    EXPECT_EQ(rowText(0), "Failed: Printing error (-108)");
    EXPECT_EQ(rowText(1), "OK");
    EXPECT_EQ(listCount(), 1) << "the document stays in the list: one of its layouts was not output";
    EXPECT_EQ(message(), "Files successfully output: 1; failed: 1");
}

// When the host can't switch layouts, the one shown before stays in front, and going on regardless
// would export "Cover" a second time under another number. The layout is logged as failed instead,
// and the run continues with "Back".
TEST_F(PrintRun, ALayoutTheHostCannotShowFailsInsteadOfRepeatingThePreviousOne) {
    saveToFolder();
    set("printAllLayouts", true);
    set("removeSuccessfulFiles", true);
    set("includeCurrentProject", false);
    listFile("Brochure.qxp",
             FakeProject{"Brochure.qxp", {{"Cover", {"1"}, 1}, {"Inside", {"1"}, 1}, {"Back", {"1"}, 1}}});
    // Layout indexes count from zero, so 1 is "Inside".
    host.layoutsThatCannotBeShown = {1};

    startAndRun();

    EXPECT_EQ(host.calls, (std::vector<std::string>{"open " + docs_ + "/Brochure.qxp for output without warnings",
                                                    "export PDF Brochure.qxp / Cover", "export PDF Brochure.qxp / Back",
                                                    "close Brochure.qxp without saving"}));
    // Only layouts handed to the output use a serial number.
    EXPECT_EQ(jobFiles(), (std::vector<std::string>{"Cover_000.pdf", "Back_001.pdf"}));
    ASSERT_EQ(rows().size(), 3u);
    // The name can't be read from a layout that was not shown, so the row carries a question mark
    // in its place.
    EXPECT_EQ(rowText(1, "layoutName"), "?");
    EXPECT_EQ(rowCode(1), engine::LotvanePrint::statusCode(engine::StatusRole::failed));
    EXPECT_EQ(rowText(1), "Failed: Layout could not be opened (-50)");
    EXPECT_EQ(rowText(2, "layoutName"), "Back");
    EXPECT_EQ(rowText(2), "OK");
    EXPECT_EQ(listCount(), 1);
    EXPECT_EQ(message(), "Files successfully output: 2; failed: 1");
}

// A simulation still opens the list document, builds the name and logs a row, so the user sees
// "Alpha_005.pdf" as a real run would name it. What it must leave alone is set up here on purpose:
// an existing file of that very name, a list entry due for removal and a serial start that would
// otherwise move on from 5.
TEST_F(PrintRun, SimulationOutputsNothingDeletesNothingAndKeepsStartValues) {
    saveToFolder();
    set("activateRenameAtPrint", true);
    set("restartSerials", false);
    set("removeSuccessfulFiles", true);
    set("saveSerialNumberStart", 5);
    set("includeCurrentProject", false);
    listFile("A.qxp", simpleProject("A.qxp", 1, "Alpha"));
    writeFile(dest_ + "/Alpha_005.pdf", "old");

    click("simulatePrintButtonButton");
    EXPECT_EQ(message(), "SIMULATION MODE \xE2\x80\x93 no actual printing is being produced.");
    tick();
    EXPECT_EQ(progressText(), "Simulating file 1 of 1");
    runToEnd();

    EXPECT_TRUE(host.jobs.empty());
    EXPECT_EQ(readFile(dest_ + "/Alpha_005.pdf"), "old");
    // With restarting switched off, a real run would have stored the next number here.
    EXPECT_EQ(get("saveSerialNumberStart").integerValue(), 5);
    EXPECT_EQ(listCount(), 1) << "a simulation removes nothing from the list";
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowText(0, "exportFileName"), "Alpha_005.pdf");
    EXPECT_EQ(rowText(0), "OK");
    EXPECT_EQ(message(), "SIMULATION MODE \xE2\x80\x93 OK: 1; failed: 0");
    // The flag is global and outlives the run, so the end of the run has to clear it for the next
    // one.
    EXPECT_FALSE(engine::G_ISSIMULATIONMODE);
    EXPECT_EQ(host.openDocumentNames().size(), 0u) << "the opened list document was closed";
}

// Removal takes out entries on both sides of one that stays: A and B go, and the library between
// them moves up to index 0.
TEST_F(PrintRun, SuccessfulListDocumentsAreRemovedAfterARealRun) {
    set("removeSuccessfulFiles", true);
    set("includeCurrentProject", false);
    listFile("A.qxp", simpleProject("A.qxp"));
    listFile("Lib.qxl", {}, HostFileKind::library);
    listFile("B.qxp", simpleProject("B.qxp"));
    startAndRun();
    // Asserted, not just expected, because the next check reads entry 0 of the list.
    ASSERT_EQ(listCount(), 1);
    EXPECT_EQ(engine::LotvaneSourceDocuments::sourceDocumentsInstance().getFileListGlobal("filePath", 0).stringValue(),
              docs_ + "/Lib.qxl");
    // The stored count has to shrink together with the list itself, or the two would disagree
    // after the run.
    EXPECT_EQ(get("fileListCount").integerValue(), 1);
}

// Cancelling doesn't interrupt anything at once. The click only marks the run and disables its own
// button, and the next tick ends the run before C.qxp is opened.
TEST_F(PrintRun, CancelAfterTheSecondOfFourStopsAtTheNextTick) {
    set("includeCurrentProject", false);
    for (const char* name : {"A.qxp", "B.qxp", "C.qxp", "D.qxp"}) listFile(name, simpleProject(name));
    click("printButton");
    tick();
    tick();
    ASSERT_EQ(rows().size(), 2u);
    click("cancelProgressButton");
    EXPECT_EQ(control<cocoa::Button>("cancelProgressButton").title(), "Canceling...");
    EXPECT_FALSE(control<cocoa::Button>("cancelProgressButton").isEnabled());
    tick();

    EXPECT_FALSE(print().IsExportInProgress());
    ASSERT_EQ(rows().size(), 2u);
    // The stop is written into the last row, which had already read "OK". It keeps that word in
    // its text but gets the stopped code, and so the summary counts it as failed: 1 output, 1
    // failed.
    EXPECT_EQ(rowCode(1), engine::LotvanePrint::statusCode(engine::StatusRole::runStopped));
    EXPECT_EQ(rowText(1), "OK. Printing stopped.");
    // Six calls are open, print and close for A and for B.
    EXPECT_EQ(host.calls.size(), 6u) << "no further document is opened";
    EXPECT_EQ(message(), "Files successfully output: 1; failed: 1");
    EXPECT_TRUE(control<cocoa::Button>("printButton").isEnabled());
    EXPECT_TRUE(control<cocoa::Button>("simulatePrintButtonButton").isEnabled());
    EXPECT_TRUE(cocoa::RunLoop::current().timers().empty());
}

// Here the stop arrives while the layout is being output, so the row reads only "Printing
// stopped."; the "OK." in front appears when a finished row is stopped afterwards. B gets no row,
// as it is never reached.
TEST_F(PrintRun, CommandPeriodDuringALayoutStopsTheRunWithPrintingStopped) {
    set("includeCurrentProject", false);
    listFile("A.qxp", simpleProject("A.qxp"));
    listFile("B.qxp", simpleProject("B.qxp"));
    host.duringJob = [this](FakeJob&) { user().pressCommandPeriod(); };
    startAndRun();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::runStopped));
    EXPECT_EQ(rowText(0), "Printing stopped.") << "a stopped row is not told twice";
    EXPECT_EQ(host.openDocumentNames().size(), 0u) << "the stopped document is still closed";
}

// With no row in the log there is nothing to mark as stopped, so the run ends without adding one.
// The log button stays disabled because there is nothing to save.
TEST_F(PrintRun, CancellingBeforeTheFirstTickWritesNoStatus) {
    host.addOpenDocument(simpleProject("Current.qxp"));
    click("printButton");
    click("cancelProgressButton");
    tick();
    EXPECT_FALSE(print().IsExportInProgress());
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(host.jobs.empty());
    EXPECT_FALSE(control<cocoa::Button>("savePrintLogButton").isEnabled());
}

// The run goes on through the three entries it started with, although the list is emptied while A
// is being printed. The entries that are gone are logged as failed to open, so the run must check
// the list on each read and not rely on the length it had at the start.
TEST_F(PrintRun, AListThatShrinksDuringTheRunIsReadSafely) {
    set("includeCurrentProject", false);
    for (const char* name : {"A.qxp", "B.qxp", "C.qxp"}) listFile(name, simpleProject(name));
    // The getter hands out the list itself, so this clears the one the run is reading.
    host.duringJob = [](FakeJob&) { LotvaneGlobals::getFileListValue().clear(); };
    startAndRun();
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rowText(0), "OK");
    EXPECT_EQ(rowCode(1), engine::LotvanePrint::statusCode(engine::StatusRole::openFailed));
    EXPECT_EQ(rowCode(2), engine::LotvanePrint::statusCode(engine::StatusRole::openFailed));
}

// The entry is recognised by its path, so the document is used as it stands, with no open or close
// call in the host's list. Closing it would take away a document the user had open before the run.
TEST_F(PrintRun, AListDocumentAlreadyOpenIsOutputButNotClosed) {
    const std::string path = docs_ + "/A.qxp";
    listFile("A.qxp", simpleProject("A.qxp"));
    host.addOpenDocument(simpleProject("A.qxp"), path);
    // Added last, it is the current document when the run starts, and it has to be current again
    // after the switch to A.
    host.addOpenDocument(simpleProject("Untitled"));  // never saved: passed over
    set("includeCurrentProject", false);
    startAndRun();
    EXPECT_EQ(host.calls, std::vector<std::string>{"print A.qxp / Layout 1"});
    EXPECT_EQ(host.openDocumentNames(), (std::vector<std::string>{"A.qxp", "Untitled"}));
    EXPECT_EQ(host.currentDoc()->project.name, "Untitled") << "the document current at start is current again";
}

// The number stored for a document says how many switches to it still succeed before the host
// refuses. With 1, the search can reach A once and find its path, and the second switch, made for
// the output, fails.
TEST_F(PrintRun, AnOpenListDocumentTheHostCannotMakeCurrentFailsAndTheRunGoesOn) {
    const std::string path = docs_ + "/A.qxp";
    listFile("A.qxp", simpleProject("A.qxp"));
    listFile("B.qxp", simpleProject("B.qxp"));
    const DocumentId a = host.addOpenDocument(simpleProject("A.qxp"), path);
    host.addOpenDocument(simpleProject("Other.qxp"));
    set("includeCurrentProject", false);
    set("removeSuccessfulFiles", true);
    // The search finds A; switching to it for the output is refused.
    host.makeCurrentRefusals[a] = 1;
    startAndRun();

    EXPECT_EQ(host.calls, (std::vector<std::string>{"open " + docs_ + "/B.qxp for output without warnings",
                                                    "print B.qxp / Layout 1", "close B.qxp without saving"}))
        << "the document that happened to be current is not output in A's place";
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rowText(0, "documentPath"), "A.qxp");
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::failed));
    EXPECT_EQ(rowText(0), "Failed: Document could not be made current (-51)");
    EXPECT_EQ(rowText(1), "OK");
    EXPECT_EQ(host.openDocumentNames(), (std::vector<std::string>{"A.qxp", "Other.qxp"})) << "A stays open";
    // A failed and stays in the list, although removing successful files is switched on.
    EXPECT_EQ(listCount(), 1) << "only B is done";
    EXPECT_EQ(message(), "Files successfully output: 1; failed: 1");
}

// The search makes each open document current in turn to read its file, which is why a refused
// switch matters: the document in front is then still the old one.
TEST_F(PrintRun, DocumentSearchPassesOverDocumentsTheHostCannotMakeCurrent) {
    const DocumentId a = host.addOpenDocument(simpleProject("A.qxp"), docs_ + "/A.qxp");
    host.addOpenDocument(simpleProject("B.qxp"), docs_ + "/B.qxp");
    // With 0, even the first switch to A is refused.
    host.makeCurrentRefusals[a] = 0;
    // Asked while B is current, a refused switch to A must not read B's file
    // as A's.
    EXPECT_EQ(print().isDocumentAlreadyOpen(docs_ + "/B.qxp"), a + 1);
    // A really is open, but its path can't be read without switching to it, so it counts as not
    // found.
    EXPECT_EQ(print().isDocumentAlreadyOpen(docs_ + "/A.qxp"), kNoDocument);
}

// When no file can be read the answer is "not open" rather than an error. The failure isn't
// remembered: the same question succeeds as soon as the host delivers file objects again.
TEST_F(PrintRun, DocumentSearchGivesUpWhenTheHostHasNoFileObjects) {
    host.addOpenDocument(simpleProject("A.qxp"), docs_ + "/A.qxp");
    host.fileObjectsFail = true;
    EXPECT_EQ(print().isDocumentAlreadyOpen(docs_ + "/A.qxp"), kNoDocument);
    host.fileObjectsFail = false;
    EXPECT_NE(print().isDocumentAlreadyOpen(docs_ + "/A.qxp"), kNoDocument);
    EXPECT_EQ(print().isDocumentAlreadyOpen(docs_ + "/a.qxp"), kNoDocument) << "paths compare exactly";
}

// One reason a run is turned down: setUp brings about the state, and alert is the text the user
// must see. The fixture is passed in because the lambdas capture nothing.
struct RefusedStart {
    const char* name;
    std::function<void(PrintFixture&)> setUp;
    std::string alert;
};

TEST_F(PrintRun, ChecksBeforeARunShowTheirAlertsAndStartNothing) {
    const std::vector<RefusedStart> cases = {
        {"save to file without folder",
         [](PrintFixture& f) {
             f.host.addOpenDocument(simpleProject("A.qxp"));
             // Turning the switch on directly, without saveToFolder, leaves the destination folder
             // unset, and that is what this case needs.
             f.set("activateSaveToFile", true);
         },
         "Please choose a destination folder for 'Save to File'."},
        {"nothing to print", [](PrintFixture&) {}, "There are no documents to print."},
        {"current document left out",
         [](PrintFixture& f) {
             f.host.addOpenDocument(simpleProject("A.qxp"));
             f.set("includeCurrentProject", false);
         },
         "There are no documents to print."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so documents and settings left by the case before are
        // cleared first. Otherwise the document opened in the first case would still be there when
        // the second expects nothing to print.
        host.documents.clear();
        host.current = kNoDocument;
        LotvaneGlobals().loadPreferencesGlobals();
        c.setUp(*this);
        const long beeps = user().beepCount();
        // The expected text goes in with the answer, which ties the answer to this particular
        // alert.
        user().answerNextAlert("OK", c.alert);
        click("printButton");
        EXPECT_EQ(user().beepCount(), beeps + 1);
        EXPECT_EQ(user().alertsShown().back().buttons, std::vector<std::string>{"OK"});
        EXPECT_FALSE(print().IsExportInProgress());
        EXPECT_FALSE(print().timerScheduled());
    }
}

// The question comes before a simulation too, not only before real output. "Stop Printing" leaves
// everything as it was, with no run and no rows; "Continue" lets the export go ahead on the same
// printer.
TEST_F(PrintRun, PostScriptToFileOnANonPostScriptPrinterAsksFirst) {
    host.addOpenDocument(simpleProject("A.qxp"));
    // Passing false selects PostScript instead of PDF, as the job kind and the ".ps" name below
    // show.
    saveToFolder(false);
    host.postScriptPrinter = false;

    user().answerNextAlert("Stop Printing");
    click("simulatePrintButtonButton");
    const automation::AlertRecord& alert = user().alertsShown().back();
    EXPECT_EQ(alert.messageText, "Current printer 'Office Printer' does not seem to be a PostScript printer.");
    EXPECT_EQ(alert.informativeText, "");
    EXPECT_EQ(alert.style, cocoa::AlertStyle::critical);
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Stop Printing", "Continue"}));
    EXPECT_FALSE(print().IsExportInProgress());
    EXPECT_FALSE(engine::G_ISSIMULATIONMODE) << "a refused simulation leaves no simulation flag";
    EXPECT_TRUE(rows().empty());

    user().answerNextAlert("Continue");
    startAndRun();
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0].kind, engine::OutputKind::postScript);
    EXPECT_EQ(jobFiles(), std::vector<std::string>{"Layout 1_000.ps"});
}

// The two switches add up to one value: save to file counts 1 and renaming counts 2, so both
// together give 3. updatePrintoutType reads the switches and writes the result into the global
// document status.
TEST_F(PrintRun, OutputKindFollowsTheTwoSwitches) {
    const std::vector<std::tuple<bool, bool, std::uint32_t>> cases = {
        {false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const auto& [save, rename, kind] : cases) {
        set("activateSaveToFile", save);
        set("activateRenameAtPrint", rename);
        print().updatePrintoutType();
        EXPECT_EQ(engine::G_DOCSTATUS.outputKind, kind);
    }
}

// Start 10 and step 5 give the two documents 10 and 15, so 20 is stored for the next run. The
// serial number sits only in the third component, which shows that the later components are
// searched too and not just the first.
TEST_F(PrintRun, SerialNumbersCarryOverOnlyWhenANameUsesThem) {
    set("restartSerials", false);
    set("activateRenameAtPrint", true);
    set("renameFileType1", 3);
    set("renameFileType2", 0);
    set("renameFileType3", 8);  // the serial number in component 3 only
    set("renameFileType4", 0);
    set("renameSerialNumberStart", 10);
    set("renameSerialNumberStep", 5);
    set("saveSerialNumberStart", 7);
    host.addOpenDocument(simpleProject("A.qxp"));
    listFile("B.qxp", simpleProject("B.qxp"));
    startAndRun();
    EXPECT_EQ(get("renameSerialNumberStart").integerValue(), 20);
    EXPECT_EQ(get("saveSerialNumberStart").integerValue(), 7) << "save to file is off";

    set("restartSerials", true);
    startAndRun();
    // The second run prints two more documents but stores nothing, since restarting is now
    // switched on; carrying over would have given 30.
    EXPECT_EQ(get("renameSerialNumberStart").integerValue(), 20);
}

// Page 0 holds the settings and page 1 the output. Each click has to change both images, one to
// its "On" and the other to its "Off" form, or both tabs would look selected.
TEST_F(PrintRun, TabButtonsSwitchPagesAndImages) {
    click("outputButton");
    EXPECT_EQ(control<cocoa::TabView>("mainTabView").indexOfSelectedTabViewItem(), 1);
    EXPECT_EQ(control<cocoa::Button>("outputButton").image()->name(), "Output_On.png");
    EXPECT_EQ(control<cocoa::Button>("settingsButton").image()->name(), "Settings_Off.png");
    click("settingsButton");
    EXPECT_EQ(control<cocoa::TabView>("mainTabView").indexOfSelectedTabViewItem(), 0);
    EXPECT_EQ(control<cocoa::Button>("settingsButton").image()->name(), "Settings_On.png");
    EXPECT_EQ(control<cocoa::Button>("simulatePrintButtonButton").toolTip(),
              "Simulates the printing process without actually printing");
    EXPECT_EQ(control<cocoa::TextField>("printButtonLabel").backgroundStyle(), cocoa::BackgroundStyle::raised);
}

}  // namespace
}  // namespace enginetest
