// The preflight of each layout: the checks and their rows in walk order,
// the actions through the run, the cancel check between items, the saved
// preflight log, and the host records read with bounds checks.

#include <cmath>

#include "FakePreflightHost.h"
#include "PrintTestFixture.h"
#include "engine/Preflight.h"

namespace enginetest {
namespace {

using Rows = std::vector<std::string>;

// A check whose key is not listed here would be neither switched on by SetUp nor switched off by
// SwitchedOffChecksFindNothing, so a new check needs its key added to this array.
const char* const kCheckKeys[] = {"preflightTextOverflows",     "preflightMissingFonts",  "preflightSuppressedImages",
                                  "preflightRGB",               "preflightMissingFontsInEPS", "preflightMissingLinks",
                                  "preflightModifiedLinks",     "preflightHairlines",     "preflightLowResolution"};

// Adds a fake preflight host to the print fixture and turns preflighting on. Tests either go
// through a whole run with startAndRun() or preflight one made-up layout with check().
class PreflightFixture : public PrintFixture {
public:
    void SetUp() override {
        PrintFixture::SetUp();
        // The engine is handed the address of a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        engine::setPreflightHost(&pre);
        set("activatePreflighting", true);
        // With all checks on and action 2 chosen, a problem is logged and the layout is still
        // output. Tests that want the layout skipped (0) or the user asked (4) override the action
        // before the run.
        for (const char* key : kCheckKeys) set(key, true);
        set("preflightWhatToDoType", 2L);
        // The output page's Save Preflight Log button, as the interface file
        // connects it.
        cocoa::Connections connections;
        print().declareConnections(connections);
        // A fatal failure here keeps the test body from running, so no test goes on to click a
        // button that has no action.
        ASSERT_TRUE(connections.hasAction("savePreflightLogButtonAction"));
        control<cocoa::Button>("savePreflightLogButton")
            .setAction(connections.actionNamed("savePreflightLogButtonAction"));
    }
    void TearDown() override {
        // The host is detached while the member it points to is still alive, and before the base
        // fixture tears down what it set up.
        engine::setPreflightHost(nullptr);
        PrintFixture::TearDown();
    }

    // Every preflight row's text; "" for an empty-line row, "# " before a
    // heading.
    Rows preflightRows() {
        // The "# " mark exists just in these test rows; the saved log marks a heading with "**".
        // The results of find() are used unchecked, so each row must carry isEmptyLine, and a row
        // with text must carry isDocumentLine and errorMessage as well.
        Rows out;
        for (const auto& row : print().preflightLogArray()) {
            if (row.find("isEmptyLine")->boolValue()) {
                out.push_back("");
                continue;
            }
            const std::string prefix = row.find("isDocumentLine")->boolValue() ? "# " : "";
            out.push_back(prefix + row.find("errorMessage")->stringValue());
        }
        return out;
    }

    // The preflight of one layout of one spread, outside a run.
    Rows check(std::vector<FakeItem> items) {
        // No run has filled in the document status here, so the names that the preflight works
        // with are set by hand. "L" must match the key under which the fake layout is stored.
        engine::G_DOCSTATUS.layoutName = "L";
        engine::G_DOCSTATUS.projectName = "P.qxp";
        // The layout has one page on one spread, whatever page the items name. An item made for
        // page "4" is still reported with "(pg. 4)", because the page name comes from the item.
        pre.layouts["L"] = FakePreflightLayout{{1}, {std::move(items)}};
        // Tests call check() many times on one fixture. Without this, rows of an earlier call
        // would stand first, and the heading of this call would not be the row removed below.
        print().preflightLogArray().clear();
        print().preflightDocument();
        Rows rows = preflightRows();
        // A layout without problems leaves no heading either, so there may be nothing to remove.
        // The rows returned are then just the problems.
        if (!rows.empty()) rows.erase(rows.begin());  // the heading
        return rows;
    }

    // Asks the log's data source directly rather than the view, so the answer does not depend on
    // the table having been reloaded.
    long numberOfPreflightTableRows() {
        return print().numberOfRowsInTableView(control<cocoa::TableView>("preflightTableView"));
    }

    // Tests fill in its layouts, fonts and callback before the preflight and read from it
    // afterwards what was asked.
    FakePreflightHost pre;
};

// One problem of each kind, on three pages of two spreads, and an item on a
// hidden layer.
FakePreflightLayout brochure() {
    FakePreflightLayout l;
    // The position is the page and the value its spread, counted from 1: page 1 lies on spread 1,
    // pages 2 and 3 on spread 2. The spreads pushed below follow in that order.
    l.spreadOfPage = {1, 2, 2};
    FakeItem missing = pictureBox("1", "/pics/missing.tif");
    missing.linkStatus = engine::kPictureLinkMissing;
    missing.fileExists = false;
    // The RGB colour space is a trap: a picture with a missing link gets no further picture
    // checks, so the expected rows hold a "Missing Link" for it and no "RGB Image".
    missing.colorSpace = foundation::fourCC("QRGB");
    FakeItem rgb = pictureBox("1", "/pics/photo.tif");
    rgb.colorSpace = foundation::fourCC("QRGB");
    l.spreads.push_back({textBox("1", true), lineItem("1"), missing, rgb});

    FakeItem scaled = pictureBox("2", "/pics/cover.tif");
    // Doubling the size halves the resolution: 300 dpi at 200 percent is 150 dpi, which is the
    // number in the expected row.
    scaled.record.horizontalScale = percent(200);
    scaled.record.verticalScale = percent(200);
    FakeItem eps = pictureBox("3", "Macintosh HD:Art:logo.eps");
    eps.fileType = foundation::fourCC("EPSF");
    // Without a resolution there is nothing to compare, so this picture gives no resolution row,
    // just the one for its font.
    eps.resolution = std::nullopt;
    // The test that uses this layout installs Helvetica but not Futura, so one of the two names
    // must be reported and the other must not.
    eps.epsFonts = epsFontBlock({"Futura", "Helvetica"});
    FakeItem suppressed = emptyBox("3");
    suppressed.record.outputFlags = xdk::kBoxSuppressOutput;
    suppressed.record.lineWidth = foundation::kFixedOne;
    // On a visible layer this box would add two rows, a text overflow and a suppression. Neither
    // is expected, which shows that the hidden layer is passed over.
    FakeItem hidden = textBox("3", true);
    hidden.visible = false;
    hidden.record.outputFlags = xdk::kBoxSuppressOutput;
    l.spreads.push_back({scaled, eps, suppressed, hidden});
    return l;
}

// The missing font comes first because it belongs to the layout and not to an item. The item rows
// follow in the order of the spreads and of the items within them. One heading and eight problems
// make nine rows.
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

// Runs the brochure through a complete print run, so the rows, the error counter, the status texts
// and the host's jobs can be checked against each other.
TEST_F(Preflight, EveryKindOfProblemIsLoggedInWalkOrderAndActionTwoOutputsTheLayout) {
    host.addOpenDocument(simpleProject("Brochure.qxp", 3));
    pre.layouts["Layout 1"] = brochure();
    pre.setMissingFonts({u"Garamond"});
    pre.fonts = {"Helvetica"};
    std::string statusDuringWalk;
    // The preflight status is replaced once the layout is printed, so it has to be read from
    // inside the walk. The callback runs for each record taken, and the last reading is the one
    // kept.
    pre.onRecord = [&](const FakeItem&) { statusDuringWalk = rowText(0); };

    startAndRun();

    EXPECT_EQ(preflightRows(), kBrochureRows);
    // The counter counts problems and not rows: the heading is in the log but not in this number.
    EXPECT_EQ(engine::G_PREFLIGHTERRORCOUNTER, 8);
    // Action 2 leaves all three flags unset; the layout goes on to print as if it had passed.
    EXPECT_FALSE(engine::G_SKIPDOCUMENT || engine::G_STOPPRINTING || engine::G_CONTINUEANYWAY);
    EXPECT_EQ(statusDuringWalk, "Preflighting...");
    EXPECT_EQ(rowText(0), "OK");
    EXPECT_EQ(host.jobs.size(), 1u);
    // Every item's record is taken, the hidden one too, but nothing on a
    // hidden layer is checked.
    EXPECT_EQ(pre.recordsTaken.size(), 8u);
    // A font named in an EPS picture is looked for in all three ways before
    // it counts as missing; a font that is there is found at once.
    EXPECT_EQ(pre.fontLookups, (std::vector<std::pair<std::string, std::int32_t>>{
                                   {"Futura", 3}, {"Futura", 259}, {"Futura", 515}, {"Helvetica", 3}}));
    // Heading included, so one more than the error counter.
    EXPECT_EQ(numberOfPreflightTableRows(), 9);
}

// Two listed documents are preflighted in one run, and just the first has a problem. It must be
// skipped without holding up the second.
TEST_F(Preflight, ALayoutWithoutProblemsLeavesNoRowAndActionZeroSkipsOnlyTheFailingLayout) {
    set("preflightWhatToDoType", 0L);
    const std::string a = listFile("A.qxp", simpleProject("A.qxp", 1, "A1"));
    listFile("B.qxp", simpleProject("B.qxp", 1, "B1"));
    pre.layouts["A1"] = FakePreflightLayout{{1}, {{lineItem("1")}}};
    // The line in A1 keeps its default width and counts as a hairline. This one is a full point
    // wide and passes.
    pre.layouts["B1"] = FakePreflightLayout{{1}, {{lineItem("1", foundation::kFixedOne)}}};

    startAndRun();

    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rowCode(0), engine::status::skippedByPreflight);
    EXPECT_EQ(rowText(0), "Skipped: document did not pass preflight.");
    EXPECT_EQ(rowText(1), "OK");
    EXPECT_EQ(jobFiles().size(), 1u);
    EXPECT_EQ(host.jobs.at(0).project, "B.qxp");
    // The skipped document is kept by its full path, not by the name shown in the table, so that
    // it can be opened again later.
    ASSERT_EQ(print().skippedFilesLogArray().size(), 1u);
    EXPECT_EQ(print().skippedFilesLogArray()[0].find("documentPath")->stringValue(), a);
    // B1 passed, so it has neither a heading nor a separating empty row here.
    EXPECT_EQ(preflightRows(), (Rows{"# Project: A; Layout: A1", "  Line width set to hairline  (pg. 1)"}));
    EXPECT_TRUE(control<cocoa::Button>("savePreflightLogButton").isEnabled());
}

// One answer to the alert and what must follow from it: the status of the first document, the
// number of print log rows and the projects printed, in order.
struct AskCase {
    const char* button;
    const char* firstStatus;
    std::size_t printLogRows;
    std::vector<std::string> printed;
};

// Takes the same two documents through the run once for each answer; the first has overflowing
// text and the second has no problem.
class PreflightAsk : public PreflightFixture, public ::testing::WithParamInterface<AskCase> {};

TEST_P(PreflightAsk, TheAlertAnswersSkipContinueOrStop) {
    const AskCase& c = GetParam();
    set("preflightWhatToDoType", 4L);
    listFile("A.qxp", simpleProject("A.qxp", 1, "A1"));
    listFile("B.qxp", simpleProject("B.qxp", 1, "B1"));
    pre.layouts["A1"] = FakePreflightLayout{{1}, {{textBox("1", true)}}};
    // The answer is queued before the run, because the alert comes up in the middle of it.
    user().answerNextAlert(c.button);

    startAndRun();

    // One alert for two documents: B1 has nothing to report and so raises no question.
    ASSERT_EQ(user().alertsShown().size(), 1u);
    const automation::AlertRecord& alert = user().alertsShown()[0];
    EXPECT_EQ(alert.messageText, "The layout \"A1\" (project: A) did not pass preflight.");
    EXPECT_EQ(alert.informativeText, "");
    EXPECT_EQ(alert.style, cocoa::AlertStyle::critical);
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Skip Document", "Continue Anyway", "Stop Printing"}));
    // Fatal on a mismatch, since the next line reads row 0.
    ASSERT_EQ(rows().size(), c.printLogRows);
    EXPECT_EQ(rowText(0), c.firstStatus);
    std::vector<std::string> printed;
    for (const auto& job : host.jobs) printed.push_back(job.project);
    EXPECT_EQ(printed, c.printed);
}

// Skipping leaves two rows and prints B alone, and continuing prints both. Stopping ends the run
// before B gets a row, hence one row and no job.
INSTANTIATE_TEST_SUITE_P(Answers, PreflightAsk,
                         ::testing::Values(AskCase{"Skip Document", "Skipped: document did not pass preflight.", 2, {"B.qxp"}},
                                           AskCase{"Continue Anyway", "OK", 2, {"A.qxp", "B.qxp"}},
                                           AskCase{"Stop Printing", "Printing stopped.", 1, {}}));

// Checks the in-memory rows and the file made from them in one go, so a change to the separators
// between layouts shows up in both.
TEST_F(Preflight, TwoLayoutsGiveTwoBlocksAndTheSavedLogMatchesByteForByte) {
    set("printAllLayouts", true);
    FakeProject book{"Book.qxp", {FakeLayout{"Cover", {"1"}, 1}, FakeLayout{"Inside", {"1", "2"}, 1}}};
    host.addOpenDocument(book);
    pre.layouts["Cover"] = FakePreflightLayout{{1}, {{lineItem("1")}}};
    // The first spread is empty and the overflowing box sits on the second, so the walk must get
    // past a spread without items.
    pre.layouts["Inside"] = FakePreflightLayout{{1, 2}, {{}, {textBox("2", true)}}};
    // Reported again for every layout of the document.
    pre.setMissingFonts({u"Garamond"});

    startAndRun();
    EXPECT_EQ(preflightRows(), (Rows{"# Project: Book; Layout: Cover", "  Missing Font: Garamond",
                                     "  Line width set to hairline  (pg. 1)", "", "# Project: Book; Layout: Inside",
                                     "  Missing Font: Garamond", "  Text Overflow: Text Box (pg. 2)"}));

    // The clock is fixed after the run and its time still appears in the file, so the date in the
    // log is that of saving and not that of printing.
    foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2024, 3, 5, 14, 7));
    const std::string path = root_ + "/Preflight Log.txt";
    // The panel's answer has to be waiting before the click, which runs the save panel and writes
    // the file.
    user().answerNextSavePanel(path);
    click("savePreflightLogButton");
    ASSERT_EQ(user().panelsShown().size(), 1u);
    EXPECT_EQ(user().panelsShown()[0].message, "Save preflight log as:");
    EXPECT_EQ(user().panelsShown()[0].nameField, "Untitled Preflight Log.txt");
    // Lines end in carriage returns. The blank row between the layouts adds no text of its own:
    // each heading brings two returns before it and two after it, the first heading included.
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

// Forces the write to fail and checks that the user is told, that what stood at the path is
// untouched and that nothing else is left in the folder.
TEST_F(Preflight, ALogThatCannotBeWrittenBeepsAndSaysSo) {
    host.addOpenDocument(simpleProject("A.qxp", 1));
    pre.layouts["Layout 1"] = FakePreflightLayout{{1}, {{lineItem("1")}}};
    startAndRun();
    // Counted after the run, so that a beep during printing cannot be taken for the one expected
    // from saving.
    const long beeps = user().beepCount();
    // A folder stands where the log would go.
    const std::string path = root_ + "/Preflight Log.txt";
    // The inner folder makes the outer one non-empty, so a plain remove of the path would fail too
    // instead of clearing the way for the log.
    fs::create_directories(path + "/inside");
    user().answerNextSavePanel(path);
    user().answerNextAlert("OK", "Error exporting the log.");
    click("savePreflightLogButton");
    EXPECT_EQ(user().beepCount(), beeps + 1);
    // No answer left over means that the alert with exactly this text did come up.
    EXPECT_EQ(user().pendingAlertAnswers(), 0u);
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    // Counts the entries directly under root_, the folder made above among them. A fixture that
    // puts something more there changes this number.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 5) << "no temporary file left";
}

// Action 4 would normally bring up the question, and the hairline is a reason to ask. Cancelling
// must take precedence over it.
TEST_F(Preflight, CancellingBetweenItemsStopsTheRunWithoutAsking) {
    set("preflightWhatToDoType", 4L);
    host.addOpenDocument(simpleProject("A.qxp", 1));
    listFile("B.qxp", simpleProject("B.qxp", 1, "B1"));
    pre.layouts["Layout 1"] = FakePreflightLayout{{1}, {{lineItem("1"), lineItem("1"), lineItem("1")}}};
    pre.onRecord = [&](const FakeItem&) {
        // The keys are pressed while the first record is being handed over, so the cancel is
        // already pending when the first item's checks finish.
        if (pre.recordsTaken.size() == 1) user().pressCommandPeriod();
    };

    startAndRun();

    // The item being checked is finished; the next one is not begun.
    EXPECT_EQ(pre.recordsTaken.size(), 1u);
    // The problem of the item in progress is still logged although the run is stopped.
    EXPECT_EQ(preflightRows(), (Rows{"# Project: A; Layout: Layout 1", "  Line width set to hairline  (pg. 1)"}));
    EXPECT_TRUE(user().alertsShown().empty());
    // The listed document B never gets a row, because the run ends within A.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowText(0), "Printing stopped.");
    EXPECT_TRUE(host.jobs.empty());
}

// ---- the checks, one layout at a time ----

class PreflightChecks : public PreflightFixture {};

// Feeds in the spreads that otherwise give eight rows. The counter is checked as well, because
// check() drops the first row and would hide a lone heading.
TEST_F(PreflightChecks, SwitchedOffChecksFindNothing) {
    for (const char* key : kCheckKeys) set(key, false);
    pre.setMissingFonts({u"Garamond"});
    EXPECT_EQ(check(brochure().spreads[0]), Rows{});
    EXPECT_EQ(check(brochure().spreads[1]), Rows{});
    EXPECT_EQ(engine::G_PREFLIGHTERRORCOUNTER, 0);
    EXPECT_FALSE(engine::G_SKIPDOCUMENT || engine::G_STOPPRINTING || engine::G_CONTINUEANYWAY);
}

// Each case is a layout with a single item, so the expected rows belong to that item alone.
// Several items would give two rows if one rule were broken, and the exact comparison catches
// that.
TEST_F(PreflightChecks, ItemsByKindShapeAndPage) {
    const foundation::Fixed onePoint = foundation::kFixedOne;
    // Takes the item by value, so the original stays unsuppressed and can be used again.
    auto suppressed = [](FakeItem item) {
        item.record.outputFlags = xdk::kBoxSuppressOutput;
        return item;
    };
    FakeItem emptyPicture = pictureBox("1", "/p.tif");
    // With all its picture fields zero the box holds no picture, so the RGB colour space set next
    // must not be reported. The suppression row still calls it a picture box.
    emptyPicture.record.pictureFields = {0, 0, 0, 0};
    emptyPicture.colorSpace = foundation::fourCC("QRGB");
    // The last argument, 2 here and 4 below, makes the item a text path instead of a text box in
    // the messages. The one-point line keeps both clear of the hairline check.
    FakeItem textPath = textBox("1", false, 2);
    textPath.record.lineWidth = onePoint;
    FakeItem overflowingPath = textBox("1", true, 4);
    overflowingPath.record.lineWidth = onePoint;
    FakeItem otherContent = emptyBox("1");
    // A content value without a name of its own leaves the kind blank in the row, and the item is
    // still reported.
    otherContent.record.content = 7;
    FakeItem earlierLineOnly = textBox("1", false);
    // The flag is false on the first line and true on the last, and no overflow is expected: the
    // first line alone does not decide it.
    earlierLineOnly.lines = xdk::makeTextLineList({{0, 5, false}, {5, 5, true}});
    FakeItem noLines = textBox("1", false);
    noLines.lines = xdk::makeTextLineList({});
    FakeItem cutLines = textBox("1", true);
    // The list ends one byte before its second record is complete. That record must not be read,
    // so a box that would otherwise overflow gives no row.
    cutLines.lines->resize(2 * xdk::kTextLineRecordSize - 1);
    FakeItem noPageName = lineItem("1");
    // A page without a name and a name that cannot be read are told apart: the first gives "(pg.
    // )", the second "(pg. ?)".
    noPageName.page = std::nullopt;
    FakeItem unreadablePage = lineItem("1");
    unreadablePage.pageNameFails = true;
    FakeItem shortRecord = suppressed(lineItem("1"));
    shortRecord.rawRecord = xdk::makeBoxRecord(shortRecord.record);
    // The item is both suppressed and a hairline, so reading the record in spite of its missing 8
    // bytes would give rows. None are expected, and the same holds for the item without a record.
    shortRecord.rawRecord->resize(xdk::kBoxRecordSize - 8);
    FakeItem noRecord = suppressed(lineItem("1"));
    noRecord.noRecord = true;

    // The cases without rows mark the limits of the hairline check: a zero width with the style
    // flag set, a line of half a point and a box without a line are all left alone.
    const std::vector<std::pair<FakeItem, Rows>> cases = {
        {suppressed(lineItem("4", onePoint)), {"  Item Suppression: Line (pg. 4)"}},
        {suppressed(emptyBox("1")), {"  Item Suppression: Box (pg. 1)"}},
        {suppressed(emptyPicture), {"  Item Suppression: Picture Box (pg. 1)"}},
        {suppressed(textPath), {"  Item Suppression: Text Path (pg. 1)"}},
        {suppressed(textBox("1", false)), {"  Item Suppression: Text Box (pg. 1)"}},
        {suppressed(otherContent), {"  Item Suppression:  (pg. 1)"}},
        {overflowingPath, {"  Text Overflow: Text Path (pg. 1)"}},
        {earlierLineOnly, {}},
        {noLines, {}},
        {cutLines, {}},
        {lineItem("1", 0, xdk::kLineStyleFirstFlag), {}},
        {lineItem("1", onePoint / 2), {}},
        {emptyBox("1"), {}},
        {noPageName, {"  Line width set to hairline  (pg. )"}},
        {unreadablePage, {"  Line width set to hairline  (pg. ?)"}},
        {shortRecord, {}},
        {noRecord, {}},
    };
    for (const auto& [item, expected] : cases) EXPECT_EQ(check({item}), expected) << item.label;
}

TEST_F(PreflightChecks, PicturesByLinkStateColourScaleAndFile) {
    // Starts from an unremarkable picture, which gives no rows by itself, and applies one change
    // to it, so each case spells out just what differs.
    auto picture = [](auto change) {
        FakeItem item = pictureBox("1", "/pics/photo.tif");
        change(item);
        return item;
    };
    struct Case {
        const char* name;
        FakeItem item;
        Rows expected;
        bool autoUpdate = false;
    };
    // The modified link appears three times: reported as it is, updated without a row, and
    // reported differently when the update returns an error.
    const std::vector<Case> cases = {
        {"modified", picture([](FakeItem& i) { i.linkStatus = 2; }), {"  Modified Link: photo.tif (pg. 1)"}},
        {"modified, updated", picture([](FakeItem& i) { i.linkStatus = 2; }), {}, true},
        {"modified, update fails",
         picture([](FakeItem& i) {
             i.linkStatus = 2;
             i.updateError = -1;
         }),
         {"  Can't Update Modified Link: photo.tif (pg. 1)"},
         true},
        {"pasted",
         picture([](FakeItem& i) {
             // A picture without a disk file gets one row, and its RGB colour space is not looked
             // at any more. The fixed text stands where the file name would be.
             i.sourceKind = 3;
             i.fileExists = false;
             i.colorSpace = foundation::fourCC("QRGB");
         }),
         {"  No External Link: No Disk File (pg. 1)"}},
        {"path error",
         picture([](FakeItem& i) {
             // Losing the path costs just the name: the colour check still runs, with "Path Error"
             // in place of the file name.
             i.path = std::nullopt;
             i.colorSpace = foundation::fourCC("QRGB");
         }),
         {"  RGB Image: Path Error (pg. 1)"}},
        {"missing, nothing more",
         picture([](FakeItem& i) {
             // Suppression is checked before the link, so both rows appear. The missing link then
             // ends the checks, and neither RGB nor the 72 dpi is reported.
             i.linkStatus = 1;
             i.record.outputFlags = xdk::kBoxSuppressPicture;
             i.colorSpace = foundation::fourCC("QRGB");
             i.resolution = 72;
         }),
         {"  Nonprinting Image: photo.tif (pg. 1)", "  Missing Link: photo.tif (pg. 1)"}},
        {"lab", picture([](FakeItem& i) { i.colorSpace = foundation::fourCC("QLAB"); }),
         {"  LAB Image: photo.tif (pg. 1)"}},
        {"xyz", picture([](FakeItem& i) { i.colorSpace = foundation::fourCC("QXYZ"); }),
         {"  LAB Image: photo.tif (pg. 1)"}},
        {"unknown colour space keeps no resolution",
         picture([](FakeItem& i) {
             // Even 10 dpi gives no row here, because the resolution is not judged for a colour
             // space that is not recognised.
             i.colorSpace = foundation::fourCC("XXXX");
             i.resolution = 10;
         }), {}},
        {"shadow", picture([](FakeItem& i) {
             // The same RGB picture without the shadow would give a row.
             i.shadow = true;
             i.colorSpace = foundation::fourCC("QRGB");
         }), {}},
        {"flipped",
         picture([](FakeItem& i) { i.record.horizontalScale = percent(-200); }),
         {"  Low Eff. Resolution (150 dpi): photo.tif (pg. 1)"}},
        {"scaled to nothing",
         picture([](FakeItem& i) { i.record.horizontalScale = i.record.verticalScale = 0; }),
         {"  Low Eff. Resolution (0 dpi): photo.tif (pg. 1)"}},
        {"at the threshold", picture([](FakeItem&) {}), {}},
        {"72 dpi at 50 %",
         picture([](FakeItem& i) {
             // Shrinking raises the resolution, 72 / 0.5 = 144 dpi, but not far enough to pass.
             // The row shows the effective value and not the 72 of the file.
             i.resolution = 72;
             i.record.horizontalScale = i.record.verticalScale = percent(50);
         }),
         {"  Low Eff. Resolution (144 dpi): photo.tif (pg. 1)"}},
        {"hfs path",
         picture([](FakeItem& i) {
             // The name is what follows the last colon, and the space in it is kept.
             i.path = "Macintosh HD:Pictures:Day:photo 2.tif";
             i.colorSpace = foundation::fourCC("QRGB");
         }),
         {"  RGB Image: photo 2.tif (pg. 1)"}},
        {"eps block cut short",
         picture([](FakeItem& i) {
             i.fileType = foundation::fourCC("EPSP");
             i.epsFonts = epsFontBlock({"Futura", "Helvetica"});
             // Three bytes less cut into the second name. Futura is complete and is reported;
             // Helvetica is dropped although it is not installed here either.
             i.epsFonts->resize(i.epsFonts->size() - 3);
         }),
         {"  Missing Font in EPS (Futura): photo.tif (pg. 1)"}},
    };
    // All cases share one fixture, so the auto-update setting and the record of updates are set
    // afresh each time.
    for (const Case& c : cases) {
        set("preflightAutoUpdateModified", c.autoUpdate);
        pre.updated.clear();
        EXPECT_EQ(check({c.item}), c.expected) << c.name;
        // An update that fails is recorded too, which is why both auto-update cases expect one.
        EXPECT_EQ(pre.updated.size(), c.autoUpdate ? 1u : 0u) << c.name;
    }
}

TEST_F(PreflightChecks, MissingFontListsAreReadWithinTheirBytes) {
    xdk::Handle list = xdk::makeMissingFontList({u"", u"Caf\u00e9 Sans"});
    // The count says 40 while two names follow, so the reading has to stop at the end of the
    // bytes. A name of no length is shown as "Unknown".
    list.writer().setU16(0, 40);  // more fonts than the list holds
    pre.missingFontList = list;
    EXPECT_EQ(check({}), (Rows{"  Missing Font: Unknown", "  Missing Font: Caf\u00e9 Sans"}));
    // One byte is too short even for the two-byte count, and the list is taken as empty.
    pre.missingFontList = xdk::Handle(1);
    EXPECT_EQ(check({}), Rows{});
}

// These functions need no host and no run, so they are tested without the fixture.
TEST(PreflightRules, FileNamesResolutionsAndColourSpaces) {
    // A slash takes precedence over a colon, so "C:/Pictures/photo.tif" is split at its last
    // slash. A path that starts with a colon gives an empty name.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"/Users/a/photo.tif", "photo.tif"},
        {"C:/Pictures/photo.tif", "photo.tif"},
        {"Macintosh HD:Users:a:photo.tif", "photo.tif"},
        {"Disk:Art:logo.eps", "logo.eps"},
        {"No Disk File", "No Disk File"},
        {":relative:photo.tif", ""},
        {"", ""},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(engine::pictureFileName(path), name) << path;

    // The axis enlarged more decides, and a flip does not matter: at 100 and -400 percent, 300 dpi
    // becomes 300 / 4 = 75. Zero scales and a scale that is not a number give 0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, 200, 100), 150);
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, 100, -400), 75);
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, 0, 0), 0);
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, -0.0, std::nan("")), 0);

    // A code without a name gives an empty string.
    const std::vector<std::pair<const char*, const char*>> spaces = {
        {"QLAB", "CIELAB D50"}, {"QRGB", "RGB"},       {"QHSB", "HSB"},     {"QCMK", "CMYK"},        {"QDVN", "DeviceN"},
        {"QGRY", "Grayscale"},  {"QXYZ", "CIE XYZ"}, {"PnHx", "Hexachrome"}, {"QCMY", ""}};
    for (const auto& [code, name] : spaces)
        EXPECT_EQ(engine::colorSpaceName(*foundation::fourCCFromString(code)), name) << code;

    // Padding is passed over; a name running past the end ends the list.
    xdk::Handle block = epsFontBlock({"Futura", "", "Gill Sans"});
    // A length of 40 followed by a single byte: the name would reach past the end, so reading
    // stops there and the names before it are kept.
    block.append({40, 'X'});
    std::vector<std::string> read;
    for (const auto& name : engine::readEPSFontList(block)) read.push_back(name.utf8());
    EXPECT_EQ(read, (std::vector<std::string>{"Futura", "Gill Sans"}));
}

}  // namespace
}  // namespace enginetest
