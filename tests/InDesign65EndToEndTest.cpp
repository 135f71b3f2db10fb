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
};

const GenerationFile kGeneration6{"Lotvane6ID.app", "Corvel Lotvane 6.0 for ID Prefs", 363300, 1650, 361796, 361804};
const GenerationFile kGeneration5{"Lotvane5ID.app", "Corvel Lotvane 5.0 for ID Prefs", 362996, 1642, 361788, 361796};
// Generation 7 keeps its list in its record too; the sessions every
// record-held list shares run with it as well.
const GenerationFile kGeneration7{"Lotvane7ID.app", "Corvel Lotvane 7.0.1 for ID Prefs", 727932, 2170, 722316, 722324};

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
        return run(files + "\nclick fileListAddButton\nfolder " + output() +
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
        batch("choose saveFileType2PopUp \"File Sequence Number\"\ndump window mainWindow\nclick printButton\n");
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
        run("files \"" + catalog + "\"\nclick fileListAddButton\nfolder " + output() +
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
        run("files \"" + japanese + "\" \"" + beta + "\"\nclick fileListAddButton\nfolder " + output() +
            "\nclick destFolderButton\nset saveToFileButton on\nchoose saveOutputTypePopUp PDF\n"
            "dump beeps\ndump window mainWindow\nclick printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_NE(played.out.find("rows 1\n    row 1 \"Beta.indd\""), std::string::npos) << played.out;
    EXPECT_EQ(played.out.rfind("beeps 1\n", 0), 0u) << played.out;
    EXPECT_EQ(written(), std::vector<std::string>{"Beta_000.pdf"});
    EXPECT_EQ(od("d4", generation().documentCount, 4), "1");
}

std::string generationName(const testing::TestParamInfo<GenerationFile>& info) {
    return info.param.size == kGeneration7.size   ? std::string("Generation7")
           : info.param.size == kGeneration6.size ? std::string("Generation6")
                                                  : std::string("Generation5");
}

INSTANTIATE_TEST_SUITE_P(Generations, InDesign65Session, testing::Values(kGeneration6, kGeneration5), generationName);
INSTANTIATE_TEST_SUITE_P(Generations, RecordListSession, testing::Values(kGeneration7, kGeneration6, kGeneration5),
                         generationName);

}  // namespace
