// The runner's own part: its arguments and the checks of its verbs, made
// before anything starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/ProcessReset.h"
#include "indesign/Scenario.h"
#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "indesignrunner/Session.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"

namespace {

// What a test checks when the printed output doesn't matter; run() drops that stream.
struct Outcome {
    int status;
    std::string err;
};

// Runs the whole program inside the test process, with strings in place of the standard streams.
// The script text counts only when the arguments name "-" as the script.
Outcome run(const std::vector<std::string>& args, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = indesignrunner::runIndesignRunner(args, in, out, err);
    return {status, err.str()};
}

// The base class supplies home(), the folder under which these tests keep their documents, output
// and settings.
class IndesignRunner : public testsupport::ProcessTest {};

TEST_F(IndesignRunner, WrongArgumentsAnswerTwoWithTheUsage) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"a.session", "b.session"}, {"--home"}, {"--version", "11", "-"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: indesign"), std::string::npos) << r.err;
    }
    // A script that can't be found also answers 2, but here only the status is checked, not the
    // usage text.
    EXPECT_EQ(run({home() + "/missing.session"}).status, 2);
}

TEST_F(IndesignRunner, MistakesInTheScriptAreFoundBeforeTheStart) {
    // Each entry pairs a faulty line with the start of its message. The quotes in the " 5" case
    // keep the blank inside the argument, so it reaches the number check. The last entry has too
    // many arguments and leaves the message empty, so only the reported position is compared.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"modal-dialog open\n", "'modal-dialog' takes show or hide"},
        {"modal-dialog hide Preferences\n", "'modal-dialog hide' takes no title"},
        {"front finder\n", "'front' takes indesign or application"},
        {"fail printtopdf soon\n", "'fail' takes a handler and an error number"},
        {"fail printtopdf \" 5\"\n", "'fail' takes a handler and an error number"},
        {"new-document Untitled-2 many\n", "'new-document' takes a page count from 1 to 9999"},
        {"new-document Untitled-2 99999999999\n", "'new-document' takes a page count from 1 to 9999"},
        {"new-document Untitled-2 0\n", "'new-document' takes a page count from 1 to 9999"},
        {"dump presets\n", "'dump' takes window, state"},
        {"dump state mainWindow\n", "only 'dump window' names a window"},
        {"launch-indesign 11 /A.app extra\n", ""},
    };
    for (const auto& [script, message] : cases) {
        const Outcome r = run({"--home", home(), "-"}, "dump state\n" + script);
        EXPECT_EQ(r.status, 1) << script;
        EXPECT_NE(r.err.find("-:2: " + message), std::string::npos) << script << r.err;
    }
}

TEST_F(IndesignRunner, WhatInDesignRefusesFailsTheLineWithItsReason) {
    const Outcome r = run({"--home", home(), "-"}, "launch-indesign\nopen-document " + home() + "/Missing.indd\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("-:2: InDesign cannot open it: File \"" + home() + "/Missing.indd\" wasn't found."),
              std::string::npos)
        << r.err;
}

TEST_F(IndesignRunner, ARelativeHomeAndEveryChangeOfTheFrontApplication) {
    // HOME is made absolute from the folder the runner starts in, with its
    // Trash; `dump events` shows each application that came to the front.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is changed only around the run and
    // put back afterwards.
    std::filesystem::current_path(home());
    std::istringstream in("launch-indesign\nfront indesign\nfront indesign\nfront application\ndump events\nquit\n");
    std::ostringstream out, err;
    const int status = indesignrunner::runIndesignRunner({"--home", "relative", "-"}, in, out, err);
    // getenv answers null for an unset variable, and a std::string can't be built from null, hence
    // the test before the copy.
    const char* set = std::getenv("HOME");
    const std::string homeSet = set != nullptr ? set : "";
    // Restored before the first ASSERT, which leaves the test at once when it fails and would
    // leave later tests in the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(homeSet, home() + "/relative");
    EXPECT_TRUE(std::filesystem::is_directory(home() + "/relative/.Trash"));
    // Three lines for three changes: the application is in front before the first 'front' line,
    // InDesign replaces it, and the application returns. The second 'front indesign' changes
    // nothing and so adds no line.
    EXPECT_EQ(out.str(), "front \"Lotvane9ID\"\nfront \"Adobe InDesign CC 2015\"\nfront \"Lotvane9ID\"\n");
}

// ---- the generation-8 application, named by its bundle ----

class Generation8Session : public IndesignRunner {
protected:
    // Unlike Outcome, this keeps the printed output too, since these tests read what 'dump' shows.
    struct Result {
        int status;
        std::string out, err;
    };

    // Plays a script against the generation-8 bundle. Every call in a test uses the same home, so
    // settings stored by one call are there for the next, which the tests of several sessions
    // depend on.
    Result play(const std::string& script) const {
        std::istringstream in(script);
        std::ostringstream out, err;
        const int status = indesignrunner::runIndesignRunner(
            {"--home", home(), "--bundle", std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane8ID.app", "-"}, in, out, err);
        return {status, out.str(), err.str()};
    }

    // Writes a two-page document description and returns its path. The extra text goes in just
    // before the closing brace, so it must start with a comma, as in , "fonts": [...]. The stream
    // is a temporary and closes at the end of its statement, so the file is complete when the path
    // is returned.
    std::string document(const std::string& name, const std::string& extra = {}) const {
        std::string path = home() + "/Documents/" + name;
        std::filesystem::create_directories(home() + "/Documents");
        std::ofstream(path) << R"({"type": "indesign", "pages": [{}, {}])" << extra << "}";
        return path;
    }

    // What a previous session left in the settings file.
    void storeSettings(const std::vector<std::pair<int, std::int32_t>>& numbers) const {
        // The defaults are loaded first, so settings not listed are saved with their default
        // values.
        indesign8::LoadApplicationCGlobals();
        indesign8::LoadDefaultUserPrefs();
        for (const auto& [id, value] : numbers) {
            // The field's kind selects the setter: a flag is stored as a truth value, other kinds
            // as the number itself. The id must belong to a known field, because the lookup's
            // result is used without a test.
            if (indesign8::userPrefsField(id)->kind == indesign8::SettingKind::flag)
                indesign8::SetBoolValueToCGlobal(id, value != 0);
            else
                indesign8::SetIntValueToCGlobal(id, value);
        }
        indesign8::SaveUserPrefs();
        // Clears the values just set in this process, so the session that follows has to get them
        // from the saved file.
        foundation::resetProcess();
    }

    // Directory iteration has no fixed order, so the names are sorted to compare with a literal
    // list. The Output folder must exist, or the iterator throws; batch() creates it.
    std::vector<std::string> output() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(home() + "/Output"))
            names.push_back(item.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Drops the documents on the list, chooses the output folder, then the
    // lines given.
    std::string batch(const std::string& lines) const {
        std::filesystem::create_directories(home() + "/Output");
        std::filesystem::create_directories(home() + "/.Trash");
        return "launch-indesign\ndrop " + document("Brochure.indd") + " " + document("Flyer.indd") +
               " on fileListTableView\nfolder " + home() + "/Output\nclick Choose...\n" + lines + "quit\n";
    }
};

TEST_F(Generation8Session, ABatchIsSavedAsPostScriptPdfOrIdml) {
    // File names are the document's name, a three-digit serial number starting at 000, and the
    // extension of the chosen type. The numbers follow the order of the drop.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"PostScript", {"Brochure_000.ps", "Flyer_001.ps"}},
        {"PDF", {"Brochure_000.pdf", "Flyer_001.pdf"}},
        {"IDML", {"Brochure_000.idml", "Flyer_001.idml"}},
    };
    for (const auto& [outputType, files] : cases) {
        SCOPED_TRACE(outputType);
        // Removes the files of the previous type, which would otherwise appear in the list as
        // well; batch() makes the folder again.
        std::filesystem::remove_all(home() + "/Output");
        const Result r = play(batch("choose saveOutputTypePopUp " + outputType + "\nclick Print\n"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(output(), files);
    }
    // What the window chose was a setting like any other: stored for the
    // next session.
    std::filesystem::remove_all(home() + "/Output");
    // No type is chosen this time. IDML was the last one the loop chose, so .idml files show that
    // the choice outlived its session.
    const Result again = play(batch("click Print\n"));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(output(), (std::vector<std::string>{"Brochure_000.idml", "Flyer_001.idml"}));
}

TEST_F(Generation8Session, RenameAtPrintPrintsTheRenamedDocument) {
    // Set in the window as a user does: printing instead of saving, each
    // document renamed by a custom text and its serial number.
    const Result r =
        play(batch("set saveToFileButton off\nset renameAtPrintButton on\n"
                   "choose renameFileType1PopUp \"Custom Text\"\n"
                   "replace renameCustomString1TextField Proof\nclick Print\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    // With saving to file off, the documents go to the printer, so the folder stays empty and the
    // results are read from the spool instead.
    EXPECT_TRUE(output().empty());
    std::vector<std::string> jobs;
    for (const auto& record : render::readSpool(indesign::scenario::spoolFolder("Office LaserWriter")))
        jobs.push_back(record.jobName);
    // The custom text replaces the document's own name, so only the serial number tells the two
    // jobs apart.
    EXPECT_EQ(jobs, (std::vector<std::string>{"Proof_000.indd", "Proof_001.indd"}));
}

// A fresh home is a user's account as the session meets it: its Trash is
// there, so the run's temporary copies of the user's documents go to it
// instead of staying in the caches.
TEST_F(Generation8Session, RenameAtPrintInAFreshHomeLeavesNoCopiesBehind) {
    const std::string script = batch("set saveToFileButton off\nset renameAtPrintButton on\nclick Print\n");
    // batch() creates the Trash, so it has to be removed after the script is built and before it
    // is played.
    std::filesystem::remove_all(home() + "/.Trash");
    const Result r = play(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home() + "/Library/Caches/TemporaryItems/UserAction"));
    EXPECT_TRUE(std::filesystem::exists(home() + "/.Trash/UserAction/Brochure_000.indd"));
}

TEST_F(Generation8Session, RenameAtPrintFromAnEarlierSessionsSettings) {
    // These two stored values stand in for the two 'set' lines of the window tests, so the script
    // only has to click Print. No custom text is chosen, and the jobs keep the documents' names:
    // Brochure_000.indd, not Proof_000.indd.
    storeSettings({{21, 0}, {20, 1}});
    const Result r = play(batch("click Print\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(output().empty());
    std::vector<std::string> jobs;
    for (const auto& record : render::readSpool(indesign::scenario::spoolFolder("Office LaserWriter")))
        jobs.push_back(record.jobName);
    EXPECT_EQ(jobs, (std::vector<std::string>{"Brochure_000.indd", "Flyer_001.indd"}));
}

// With restart serial numbers off, a run carries its serial numbers to the
// next one, in this session or the next: no run names a file of an earlier
// run again.
TEST_F(Generation8Session, SerialNumbersCarryOverUnlessTheyRestart) {
    // The first run gives the same names in both cases, so only the names expected from the second
    // run are kept here.
    struct Case {
        const char* name;
        std::int32_t restart;
        std::vector<std::string> second;
    };
    for (const Case& c : {Case{"restarting", 1, {"Brochure_000.ps", "Flyer_001.ps"}},
                          Case{"carried over", 0, {"Brochure_002.ps", "Flyer_003.ps"}}}) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case stored, so both cases start numbering at 000.
        std::filesystem::remove_all(home() + "/Library/Preferences");
        storeSettings({{53, c.restart}});
        // Two sessions over the same settings. The first uses 000 and 001; with restart at 0 the
        // second goes on with 002 and 003, and with restart at 1 it begins at 000 again.
        for (const auto& expected : {std::vector<std::string>{"Brochure_000.ps", "Flyer_001.ps"}, c.second}) {
            // Emptying the folder between the runs shows that the numbers carry over through
            // stored settings, not through files found in the output folder.
            std::filesystem::remove_all(home() + "/Output");
            const Result r = play(batch("click Print\n"));
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(output(), expected);
        }
    }
}

TEST_F(Generation8Session, CancelDuringTheRunStopsAfterTheCurrentDocument) {
    // The Cancel line is played while the run started by Print is still under way, after Brochure
    // is saved and before Flyer begins.
    const Result r = play(batch("click Print\nclick Cancel\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(output(), std::vector<std::string>{"Brochure_000.ps"});
}

TEST_F(Generation8Session, ADocumentFailingPreflightShowsTheAlert) {
    std::filesystem::create_directories(home() + "/Output");
    // The extra text gives the document a missing font, which is what makes preflight fail.
    const std::string bad = document("Bad.indd", R"(, "fonts": [{"name": "Futura Bold", "missing": true}])");
    // The answer is queued before the click that raises the alert. As the only document is
    // skipped, the output folder must stay empty.
    const Result r = play("launch-indesign\ndrop " + bad + " on fileListTableView\nfolder " + home() +
                          "/Output\nclick Choose...\nanswer \"Skip Document\"\nclick Print\ndump alerts\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("did not pass preflight."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("answered \"Skip Document\""), std::string::npos) << r.out;
    EXPECT_TRUE(output().empty());
}

// The script lets the user act between documents and turns every error
// inside it into its own: a line that fails there, or an alert nobody
// answered, still fails the session at that line, and no later line runs.
TEST_F(Generation8Session, AUserFailureDuringTheRunFailsTheSession) {
    const std::string bad = document("Bad.indd", R"(, "fonts": [{"name": "Futura Bold", "missing": true}])");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click Print\nclick noSuchButton\n", "-:6: No control \"noSuchButton\""},
        {"drop " + bad + " on fileListTableView\nclick Print\n",
         "No answer is queued for the alert \"The file \"Bad.indd\" did not pass preflight.\""},
    };
    for (const auto& [lines, message] : cases) {
        SCOPED_TRACE(lines);
        // The added 'dump sounds' is a probe: had the session carried on after the failure, it
        // could print the completion sound, so that name must be missing from the output.
        const Result r = play(batch(lines + "dump sounds\n"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("completed.aiff"), std::string::npos) << r.out;
    }
}

}  // namespace
