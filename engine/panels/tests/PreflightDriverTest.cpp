// The preflight of each layout through the run: the rows in walk order, the
// actions, the cancel check between items, items the host cannot describe,
// and the saved preflight log.

#include "FakePreflightFactsSource.h"
#include "PrintTestFixture.h"
#include "engine/panels/CocoaRunEnvironment.h"
#include "engine/run/PreflightDriver.h"

namespace enginetest {
namespace {

using Rows = std::vector<std::string>;

// The keys of the nine checks, switched together: the fixture's SetUp turns them all on and
// SwitchedOffChecksFindNothing turns them all off. preflightAutoUpdateModified is left out because
// it changes what is done with a modified picture; the test that needs it sets it itself.
const char* const kCheckKeys[] = {"preflightTextOverflows", "preflightMissingFonts",      "preflightSuppressedImages",
                                  "preflightRGB",           "preflightMissingFontsInEPS", "preflightMissingLinks",
                                  "preflightModifiedLinks", "preflightHairlines",         "preflightLowResolution"};

// Prepares a run in which all nine checks are on and the action is 2, which outputs a failing
// layout without asking. A test fills pre with items, lets the run or check() walk them, and then
// reads the log rows and what pre recorded.
class PreflightFixture : public PrintFixture {
public:
    void SetUp() override {
        PrintFixture::SetUp();
        engine::setPreflightFactsSource(&pre);
        // As the XTension installs it.
        engine::setPreflightProfile(profiles9::quarkPreflightProfile());
        set("activatePreflighting", true);
        // With all checks on, a test's rows depend only on the items it supplies, so a new problem
        // in a helper item shows up as an extra row.
        for (const char* key : kCheckKeys) set(key, true);
        set("preflightWhatToDoType", 2L);
        // The output page's Save Preflight Log button, as the interface file
        // connects it.
        cocoa::Connections connections;
        print().declareConnections(connections);
        // A fatal failure here keeps the test body from running, so no test clicks a button that
        // has no action.
        ASSERT_TRUE(connections.hasAction("savePreflightLogButtonAction"));
        control<cocoa::Button>("savePreflightLogButton")
            .setAction(connections.actionNamed("savePreflightLogButtonAction"));
    }

    // Every preflight row's text; "" for an empty-line row, "# " before a
    // heading.
    Rows preflightRows() {
        Rows out;
        for (const auto& row : print().preflightLogArray()) {
            // The empty-line flag is tested first, so a separator row needs neither a heading flag
            // nor a message. Other rows must carry both, since the results of find are used
            // without a test.
            if (row.find("isEmptyLine")->boolValue()) {
                out.push_back("");
                continue;
            }
            const std::string prefix = row.find("isDocumentLine")->boolValue() ? "# " : "";
            out.push_back(prefix + row.find("errorMessage")->stringValue());
        }
        return out;
    }

    // The preflight of one layout, outside a run.
    Rows check(std::vector<FakeItem> items) {
        // The layout name must be the key used for pre.layouts below, because that is how the walk
        // arrives at these items.
        engine::G_DOCSTATUS.layoutName = "L";
        engine::G_DOCSTATUS.projectName = "P.qxp";
        pre.layouts["L"] = std::move(items);
        // A test may call check() twice. Clearing first keeps the earlier rows out and leaves the
        // heading as the first row, with no separator before it, so that erasing one row below
        // removes exactly the heading.
        print().preflightLogArray().clear();
        print().preflightDocument();
        Rows rows = preflightRows();
        // A layout without problems logs no heading either, and erasing from an empty vector is
        // undefined.
        if (!rows.empty()) rows.erase(rows.begin());  // the heading
        return rows;
    }

    // Asks the print object for the count just as the table view would, so headings and separators
    // count as rows too.
    long numberOfPreflightTableRows() {
        return print().numberOfRowsInTableView(control<cocoa::TableView>("preflightTableView"));
    }

    // Set up before the walk through layouts, missingFontNames, fonts and onFacts; read afterwards
    // through factsTaken, fontLookups, missingFontQueries and updated.
    FakePreflightFactsSource pre;
};

// One problem of each kind, on three pages, and an item on a hidden layer.
std::vector<FakeItem> brochure() {
    // This picture is both missing and RGB, but kBrochureRows expects only the missing link for
    // it: the colour of a picture whose file is gone is not reported.
    FakeItem missing = pictureBox("1", "/pics/missing.tif");
    missing.facts.picture.link = engine::PictureLink::missing;
    missing.facts.picture.fileExists = false;
    missing.facts.picture.colorSpace = engine::PictureColorSpace::rgb;
    FakeItem rgb = pictureBox("1", "/pics/photo.tif");
    rgb.facts.picture.colorSpace = engine::PictureColorSpace::rgb;
    FakeItem scaled = pictureBox("2", "/pics/cover.tif");
    // Enlarging to 200 percent halves the effective resolution, which is logged as 150 dpi. The
    // pictures left at their normal scale give no such row.
    scaled.facts.picture.horizontalScale = scaled.facts.picture.verticalScale = 200;
    // A colon-separated path, unlike the slash paths above; the row must still show only the last
    // part, logo.eps.
    FakeItem eps = pictureBox("3", "Macintosh HD:Art:logo.eps");
    eps.facts.picture.eps = true;
    // Without a resolution there is nothing to compare with the threshold, so this picture gets no
    // low resolution row.
    eps.facts.picture.resolution = std::nullopt;
    // Two fonts are named but only Helvetica is in pre.fonts, so one row is expected, for Futura.
    eps.facts.picture.epsFontNames = {"Futura", "Helvetica"};
    FakeItem suppressed = emptyBox("3");
    suppressed.facts.suppressedFromOutput = true;
    // A width of 1 is no hairline, so the suppression is the only problem of this box.
    suppressed.facts.lineWidth = 1;
    // Overflowing text and suppression would each give a row on a visible layer. Neither appears
    // in kBrochureRows, which shows that the layer decides before any check.
    FakeItem hidden = textBox("3", true);
    hidden.facts.onVisibleLayer = false;
    hidden.facts.suppressedFromOutput = true;
    return {textBox("1", true), lineItem("1"), missing, rgb, scaled, eps, suppressed, hidden};
}

// One heading and eight problems, nine rows in all. The missing font belongs to the layout and not
// to an item, so it comes before the walk and has no page number. The rest follow the order of the
// items in brochure().
const Rows kBrochureRows = {
    "# Project: Brochure; Layout: Layout 1",
    "  Missing Font: Garamond",
    "  Text Overflow: Text Box (pg. 1)",
    "  Line width set to hairline  (pg. 1)",
    "  Missing Link:  (pg. 1)",
    "  RGB Image: photo.tif (pg. 1)",
    "  Low Eff. Resolution (150 dpi): cover.tif (pg. 2)",
    "  Missing Font in EPS (Futura): logo.eps (pg. 3)",
    "  Item Suppression: Box (pg. 3)",
};

// ---- through the run ----

class Preflight : public PreflightFixture {};

TEST_F(Preflight, EveryKindOfProblemIsLoggedInWalkOrderAndActionTwoOutputsTheLayout) {
    host.addOpenDocument(simpleProject("Brochure.qxp", 3));
    pre.layouts["Layout 1"] = brochure();
    pre.missingFontNames = {"Garamond"};
    pre.fonts = {"Helvetica"};
    std::string statusDuringWalk;
    // The status has to be caught from inside the walk, because by the end of the run the row
    // already says OK.
    pre.onFacts = [&](const FakeItem&) { statusDuringWalk = rowText(0); };

    startAndRun();

    EXPECT_EQ(preflightRows(), kBrochureRows);
    // The counter leaves out the heading: nine rows less one.
    EXPECT_EQ(engine::G_PREFLIGHTERRORCOUNTER, 8);
    EXPECT_FALSE(engine::G_SKIPDOCUMENT || engine::G_STOPPRINTING || engine::G_CONTINUEANYWAY);
    EXPECT_EQ(statusDuringWalk, "Preflighting...");
    EXPECT_EQ(rowText(0), "OK");
    EXPECT_EQ(host.jobs.size(), 1u);
    // Every item's facts are taken, the hidden one's too, but nothing on a
    // hidden layer is checked.
    EXPECT_EQ(pre.factsTaken.size(), 8u);
    // Each font an EPS picture names is looked for once, in its order.
    EXPECT_EQ(pre.fontLookups, (std::vector<std::string>{"Futura", "Helvetica"}));
    EXPECT_EQ(numberOfPreflightTableRows(), 9);
}

// A1 has a hairline and B1 a line of width 1, so with action 0 the first file must be skipped and
// the second printed in the same run.
TEST_F(Preflight, ALayoutWithoutProblemsLeavesNoRowAndActionZeroSkipsOnlyTheFailingLayout) {
    set("preflightWhatToDoType", 0L);
    const std::string a = listFile("A.qxp", simpleProject("A.qxp", 1, "A1"));
    listFile("B.qxp", simpleProject("B.qxp", 1, "B1"));
    pre.layouts["A1"] = {lineItem("1")};
    pre.layouts["B1"] = {lineItem("1", 1)};

    startAndRun();

    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rowCode(0), engine::LotvanePrint::statusCode(engine::StatusRole::skippedByPreflight));
    EXPECT_EQ(rowText(0), "Skipped: document did not pass preflight.");
    EXPECT_EQ(rowText(1), "OK");
    EXPECT_EQ(jobFiles().size(), 1u);
    EXPECT_EQ(host.jobs.at(0).project, "B.qxp");
    ASSERT_EQ(print().skippedFilesLogArray().size(), 1u);
    EXPECT_EQ(print().skippedFilesLogArray()[0].find("documentPath")->stringValue(), a);
    // There is no heading for B1: a heading is logged only when its layout has a problem.
    EXPECT_EQ(preflightRows(), (Rows{"# Project: A; Layout: A1", "  Line width set to hairline  (pg. 1)"}));
    EXPECT_TRUE(control<cocoa::Button>("savePreflightLogButton").isEnabled());
}

// One answer to the alert and what the run must show for it: the status of the first file, the
// number of print log rows, and the projects that were output, in order.
struct AskCase {
    const char* button;
    const char* firstStatus;
    std::size_t printLogRows;
    std::vector<std::string> printed;
};

// Joins the preflight setup to the parameter, so SetUp runs afresh for each answer.
class PreflightAsk : public PreflightFixture, public ::testing::WithParamInterface<AskCase> {};

TEST_P(PreflightAsk, TheAlertAnswersSkipContinueOrStop) {
    const AskCase& c = GetParam();
    set("preflightWhatToDoType", 4L);
    listFile("A.qxp", simpleProject("A.qxp", 1, "A1"));
    listFile("B.qxp", simpleProject("B.qxp", 1, "B1"));
    pre.layouts["A1"] = {textBox("1", true)};
    // The answer is queued beforehand because the alert comes up inside startAndRun().
    user().answerNextAlert(c.button);

    startAndRun();

    ASSERT_EQ(user().alertsShown().size(), 1u);
    const automation::AlertRecord& alert = user().alertsShown()[0];
    EXPECT_EQ(alert.messageText, "The layout \"A1\" (project: A) did not pass preflight.");
    EXPECT_EQ(alert.informativeText, "");
    EXPECT_EQ(alert.style, cocoa::AlertStyle::critical);
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Skip Document", "Continue Anyway", "Stop Printing"}));
    ASSERT_EQ(rows().size(), c.printLogRows);
    EXPECT_EQ(rowText(0), c.firstStatus);
    std::vector<std::string> printed;
    for (const auto& job : host.jobs) printed.push_back(job.project);
    EXPECT_EQ(printed, c.printed);
}

// Skipping and continuing both reach B.qxp and so leave two print log rows; they differ in whether
// A.qxp is output. Stopping ends the run at A.qxp, so B.qxp gets no row and nothing is printed.
INSTANTIATE_TEST_SUITE_P(
    Answers, PreflightAsk,
    ::testing::Values(AskCase{"Skip Document", "Skipped: document did not pass preflight.", 2, {"B.qxp"}},
                      AskCase{"Continue Anyway", "OK", 2, {"A.qxp", "B.qxp"}},
                      AskCase{"Stop Printing", "Printing stopped.", 1, {}}));

TEST_F(Preflight, TwoLayoutsGiveTwoBlocksAndTheSavedLogMatchesByteForByte) {
    set("printAllLayouts", true);
    FakeProject book{"Book.qxp", {FakeLayout{"Cover", {"1"}, 1}, FakeLayout{"Inside", {"1", "2"}, 1}}};
    host.addOpenDocument(book);
    pre.layouts["Cover"] = {lineItem("1")};
    pre.layouts["Inside"] = {textBox("2", true)};
    // Reported again for every layout of the document.
    pre.missingFontNames = {"Garamond"};

    startAndRun();
    // The empty row comes before the second heading, not after the first block, so a log with a
    // single layout has none.
    EXPECT_EQ(preflightRows(), (Rows{"# Project: Book; Layout: Cover", "  Missing Font: Garamond",
                                     "  Line width set to hairline  (pg. 1)", "", "# Project: Book; Layout: Inside",
                                     "  Missing Font: Garamond", "  Text Overflow: Text Box (pg. 2)"}));

    // The saved log states the current date and time. Fixing the clock makes that line comparable:
    // 14:07 must be written as 2:07 PM.
    foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2024, 3, 5, 14, 7));
    const std::string path = root_ + "/Preflight Log.txt";
    user().answerNextSavePanel(path);
    click("savePreflightLogButton");
    ASSERT_EQ(user().panelsShown().size(), 1u);
    EXPECT_EQ(user().panelsShown()[0].message, "Save preflight log as:");
    EXPECT_EQ(user().panelsShown()[0].nameField, "Untitled Preflight Log.txt");
    // Lines end in a carriage return, with no line feed. Headings are marked with two asterisks;
    // the "# " seen in preflightRows() is added by the fixture. Both headings have the same two
    // returns before them, though only the second has an empty row in the log.
    EXPECT_EQ(readFile(path),
              "Preflight Log\r\rCreated with Corvel Lotvane for QuarkXPress\r\r"
              "Date: Tuesday, March 5, 2024 at 2:07 PM\r\r===============================================\r"
              "\r\r**Project: Book; Layout: Cover\r\r"
              "  Missing Font: Garamond\r"
              "  Line width set to hairline  (pg. 1)\r"
              "\r\r**Project: Book; Layout: Inside\r\r"
              "  Missing Font: Garamond\r"
              "  Text Overflow: Text Box (pg. 2)\r");
}

TEST_F(Preflight, ALogThatCannotBeWrittenBeepsAndSaysSo) {
    host.addOpenDocument(simpleProject("A.qxp", 1));
    pre.layouts["Layout 1"] = {lineItem("1")};
    startAndRun();
    // Taken after the run, so only a beep from saving is counted.
    const long beeps = user().beepCount();
    // A folder stands where the log would go.
    const std::string path = root_ + "/Preflight Log.txt";
    // The inner folder keeps the outer one from being empty, so it can't simply be replaced by a
    // file.
    fs::create_directories(path + "/inside");
    user().answerNextSavePanel(path);
    user().answerNextAlert("OK", "Error exporting the log.");
    click("savePreflightLogButton");
    EXPECT_EQ(user().beepCount(), beeps + 1);
    // No answer left over means that the error alert did appear and used it.
    EXPECT_EQ(user().pendingAlertAnswers(), 0u);
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    // The iterator does not descend, so the five entries include the Preflight Log.txt folder but
    // not the one inside it. A fixture that puts another entry into root_ changes this number.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 5) << "no temporary file left";
}

// The action is to ask and the first line is a hairline, so without the cancel an alert would be
// due. Its absence shows that the cancel takes precedence over the action.
TEST_F(Preflight, CancellingBetweenItemsStopsTheRunWithoutAsking) {
    set("preflightWhatToDoType", 4L);
    host.addOpenDocument(simpleProject("A.qxp", 1));
    listFile("B.qxp", simpleProject("B.qxp", 1, "B1"));
    pre.layouts["Layout 1"] = {lineItem("1"), lineItem("1"), lineItem("1")};
    pre.onFacts = [&](const FakeItem&) {
        // An item is already in factsTaken when onFacts is called, so size 1 means that the key is
        // pressed while the first item is being examined.
        if (pre.factsTaken.size() == 1) user().pressCommandPeriod();
    };

    startAndRun();

    // The item being checked is finished; the next one is not begun.
    EXPECT_EQ(pre.factsTaken.size(), 1u);
    EXPECT_EQ(preflightRows(), (Rows{"# Project: A; Layout: Layout 1", "  Line width set to hairline  (pg. 1)"}));
    EXPECT_TRUE(user().alertsShown().empty());
    // The listed B.qxp gets no row: the cancel ends the whole run and not just this layout.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowText(0), "Printing stopped.");
    EXPECT_TRUE(host.jobs.empty());
}

// ---- one layout at a time ----

class PreflightChecks : public PreflightFixture {};

// brochure() holds problems for the checks that are switched off here, so a single check that
// ignored its switch would add a row.
TEST_F(PreflightChecks, SwitchedOffChecksFindNothing) {
    for (const char* key : kCheckKeys) set(key, false);
    pre.missingFontNames = {"Garamond"};
    EXPECT_EQ(check(brochure()), Rows{});
    EXPECT_EQ(engine::G_PREFLIGHTERRORCOUNTER, 0);
    EXPECT_FALSE(engine::G_SKIPDOCUMENT || engine::G_STOPPRINTING || engine::G_CONTINUEANYWAY);
    // Nor is the host asked for what would not be judged.
    EXPECT_EQ(pre.missingFontQueries, 0);
    EXPECT_TRUE(pre.fontLookups.empty());
}

TEST_F(PreflightChecks, AnItemTheHostCannotDescribeIsPassedOver) {
    FakeItem unreadable = lineItem("1");
    unreadable.unreadable = true;
    EXPECT_EQ(check({unreadable, lineItem("2")}), (Rows{"  Line width set to hairline  (pg. 2)"}));
    // Facts were requested for both items; the failure on the first neither ended the walk nor
    // logged its hairline.
    EXPECT_EQ(pre.factsTaken.size(), 2u);
}

TEST_F(PreflightChecks, AModifiedPictureIsUpdatedThroughItsSourceOnlyWhenSoSet) {
    FakeItem modified = pictureBox("1", "/pics/photo.tif");
    modified.facts.picture.link = engine::PictureLink::modified;
    // The copy has the same path as the first picture, so its own label is what tells the two
    // apart in pre.updated.
    FakeItem stuck = modified;
    stuck.label = "stuck";
    stuck.updateFails = true;

    EXPECT_EQ(check({modified}), (Rows{"  Modified Link: photo.tif (pg. 1)"}));
    EXPECT_TRUE(pre.updated.empty());

    set("preflightAutoUpdateModified", true);
    // A successful update leaves no row, so the one row here belongs to the stuck picture.
    EXPECT_EQ(check({modified, stuck}), (Rows{"  Can't Update Modified Link: photo.tif (pg. 1)"}));
    EXPECT_EQ(pre.updated, (std::vector<std::string>{"/pics/photo.tif", "stuck"}));
}

// Action 0 would skip the layout at the first problem, so the unset flags show that a missing
// source counts as a pass.
TEST_F(PreflightChecks, WithoutAFactsSourceNothingIsFoundAndTheLayoutPasses) {
    engine::setPreflightFactsSource(nullptr);
    set("preflightWhatToDoType", 0L);
    EXPECT_EQ(check({lineItem("1")}), Rows{});
    EXPECT_FALSE(engine::G_SKIPDOCUMENT || engine::G_STOPPRINTING || engine::G_CONTINUEANYWAY);
}

// ---- the driver on its own, as any deliverable would use it ----

class PreflightDriverAlone : public PreflightFixture {
protected:
    // Counts the driver's callbacks during one run. Each run needs a fresh one, because
    // cancelChecks is also what cancelAt is compared with.
    struct Counts {
        int rowsAdded = 0;
        int redraws = 0;
        int cancelChecks = 0;
    };

    // Runs the driver once on the current layout. cancelAt counts cancel checks from 0: with 1 the
    // first check compares 0 and goes on, the second compares 1 and cancels. The default of -1
    // matches no check.
    engine::PreflightVerdict run(const engine::PreflightSettings& settings, Counts& counts, int cancelAt = -1) {
        engine::PreflightDriver driver(
            &pre, rows_,
            engine::PreflightRunCalls{[&] { return counts.cancelChecks++ == cancelAt; }, [&] { ++counts.rowsAdded; },
                                      [&] { ++counts.redraws; },
                                      [](const std::string& message) {
                                          // The question goes through the real environment, so the
                                          // scripted user answers it and the alert is recorded.
                                          return engine::cocoaRunEnvironment().askWhatToDoWithFailedUnit(message);
                                      }});
        return driver.preflight({"Document: A.indd", "The file \"A\" did not pass preflight."}, settings);
    }

    // Not cleared between runs, so the blocks of several runs in one test follow each other here.
    foundation::Array rows_;
};

TEST_F(PreflightDriverAlone, EachActionGivesItsVerdict) {
    engine::G_DOCSTATUS.layoutName = "L";
    // The first line is a hairline and the second is not: two items to walk and one problem to
    // log.
    pre.layouts["L"] = {lineItem("1"), lineItem("2", 1)};
    struct Case {
        long action;
        engine::PreflightVerdict verdict;
    };
    const Case cases[] = {{engine::kPreflightSkipDocument, engine::PreflightVerdict::skip},
                          {engine::kPreflightStopPrinting, engine::PreflightVerdict::stop},
                          {engine::kPreflightNothing, engine::PreflightVerdict::output},
                          {engine::kPreflightContinueAnyway, engine::PreflightVerdict::continueAnyway},
                          // A value no pop-up item gives does nothing.
                          {7, engine::PreflightVerdict::output}};
    // Each of the five runs adds a heading and one problem to rows_, and each after the first also
    // a separator: 5 * 2 + 4 = 14 rows. The row callback nevertheless comes once per run, and the
    // cancel check comes once for each of the two items.
    for (const Case& c : cases) {
        engine::PreflightSettings s;
        s.hairlines = true;
        s.whatToDo = c.action;
        Counts counts;
        EXPECT_EQ(run(s, counts), c.verdict) << c.action;
        EXPECT_EQ(counts.rowsAdded, 1) << c.action;
        EXPECT_EQ(counts.redraws, 2) << c.action;
        EXPECT_EQ(counts.cancelChecks, 2) << c.action;
    }
    EXPECT_TRUE(user().alertsShown().empty());
    // The unit's own heading, once per unit.
    EXPECT_EQ(rows_.size(), 5u * 2 + 4);
    EXPECT_EQ(rows_[0].find("errorMessage")->stringValue(), "Document: A.indd");

    // Without problems nothing is asked, whatever the action.
    engine::PreflightSettings ask;
    // The layout still has its hairline, but no check is switched on in these settings, so there
    // is nothing to ask about.
    ask.whatToDo = engine::kPreflightAsk;
    Counts counts;
    EXPECT_EQ(run(ask, counts), engine::PreflightVerdict::output);
    EXPECT_TRUE(user().alertsShown().empty());
}

TEST_F(PreflightDriverAlone, AskingShowsTheUnitsMessageAndACancelStopsWithoutAsking) {
    engine::G_DOCSTATUS.layoutName = "L";
    pre.layouts["L"] = {lineItem("1"), lineItem("2")};
    engine::PreflightSettings s;
    s.hairlines = true;
    s.whatToDo = engine::kPreflightAsk;

    user().answerNextAlert("Continue Anyway");
    Counts counts;
    EXPECT_EQ(run(s, counts), engine::PreflightVerdict::continueAnyway);
    ASSERT_EQ(user().alertsShown().size(), 1u);
    EXPECT_EQ(user().alertsShown()[0].messageText, "The file \"A\" did not pass preflight.");

    // Cancelled before the second item: what was found stays logged.
    Counts cancelled;
    EXPECT_EQ(run(s, cancelled, 1), engine::PreflightVerdict::stop);
    EXPECT_EQ(cancelled.rowsAdded, 1);
    // The first run found two hairlines, so a count of 1 shows that the counter starts again for
    // each unit.
    EXPECT_EQ(engine::G_PREFLIGHTERRORCOUNTER, 1);
    // Still the alert of the first run; the cancelled one added none.
    EXPECT_EQ(user().alertsShown().size(), 1u);
}

}  // namespace
}  // namespace enginetest
