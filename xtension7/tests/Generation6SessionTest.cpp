// The generation-6 XTension as a user of QuarkXPress 8 runs it, through
// session scripts run by the qxp runner: its column list sorted by the host,
// its list buttons, its three-component names, and its existing-file rule
// with the alerts it asks through. What it writes is checked from outside
// (pdfinfo, the spool, the preferences file).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "XTensionSession.h"
#include "carbon/Files.h"
#include "qxphost/PrintSetup.h"
#include "render/Spool.h"
#include "xtension7/UserPrefs.h"

namespace {

namespace fs = std::filesystem;
using namespace xtension7;

using xtension7test::kExamples;

// Collects what the command prints to standard output. The result is empty when the pipe cannot be
// opened, and the command's exit status is dropped by the pclose deleter, so callers judge by the
// text alone.
std::string commandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) out += buffer.data();
    return out;
}

// Takes the number after "Pages:" in pdfinfo's output; stoi skips the padding, so "Pages:
// 3" gives 3. Without that line, as for a file that is no PDF, the answer is -1, which matches no
// expected count. The path stands in single quotes and must not contain one.
int pdfPages(const std::string& path) {
    const std::string info = commandOutput("pdfinfo '" + path + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test hands run a whole script at once and then examines `shown`, the text the script's dump
// lines produced. The helpers here cut single items, list rows and the saved settings out of that
// text and the preferences file, so they are meaningful only after run has returned.
class Generation6SessionTest : public xtension7test::XTensionSession {
protected:
    Generation6SessionTest() : XTensionSession("8", "Corvel Lotvane 6.xnt") {}

    // An item's line in the dump that starts at `from` ("" when none).
    std::string item(int number, std::size_t from = 0) const {
        // The space after the number keeps item 10 from matching item 100. The two added to the
        // position drop the line's indent.
        const std::string key = "  item " + std::to_string(number) + " ";
        const auto at = shown.find(key, from);
        if (at == std::string::npos) return "";
        return shown.substr(at + 2, shown.find('\n', at) - at - 2);
    }
    // The document list's rows in each main-dialog dump, in order.
    std::vector<std::vector<std::string>> listDumps() const {
        std::vector<std::vector<std::string>> dumps;
        // Each dump of the main dialog has one such heading for the list, so the number of
        // headings found is the number of dumps. The rows follow directly, and the first line that
        // is not a row ends the list.
        for (auto at = shown.find("columnList enabled value 0 \"Documents\""); at != std::string::npos;
             at = shown.find("columnList enabled value 0 \"Documents\"", at + 1)) {
            std::vector<std::string> rows;
            std::istringstream lines(shown.substr(shown.find('\n', at) + 1));
            std::string line;
            while (std::getline(lines, line) && line.rfind("    row ", 0) == 0) {
                // A row has several quoted columns; the text between the first pair of quotes is
                // the document's name.
                const auto open = line.find('"');
                rows.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
            }
            dumps.push_back(rows);
        }
        return dumps;
    }
    // Decodes the saved preferences with the generation-6 layout. It reads the file afresh on each
    // call, and gives nullopt when the bytes are not accepted as such a record.
    std::optional<SettingsRecord> stored() const {
        const std::string bytes =
            fileText(home() + "/Library/Preferences/Quark/QuarkXPress 8/Corvel Lotvane 6.01 Prefs");
        SettingsRecord record(generation6Settings(), *generation6Settings().record);
        if (!takeRecordFromFile(record, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) return std::nullopt;
        return record;
    }
};

// The files are added as Poster, Brochure, Catalog, so neither the dumped order nor the sequence
// numbers below could come from the order of adding.
TEST_F(Generation6SessionTest, AListSortedByItsHeaderIsOutputInThatOrder) {
    ASSERT_EQ(run(savePdf(example("Poster.qxp") + " " + example("Brochure.qxp") + " " + example("Catalog.qxp")) +
                  "click Documents\n"
                  "dump window\n"
                  "click Print\n"
                  "wait 1\nwait 1\nwait 1\nwait 1\n"
                  "dump window\n"
                  "click Close\n"),
              0)
        << errors << shown;
    ASSERT_FALSE(listDumps().empty()) << shown;
    EXPECT_EQ(listDumps().front(), (std::vector<std::string>{"Brochure.qxp", "Catalog.qxp", "Poster.qxp"}));
    // Item 112 is enabled while a sort is in force; the next test finds it disabled once the sort
    // has been cleared.
    EXPECT_NE(item(112).find("button enabled"), std::string::npos) << item(112);
    // The sequence numbers follow the sorted order.
    EXPECT_EQ(written(), (std::vector<std::string>{"Layout 1_000.pdf", "Poster_002.pdf", "Print_001.pdf"}));
    // The page counts tie each output to its source: Brochure gives 3 pages as number 000, Catalog
    // 4 as 001 and Poster 1 as 002. Names alone would not show that the right document was printed
    // under each number.
    EXPECT_EQ(pdfPages(out + "/Layout 1_000.pdf"), 3);
    EXPECT_EQ(pdfPages(out + "/Print_001.pdf"), 4);
    EXPECT_EQ(pdfPages(out + "/Poster_002.pdf"), 1);
    EXPECT_NE(shown.find("\"Catalog.qxp\" \"Print\" \"Print_001.pdf\" \"OK\""), std::string::npos) << shown;
}

// Trace with P, B, C added: the header click sorts to B, C, P; row 3 is P, and Move Up gives B, P,
// C. Two more header clicks sort up and then down, to P, C, B, and User Order leaves that order
// standing.
TEST_F(Generation6SessionTest, MovingOrUserOrderClearsTheSortAndKeepsTheRowsWhereTheyAre) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "files " +
                  example("Poster.qxp") + " " + example("Brochure.qxp") + " " + example("Catalog.qxp") +
                  "\n"
                  "click \"Add Files\"\n"
                  "click Documents\n"
                  "select Documents 3\n"
                  "click \"Move Up\"\n"
                  "dump window\n"
                  "click Documents\nclick Documents\n"
                  "click \"User Order\"\n"
                  "dump window\n"
                  "click \"Save Settings\"\n"),
              0)
        << errors << shown;
    const auto dumps = listDumps();
    ASSERT_EQ(dumps.size(), 2u) << shown;
    // Sorted B, C, P; P moved up: the rows stay as moved and the sort is off.
    EXPECT_EQ(dumps[0], (std::vector<std::string>{"Brochure.qxp", "Poster.qxp", "Catalog.qxp"}));
    EXPECT_NE(item(112).find("button disabled"), std::string::npos) << item(112);
    // Sorted descending, then back to the user's order: the rows stay.
    EXPECT_EQ(dumps[1], (std::vector<std::string>{"Poster.qxp", "Catalog.qxp", "Brochure.qxp"}));
    // Both dumps contain an item 112, and item finds the first one by default. Starting at the
    // last main-dialog heading makes it read the second dump.
    const std::size_t second = shown.rfind("dialog \"Corvel Lotvane\"");
    EXPECT_NE(item(112, second).find("button disabled"), std::string::npos) << item(112, second);
    const auto record = stored();
    ASSERT_TRUE(record);
    // The saved record must agree with the window: no sort in force and the rows in the order they
    // had on screen, since a stored sort could reorder them later.
    EXPECT_EQ(record->number("sortState"), 0);
    ASSERT_EQ(record->documentCount(), 3u);
    EXPECT_EQ(record->document(0)->spec.name.utf8(), "Poster.qxp");
    EXPECT_EQ(record->document(2)->spec.name.utf8(), "Brochure.qxp");
}

TEST_F(Generation6SessionTest, RemoveAllEmptiesTheListAndDimsItself) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "files " +
                  example("Poster.qxp") + " " + example("Brochure.qxp") +
                  "\n"
                  "click \"Add Files\"\n"
                  "click \"Remove All\"\n"
                  "dump window\n"
                  "click \"Save Settings\"\n"),
              0)
        << errors << shown;
    // Item 100 is the document list itself, and item 109 the button that has nothing left to
    // remove.
    EXPECT_NE(item(100).find("rows 0"), std::string::npos) << item(100);
    EXPECT_NE(item(109).find("button disabled"), std::string::npos) << item(109);
    // The window and the saved file are checked separately, because an emptied list on screen does
    // not show that the old documents also left the record.
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->documentCount(), 0u);
}

// With "Every layout" on, the one document yields a job for each of its layouts, and the job name
// is built from the layout's name and a running number. The extension switch is off throughout, so
// no name may end in ".qxp".
TEST_F(Generation6SessionTest, RenamedJobsEndInTheDocumentExtensionOnlyWhileItsSwitchIsOn) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "files " +
                  example("Catalog.qxp") +
                  "\n"
                  "click \"Add Files\"\n"
                  "set \"Every layout\" on\n"
                  "set \"Rename at Print\" on\n"
                  "set \"Add extension\" off\n"
                  "dump window\n"
                  "click Print\n"
                  "wait 1\nwait 1\nwait 1\nwait 1\n"
                  "click Close\n"),
              0)
        << errors << shown;
    // The name pattern shown in the dialog has to follow the switch as well, so its closing quote
    // comes directly after the number.
    EXPECT_NE(item(307).find("\"[Layout]_000\""), std::string::npos) << item(307);
    const auto jobs = render::readSpool(qxphost::spoolFolder(qxphost::defaultPrinter().name));
    // Catalog has three layouts, hence three jobs numbered 000 to 002; the first and last names
    // show that both the layout part and the number advance.
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].jobName, "Print_000");
    EXPECT_EQ(jobs[2].jobName, "Flyer_002");
}

TEST_F(Generation6SessionTest, AtFiveThousandDocumentsADropIsIgnoredSilentlyAndAddShowsTheAlert) {
    // One place is left below the limit of 5000, so the first file dropped fills the list and the
    // second is already one too many.
    storeListedDocuments(generation6Settings(), 4'999, "QuarkXPress 8", "Corvel Lotvane 6.01 Prefs");
    // The files are only listed and never output here, so a stub is enough content.
    for (const char* name : {"a.qxp", "b.qxp", "c.qxp"}) std::ofstream(home() + "/" + name) << "{}";

    // One file fits; a second dropped one is left out without a word.
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\n"
                  "drop \"" +
                  home() + "/a.qxp\" \"" + home() +
                  "/b.qxp\" on Documents\n"
                  "files \"" +
                  home() +
                  "/c.qxp\"\n"
                  "answer OK \"Some files cannot be added because the document list cannot contain more "
                  "than 5000 files.\"\n"
                  "click \"Add Files\"\n"
                  "click \"Save Settings\"\n"
                  "dump alerts\n"),
              0)
        << errors << shown;
    // A single line of alerts means that only Add Files spoke up; an alert for the dropped file
    // would have added a second line.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    const auto saved = stored();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->documentCount(), 5'000u);
    // Index 4999 is the last of 5000 places. Finding a.qxp there shows that the first dropped file
    // was kept, and neither b.qxp nor c.qxp.
    EXPECT_EQ(saved->document(4'999)->spec.name.macRoman(), "a.qxp");
}

TEST_F(Generation6SessionTest, EverySelectedRowMovesUp) {
    // 301 listed files; rows 2 to 301 selected and moved up one place.
    storeListedDocuments(generation6Settings(), 301, "QuarkXPress 8", "Corvel Lotvane 6.01 Prefs");
    // Script rows count from 1 while document() counts from 0, so row 2 is d1.qxp. Moving rows 2
    // to 301 up puts d1 at index 0 and d300 at index 299, and pushes d0 down to index 300.
    std::string rows;
    for (int row = 2; row <= 301; ++row) rows += " " + std::to_string(row);

    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\nselect Documents" + rows +
                  "\nclick \"Move Up\"\nclick \"Save Settings\"\n"),
              0)
        << errors << shown;
    const auto saved = stored();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->documentCount(), 301u);
    EXPECT_EQ(saved->document(0)->spec.name.macRoman(), "d1.qxp");
    EXPECT_EQ(saved->document(299)->spec.name.macRoman(), "d300.qxp");
    EXPECT_EQ(saved->document(300)->spec.name.macRoman(), "d0.qxp");
}

// The existing-file rule, each row one session: the file already in the
// destination folder (a PDF file or a QuarkXPress document of the output's
// name), the rule, how the user answers, and what is left.
TEST_F(Generation6SessionTest, TheExistingFileRuleAsksBeforeReplacingADocumentAndSimulationsDeleteNothing) {
    struct Case {
        const char* name;
        bool existingIsDocument;
        const char* rule;
        const char* answer;  // the button pressed, "" when no alert is expected
        const char* exit;    // Print or Simulate
        bool replaced;
    };
    // Under Replace a PDF file is overwritten without a question, but a document still brings up
    // an alert. Under Ask the PDF file brings one up too. Simulate must neither ask nor change the
    // file, whichever rule is chosen.
    const Case cases[] = {
        {"replace a PDF file", false, "Replace", "", "Print", true},
        {"keep a document", true, "Replace", "Keep Document", "Print", false},
        {"delete a document", true, "Replace", "Delete", "Print", true},
        {"ask and keep", false, "Ask", "Keep Existing", "Print", false},
        {"ask and replace", false, "Ask", "Replace", "Print", true},
        {"simulate", false, "Replace", "", "Simulate", false},
        {"simulate over a document", true, "Ask", "", "Simulate", false},
    };
    for (const Case& c : cases) {
        // The cases share one output name, so the folder is emptied first; otherwise a case would
        // find the file left by the one before.
        fs::remove_all(out);
        fs::create_directories(out);
        const std::string target = out + "/Layout 1_000.pdf";
        // Both kinds of file get the same .pdf name, so the name cannot tell a document from a PDF
        // file.
        if (c.existingIsDocument)
            fs::copy_file(kExamples + "/Poster.qxp", target);
        else
            std::ofstream(target) << "%PDF-1.4 old";
        const std::string before = fileText(target);
        std::string script = savePdf(example("Brochure.qxp")) + "click Preferences...\nchoose \"Existing files\" " +
                             c.rule + "\nkey return\n";
        // The answer is queued ahead of the click that brings up the alert. Cases that expect no
        // alert queue none.
        if (*c.answer) script += std::string("answer \"") + c.answer + "\"\n";
        script += std::string("click ") + c.exit + "\nwait 1\nwait 1\ndump window\ndump alerts\nclick Close\n";
        ASSERT_EQ(run(script), 0) << c.name << "\n" << errors << shown;
        // The leading line break matches an alert only at the start of a line, not the word inside
        // other dumped text.
        const bool asked = shown.find("\nalert ") != std::string::npos;
        EXPECT_EQ(asked, *c.answer != 0) << c.name << "\n" << shown;
        EXPECT_EQ(fileText(target) != before, c.replaced) << c.name;
        // Changed bytes alone would also fit a deleted or damaged file; three pages show that
        // Brochure's output now stands there.
        if (c.replaced) {
            EXPECT_EQ(pdfPages(target), 3) << c.name;
        }
        // When printing, a kept file means the job could not be written, and the list has to say
        // so. A simulation also keeps the file but is not held to this message.
        if (!c.replaced && std::string(c.exit) == "Print") {
            EXPECT_NE(shown.find("\"Failed: File exists in destination folder.\""), std::string::npos) << c.name << "\n"
                                                                                                       << shown;
        }
    }
}

}  // namespace

namespace {

// The preferences dialog holds the existing-file rule and two switches, and
// nothing else: no about-box button (the main dialog has it) and no user
// guide.
TEST_F(Generation6SessionTest, ThePreferencesDialogHasOnlyTheRuleAndTwoSwitches) {
    ASSERT_EQ(run("menu \"File/Corvel Lotvane...\"\nclick Preferences...\ndump window\nkey return\nclick Cancel\n"), 0)
        << errors;
    const auto at = shown.find("dialog \"Lotvane Preferences\"");
    ASSERT_NE(at, std::string::npos) << shown;
    // Cuts out the one dialog's part, up to the next dialog heading. If none follows, find gives
    // npos and the oversized length makes substr run to the end.
    const std::string prefs = shown.substr(at, shown.find("\ndialog ", at + 1) - at);
    std::vector<int> items;
    // The searched text is eight characters long, line break included, so i + 8 is where the item
    // number begins.
    for (auto i = prefs.find("\n  item "); i != std::string::npos; i = prefs.find("\n  item ", i + 1))
        items.push_back(std::stoi(prefs.substr(i + 8)));
    // The exact list is compared, so an added item fails the test just as a missing one does.
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 6})) << prefs;
}

}  // namespace
