// The generation-6 and generation-5 InDesign applications played through
// the indesign runner beside the simulated InDesign, each with the
// "UserAction" its bundle carries. Their settings files (the saved record,
// the document list and destination folder inside) are read from outside
// with od, as another program would.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InDesignRunnerFixture.h"
#include "cf/Preferences.h"
#include "foundation/Value.h"

namespace {

namespace fs = std::filesystem;

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

std::string words(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Where each generation keeps what the tests read.
struct GenerationFile {
    const char* bundle;
    const char* settingsFile;
    std::uintmax_t size;
    std::size_t documentList;
    std::size_t documentCount;
    std::size_t outputType;
    const char* window;     // the main window's name
    const char* addButton;  // the document list's Add button
};

const GenerationFile kGeneration6{
    "Lotvane6ID.app", "Corvel Lotvane 6.0 for ID Prefs", 363300, 1650, 361796, 361804, "Main", "SOURCEDOCSADDBUTTON"};
const GenerationFile kGeneration5{
    "Lotvane5ID.app", "Corvel Lotvane 5.0 for ID Prefs", 362996, 1642, 361788, 361796, "Main", "SOURCEDOCSADDBUTTON"};
// Generation 7 keeps its list in its record too; the sessions every
// record-held list shares run with it as well.
const GenerationFile kGeneration7{
    "Lotvane7ID.app",   "Corvel Lotvane 7.0.1 for ID Prefs", 727932, 2170, 722316, 722324, "mainWindow",
    "fileListAddButton"};

class InDesign65Session : public e2e::InDesignRunnerTest, public testing::WithParamInterface<GenerationFile> {
protected:
    const GenerationFile& generation() const { return GetParam(); }
    e2e::Played run(const std::string& lines) {
        return play("launch-indesign\n" + lines + "quit\n",
                    std::string(LOTVANE_BUNDLE_DIR) + "/" + generation().bundle);
    }
    std::string output() const { return home() + "/Output"; }
    std::string settingsFolder() const { return home() + "/Library/Preferences/CorvelSoftware"; }
    std::string settingsFile() const { return settingsFolder() + "/" + generation().settingsFile; }
    // Three documents added with the Add button, the output folder chosen,
    // save to file as PDF; then `lines`.
    e2e::Played batch(const std::string& lines) {
        fs::create_directories(output());
        std::string files = "files";
        for (const char* name : {"Alpha.indd", "Beta.indd", "Gamma.indd"})
            files += " \"" + document(name, R"({"type": "indesign", "pages": [{}, {}]})") + "\"";
        return run(files + "\nclick " + generation().addButton + "\nfolder " + output() +
                   "\nclick destFolderButton\nset saveToFileButton on\nchoose saveOutputTypePopUp PDF\n" + lines);
    }
    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(output())) names.push_back(item.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Unsigned bytes, characters or little-endian 32-bit integers of the
    // settings file, as od prints them.
    std::string od(const char* type, std::size_t offset, std::size_t count) const {
        return words(commandOutput("od -An -v -t " + std::string(type) + " -j " + std::to_string(offset) + " -N " +
                                   std::to_string(count) + " '" + settingsFile() + "'"));
    }
    void writeSettingsFile(const std::vector<char>& bytes) const {
        fs::create_directories(settingsFolder());
        std::ofstream(settingsFile(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_P(InDesign65Session, ABatchWritesEveryDocumentAndTheSavedRecordHoldsTheList) {
    const e2e::Played played = batch("click printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    // Document, custom text "_" and serial number: the defaults of both
    // numberings.
    EXPECT_EQ(written(), (std::vector<std::string>{"Alpha_000.pdf", "Beta_001.pdf", "Gamma_002.pdf"}));

    ASSERT_TRUE(fs::exists(settingsFile()));
    EXPECT_EQ(fs::file_size(settingsFile()), generation().size);
    // A destination chosen; the flags of rename at print (off) and save to
    // file (on).
    EXPECT_EQ(od("u1", 0, 3), "1 0 1");
    // The destination's file specification lies at 6: its name follows the
    // volume and folder numbers.
    EXPECT_EQ(od("u1", 6 + 6, 1), "6");
    EXPECT_EQ(od("c", 6 + 7, 6), "O u t p u t");
    // Three entries, the first Alpha.indd marked processed, and PDF.
    EXPECT_EQ(od("d4", generation().documentCount, 4), "3");
    const std::size_t list = generation().documentList;
    EXPECT_EQ(od("c", list + 7, 10), "A l p h a . i n d d");
    EXPECT_EQ(od("u1", list + 71, 1), "1");
    const std::size_t entry = 72;
    EXPECT_EQ(od("c", list + 2 * entry + 7, 10), "G a m m a . i n d d");
    EXPECT_EQ(od("d4", generation().outputType, 4), "1");

    // The list is the record's: the application's preference domain keeps
    // the one-key dictionary and no "File List".
    std::ifstream domain(
        home() + "/Library/Preferences/com.corvelsoftware." + std::string(generation().bundle).substr(0, 10) + ".plist",
        std::ios::binary);
    ASSERT_TRUE(domain.is_open());
    const std::string plist{std::istreambuf_iterator<char>(domain), {}};
    EXPECT_NE(plist.find("aPreference"), std::string::npos);
    EXPECT_EQ(plist.find("File List"), std::string::npos);
}

TEST_P(InDesign65Session, TheNamingPopUpsChooseTheGenerationsOwnComponents) {
    // The second component becomes the sequence number: type 5 in
    // generation 6, type 3 in generation 5, always three digits here.
    const e2e::Played played =
        batch("choose saveFileType2PopUp \"File Sequence Number\"\ndump window Main\nclick printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_EQ(written(), (std::vector<std::string>{"Alpha001000.pdf", "Beta002001.pdf", "Gamma003002.pdf"}));
    // The example names a sample document.
    EXPECT_NE(played.out.find("\"saveExampleTextField\" value \"[Document]001000.pdf\""), std::string::npos)
        << played.out;
    const std::size_t secondComponent = 80;
    EXPECT_EQ(od("d4", secondComponent, 4), generation().size == kGeneration6.size ? "5" : "3");
}

TEST_P(InDesign65Session, InxOutputIsInDesignsInterchangeXmlOfEachDocument) {
    // The third output type of these generations: one XML file per document,
    // read back by an XML parser outside the process.
    fs::create_directories(output());
    const std::string catalog = document("Catalog.indd", R"({"type": "indesign", "pages": [
        {"name": "Cover", "texts": [{"text": "Spring & Summer", "x": 72, "y": 144, "size": 36}]}, {}]})");
    const e2e::Played played =
        run("files \"" + catalog + "\"\nclick SOURCEDOCSADDBUTTON\nfolder " + output() +
            "\nclick destFolderButton\nset saveToFileButton on\nchoose saveOutputTypePopUp INX\nclick printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    ASSERT_EQ(written(), std::vector<std::string>{"Catalog_000.inx"});
    EXPECT_EQ(od("d4", generation().outputType, 4), "2");

    const std::string outline = commandOutput(
        "python3 -c 'import sys, xml.etree.ElementTree as E\n"
        "d = E.parse(sys.argv[1]).getroot()\n"
        "print(d.tag, d.get(\"Name\"), d.get(\"PageCount\"))\n"
        "for p in d.iter(\"Page\"): print(p.get(\"Name\"), [t.text for t in p.iter(\"Text\")])' '" +
        output() + "/Catalog_000.inx' 2>&1");
    EXPECT_EQ(outline, "Document Catalog.indd 2\nCover ['Spring & Summer']\n2 []\n");
}

TEST_P(InDesign65Session, ADamagedSettingsFileIsSetAsideAndTheDefaultsTaken) {
    // A file of another size than the record: the defaults are taken and
    // the file is kept beside under another name.
    const std::vector<char> shortFile(100, '\x07');
    writeSettingsFile(shortFile);
    ASSERT_EQ(run("").status, 0);
    const std::string aside = settingsFile() + " (damaged)";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(fs::file_size(aside), 100u);
    EXPECT_EQ(fs::file_size(settingsFile()), generation().size);
    EXPECT_EQ(od("u1", 2, 1), "1");  // flag 21's default, not the file's 7

    // A file of the right size is taken as it is, but a count past the list
    // and a name length past 63 are held: nothing reads past the list, and
    // entries naming no file are dropped.
    std::vector<char> bytes(generation().size, '\0');
    bytes[generation().documentCount] = '\xFF';
    bytes[generation().documentCount + 1] = '\xFF';
    bytes[generation().documentList + 6] = '\xFF';
    bytes[3] = 1;  // flag 22, kept as the file has it
    writeSettingsFile(bytes);
    ASSERT_EQ(run("").status, 0);
    EXPECT_EQ(fs::file_size(settingsFile()), generation().size);
    EXPECT_EQ(od("d4", generation().documentCount, 4), "0");
    EXPECT_EQ(od("u1", 3, 1), "1");
}

// The window of generations 6 and 5 is their window script's: its list
// "SOURCEDOCSLIST" and buttons run the script's handlers, which call the
// application's routines. What the user sees is read from window dumps, what
// is kept from the settings file.
class WindowScriptSession : public InDesign65Session {
protected:
    bool isGeneration6() const { return generation().size == kGeneration6.size; }
    // Where the record keeps the sort order and flag 48.
    std::size_t sortOrder() const { return generation().documentCount + 4; }
    std::size_t includeCurrentDocument() const { return generation().documentList - 1; }

    // The list as each "dump window Main" of the session showed it: per
    // dump, its rows' names, "*" after a selected one.
    static std::vector<std::vector<std::string>> listDumps(const std::string& out) {
        std::vector<std::vector<std::string>> dumps;
        std::istringstream lines(out);
        bool inList = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("table \"SOURCEDOCSLIST\"") != std::string::npos) {
                dumps.emplace_back();
                inList = true;
            } else if (inList && line.rfind("    row ", 0) == 0) {
                const std::size_t open = line.find('"');
                const std::size_t close = line.find('"', open + 1);
                dumps.back().push_back(line.substr(open + 1, close - open - 1) +
                                       (line.ends_with(" selected") ? "*" : ""));
            } else {
                inList = false;
            }
        }
        return dumps;
    }
    // One listed document's name as the record keeps it.
    std::string listedName(std::size_t index) const {
        const std::size_t entry = generation().documentList + index * 72;
        return od("c", entry + 7, static_cast<std::size_t>(std::stoi(od("u1", entry + 6, 1))));
    }
    std::string files(std::initializer_list<const char*> names) {
        std::string line = "files";
        for (const char* name : names) line += " \"" + document(name, R"({"type": "indesign", "pages": [{}]})") + "\"";
        return line + "\n";
    }
};

TEST_P(WindowScriptSession, TheListShowsTheRecordsEntriesAndEachButtonChangesBoth) {
    const e2e::Played played = run(files({"Gamma.indd", "alpha.indd", "Beta.indd"}) +
                                   "click SOURCEDOCSADDBUTTON\ndump window Main\n"
                                   // Move the third row up, then sort by the header, twice.
                                   "select SOURCEDOCSLIST 3\nclick SOURCEDOCUPBUTTON\ndump window Main\n"
                                   "click SOURCEDOCSLIST\ndump window Main\nclick SOURCEDOCSLIST\ndump window Main\n"
                                   // Remove the first row; the list can no longer move up past its top.
                                   "select SOURCEDOCSLIST 1\nclick SOURCEDOCSREMOVEBUTTON\ndump window Main\n"
                                   "select SOURCEDOCSLIST 1\nclick SOURCEDOCUPBUTTON\ndump beeps\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    using Rows = std::vector<std::string>;
    const auto dumps = listDumps(played.out);
    ASSERT_EQ(dumps.size(), 5u) << played.out;
    EXPECT_EQ(dumps[0], (Rows{"Gamma.indd*", "alpha.indd*", "Beta.indd*"})) << "added documents are selected";
    EXPECT_EQ(dumps[1], (Rows{"Gamma.indd", "Beta.indd*", "alpha.indd"}));
    EXPECT_EQ(dumps[2], (Rows{"alpha.indd", "Beta.indd*", "Gamma.indd"})) << "names sort without regard to case";
    EXPECT_EQ(dumps[3], (Rows{"Gamma.indd", "Beta.indd*", "alpha.indd"}));
    EXPECT_EQ(dumps[4], (Rows{"Beta.indd", "alpha.indd"}));
    EXPECT_NE(played.out.find("beeps 1"), std::string::npos) << played.out;

    // Each row also shows its file specification: volume, folder and the
    // name it keeps; generation 6's shows the file's icon too.
    const std::string icon = isGeneration6() ? "\"indd\" " : "";
    EXPECT_NE(played.out.find("    row 1 \"Gamma.indd\" " + icon + "\"-100\" \""), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("\" \"Gamma.indd\" selected\n"), std::string::npos) << played.out;
    // The buttons follow the selection and the sort order.
    EXPECT_NE(played.out.find("button \"SOURCEDOCSUNSORTBUTTON\" title \"Unsorted\" state 0\n"), std::string::npos)
        << played.out;

    EXPECT_EQ(od("d4", generation().documentCount, 4), "2");
    EXPECT_EQ(listedName(0), "B e t a . i n d d");
    EXPECT_EQ(listedName(1), "a l p h a . i n d d");
    EXPECT_EQ(od("d4", sortOrder(), 4), "2");
}

TEST_P(WindowScriptSession, UnsortedKeepsTheOrderAndTheButtonsFollow) {
    const e2e::Played played = run(files({"B.indd", "A.indd"}) +
                                   "click SOURCEDOCSADDBUTTON\nclick SOURCEDOCSLIST\ndump window Main\n"
                                   "click SOURCEDOCSUNSORTBUTTON\nselect SOURCEDOCSLIST 1\ndump window Main\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    const auto dumps = listDumps(played.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1], (std::vector<std::string>{"A.indd*", "B.indd"}));
    // Sorted: Unsorted enabled; afterwards disabled again, while a
    // selection enables Remove, Up and Down.
    const std::size_t second = played.out.rfind("table \"SOURCEDOCSLIST\"");
    EXPECT_NE(played.out.find("\"SOURCEDOCSUNSORTBUTTON\" title \"Unsorted\" state 0\n"), std::string::npos);
    EXPECT_NE(played.out.find("\"SOURCEDOCSUNSORTBUTTON\" title \"Unsorted\" state 0 disabled\n", second),
              std::string::npos)
        << played.out;
    EXPECT_EQ(played.out.find("\"SOURCEDOCSREMOVEBUTTON\" title \"-\" state 0 disabled\n", second), std::string::npos)
        << played.out;
    EXPECT_EQ(od("d4", sortOrder(), 4), "0");
    EXPECT_EQ(listedName(0), "A . i n d d");
}

TEST_P(WindowScriptSession, TheCurrentDocumentLineAndItsBoxAndTheResolutionText) {
    // Without a document open in InDesign: "<None>", the box off and
    // disabled, flag 48 cleared.
    e2e::Played played = run("dump window Main\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_NE(played.out.find("field \"SOURCEDOCSCURRENTDOC\" value \"<None>\""), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("button \"SOURCEDOCINCLUDECURRENTPROJECT\" title \"Current document\" state 0 disabled"),
              std::string::npos)
        << played.out;
    EXPECT_EQ(od("u1", includeCurrentDocument(), 1), "0");
    // The threshold as a measurement: generation 6 marks it with its own
    // character, generation 5 with a space.
    EXPECT_NE(
        played.out.find(isGeneration6() ? "\"Low resolution below 300\xC2\xBA\"" : "\"Low resolution below 300 \""),
        std::string::npos)
        << played.out;

    // With one open: its name, and the box turns flag 48 on.
    const std::string flyer = document("Flyer.indd", R"({"type": "indesign", "pages": [{}]})");
    played = play(
        "launch-indesign\nopen-document " + flyer + "\nclick SOURCEDOCINCLUDECURRENTPROJECT\ndump window Main\nquit\n",
        std::string(LOTVANE_BUNDLE_DIR) + "/" + generation().bundle);
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_NE(played.out.find("field \"SOURCEDOCSCURRENTDOC\" value \"Flyer.indd\""), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("button \"SOURCEDOCINCLUDECURRENTPROJECT\" title \"Current document\" state 1\n"),
              std::string::npos)
        << played.out;
    EXPECT_EQ(od("u1", includeCurrentDocument(), 1), "1");
}

TEST_P(WindowScriptSession, FilesDroppedOnTheListAreAddedInGeneration6Only) {
    fs::create_directories(home() + "/Folder");
    const std::string alpha = document("Alpha.indd", R"({"type": "indesign", "pages": [{}]})");
    const std::string beta = document("Beta.indd", R"({"type": "indesign", "pages": [{}]})");
    const e2e::Played played = run("files \"" + alpha + "\"\nclick SOURCEDOCSADDBUTTON\n" +
                                   // A folder is passed over, a listed file too.
                                   "drop \"" + home() + "/Folder\" \"" + alpha + "\" \"" + beta +
                                   "\" on SOURCEDOCSLIST\ndump events\ndump window Main\n" +
                                   (isGeneration6() ? "click SOURCEDOCSREMOVEALLBUTTON\ndump window Main\n" : ""));
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    const auto dumps = listDumps(played.out);
    if (isGeneration6()) {
        EXPECT_NE(played.out.find("on \"SOURCEDOCSLIST\" taken"), std::string::npos) << played.out;
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0], (std::vector<std::string>{"Alpha.indd", "Beta.indd*"}));
        EXPECT_TRUE(dumps[1].empty());
        EXPECT_EQ(od("d4", generation().documentCount, 4), "0");
    } else {
        EXPECT_NE(played.out.find("on \"SOURCEDOCSLIST\" refused"), std::string::npos) << played.out;
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0], (std::vector<std::string>{"Alpha.indd*"}));
        EXPECT_EQ(played.out.find("SOURCEDOCSREMOVEALLBUTTON"), std::string::npos) << "generation 5 has no Remove All";
        EXPECT_EQ(od("d4", generation().documentCount, 4), "1");
    }
}

TEST_P(WindowScriptSession, TheScriptFillsTheExistingFileRulePopUpWithItsDivider) {
    // The script makes the items and the divider: "Ask" is the fourth row,
    // which the record keeps as 3; the next start selects it again.
    const std::size_t rule = generation().outputType + 296;
    ASSERT_EQ(run("click openPreferencesButton\nchoose duplicateFilesPopUp Ask\nclick closeButton\n").status, 0);
    EXPECT_EQ(od("d4", rule, 4), "3");
    const e2e::Played played = run("dump window preferencesWindow\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_NE(played.out.find("popup \"duplicateFilesPopUp\" selected \"Ask\""), std::string::npos) << played.out;
}

TEST_P(WindowScriptSession, EntriesWhoseFileWentAwayDropOutWhenTheWindowOpens) {
    // The window script loads the list from the record as the window
    // opens: entries whose file went away drop out.
    const std::string gone = document("Gone.indd", R"({"type": "indesign", "pages": [{}]})");
    ASSERT_EQ(
        run(files({"Kept.indd"}) + "files \"" + gone + "\"\nclick SOURCEDOCSADDBUTTON\nclick SOURCEDOCSADDBUTTON\n")
            .status,
        0);
    EXPECT_EQ(od("d4", generation().documentCount, 4), "2");
    fs::remove(gone);
    const e2e::Played played = run("dump window Main\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    const auto dumps = listDumps(played.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0], std::vector<std::string>{"Kept.indd"});
}

// The generations whose document list is held in their settings record.
class RecordListSession : public InDesign65Session {};

TEST_P(RecordListSession, ADocumentWhosePathMacRomanCannotHoldIsNotListedAndTheRunGoesOn) {
    // The script would be given its path with "?" in place of what Mac Roman
    // lacks and never open it: Add passes over it with a beep and lists the
    // others, which the run outputs.
    fs::create_directories(output());
    const std::string json = R"({"type": "indesign", "pages": [{}]})";
    const std::string japanese = document("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.indd", json);
    const std::string beta = document("Beta.indd", json);
    const e2e::Played played =
        run("files \"" + japanese + "\" \"" + beta + "\"\nclick " + generation().addButton + "\nfolder " + output() +
            "\nclick destFolderButton\nset saveToFileButton on\nchoose saveOutputTypePopUp PDF\n"
            "dump beeps\ndump window " +
            generation().window + "\nclick printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_NE(played.out.find("rows 1\n    row 1 "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find(" \"Beta.indd\""), std::string::npos) << played.out;
    EXPECT_EQ(played.out.rfind("beeps 1\n", 0), 0u) << played.out;
    EXPECT_EQ(written(), std::vector<std::string>{"Beta_000.pdf"});
    EXPECT_EQ(od("d4", generation().documentCount, 4), "1");
}

// The list as the user meets it: files dropped on the table (generations 7
// and 6), the Add button's choice of InDesign documents, each row with its
// file's icon (7 and 6), sorted by the system's localized order (an accented
// name among the others, not after them).
TEST_P(RecordListSession, TheListTakesDropsShowsIconsAndSortsByTheLocalizedOrder) {
    // The choice offers InDesign documents only: a text file cannot be
    // chosen.
    const std::string notes = document("notes.txt", "notes");
    const e2e::Played text = run("files \"" + notes + "\"\nclick " + generation().addButton + "\n");
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("is not of a type the choose-files dialog offers"), std::string::npos) << text.err;
    // Generations 6 and 5 show their window script's list (above).
    if (generation().size != kGeneration7.size) return;
    const std::string json = R"({"type": "indesign", "pages": [{}]})";
    const std::string beta = document("Beta.indd", json);
    const std::string alpha = document("alpha.indd", json);
    const std::string zeta = document("Zeta.indd", json);
    const std::string emile = document("\xC3\xA9mile.indd", json);
    const e2e::Played played =
        run("drop " + beta + " " + alpha + " on fileListTableView\nfiles \"" + zeta + "\" \"" + emile +
            "\"\nclick fileListAddButton\nchoose fileListActionsButton \"Sort Ascending\"\n"
            "dump window mainWindow\ndump panels\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    const bool generation5 = generation().size == kGeneration5.size;
    const std::string icon = generation5 ? "" : "icon \"indd\" ";
    std::string rows;
    int row = 0;
    for (const char* name : {"alpha.indd", "Beta.indd", "\xC3\xA9mile.indd", "Zeta.indd"}) {
        // Generation 5's list takes no drop: only the two chosen files.
        if (generation5 && (name[0] == 'a' || name[0] == 'B')) continue;
        rows += "    row " + std::to_string(++row) + " " + icon + "\"" + name + "\"";
        rows += std::string(name).find("mile") != std::string::npos || name[0] == 'Z' ? " selected\n" : "\n";
    }
    EXPECT_NE(played.out.find("rows " + std::to_string(row) + "\n" + rows), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("open panel \"Select documents (Shift/Command keys for multiple selections):\" types "
                              "[\"IDd5\", \"IDd4\", \"IDd3\", \"InDd\"]"),
              std::string::npos)
        << played.out;
}

// Generations 7 and 6 take a folder dropped on the destination area as the
// destination; generation 5's window has no such area.
TEST_P(RecordListSession, AFolderDroppedOnTheDestinationAreaIsTheDestinationUnlessGenerationFive) {
    const std::string dropped = home() + "/Dropped";
    fs::create_directories(dropped);
    const std::string alpha = document("Alpha.indd", R"({"type": "indesign", "pages": [{}]})");
    const e2e::Played played = run("files \"" + alpha + "\"\nclick " + generation().addButton + "\ndrop " + dropped +
                                   " on destinationFolderDroppingArea\nset saveToFileButton on\n"
                                   "choose saveOutputTypePopUp PDF\nclick printButton\n");
    if (generation().size == kGeneration5.size) {
        EXPECT_EQ(played.status, 1);
        EXPECT_NE(played.err.find("destinationFolderDroppingArea"), std::string::npos) << played.err;
        return;
    }
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    std::vector<std::string> written;
    for (const auto& item : fs::directory_iterator(dropped)) written.push_back(item.path().filename());
    EXPECT_EQ(written, std::vector<std::string>{"Alpha_000.pdf"});
    EXPECT_EQ(od("u1", 0, 1), "1") << "the chosen flag";
}

// The small "Preferences" dictionary of these generations is one key; a
// stored dictionary of any other size is not theirs, and the default is
// taken (and saved at the end).
TEST_P(RecordListSession, ThePreferencesDictionaryIsTakenOnlyWhenItHoldsOneEntry) {
    const std::string domain = std::string("com.corvelsoftware.") + std::string(generation().bundle).substr(0, 10);
    const struct {
        const char* what;
        foundation::Dictionary stored;
        std::int64_t saved;
    } cases[] = {
        {"one entry", {{"aPreference", foundation::Value(5)}}, 5},
        {"two entries", {{"aPreference", foundation::Value(5)}, {"other", foundation::Value(1)}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cf::Preferences::setAppValue("Preferences", foundation::Value(c.stored), domain);
        ASSERT_TRUE(cf::Preferences::appSynchronize(domain));
        cf::Preferences::resetForTesting();
        const e2e::Played played = run("");
        ASSERT_EQ(played.status, 0) << played.err << played.out;
        cf::Preferences::resetForTesting();
        const auto saved = cf::Preferences::copyAppValue("Preferences", domain);
        ASSERT_TRUE(saved && saved->isDictionary());
        EXPECT_EQ(saved->dictionaryValue(), (foundation::Dictionary{{"aPreference", foundation::Value(c.saved)}}));
    }
}

// The run reads the list by index while the user may still click in the
// window: every generation, whether its list lives in the settings store
// (8) or in its record (7, 6, 5), refuses an edit then with a beep, and
// every listed document is written.
class ListDuringRun : public e2e::InDesignRunnerTest {};

TEST_F(ListDuringRun, EveryGenerationRefusesListEditsWhileTheRunReadsTheList) {
    const std::string output = home() + "/Output";
    const std::string json = R"({"type": "indesign", "pages": [{}]})";
    std::string files = "files";
    for (const char* name : {"Spring Catalogue.indd", "Annual Report.indd", "Business Card.indd"})
        files += " \"" + document(name, json) + "\"";
    // Generations 6 and 5 show their window script's list and buttons.
    const struct {
        const char* bundle;
        const char* add;
        const char* table;
        const char* edit;
    } cases[] = {
        {"Lotvane8ID.app", "fileListAddButton", "fileListTableView", "click fileListRemoveButton"},
        {"Lotvane7ID.app", "fileListAddButton", "fileListTableView", "click fileListRemoveButton"},
        {"Lotvane7ID.app", "fileListAddButton", "fileListTableView", "click fileListMoveDownButton"},
        {"Lotvane7ID.app", "fileListAddButton", "fileListTableView",
         "choose fileListActionsButton \"Sort Descending\""},
        {"Lotvane6ID.app", "SOURCEDOCSADDBUTTON", "SOURCEDOCSLIST", "click SOURCEDOCSREMOVEBUTTON"},
        {"Lotvane6ID.app", "SOURCEDOCSADDBUTTON", "SOURCEDOCSLIST", "click SOURCEDOCSLIST"},
        {"Lotvane5ID.app", "SOURCEDOCSADDBUTTON", "SOURCEDOCSLIST", "click SOURCEDOCSREMOVEBUTTON"},
        {"Lotvane5ID.app", "SOURCEDOCSADDBUTTON", "SOURCEDOCSLIST", "click SOURCEDOCSADDBUTTON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bundle) + ": " + c.edit);
        fs::remove_all(output);
        fs::remove_all(home() + "/Library/Preferences");
        fs::create_directories(output);
        const e2e::Played played =
            play("launch-indesign\n" + files + "\nclick " + c.add + "\nfolder " + output +
                     "\nclick destFolderButton\nset saveToFileButton on\nchoose saveOutputTypePopUp PDF\n"
                     "select " +
                     c.table + " 1\nclick printButton\n" + c.edit + "\ndump beeps\nquit\n",
                 std::string(LOTVANE_BUNDLE_DIR) + "/" + c.bundle);
        ASSERT_EQ(played.status, 0) << played.err << played.out;
        std::size_t written = 0;
        for ([[maybe_unused]] const auto& item : fs::directory_iterator(output)) ++written;
        EXPECT_EQ(written, 3u);
        EXPECT_EQ(played.out.rfind("beeps 1\n", 0), 0u) << played.out;
    }
}

std::string generationName(const testing::TestParamInfo<GenerationFile>& info) {
    return info.param.size == kGeneration7.size   ? std::string("Generation7")
           : info.param.size == kGeneration6.size ? std::string("Generation6")
                                                  : std::string("Generation5");
}

INSTANTIATE_TEST_SUITE_P(Generations, InDesign65Session, testing::Values(kGeneration6, kGeneration5), generationName);
INSTANTIATE_TEST_SUITE_P(Generations, WindowScriptSession, testing::Values(kGeneration6, kGeneration5), generationName);
INSTANTIATE_TEST_SUITE_P(Generations, RecordListSession, testing::Values(kGeneration7, kGeneration6, kGeneration5),
                         generationName);

}  // namespace
