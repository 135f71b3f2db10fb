// The main dialog as a user of QuarkXPress 9 meets it, through session
// scripts run by the qxp runner: what the dialog shows (`dump window`), the
// alerts it answers with, and the settings it stores in the preferences file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "XTensionSession.h"
#include "carbon/Files.h"
#include "cocoa/Workspace.h"
#include "foundation/Fixed.h"
#include "qxphost/PrintSetup.h"
#include "xtension7/UserPrefs.h"

namespace {

using namespace xtension7;

const std::string kBundle6 = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 6.xnt";
using xtension7test::kExamples;

// Each test hands a script to the inherited run() and then checks what it left behind. Dumped text
// is in `shown`, which item() picks apart, and the saved settings are in a file under home(),
// which stored() reads back. When a test calls run() more than once, the later sessions start from
// the settings the earlier ones saved.
class MainDialog7Test : public xtension7test::XTensionSession {
protected:
    MainDialog7Test() : XTensionSession("9", "Corvel Lotvane 7.xnt") {}

    // The stored settings, or nothing when no file was written.
    std::optional<SettingsRecord> stored() const {
        // Other tests spell these folder and file names again when they write the file themselves,
        // so the names have to change together. With a wrong path here stored() would find
        // nothing, and the test that expects no settings after Cancel would still pass.
        const std::string path = home() + "/Library/Preferences/Quark/QuarkXPress 9/Corvel Lotvane 7.0 Prefs";
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SettingsRecord record(generation7Settings(), *generation7Settings().record);
        // Bytes that do not load give the same empty result as a missing file. That is why tests
        // assert on the result before they read fields from it.
        if (!takeRecordFromFile(record, bytes)) return std::nullopt;
        return record;
    }

    // The last dump's line of an item ("" when the dump has none).
    std::string item(int number) const {
        // The trailing space ends the number, so a search for item 10 does not stop at item 101.
        const std::string key = "  item " + std::to_string(number) + " ";
        // A script may dump several times and `shown` keeps it all. Searching from the last dialog
        // header skips items of earlier dumps, and with no header at all the search starts at the
        // beginning.
        const auto last = shown.rfind("dialog \"");
        const auto at = shown.find(key, last == std::string::npos ? 0 : last);
        if (at == std::string::npos) return "";
        // Skips the two spaces of indent and stops before the line break. Only the item's own line
        // is returned, so the rows listed below a list item have to be looked for in `shown`.
        return shown.substr(at + 2, shown.find('\n', at) - at - 2);
    }
};

// Three documents are added, the repeated Poster is ignored and row 1, Catalog, is removed, so
// sorting leaves Annual Report and then Poster. An `answer` or `folder` line stands before the
// click that needs it. The first Print is refused because Save to File has no folder yet, and the
// dialog stays open for the lines that follow.
TEST_F(MainDialog7Test, TheUserFillsTheListNamesTheOutputAndSavesTheSettings) {
    const std::string folder = home() + "/out";
    std::filesystem::create_directories(folder);
    const int status =
        run("open " + example("Brochure.qxp") + "\n" + "menu \"File/Corvel Lotvane...\"\n" + "files " +
            example("Catalog.qxp") + " " + example("Poster.qxp") + " " + example("Annual Report.qxp") + "\n" +
            "click \"Add Files\"\n"
            // Adding a listed file again changes nothing.
            "files " +
            example("Poster.qxp") + "\n" +
            "click \"Add Files\"\n"
            "select Documents 1\n"
            "click Remove\n"
            "choose Actions \"Sort Ascending\"\n"
            "set \"Rename at Print\" on\n"
            "set \"Save to File\" on\n"
            "answer OK \"Please choose a destination folder for Save to File.\"\n"
            "click Print\n"
            "folder " +
            folder + "\n" +
            "click Choose...\n"
            "choose \"File Format\" PDF\n"
            "choose \"Save component 1\" \"Project and Layout Name\"\n"
            "type 403 \"-\"\n"
            "choose 601 \"Screen - Medium Quality/Low Resolution\"\n"
            "click Range\n"
            "replace 707 \"1-2, +3\"\n"
            "dump window\n"
            "click \"Save Settings\"\n");
    // A script that failed leaves nothing worth comparing, so the test stops here and prints the
    // session's errors.
    ASSERT_EQ(status, 0) << errors;

    // The pattern runs over a line break, so it checks the number of rows and the first row
    // together.
    EXPECT_NE(shown.find("rows 2\n    row 1 \"Annual Report.qxp\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 2 \"Poster.qxp\""), std::string::npos) << shown;
    // Item 101 is the hint of an empty list; it is hidden as long as a document is listed.
    EXPECT_NE(item(101).find("hidden"), std::string::npos) << item(101);
    // The example name is built from the four components: project and layout, the custom text
    // "_-", a serial number of 000 and the extension. `type` adds to what a field holds, so "-"
    // lands behind the default "_"; `replace` would have overwritten it.
    EXPECT_NE(item(407).find("\"[Project]_[Layout]_-000.pdf\""), std::string::npos) << item(407);
    EXPECT_NE(item(434).find("\".pdf\""), std::string::npos) << item(434);
    EXPECT_NE(item(600).find("\"PDF Style:\""), std::string::npos) << item(600);
    // A PDF file goes to no printer, so its name is not shown; copies do not
    // apply to files.
    EXPECT_NE(item(602).find("hidden"), std::string::npos) << item(602);
    EXPECT_NE(item(706).find("disabled"), std::string::npos) << item(706);
    EXPECT_NE(item(707).find("enabled"), std::string::npos) << item(707);
    EXPECT_NE(item(703).find("disabled"), std::string::npos) << item(703);

    const auto record = stored();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->documentCount(), 2u);
    EXPECT_EQ(record->document(0)->spec.name.macRoman(), "Annual Report.qxp");
    EXPECT_EQ(record->document(1)->spec.name.macRoman(), "Poster.qxp");
    // Sorting is remembered as a state next to the list. Ascending is stored as 1, and moving a
    // row by hand sets it back to 0, as the next test shows.
    EXPECT_EQ(record->number("sortState"), 1);
    EXPECT_TRUE(record->flag("renameOn"));
    EXPECT_TRUE(record->flag("saveOn"));
    EXPECT_TRUE(record->flag("saveFolderChosen"));
    EXPECT_EQ(record->number("saveFileFormat"), 1);
    // The stored type is the number the name rules work with: 4 joins project and layout with "_",
    // as in "Brochure.qxp_Spread".
    EXPECT_EQ(record->number("saveComponent1Type"), 4);
    EXPECT_EQ(record->text("saveCustomText2"), "_-");
    EXPECT_EQ(record->text("saveStyleNamePDF"), "Screen - Medium Quality/Low Resolution");
    EXPECT_EQ(record->number("pageSelection"), 2);
    EXPECT_EQ(record->text("pageRangeText"), "1-2, +3");
    // The kind depends on the file format as well as on Save to File: it is 3 here with PDF, and 1
    // in the PostScript test below, where Save to File is on too.
    EXPECT_EQ(record->number("outputKind"), 3);
}

// Sorting down gives Poster, Catalog, Annual Report. Moving row 3 up swaps the last two, and the
// dropped Brochure goes to the end as row 4. The first dialog is saved; the second empties the
// list and is cancelled, so the two dumps differ while the file keeps the first state.
TEST_F(MainDialog7Test, RowsMoveFilesAndFoldersAreDroppedAndTheListEmpties) {
    const std::string folder = home() + "/out";
    std::filesystem::create_directories(folder);
    const int status =
        run("menu \"File/Corvel Lotvane...\"\n"
            "files " +
            example("Catalog.qxp") + " " + example("Poster.qxp") + " " + example("Annual Report.qxp") + "\n" +
            "click \"Add Files\"\n"
            "choose Actions \"Sort Descending\"\n"
            "select Documents 3\n"
            "click \"Move Up\"\n"
            // A folder is no document; a file is.
            "drop \"" +
            folder + "\" " + example("Brochure.qxp") + " on Documents\n" +
            "set \"Save to File\" on\n"
            "drop \"" +
            folder + "\" on 423\n" +
            "dump window\n"
            "click \"Save Settings\"\n"
            "menu \"File/Corvel Lotvane...\"\n"
            "choose Actions \"Remove All\"\n"
            "dump window\n"
            "click Cancel\n");
    ASSERT_EQ(status, 0) << errors;
    // Cuts off the second dump, which shows the emptied list, so the checks on the rows see only
    // the first one.
    const std::string firstDump = shown.substr(0, shown.rfind("dialog \""));
    // One pattern covers all four rows in sequence. It fails if the order is wrong, if the dropped
    // folder got a row, or if a row's icon belongs to another file.
    EXPECT_NE(firstDump.find("rows 4\n    row 1 \"Poster.qxp\" \"icon " + kExamples +
                             "/Poster.qxp\"\n"
                             "    row 2 \"Annual Report.qxp\" \"icon " +
                             kExamples +
                             "/Annual Report.qxp\"\n"
                             "    row 3 \"Catalog.qxp\" \"icon " +
                             kExamples +
                             "/Catalog.qxp\"\n"
                             "    row 4 \"Brochure.qxp\""),
              std::string::npos)
        << firstDump;
    // The folder dropped on item 423 is shown as a Macintosh path, with the volume first and
    // colons between the parts, though the script names it with slashes.
    EXPECT_NE(firstDump.find("\"Macintosh HD:"), std::string::npos) << firstDump;
    const auto record = stored();
    ASSERT_TRUE(record);
    // Still four documents, because Remove All was followed by Cancel and so never reached the
    // file.
    EXPECT_EQ(record->documentCount(), 4u);
    // Moving a row leaves the list as arranged.
    EXPECT_EQ(record->number("sortState"), 0);
    EXPECT_TRUE(record->flag("saveFolderChosen"));
    // Removing every document shows the hint again.
    EXPECT_NE(item(100).find("rows 0"), std::string::npos) << item(100);
    EXPECT_NE(item(101).find("enabled"), std::string::npos) << item(101);
}

// The nearly full list is written to the preferences file before the session starts, so the dialog
// opens with it and only five files have to be added through the script.
TEST_F(MainDialog7Test, AddingStopsAtTheListsLimitWithAnAlert) {
    // 9,998 listed files, then five more chosen: two fit.
    storeListedDocuments(generation7Settings(), 9'998, "QuarkXPress 9", "Corvel Lotvane 7.0 Prefs");

    std::string chosen;
    for (const char* name : {"a.qxp", "b.qxp", "c.qxp", "d.qxp", "e.qxp"}) {
        std::ofstream(home() + "/" + name) << "{}";
        // Each name brings its own leading space, which is why the word `files` in the script has
        // none after it. The quotes keep a path together as one name.
        chosen += " \"" + home() + "/" + name + "\"";
    }
    const int status =
        run("menu \"File/Corvel Lotvane...\"\n"
            "files" +
            chosen + "\n" +
            "answer OK \"Some files cannot be added because the document list cannot contain more "
            "than 10000 files.\"\n"
            "click \"Add Files\"\n"
            "click \"Save Settings\"\n");
    ASSERT_EQ(status, 0) << errors;
    const auto saved = stored();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->documentCount(), 10'000u);
    // Files are taken in the order chosen until the list is full: a.qxp gets index 9,998 and b.qxp
    // index 9,999, while c, d and e are left out. The alert does not undo the two that fitted.
    EXPECT_EQ(saved->document(9'999)->spec.name.macRoman(), "b.qxp");
}

// After the alert the dialog is still open, which the dump and the escape key rely on. The missing
// file at the end also shows that a refused Print stores nothing, unlike one that goes through.
TEST_F(MainDialog7Test, PrintIsRefusedWithoutAnythingToPrintAndEscapeCancels) {
    const int status =
        run("menu \"File/Corvel Lotvane...\"\n"
            "answer OK \"There are no documents to print.\"\n"
            "click Print\n"
            "dump window\n"
            "key escape\n");
    ASSERT_EQ(status, 0) << errors;
    // Without a document the front document cannot come first.
    EXPECT_NE(item(106).find("disabled value 0"), std::string::npos) << item(106);
    EXPECT_NE(item(101).find("enabled"), std::string::npos) << item(101);
    // Cancel keeps nothing.
    EXPECT_FALSE(stored());
}

// Print is tried twice with a printer given to the runner as "Lab:nops". Answering Cancel returns
// to the dialog; the return key then presses Print again, and Continue lets the run go ahead. The
// dump is taken before either try.
TEST_F(MainDialog7Test, PostScriptFilesNeedAPostScriptPrinterUnlessTheUserGoesOn) {
    const std::string folder = home() + "/out";
    std::filesystem::create_directories(folder);
    const int status = run("open " + example("Brochure.qxp") + "\n" +
                               "menu \"File/Corvel Lotvane...\"\n"
                               "set \"Save to File\" on\n"
                               "folder " +
                               folder + "\n" +
                               "click Choose...\n"
                               "dump window\n"
                               "answer Cancel \"The current printer cannot print PostScript files.\"\n"
                               "click Print\n"
                               "answer Continue\n"
                               "key return\n",
                           {"--printer", "Lab:nops"});
    ASSERT_EQ(status, 0) << errors;
    // PostScript files depend on the printer, so its name is shown here, while the PDF case in the
    // first test hides the same item.
    EXPECT_NE(item(602).find("\"Printer: Lab\""), std::string::npos) << item(602);
    EXPECT_NE(item(423).find("out:\""), std::string::npos) << item(423);
    // Print stores the settings before the run.
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->flag("saveOn"));
    EXPECT_EQ(record->number("outputKind"), 1);
}

// The first dialog is left with the return key, which prints and stores the settings; the second
// only shows what came back. "Renamed as" is switched on while renaming is on, and then renaming
// is switched off beneath it.
TEST_F(MainDialog7Test, SlugItemsOfAnOutputThatIsOffAreClearedAndCopiesStartAtOne) {
    const int status = run("open " + example("Brochure.qxp") + "\n" +
                           "menu \"File/Corvel Lotvane...\"\n"
                           "set \"Rename at Print\" on\n"
                           "replace 322 12\n"
                           "replace 308 abc\n"
                           "set \"Custom Slug\" on\n"
                           "set \"Renamed as\" on\n"
                           "set \"Rename at Print\" off\n"
                           "replace 706 5\n"
                           "key return\n"
                           "menu \"File/Corvel Lotvane...\"\n"
                           "dump window\n"
                           "click Cancel\n");
    ASSERT_EQ(status, 0) << errors;
    EXPECT_NE(item(516).find("disabled value 0"), std::string::npos) << item(516);
    // The dialog opens with one copy although 5 is stored, as the check on the record below shows.
    // Copies are therefore the one number here that is saved but not brought back, whereas the
    // serial start of 12 is.
    EXPECT_NE(item(706).find("\"1\""), std::string::npos) << item(706);
    EXPECT_NE(item(322).find("\"12\""), std::string::npos) << item(322);
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->flag("slugRenameName"));
    // Numbers typed into fields are stored as fixed-point values, so they are compared through
    // IntToFixed. Pop-up choices, such as the file format, are stored as plain integers.
    EXPECT_EQ(record->number("copies"), foundation::IntToFixed(5));
    EXPECT_EQ(record->number("renameSerialStart"), foundation::IntToFixed(12));
    // A number the field does not accept leaves the stored one.
    EXPECT_EQ(record->number("renameSerialDigits"), foundation::IntToFixed(3));
}

// The dialogs are nested: About opens from Preferences, which opens from the main dialog. The
// first return closes About, the second accepts Preferences, and Save Settings then writes what
// was chosen there. The dump comes before the returns so that it shows the About box.
TEST_F(MainDialog7Test, ThePreferencesDialogAndTheAboutBox) {
    const int status =
        run("menu \"File/Corvel Lotvane...\"\n"
            "files " +
            example("Poster.qxp") + "\n" +
            "click \"Add Files\"\n"
            "choose Actions \"Show in Finder\"\n"
            "click Preferences...\n"
            "choose \"Existing files\" Skip\n"
            "set \"Remove processed documents from the list\" on\n"
            "set \"Restart serial numbers\" off\n"
            // The bundle has no user guide: nothing opens.
            "click \"User Guide\"\n"
            "click About...\n"
            "click \"Web Site\"\n"
            "dump window\n"
            "key return\n"
            "key return\n"
            "click \"Save Settings\"\n");
    ASSERT_EQ(status, 0) << errors;
    EXPECT_NE(shown.find("dialog \"About Corvel Lotvane\" (resource 22598"), std::string::npos) << shown;
    const cocoa::Workspace& workspace = cocoa::Workspace::shared();
    // Whole lists are compared, so opening the page twice, or opening anything besides it, fails
    // as well.
    EXPECT_EQ(workspace.urlsOpened(), std::vector<std::string>{"https://www.corvelsoftware.com"});
    EXPECT_TRUE(workspace.filesOpened().empty());
    EXPECT_EQ(workspace.filesRevealed(), std::vector<std::string>{kExamples + "/Poster.qxp"});
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number("existingFileRule"), 1);
    EXPECT_TRUE(record->flag("removeProcessedDocuments"));
    EXPECT_FALSE(record->flag("restartSerialNumbers"));
}

TEST_F(MainDialog7Test, EachComponentShowsItsSampleItsTextOrNeither) {
    const int status = run("open " + example("Brochure.qxp") + "\n" +
                           "menu \"File/Corvel Lotvane...\"\n"
                           "set \"Rename at Print\" on\n"
                           "set \"Save to File\" on\n"
                           "choose \"Rename component 3\" None\n"
                           "choose \"Rename component 1\" \"Page Range\"\n"
                           "choose \"Save component 1\" \"Page Range\"\n"
                           "choose \"Save component 4\" \"Custom Text\"\n"
                           "type 433 \".eps\"\n"
                           "choose \"Rename component 2\" \"User Name\"\n"
                           "dump window\n"
                           "click \"Simulate\"\n");
    ASSERT_EQ(status, 0) << errors;
    // One expectation: the text that must occur in the item's line of the last dump. An item may
    // have several rows.
    struct Row {
        int item;
        const char* shows;
    };
    // The sample of a component and its text field are separate items, and a component's type
    // decides which of them is visible. Item 307 is checked in two pieces because the user name
    // between "1-X" and ".qxd" differs from one machine to another.
    const Row rows[] = {
        {301, "hidden"},
        {315, "hidden"},  // page range, renamed: neither
        {401, "hidden"},
        {415, "enabled value 0\n"},  // page range, saved: an empty sample
        {433, "enabled value 0 \".eps\""},
        {434, "hidden"},  // custom text: the field
        {303, "hidden"},
        {316, "enabled"},  // user name: the sample
        {305, "hidden"},
        {317, "hidden"},  // none: neither
        // No rename component is the serial number any more.
        {322, "disabled"},
        {324, "disabled"},
        {308, "enabled"},
        {307, "\"1-X"},
        {307, ".qxd\""},
        {407, "\"1-X_000.eps\""},
    };
    // item() drops the line break, so it is put back here. The pattern "enabled value 0\n" then
    // matches only if nothing follows the value, which is how an empty sample is told from a
    // filled one.
    for (const Row& r : rows) EXPECT_NE((item(r.item) + "\n").find(r.shows), std::string::npos) << item(r.item);
    // Simulate stores the settings too.
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number("renameComponent1Type"), 7);
    EXPECT_EQ(record->number("renameComponent3Type"), 0);
    EXPECT_EQ(record->number("saveComponent4Type"), 14);
    EXPECT_EQ(record->text("saveCustomText4"), ".eps");
}

// The first session only produces a valid file. The test then changes the style name in it and
// writes it back, which stands for a style that was renamed or deleted in the host since the last
// save.
TEST_F(MainDialog7Test, AStyleTheHostNoLongerHasGivesWayToTheDefault) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\nclick \"Save Settings\"\n"), 0) << errors;
    auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text("printStyleName"), "Default");
    record->setText("printStyleName", "Renamed Since");
    {
        const std::string path = home() + "/Library/Preferences/Quark/QuarkXPress 9/Corvel Lotvane 7.0 Prefs";
        // The surrounding block closes the stream, so the bytes are on disk before the next
        // session reads them. Truncating keeps nothing of the old file behind the new record.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(record->bytes().data()),
                  static_cast<std::streamsize>(record->bytes().size()));
    }
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\nclick \"Save Settings\"\n"), 0) << errors;
    EXPECT_EQ(stored()->text("printStyleName"), "Default");
    // The id is the host's, found by the style's name, not its place in the list.
    EXPECT_EQ(stored()->number("printStyleId"), qxphost::kFirstOutputStyleID);
    // Print styles are the default and, after a divider, the other PostScript styles.
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\nchoose \"Output style\" \"Proof - Grayscale\"\n"
                  "dump window\nclick \"Save Settings\"\n"),
              0)
        << errors;
    // Three items are the default style, the divider and one other PostScript style.
    EXPECT_NE(item(601).find("items 3"), std::string::npos) << item(601);
    EXPECT_EQ(stored()->text("printStyleName"), "Proof - Grayscale");
    // The chosen style is third in the pop-up but has the fifth id of the host, so an id worked
    // out from the position in the list would be wrong.
    EXPECT_EQ(stored()->number("printStyleId"), qxphost::kFirstOutputStyleID + 4);
}

TEST_F(MainDialog7Test, TheExampleSessionRuns) {
    std::ifstream in(kExamples + "/xtension7-dialog.session");
    std::string script{std::istreambuf_iterator<char>(in), {}};
    // The example's paths are the repository's; its folder is this test's.
    const std::string folder = home() + "/out";
    std::filesystem::create_directories(folder);
    // Position `at` is the opening quote, which stays; the 8 characters after it are "examples".
    // So "examples/Poster.qxp" becomes the full path in the same quotes, and the search goes on
    // behind the quote.
    for (std::size_t at = script.find("\"examples/"); at != std::string::npos; at = script.find("\"examples/", at + 1))
        script.replace(at + 1, 8, kExamples);
    // The 20 characters are the length of "folder out/xtension7". The example has to contain that
    // text: otherwise find gives npos and replace throws std::out_of_range.
    script.replace(script.find("folder out/xtension7"), 20, "folder " + folder);
    ASSERT_EQ(run(script), 0) << errors;
    EXPECT_NE(item(407).find("\"[Project]_[Layout]_000.pdf\""), std::string::npos) << item(407);
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->documentCount(), 2u);
    EXPECT_EQ(record->text("saveStyleNamePDF"), "Press - High Quality/High Resolution");
    EXPECT_EQ(record->number("existingFileRule"), 1);
}

// Each preflight check box stores the check its title names: only the one
// turned off is off in the stored settings.
TEST_F(MainDialog7Test, EachPreflightCheckBoxStoresTheCheckItsTitleNames) {
    // Pairs the title used in the script with the field expected to hold it. Two swapped fields
    // would show up, because each pass turns off a different box.
    const std::pair<const char*, const char*> boxes[] = {
        {"Missing fonts", "preflightCheck1"},     {"Suppressed output", "preflightCheck2"},
        {"Text overflow", "preflightCheck3"},     {"Missing pictures", "preflightCheck4"},
        {"Non-CMYK pictures", "preflightCheck5"}, {"Compressed pictures", "preflightCheck6"},
        {"Modified pictures", "preflightCheck7"}, {"Hairlines", "preflightCheck8"},
        {"Low resolution", "preflightCheck9"},    {"Fonts in EPS pictures", "preflightCheck10"}};
    for (const auto& [title, off] : boxes) {
        SCOPED_TRACE(title);
        std::string script = "menu \"File/Corvel Lotvane...\"\nset Preflight on\n";
        // All ten boxes are set in each pass, since the settings saved by the pass before are
        // loaded again and would otherwise leave its box off. The comparison with `title` is
        // between pointers, which works because both come from this same table.
        for (const auto& [other, field] : boxes)
            script += std::string("set \"") + other + "\" " + (other == title ? "off" : "on") + "\n";
        ASSERT_EQ(run(script + "click \"Save Settings\"\n"), 0) << errors;
        const auto record = stored();
        ASSERT_TRUE(record);
        for (const auto& [other, field] : boxes) EXPECT_EQ(record->flag(field), field != off) << field;
    }
}

// The slug's date, time and separator pop-ups and the preflight action pop-up
// store the value their chosen title names, and the slug example shows it.
TEST_F(MainDialog7Test, TheSlugAndPreflightPopUpsStoreWhatTheirTitlesName) {
    // The titles to choose, the numbers they must be stored as, and a regular expression for the
    // example text. Date and time are matched by shape only, as they come from the clock.
    struct Case {
        const char* date;
        const char* time;
        const char* separator;
        const char* action;
        int dateFormat, timeFormat, separatorType, preflightAction;
        const char* example;  // a pattern of the slug example
    };
    // The separator goes between all parts except project and layout, which are always joined by a
    // colon here. With Dash the text reads "[Project]:[Layout] - " and then date, time, page and
    // plate, each set off by " - ".
    const Case cases[] = {
        {"yyyy/MM/dd", "HH:mm:ss", "Dash", "Skip Document", 9, 4, 4, 0,
         R"(Example: \[Project\]:\[Layout\] - \d{4}/\d\d/\d\d - \d\d:\d\d:\d\d - Page 1 - Plate Black)"},
        {"EEE MMM dd yyyy", "hh:mma", "Semicolon", "Stop Printing", 12, 0, 3, 1,
         R"(Example: \[Project\]:\[Layout\]; \w{3} \w{3} \d\d \d{4}; \d\d:\d\d[AP]M; Page 1; Plate Black)"},
        {"dd/MM", "HH:mm", "Two Spaces", "Log Only", 0, 3, 1, 2,
         R"(Example: \[Project\]:\[Layout\]  \d\d/\d\d  \d\d:\d\d  Page 1  Plate Black)"},
        {"MM/dd/yy", "hh:mm:ssa", "Comma", "Continue Anyway", 4, 1, 2, 3,
         R"(Example: \[Project\]:\[Layout\], \d\d/\d\d/\d\d, \d\d:\d\d:\d\d[AP]M, Page 1, Plate Black)"},
        {"MMM dd yyyy", "hh:mma", "Space", "Ask", 11, 0, 0, 4,
         R"(Example: \[Project\]:\[Layout\] \w{3} \d\d \d{4} \d\d:\d\d[AP]M Page 1 Plate Black)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        ASSERT_EQ(run(std::string("menu \"File/Corvel Lotvane...\"\n"
                                  "set \"Custom Slug\" on\n"
                                  "set Preflight on\n") +
                      "choose 508 \"" + c.date + "\"\nchoose 510 \"" + c.time + "\"\nchoose 522 \"" + c.separator +
                      "\"\nchoose 214 \"" + c.action + "\"\ndump window\nclick \"Save Settings\"\n"),
                  0)
            << errors;
        const std::string example = item(501);
        const auto open = example.find('"');
        ASSERT_NE(open, std::string::npos) << example;
        // Takes the text between the quotes: one character is skipped after `open`, and the
        // closing quote must be the last character of the line. For a line `x "ab"` the size is 6
        // and `open` is 2, which leaves 2 characters. regex_match needs the whole text to fit, so
        // extra parts fail.
        EXPECT_TRUE(std::regex_match(example.substr(open + 1, example.size() - open - 2), std::regex(c.example)))
            << example;
        const auto record = stored();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->number("slugDateFormat"), c.dateFormat);
        EXPECT_EQ(record->number("slugTimeFormat"), c.timeFormat);
        EXPECT_EQ(record->number("slugSeparator"), c.separatorType);
        EXPECT_EQ(record->number("preflightAction"), c.preflightAction);
    }
}

}  // namespace
