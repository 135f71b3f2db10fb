// The print log: status texts, the cells the tables show, the saved log and
// the skipped documents.

#include "PrintTestFixture.h"
#include "profiles9/Profiles.h"

namespace enginetest {
namespace {

using engine::statusTextForCode;

// Walks through the status codes of one profile with no previous row text, then tries the codes
// that depend on more than their own table row.
TEST(PrintLogStatus, TextsOfTheStatusCodes) {
    const engine::StatusTable profile = profiles9::lotvane9PrintRunProfile().statusTable;
    struct Case {
        long code;
        std::string given;
        bool simulation;
        std::string expected;
    };
    // The given text counts just for some codes: 2 puts it after "Failed: ", 15 shows it as it is,
    // and 5, 6, 19 and -43 add their number to it. In a simulation 8 and 10 give no text, as
    // nothing is printed or saved.
    const std::vector<Case> cases = {
        {0, "", false, "OK"},
        {1, "", false, "Opening..."},
        {2, "disk full", false, "Failed: disk full"},
        {3, "", false, "File not created because it already exists in destination folder."},
        {4, "", false, "Skipped: document did not pass preflight."},
        {5, "Error", false, "Error (5)"},
        {6, "Error", false, "Error (6)"},
        {7, "", false, "Printing stopped."},
        {8, "", false, "Printing..."},
        {8, "", true, ""},
        {9, "", false, "Failed: Can't print web layout."},
        {10, "", false, "Saving..."},
        {10, "", true, ""},
        {11, "", false, "Failed to open. Unknown error."},
        {12, "", false, "Failed to open. It may not be a valid QuarkXPress file."},
        {13, "", false, "Failed: Can't print libraries."},
        {14, "", false, "Failed: Can't print books."},
        {15, "Printing all pages. Invalid page range: '1-2-3'", false,
         "Printing all pages. Invalid page range: '1-2-3'"},
        {16, "", false, "Preflighting..."},
        {18, "", false, "Failed: Export file can't be created."},
        {19, "Error", false, "Error (19)"},
        {-43, "Error", false, "Error (-43)"},
    };
    for (const auto& c : cases) {
        const auto text = statusTextForCode(c.code, c.given, c.simulation, "", 0, profile);
        EXPECT_EQ(text.text, c.expected) << c.code;
        EXPECT_FALSE(text.setsCancel) << c.code;
    }
    // The cancel code differs in both results: the given text is dropped, and the caller is told
    // to cancel the run.
    const auto cancel = statusTextForCode(-128, "ignored", false, "", 0, profile);
    EXPECT_EQ(cancel.text, "");
    EXPECT_TRUE(cancel.setsCancel);

    // A stopped run extends the last row's text, unless it already says so.
    EXPECT_EQ(statusTextForCode(17, "", false, "OK", 0, profile).text, "OK. Printing stopped.");
    // The row already carries code 7, the stopped status, so the sentence is not added a second
    // time.
    EXPECT_EQ(statusTextForCode(17, "", false, "Printing stopped.", 7, profile).text, "Printing stopped.");
    EXPECT_EQ(statusTextForCode(17, "", true, "", 8, profile).text, "Printing stopped.")
        << "a row with no text yet is not extended into \". Printing stopped.\"";

    // 0x100000005 does not fit in 32 bits. Its low half is 5, and that is what the shortened
    // number shows, while -43 keeps its sign.
    engine::StatusTable older = profiles9::quarkStatusTable();
    older.counters32Bit = true;
    older.numberedFormat = "%@ (%i)";
    EXPECT_EQ(statusTextForCode(-43, "Error", false, "", 0, older).text, "Error (-43)");
    EXPECT_EQ(statusTextForCode(0x100000005L, "Error", false, "", 0, older).text, "Error (5)")
        << "a 32-bit build shows codes in 32 bits";
}

// Shows that texts, icons and numbers come from the table passed in, first with a changed host
// name and then with a table that has entirely different codes.
TEST(PrintLogStatus, TheTableIsTheDeliverablesAndNamesItsHost) {
    engine::StatusTable table = profiles9::quarkStatusTable();
    table.hostName = "Other Host";
    EXPECT_EQ(statusTextForCode(12, "", false, "", 0, table).text,
              "Failed to open. It may not be a valid Other Host file.");
    EXPECT_EQ(engine::statusIcon(0, table), engine::StatusIcon::completed);
    EXPECT_EQ(engine::statusIcon(17, table), engine::StatusIcon::warning);
    EXPECT_EQ(engine::statusIcon(8, table), engine::StatusIcon::none);
    EXPECT_EQ(engine::statusIcon(-43, table), engine::StatusIcon::exclamation) << "a code without a row";

    // Another deliverable numbers its statuses its own way: only its rows count.
    engine::StatusTable own;
    // The code 0 means "OK" in the other table but has no row in this one, so it falls back to
    // this numbered format and gives "Error [0]".
    own.numberedFormat = "%@ [%li]";
    own.rows = {{101, engine::StatusTextKind::fixed, "Done on %@", engine::StatusIcon::completed}};
    own.hostName = "Other Host";
    EXPECT_EQ(statusTextForCode(101, "", false, "", 0, own).text, "Done on Other Host");
    EXPECT_EQ(statusTextForCode(0, "Error", false, "", 0, own).text, "Error [0]");

    // The run finds its statuses by role, in the table's numbering: a
    // stopped run's last row says so once, by this table's stopped code.
    using Role = engine::StatusRole;
    // The role and not the number marks this row as the stopped status. The run-stopped row added
    // next relies on it to recognise a last row that already says so.
    own.rows.push_back({27, engine::StatusTextKind::fixed, "Stopped.", engine::StatusIcon::warning, Role::stopped});
    own.rows.push_back(
        {38, engine::StatusTextKind::extendsLastRow, "%@; stopped.", engine::StatusIcon::warning, Role::runStopped});
    EXPECT_EQ(own.code(Role::runStopped), 38);
    // The last argument but one is the previous row's code. With 27, stopped in this table, the
    // text stays; with 7, which means nothing here, it is extended. An empty text becomes the
    // stopped row's own "Stopped." rather than "; stopped.".
    EXPECT_EQ(statusTextForCode(38, "", false, "Stopped.", 27, own).text, "Stopped.");
    EXPECT_EQ(statusTextForCode(38, "", false, "Done", 7, own).text, "Done; stopped.");
    EXPECT_EQ(statusTextForCode(38, "", false, "", 101, own).text, "Stopped.");
    EXPECT_THROW(own.code(Role::opening), std::logic_error) << "a role the table lacks is the profile's fault";
}

TEST(PrintLogStatus, TheXTensionNumbersEveryRoleOnce) {
    const engine::StatusTable table = profiles9::quarkStatusTable();
    // Goes through the enum by number from its first to its last named bound. A role added outside
    // these two bounds would not be checked until the loop is widened.
    for (int r = static_cast<int>(engine::StatusRole::userCanceled);
         r <= static_cast<int>(engine::StatusRole::exportFailed); ++r) {
        const auto role = static_cast<engine::StatusRole>(r);
        // Exactly one row per role: with none code() throws, and with two the number found would
        // depend on the order of the rows.
        EXPECT_EQ(
            std::count_if(table.rows.begin(), table.rows.end(), [&](const auto& row) { return row.role == role; }), 1)
            << r;
    }
    EXPECT_EQ(table.code(engine::StatusRole::runStopped), 17);
    EXPECT_EQ(table.code(engine::StatusRole::exportFailed), 18);
}

// Reads cells the way the tables show them, through the table view, instead of looking into the
// log rows.
class PrintLog : public PrintFixture {
protected:
    cocoa::TableView& table(const std::string& id) { return control<cocoa::TableView>(id); }
    cocoa::CellValue cell(const std::string& column, long row) {
        return table("printLogTableView").objectValue(column, row);
    }
};

// One document with three layouts gives three rows, not four: the document shares its row with the
// first layout.
TEST_F(PrintLog, CellsOfAThreeLayoutDocument) {
    set("printAllLayouts", true);
    FakeProject project{"Brochure.qxp", {{"Cover", {"1"}, 1}, {"Inside", {"1"}, 1}, {"Back", {"1"}, 1}}};
    host.addOpenDocument(project);
    startAndRun();
    ASSERT_EQ(table("printLogTableView").numberOfRows(), 3);

    // The cell is held in a named local because attributedString() hands out a plain pointer,
    // which is used over the following lines.
    const cocoa::CellValue firstCell = cell("COLUMN_DOCUMENT", 0);
    const cocoa::AttributedString* first = firstCell.attributedString();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->string(), "Brochure.qxp\r    Printed as: Brochure_Cover");
    EXPECT_TRUE(first->attributesAtIndex(0)->font.bold);
    EXPECT_EQ(first->attributesAtIndex(0)->font.size, 10);
    EXPECT_EQ(first->attributesAtIndex(0)->paragraph.paragraphSpacing, 2);
    EXPECT_EQ(first->attributesAtIndex(0)->paragraph.minimumLineHeight, 10);
    // The last character belongs to the "Printed as" line, so its attributes are those of the
    // second line: smaller and not bold.
    const auto second = first->attributesAtIndex(first->length() - 1);
    EXPECT_FALSE(second->font.bold);
    EXPECT_EQ(second->font.size, 9);
    EXPECT_EQ(second->paragraph.maximumLineHeight, 9);

    const cocoa::CellValue furtherCell = cell("COLUMN_DOCUMENT", 1);
    const cocoa::AttributedString* further = furtherCell.attributedString();
    ASSERT_NE(further, nullptr);
    // A further layout shows spaces where the document name would be repeated, and its first line
    // may be lower, 6 instead of 10.
    EXPECT_EQ(further->string(), "   \r    Printed as: Brochure_Inside");
    EXPECT_EQ(further->attributesAtIndex(0)->paragraph.minimumLineHeight, 6);
    EXPECT_EQ(further->attributesAtIndex(0)->paragraph.maximumLineHeight, 9);

    EXPECT_EQ(table("printLogTableView").displayedString("COLUMN_LAYOUT", 2), "Back");
    const cocoa::CellValue statusCell = cell("COLUMN_STATUS", 0);
    const cocoa::AttributedString* status = statusCell.attributedString();
    ASSERT_NE(status, nullptr);
    // The icon is one attachment character within the text, followed by two spaces.
    EXPECT_EQ(status->string(), std::string(cocoa::AttachmentCharacter) + "  OK");
    ASSERT_EQ(status->attachments().size(), 1u);
    EXPECT_EQ(status->attachments()[0]->name(), "completed.tif");
    EXPECT_EQ(status->attachments()[0]->size(), (cocoa::Size{11, 11}));

    // Row 3 is the first beyond the three in the log. It gives an empty cell and not an error, and
    // so does an unknown column.
    EXPECT_TRUE(cell("COLUMN_STATUS", 3).isNil()) << "a row beyond the log";
    EXPECT_TRUE(cell("COLUMN_OTHER", 0).isNil());
}

// The new name is numbered from 000, and the output file takes it over with its own extension:
// "Layout 1_000.qxp" becomes "Layout 1_000.pdf".
TEST_F(PrintLog, DocumentCellShowsTheRenamedNameAndSavedAs) {
    saveToFolder();
    set("activateRenameAtPrint", true);
    host.addOpenDocument(simpleProject("A.qxp"));
    startAndRun();
    const cocoa::CellValue docCell = cell("COLUMN_DOCUMENT", 0);
    const cocoa::AttributedString* doc = docCell.attributedString();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->string(), "A.qxp (\"Layout 1_000.qxp\")\rSaved as: Layout 1_000.pdf");
}

TEST_F(PrintLog, StatusIconsByCode) {
    host.addOpenDocument(simpleProject("A.qxp"));
    // No run is started: the log is prepared and given one row by hand, so that any code can be
    // set on it.
    print().initBeforeOutput(1);
    print().addNewBatchFileLogEntry("/x/A.qxp");
    const std::vector<std::pair<long, std::string>> cases = {
        {0, "completed.tif"},    {7, "warning.tif"},      {17, "warning.tif"}, {1, ""}, {8, ""}, {10, ""}, {16, ""},
        {13, "exclamation.tif"}, {-43, "exclamation.tif"}};
    // Each pass overwrites the status of the same row, and the cell is fetched again to see the
    // new icon.
    for (const auto& [code, icon] : cases) {
        print().setLastStatusLogEntry(code, "Error");
        const cocoa::CellValue statusCell = cell("COLUMN_STATUS", 0);
        const cocoa::AttributedString* status = statusCell.attributedString();
        ASSERT_NE(status, nullptr);
        const auto images = status->attachments();
        EXPECT_EQ(images.empty() ? std::string() : images[0]->name(), icon) << code;
        // Icon and leading spaces go together: the text begins with them exactly when an icon is
        // expected.
        EXPECT_EQ(status->string().rfind(std::string(cocoa::AttachmentCharacter) + "  ", 0) == 0, !icon.empty());
    }
    // This icon was shown just before, so the cell must notice that the file is gone rather than
    // rely on an earlier lookup.
    fs::remove(bundle_ + "/Contents/Resources/exclamation.tif");
    print().setLastStatusLogEntry(13, "");
    EXPECT_EQ(table("printLogTableView").displayedString("COLUMN_STATUS", 0), "Failed: Can't print libraries.")
        << "without its image the text stands alone";
}

TEST_F(PrintLog, LayoutRowsShareTheDocumentRowOnlyForTheFirstLayout) {
    print().initBeforeOutput(1);
    // The slash at the end of the path must not lead to an empty name.
    print().addNewBatchFileLogEntry("/docs/A.qxp/");
    print().addNewLayoutLogEntry("One");
    print().addNewLayoutLogEntry("Two");
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rowText(0, "documentPath"), "A.qxp");
    EXPECT_EQ(rowText(0, "layoutName"), "One");
    EXPECT_EQ(rowText(1, "documentPath"), "");
    EXPECT_EQ(rowText(1, "layoutName"), "Two");
    // A layout row starts with "..." as its status until a code is set.
    EXPECT_EQ(rowText(1), "...");
}

TEST_F(PrintLog, StatusOnAnEmptyLogIsIgnoredButACancelCodeStillStops) {
    // Prepares the log without adding a row, so there is no last row for a status to go to.
    print().initBeforeOutput(0);
    print().setLastStatusLogEntry(engine::LotvanePrint::statusCode(engine::StatusRole::runStopped), "");
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(print().outputHasBeenCanceled());
    // The cancel takes effect even though there is no row to write to. The stopped code before it
    // neither adds a row nor cancels.
    print().setLastStatusLogEntry(engine::LotvanePrint::statusCode(engine::StatusRole::userCanceled), "");
    EXPECT_TRUE(print().outputHasBeenCanceled());
}

TEST_F(PrintLog, SavedPrintLogByteForByte) {
    // The log carries the date and time, so a byte-for-byte comparison needs a fixed clock.
    foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2024, 3, 5, 14, 7));
    saveToFolder();
    set("printAllLayouts", true);
    set("activateRenameAtPrint", true);
    host.addOpenDocument(FakeProject{"Guide.qxp", {{"Intro", {"1"}, 1}, {"Body", {"1"}, 1}}});
    // A library cannot be printed and fails before any layout is reached, so its block in the
    // saved log has a status line and no layout, name or file.
    listFile("Lib.qxl", {}, HostFileKind::library);
    startAndRun();

    const std::string path = root_ + "/log.txt";
    user().answerNextSavePanel(path);
    click("savePrintLogButton");
    const automation::PanelRecord& panel = user().panelsShown().back();
    EXPECT_EQ(panel.message, "Save print log as:");
    EXPECT_EQ(panel.nameField, "Untitled Print Log.txt");

    const std::string icon = cocoa::AttachmentCharacter;
    // The numbers go on from layout to layout, 000 and then 001. The icon's attachment character
    // is written out with the status text.
    const std::string expected =
        "Print Log\r\rCreated with Corvel Lotvane for QuarkXPress\r\r"
        "Date: Tuesday, March 5, 2024 at 2:07 PM\r\r===============================================\r"
        "\r\r**Batch File: Guide.qxp\r\r"
        "Layout: Intro\r"
        "Renamed as: Intro_000.qxp\r"
        "Output File: Intro_000.pdf\r"
        "Status: " +
        icon +
        "  OK\r\r"
        "Layout: Body\r"
        "Renamed as: Body_001.qxp\r"
        "Output File: Body_001.pdf\r"
        "Status: " +
        icon +
        "  OK\r\r"
        "\r\r**Batch File: Lib.qxl\r\r"
        "Status: " +
        icon + "  Failed: Can't print libraries.\r\r";
    EXPECT_EQ(readFile(path), expected);
    // The button saves the same text that this method returns.
    EXPECT_EQ(print().printLogText(), expected);

    // Without renaming there is no "Renamed as:" line, even with names kept.
    set("activateRenameAtPrint", false);
    EXPECT_EQ(print().printLogText().find("Renamed as:"), std::string::npos);
}

// The write fails because the target is a folder. The log must survive this, so that the user can
// save it elsewhere.
TEST_F(PrintLog, SavingToAnUnwritablePlaceShowsAnAlert) {
    host.addOpenDocument(simpleProject("A.qxp"));
    startAndRun();
    // A folder stands where the log would go, so the log cannot be put there.
    fs::create_directories(root_ + "/log.txt/inside");
    user().answerNextSavePanel(root_ + "/log.txt");
    user().answerNextAlert("OK", "Error exporting the log.");
    const long beeps = user().beepCount();
    click("savePrintLogButton");
    EXPECT_EQ(user().beepCount(), beeps + 1);
    EXPECT_EQ(rows().size(), 1u) << "the log stays in memory";
    // Looks for names that begin with "log.txt." and go on, which the folder "log.txt" itself does
    // not match.
    for (const auto& entry : fs::directory_iterator(root_))
        EXPECT_EQ(entry.path().filename().string().rfind("log.txt.", 0), std::string::npos)
            << "no temporary file is left behind: " << entry.path();

    user().cancelNextSavePanel();
    click("savePrintLogButton");
    // Still the one alert from the failed attempt: cancelling the panel is no error and shows
    // nothing.
    EXPECT_EQ(user().alertsShown().size(), 1u);
}

// One path exists in the fake host and the other does not. Both are listed by name, but just the
// existing one is opened.
TEST_F(PrintLog, SkippedDocumentsAreListedAndReopened) {
    const std::string a = docs_ + "/A.qxp";
    const std::string gone = docs_ + "/Gone.qxp";
    host.addFile(a, simpleProject("A.qxp"));
    print().initBeforeOutput(0);
    print().addNewSkippedFileLogEntry(a);
    print().addNewSkippedFileLogEntry(gone);
    EXPECT_EQ(table("skippedFilesTableView").numberOfRows(), 2);
    EXPECT_EQ(table("skippedFilesTableView").displayedString("COLUMN_DOCUMENT", 1), "Gone.qxp");

    print().openSkippedFilesAction(nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"open " + a + " as user"});

    host.calls.clear();
    // The keys are pressed before the action begins, so the cancel is noticed before the first
    // document is opened.
    user().pressCommandPeriod();
    print().openSkippedFilesAction(nullptr);
    EXPECT_TRUE(host.calls.empty()) << "the cancel keys stop the reopening";
}

TEST_F(PrintLog, PreflightRowsShowTheirMessages) {
    print().initBeforeOutput(0);
    // Sets the three keys that a preflight row carries, the message being empty for an empty-line
    // row.
    auto row = [](bool empty, bool heading, const char* message) {
        foundation::Dictionary d;
        d["isEmptyLine"] = empty;
        d["isDocumentLine"] = heading;
        d["errorMessage"] = message;
        return foundation::Value(d);
    };
    print().preflightLogArray() = {row(false, true, "\"Cover\" (project: A)"), row(false, false, "Missing font"),
                                   row(true, false, "")};
    cocoa::TableView& t = table("preflightTableView");
    // The rows were put into the array behind the table's back, so the table has to be told to
    // read them again.
    t.reloadData();
    ASSERT_EQ(t.numberOfRows(), 3);
    const cocoa::CellValue heading = t.objectValue("COLUMN_PROBLEM", 0);
    ASSERT_TRUE(heading.isAttributed());
    EXPECT_TRUE(heading.attributedString()->attributesAtIndex(0)->font.bold);
    EXPECT_EQ(t.displayedString("COLUMN_PROBLEM", 1), "Missing font");
    // The empty-line row counts as a row of the table but has no cell value.
    EXPECT_TRUE(t.objectValue("COLUMN_PROBLEM", 2).isNil());
}

}  // namespace
}  // namespace enginetest
