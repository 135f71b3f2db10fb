// The runner's verbs for what happens around the product while it runs:
// files deleted or moved mid-session, the host's open documents, and the
// items of a pop-up as `dump window` shows them. Played through the qxp
// runner with the generation-7 XTension, as a user would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "HostTestSupport.h"
#include "QxpPlay.h"

namespace {

namespace fs = std::filesystem;

using qxptest::kBundle7;
using qxptest::kBundle9;
using qxptest::Outcome;

// Each test plays a script through the runner in-process and then checks the exit status and error
// text, the dumped output and, where files are involved, the disk itself. SetUp must have filled
// docs with two example documents and made an empty out folder before a script is built, because
// doc() and savingBothAsPdf() paste those paths into the text. The print tests extend
// savingBothAsPdf() with their own ending and read the result back through rowOf() and, where
// output is expected, written(). The host gets its own home folder beside docs and out, so that
// its files do not mix with theirs.
class FilesAndDocumentsSession : public ::testing::Test {
protected:
    // Creating docs/elsewhere creates docs as well, so it has to come before the copies. copy_file
    // is called without an overwrite option and throws if the target exists, so this relies on a
    // home that holds no such documents yet.
    void SetUp() override {
        docs = home.path() + "/docs";
        out = home.path() + "/out";
        fs::create_directories(docs + "/elsewhere");
        fs::create_directories(out);
        for (const char* name : {"Brochure.qxp", "Poster.qxp"})
            fs::copy_file(std::string(LOTVANE_SOURCE_DIR) + "/examples/" + name, docs + "/" + name);
    }

    // The quotes keep a path with a space, such as "Poster 2.qxp", one word of the script. Nothing
    // is escaped, so a name must not contain a double quote.
    std::string doc(const std::string& name) const { return "\"" + docs + "/" + name + "\""; }

    // A caller's host list replaces the default as a whole: passing only an XTension also drops
    // "--version 9". The home option is added in either case.
    Outcome run(const std::string& script,
                const std::vector<std::string>& host = {"--version", "9", "--xtension", kBundle7}) {
        std::vector<std::string> args = host;
        args.insert(args.end(), {"--home", home.path() + "/home"});
        return qxptest::play(args, script);
    }

    // The main dialog up to Print: both documents listed, saved as PDF into `out`.
    std::string savingBothAsPdf() const {
        // The files and folder lines stand before the clicks that use them. The text ends with a
        // newline, so a caller can append its next verb directly.
        return "menu \"File/Corvel Lotvane...\"\n"
               "files " +
               doc("Brochure.qxp") + " " + doc("Poster.qxp") +
               "\n"
               "click \"Add Files\"\n"
               "set \"Save to File\" on\n"
               "folder \"" +
               out +
               "\"\n"
               "click Choose...\n"
               "choose \"File Format\" PDF\n";
    }

    std::vector<std::string> written() const {
        std::vector<std::string> names;
        // A missing folder reads as an empty list here; directory_iterator would throw on it.
        if (fs::is_directory(out))
            for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The print log's row of a document, from a dump of the window.
    static std::string rowOf(const std::string& dump, const std::string& document) {
        // Searching with the quotes included matches only a whole quoted name. The first mention
        // in the dump counts, and a document that is not mentioned gives an empty row, which then
        // fails the caller's check.
        const std::size_t at = dump.find("\"" + document + "\"");
        if (at == std::string::npos) return {};
        // On the dump's first line rfind finds no newline and returns npos; adding 1 wraps to 0,
        // the start of the text. Likewise, a last line without a newline gives substr a length
        // that is simply cut at the end.
        const std::size_t start = dump.rfind('\n', at) + 1;
        return dump.substr(start, dump.find('\n', at) - start);
    }

    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    hosttest::TempHome home;
    std::string docs;
    std::string out;
};

TEST_F(FilesAndDocumentsSession, ADocumentDeletedMidRunIsReportedOnItsRowAndTheRunGoesOn) {
    // The delete runs at the run's first check, after the first document
    // has been taken up; the second is gone when its turn comes.
    const Outcome o = run(savingBothAsPdf() + "click Print\ndelete " + doc("Poster.qxp") +
                          "\nwait 1\nwait 1\ndump window\nclick Close\ndump documents\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_FALSE(fs::exists(docs + "/Poster.qxp"));
    // The whole folder is compared, so a stray or partial file from the deleted document would
    // fail this as surely as a missing PDF.
    EXPECT_EQ(written(), std::vector<std::string>{"Layout 1_000.pdf"}) << o.out;
    EXPECT_TRUE(has(rowOf(o.out, "Brochure.qxp"), "\"Layout 1_000.pdf\" \"OK\"")) << o.out;
    EXPECT_TRUE(has(rowOf(o.out, "Poster.qxp"), "\"Failed to open. Unknown error.\"")) << o.out;
    // The run closed what it opened.
    EXPECT_TRUE(has(o.out, "\ndocuments 0\n")) << o.out;
}

// Both documents stay on disk and only the folder goes. The first document is already taken up
// when the delete runs, yet its row must show the failure too.
TEST_F(FilesAndDocumentsSession, ADestinationFolderDeletedMidRunFailsEveryOutputLeft) {
    const Outcome o =
        run(savingBothAsPdf() + "click Print\ndelete \"" + out + "\"\nwait 1\nwait 1\ndump window\nclick Close\n");
    ASSERT_EQ(o.status, 0) << o.err;
    // This also shows that the run did not create the folder again in order to write into it.
    EXPECT_FALSE(fs::exists(out));
    for (const char* document : {"Brochure.qxp", "Poster.qxp"})
        EXPECT_TRUE(has(rowOf(o.out, document), "\"Failed: Destination folder not found.\"")) << o.out;
}

TEST_F(FilesAndDocumentsSession, MovedAndRenamedFilesGoWhereTheVerbSays) {
    // The two moves cover both meanings of the target: an existing folder receives the file under
    // its own name, while a path that does not exist yet becomes the new name. Opening the moved
    // document shows that the host finds it at its new place.
    const Outcome o = run("move " + doc("Brochure.qxp") + " \"" + docs +
                          "/elsewhere\"\n"
                          "move " +
                          doc("Poster.qxp") + " " + doc("Poster 2.qxp") +
                          "\n"
                          "open " +
                          doc("elsewhere/Brochure.qxp") + "\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(docs + "/elsewhere/Brochure.qxp"));
    EXPECT_TRUE(fs::exists(docs + "/Poster 2.qxp"));
    EXPECT_FALSE(fs::exists(docs + "/Poster.qxp"));

    // What is not there, or would be overwritten, fails the line that asks.
    const struct {
        // These scripts build on the state the moves above left behind: "Poster 2.qxp" and
        // elsewhere/Brochure.qxp must exist for the overwrite case to be refused for the right
        // reason. Each script is a single line, hence the "-:1:" in the messages.
        std::string script;
        std::string message;
    } refused[] = {
        {"delete " + doc("Missing.qxp") + "\n", "-:1: There is no file or folder"},
        {"move " + doc("Missing.qxp") + " " + doc("elsewhere") + "\n", "-:1: There is no file or folder"},
        {"move " + doc("Poster 2.qxp") + " " + doc("elsewhere/Brochure.qxp") + "\n", "exists"},
        {"move " + doc("Poster 2.qxp") + " " + doc("nowhere/Poster.qxp") + "\n", "There is no folder"},
        {"delete\n", "-:1: "},
    };
    for (const auto& c : refused) {
        const Outcome r = run(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_TRUE(has(r.err, c.message)) << c.script << r.err;
    }
    EXPECT_TRUE(fs::exists(docs + "/Poster 2.qxp")) << "a refused move leaves the file";
}

TEST_F(FilesAndDocumentsSession, TheOpenDocumentsAreListedInTheOrderOpenedWithTheCurrentOne) {
    // Opening Brochure.qxp a second time must neither add an entry nor reorder the list: the count
    // stays 2 and only the "current" mark moves back from the poster. Comparing the entire output
    // also rules out extra lines.
    const Outcome o = run("dump documents\nopen " + doc("Brochure.qxp") + "\nopen " + doc("Poster.qxp") +
                          "\ndump documents\nopen " + doc("Brochure.qxp") + "\ndump documents\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string brochure = "document \"Brochure.qxp\" path \"" + docs + "/Brochure.qxp\" layouts \"Layout 1\"";
    const std::string poster = "document \"Poster.qxp\" path \"" + docs + "/Poster.qxp\" layouts \"Poster\"";
    EXPECT_EQ(o.out,
              "documents 0\n"
              "documents 2\n" +
                  brochure + "\n" + poster + " current\n" + "documents 2\n" + brochure + " current\n" + poster + "\n");
}

TEST_F(FilesAndDocumentsSession, APopUpsItemsAndDividersAreDumpedUnderIt) {
    const Outcome o = run("menu \"File/Corvel Lotvane...\"\ndump window\nclick Cancel\n");
    ASSERT_EQ(o.status, 0) << o.err;
    // The first naming pop-up: its items in order, a divider where the menu has one.
    const std::size_t popUp = o.out.find("  item 302 popUp");
    ASSERT_NE(popUp, std::string::npos) << o.out;
    // Items are indented by two spaces and menu lines by four, so this match is the next item and
    // not one of the pop-up's own lines. If the pop-up is the last item, next is npos and substr
    // runs to the end.
    const std::size_t next = o.out.find("\n  item ", popUp + 1);
    const std::string menu = o.out.substr(popUp, next - popUp);
    EXPECT_TRUE(has(menu, "\n    menu item \"None\"\n    menu separator\n")) << menu;
    EXPECT_TRUE(has(menu, "\n    menu item \"Custom Text\"")) << menu;
}

TEST_F(FilesAndDocumentsSession, APanelsPopUpShowsItsItemsUnderIt) {
    const Outcome o =
        run("menu \"Utilities/Corvel Lotvane...\"\ndump window\nclick doneButton\n", {"--xtension", kBundle9});
    ASSERT_EQ(o.status, 0) << o.err;
    // Every pop-up is followed by its items, the selected one among them.
    std::istringstream lines(o.out);
    std::string line, selected;
    std::vector<std::string> items;
    std::size_t popUps = 0;
    // Checks the pop-up just finished and clears the state for the next one. A pop-up that shows
    // no selection still needs items, but has no title to look up.
    const auto endPopUp = [&] {
        EXPECT_FALSE(items.empty()) << o.out;
        if (!selected.empty()) {
            EXPECT_NE(std::find(items.begin(), items.end(), selected), items.end()) << selected << "\n" << o.out;
        }
        selected.clear();
        items.clear();
    };
    bool inPopUp = false;
    while (std::getline(lines, line)) {
        if (inPopUp && line.starts_with("    menu ")) {
            // The prefix is 15 characters long, so the title starts at index 15. For "None" the
            // closing quote is at 19, which gives a length of 4. Separators get past this test
            // without being stored, but do not end the pop-up.
            if (line.starts_with("    menu item \"")) items.push_back(line.substr(15, line.find('"', 15) - 15));
            continue;
        }
        // The line that ends one pop-up may itself begin another, so the finished one is checked
        // before inPopUp and selected are set anew.
        if (inPopUp) endPopUp();
        inPopUp = line.starts_with("  popup ");
        if (inPopUp) {
            ++popUps;
            const std::size_t at = line.find(" selected \"") + 11;
            selected = line.substr(at, line.find('"', at) - at);
        }
    }
    // A pop-up at the very end of the output has no following line to close it.
    if (inPopUp) endPopUp();
    // Without this count, a dump that shows no pop-ups would pass with nothing checked.
    EXPECT_GT(popUps, 0u) << o.out;
}

}  // namespace
