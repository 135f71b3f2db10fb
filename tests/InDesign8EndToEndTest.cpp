// The generation-8 InDesign application played through the indesign runner
// beside the simulated InDesign, with the "UserAction" its bundle carries:
// document names and custom texts beyond ASCII reach the files the run
// writes, the jobs it prints and the example the window shows as the user
// gave them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "InDesignRunnerFixture.h"
#include "indesign/Scenario.h"
#include "render/Spool.h"

namespace {

namespace fs = std::filesystem;

class InDesign8Session : public e2e::InDesignRunnerTest {
protected:
    // A session of its own (no settings or list of an earlier one): drops
    // the document on the list, chooses the output folder, then the lines
    // given, Print and quit.
    e2e::Played printWith(const std::string& documentName, const std::string& lines) {
        fs::remove_all(home() + "/Library/Preferences");
        fs::remove_all(output());
        fs::create_directories(output());
        fs::create_directories(home() + "/.Trash");
        const std::string path = document(documentName, R"({"type": "indesign", "pages": [{}, {}]})");
        return play("launch-indesign\ndrop " + path + " on fileListTableView\nfolder " + output() +
                        "\nclick Choose...\n" + lines + "click Print\nquit\n",
                    std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane8ID.app");
    }

    std::string output() const { return home() + "/Output"; }

    std::vector<std::string> savedFiles() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(output())) names.push_back(item.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::string> printedJobs() {
        std::vector<std::string> jobs;
        for (const auto& record : render::readSpool(indesign::scenario::spoolFolder("Office LaserWriter")))
            jobs.push_back(record.jobName);
        return jobs;
    }
};

TEST_F(InDesign8Session, NamesBeyondAsciiReachTheFilesAsGiven) {
    struct Case {
        const char* name;
        const char* document;
        std::string lines;
        std::vector<std::string> saved;
        std::vector<std::string> printed;
    };
    const std::vector<Case> cases{
        {"a list document's name", "Résumé.indd", "", {"Résumé_000.ps"}, {}},
        {"a custom text",
         "Brochure.indd",
         "choose saveOutputTypePopUp PDF\nchoose saveFileType1PopUp \"Custom Text\"\n"
         "replace saveCustomString1TextField Café\n",
         {"Café_000.pdf"},
         {}},
        {"a renamed copy printed",
         "Résumé.indd",
         "set saveToFileButton off\nset renameAtPrintButton on\n",
         {},
         {"Résumé_000.indd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t jobsBefore = printedJobs().size();

        const e2e::Played p = printWith(c.document, c.lines);

        ASSERT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(savedFiles(), c.saved);
        const std::vector<std::string> jobs = printedJobs();
        EXPECT_EQ(std::vector<std::string>(jobs.begin() + static_cast<long>(jobsBefore), jobs.end()), c.printed);
    }
}

// The example comes from the script too, through the window-control script
// text it runs.
TEST_F(InDesign8Session, TheSaveExampleShowsACustomTextAsTyped) {
    const e2e::Played p = printWith("Brochure.indd",
                                    "choose saveFileType1PopUp \"Custom Text\"\n"
                                    "replace saveCustomString1TextField Café\ndump window mainWindow\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_NE(p.out.find("field \"saveExampleTextField\" value \"Café_"), std::string::npos) << p.out;
    // A text decoded twice shows its accents as pairs like "√©".
    EXPECT_EQ(p.out.find("\u221a"), std::string::npos) << p.out;
}

}  // namespace
