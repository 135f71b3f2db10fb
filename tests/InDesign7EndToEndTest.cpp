// The generation-7 InDesign application played through the indesign runner
// beside the simulated InDesign, with the "UserAction" its bundle carries.
// Its settings file (the document list and the destination folder inside)
// is read from outside with od, byte by byte, as another program would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <algorithm>
#include <array>
#include <cstdio>

#include "InDesignRunnerFixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

std::string quoted(const std::string& path) {
    std::string q = "'";
    for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

std::vector<std::string> fileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr std::uintmax_t kRecordSize = 727932;

class InDesign7Session : public e2e::InDesignRunnerTest {
protected:
    e2e::Played run(const std::string& lines) {
        return play("launch-indesign\n" + lines + "quit\n", std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane7ID.app");
    }
    std::string output() const { return home() + "/Output"; }
    std::string settingsFile() const {
        return home() + "/Library/Preferences/CorvelSoftware/Corvel Lotvane 7.0.1 for ID Prefs";
    }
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
    // Unsigned bytes or little-endian 32-bit integers of the settings file,
    // as od prints them.
    std::string od(const char* type, std::size_t offset, std::size_t count) const {
        return commandOutput("od -An -v -t " + std::string(type) + " -j " + std::to_string(offset) + " -N " +
                             std::to_string(count) + " " + quoted(settingsFile()));
    }
    void expectWindowSizeInRange() const {
        std::istringstream size(od("d4", 722916, 8));
        long width = 0, height = 0;
        size >> width >> height;
        EXPECT_GE(width, 770);
        EXPECT_GE(height, 758);
    }
    static std::string words(const std::string& text) {
        std::string out;
        std::istringstream in(text);
        for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
        return out;
    }
};

TEST_F(InDesign7Session, ABatchWritesEveryDocumentAndTheListStaysInTheSettingsFile) {
    const e2e::Played played = batch("click printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_EQ(fileNames(output()), (std::vector<std::string>{"Alpha_000.pdf", "Beta_001.pdf", "Gamma_002.pdf"}));

    ASSERT_TRUE(fs::exists(settingsFile()));
    EXPECT_EQ(fs::file_size(settingsFile()), kRecordSize);
    // Flag 0 (a destination chosen), then flags 20, 21 (save to file on).
    EXPECT_EQ(words(od("u1", 0, 3)), "1 0 1");
    // The destination's name, as a length-prefixed string inside its
    // FSSpec.
    EXPECT_EQ(words(od("u1", 8 + 6, 1)), "6");
    EXPECT_EQ(words(od("c", 8 + 7, 6)), "O u t p u t");
    // Three entries; the first names Alpha.indd and is marked processed.
    EXPECT_EQ(words(od("d4", 722316, 4)), "3");
    EXPECT_EQ(words(od("u1", 2170 + 6, 1)), "10");
    EXPECT_EQ(words(od("c", 2170 + 7, 10)), "A l p h a . i n d d");
    EXPECT_EQ(words(od("u1", 2170 + 71, 1)), "1");
    EXPECT_EQ(words(od("c", 2170 + 2 * 72 + 7, 10)), "G a m m a . i n d d");
    // The window size the range check reads is at least its smallest, and
    // the output type (PDF) and copies.
    expectWindowSizeInRange();
    EXPECT_EQ(words(od("d4", 722324, 4)), "1");
    EXPECT_EQ(words(od("d4", 722624, 4)), "1");

    // The list is the record's: the application's preference domain keeps
    // the one-key dictionary and no "File List".
    std::ifstream domain(home() + "/Library/Preferences/com.corvelsoftware.Lotvane7ID.plist", std::ios::binary);
    ASSERT_TRUE(domain.is_open());
    const std::string plist{std::istreambuf_iterator<char>(domain), {}};
    EXPECT_NE(plist.find("aPreference"), std::string::npos);
    EXPECT_EQ(plist.find("File List"), std::string::npos);
}

TEST_F(InDesign7Session, AFolderThatWentAwayIsNotSpecifiedAnyMore) {
    ASSERT_EQ(batch("").status, 0);
    ASSERT_EQ(words(od("u1", 0, 1)), "1");
    fs::remove_all(output());
    const e2e::Played played = run("dump window\n");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("Not Specified"), std::string::npos) << played.out;
    EXPECT_EQ(words(od("u1", 0, 1)), "0");
}

TEST_F(InDesign7Session, AnOutputFileThatExistsIsReplacedKeptOrAskedAboutByThePreferences) {
    // Alpha_000.pdf exists before the run; the rule chosen in the
    // preferences sheet (and the answer, when it asks) decides whether it is
    // replaced, and Stop Printing outputs nothing more.
    struct Case {
        const char* rule;
        const char* answer;  // to "already exists", or none
        bool replaced;
        std::vector<std::string> written;
    } cases[] = {
        {"Replace", nullptr, true, {"Alpha_000.pdf", "Beta_001.pdf", "Gamma_002.pdf"}},
        {"\"Keep Existing\"", nullptr, false, {"Alpha_000.pdf", "Beta_001.pdf", "Gamma_002.pdf"}},
        {"Ask", "\"Keep Existing\"", false, {"Alpha_000.pdf", "Beta_001.pdf", "Gamma_002.pdf"}},
        {"Ask", "Replace", true, {"Alpha_000.pdf", "Beta_001.pdf", "Gamma_002.pdf"}},
        {"Ask", "\"Stop Printing\"", false, {"Alpha_000.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + (c.answer ? c.answer : ""));
        fs::remove_all(home() + "/Library/Preferences");
        fs::remove_all(output());
        fs::create_directories(output());
        std::ofstream(output() + "/Alpha_000.pdf") << "kept";
        const std::string answer =
            c.answer ? std::string("answer ") + c.answer + " \"already exists\"\n" : std::string();
        const e2e::Played played =
            batch("click openPreferencesButton\nchoose duplicateFilesPopUp " + std::string(c.rule) +
                  "\nclick closeButton\n" + answer + "click printButton\n");
        ASSERT_EQ(played.status, 0) << played.err << played.out;
        EXPECT_EQ(fileNames(output()), c.written);
        std::ifstream alpha(output() + "/Alpha_000.pdf");
        const std::string text{std::istreambuf_iterator<char>(alpha), {}};
        EXPECT_EQ(text.rfind("%PDF", 0) == 0, c.replaced) << text.substr(0, 8);
    }
}

TEST_F(InDesign7Session, AnOutputNameStaysOneFileInTheDestinationFolder) {
    // Custom texts with "../", "/" and ":": each file is written inside the
    // destination folder, under one name, and nothing beside it.
    const e2e::Played played = batch(
        "choose saveFileType1PopUp \"Custom Text\"\nreplace saveCustomString1TextField \"../up\"\n"
        "replace saveCustomString2TextField \"a/b:c\"\nclick printButton\n");
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    EXPECT_EQ(fileNames(output()),
              (std::vector<std::string>{".._upa_b_c000.pdf", ".._upa_b_c001.pdf", ".._upa_b_c002.pdf"}));
    for (const std::string& name : fileNames(home())) EXPECT_EQ(name.find("up"), std::string::npos) << name;
}

TEST_F(InDesign7Session, ADamagedSettingsFileIsSetAsideAndTheDefaultsUsed) {
    struct Damage {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        bool setAside;
        const char* listed;  // entries after the start
    } cases[] = {
        {"window narrower than the smallest", 722916, 700, true, "0"},
        {"duplicate-file rule out of range", 722620, 9, true, "0"},
        // A count past the list's room is held to its limit, and the
        // entries past the three documents name no file and leave the list.
        {"list count past the record", 722316, 2000000000, false, "3"},
        {"negative list count", 722316, -7, false, "0"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home() + "/Library/Preferences");
        ASSERT_EQ(batch("").status, 0);
        std::ifstream in(settingsFile(), std::ios::binary);
        Bytes bytes(std::istreambuf_iterator<char>(in), {});
        in.close();
        ASSERT_EQ(bytes.size(), kRecordSize);
        for (int b = 0; b < 4; ++b) bytes[c.offset + b] = static_cast<char>((c.value >> (8 * b)) & 0xFF);
        std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        fs::remove_all(output());
        fs::create_directories(output());

        const e2e::Played played = run("");
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(fs::file_size(settingsFile()), kRecordSize);
        const std::string aside = settingsFile() + " (damaged)";
        EXPECT_EQ(fs::exists(aside), c.setAside);
        if (c.setAside) {
            std::ifstream kept(aside, std::ios::binary);
            EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(kept), {}), bytes);
            expectWindowSizeInRange();
        }
        EXPECT_EQ(words(od("d4", 722316, 4)), c.listed);
    }
}

}  // namespace
