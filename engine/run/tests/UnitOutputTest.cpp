// One unit's output over a recording client: the order of its steps, the
// statuses it sets, and what the rules (as data) change.

#include "engine/run/UnitOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestStatuses.h"
#include "engine/core/RunCounters.h"
#include "testsupport/ProcessTest.h"

namespace fs = std::filesystem;

namespace {

using engine::OutputKind;
using engine::OutputResult;
using engine::PreflightVerdict;
namespace status = enginetest::status;

constexpr long kPrinting = status::printing;
constexpr long kSaving = status::saving;
// The shared table has no row for a failed export, so the code is chosen here and given its role
// in table().
constexpr long kExportFailed = 19;

// Adds the rows that a single unit's output needs to a copy of the shared table, so tests that use
// the shared one do not see them.
const engine::StatusTable& table() {
    static const engine::StatusTable t = [] {
        engine::StatusTable copy = enginetest::testStatusTable();
        using Role = engine::StatusRole;
        using Kind = engine::StatusTextKind;
        copy.rows.push_back(
            {kPrinting, Kind::hiddenInSimulation, "Printing...", engine::StatusIcon::none, Role::printing});
        copy.rows.push_back({kSaving, Kind::hiddenInSimulation, "Saving...", engine::StatusIcon::none, Role::saving});
        copy.rows.push_back(
            {kExportFailed, Kind::fixed, "Cannot export.", engine::StatusIcon::exclamation, Role::exportFailed});
        return copy;
    }();
    return t;
}

// Stands in for the run around a unit. The first group of members is set by a test and handed back
// by the callbacks; the second group records what outputUnit() did. A client is good for one unit,
// since its records and `stopped` carry over to the next.
struct Client : engine::UnitOutputClient {
    engine::UnitOutputSettings settings;
    engine::UnitPreflight preflight;
    // Any outcome a test puts here is what unitPrepares() returns; ok lets the unit go on to its
    // output.
    long prepared = status::ok;
    // The answer to the duplicate-file question: 0 goes on to write the file, 1 keeps the old one,
    // 2 stops the run.
    int duplicateAnswer = 0;
    OutputResult result;
    // Separate from `result`, so a test can have the host report success without a file, or an
    // error with one.
    bool writesFile = true;

    std::vector<std::string> steps;
    std::vector<long> statuses;
    // Filled together with `statuses`, so the same index in both belongs to one call.
    std::vector<std::string> texts;
    std::string outputName;
    OutputKind outputKind = OutputKind::print;
    bool stopped = false;

    const engine::StatusTable& unitStatusTable() override { return table(); }
    engine::UnitOutputSettings unitSettings() override { return settings; }
    void unitBegins() override { steps.emplace_back("begin"); }
    engine::UnitPreflight unitPreflight() override {
        steps.emplace_back("preflight");
        return preflight;
    }
    long unitPrepares(bool renaming) override {
        // The flag is made part of the step's name, so comparing `steps` also checks it: the print
        // tests expect a renamed preparation, the save test a plain one.
        steps.emplace_back(renaming ? "prepare renamed" : "prepare");
        return prepared;
    }
    long unitFinishes(long code) override {
        steps.emplace_back("finish");
        // Passes the code through unchanged, so the result a test sees is the unit's own.
        return code;
    }
    std::string unitPrintJobName(long) override { return "job"; }
    // Holds a slash and a colon on purpose: the name has to become a_b_c.pdf before it can be used
    // in a folder.
    std::string unitSaveToFileName() override { return "a/b:c.pdf"; }
    void unitChoseFile(const std::string& path) override {
        // Only the last part of the path is kept, because the folder is the test's own and would
        // not match a fixed text.
        steps.emplace_back("file " + fs::path(path).filename().string());
    }
    int unitAsksDuplicateFile(const std::string&) override {
        steps.emplace_back("ask");
        return duplicateAnswer;
    }
    OutputResult unitOutputs(OutputKind kind, const std::string& path) override {
        steps.emplace_back("output");
        outputKind = kind;
        // A call without a path writes nothing. Otherwise the file really appears, which the rule
        // that a saved file must exist depends on.
        if (writesFile && !path.empty()) std::ofstream(path) << "new";
        return result;
    }
    void unitSetsOutputName(const std::string& name) override { outputName = name; }
    void unitSetsStatus(long code, const std::string& text) override {
        statuses.push_back(code);
        texts.push_back(text);
    }
    void unitStopsRun() override { stopped = true; }
    // Reads the flag unitStopsRun() sets, so a stop the unit causes itself is seen if it asks
    // again.
    bool unitStopRequested() override { return stopped; }
};

// Gives each test an output folder, a client pointing at it and default rules. Tests that loop
// over cases make their own client and have to set the folder again if they save.
class UnitOutput : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        fs::create_directories(dir_);
        client_.settings.destinationFolder = dir_;
    }
    std::string dir_ = process.path("out");
    Client client_;
    engine::UnitOutputRules rules_;
};

TEST_F(UnitOutput, PrintsUnderTheJobNameAndAdvancesTheFileSequence) {
    // The counter is global and other tests may have moved it, so only the step of one is checked.
    const std::int32_t sequence = engine::G_FILESEQUENCE;
    client_.settings.outputKind = 2;
    EXPECT_EQ(engine::outputUnit(client_, rules_), status::ok);
    EXPECT_EQ(engine::G_FILESEQUENCE, sequence + 1);
    EXPECT_EQ(client_.steps, (std::vector<std::string>{"begin", "prepare renamed", "output", "finish"}));
    EXPECT_EQ(client_.outputName, "job");
    EXPECT_EQ(client_.outputKind, OutputKind::print);
    // Success is returned but not set as a status, so the only one recorded is the one from before
    // the output.
    EXPECT_EQ(client_.statuses, std::vector<long>{kPrinting});
}

// The returned result and the status shown can differ. For a stop with error -609 the unit returns
// `stopped`, which is what ends the run, while the row gets -609. Skip returns its own code and
// lets the run go on.
TEST_F(UnitOutput, PreflightVerdicts) {
    const struct {
        PreflightVerdict verdict;
        long errorCode;
        long result;
        std::vector<long> statuses;
        bool stopsRun;
    } cases[] = {
        {PreflightVerdict::skip, 0, status::skippedByPreflight, {status::skippedByPreflight}, false},
        {PreflightVerdict::stop, 0, status::stopped, {status::stopped}, true},
        // A handler's error stops the run and its row shows the error ...
        {PreflightVerdict::stop, -609, status::stopped, {-609}, true},
        // ... but the user's cancel reads as any other stop.
        {PreflightVerdict::stop, status::userCanceled, status::stopped, {status::stopped}, true},
        {PreflightVerdict::continueAnyway, 0, status::ok, {kPrinting}, false},
    };
    for (const auto& c : cases) {
        Client client;
        client.settings.preflight = true;
        client.preflight = {c.verdict, c.errorCode, "handler says no"};
        EXPECT_EQ(engine::outputUnit(client, rules_), c.result);
        EXPECT_EQ(client.statuses, c.statuses);
        EXPECT_EQ(client.stopped, c.stopsRun);
    }
}

TEST_F(UnitOutput, AFailedPreparationOutputsNothing) {
    client_.settings.outputKind = 3;
    client_.prepared = -2000;
    EXPECT_EQ(engine::outputUnit(client_, rules_), -2000);
    // The list ends at the preparation: neither the output nor the finishing step follows a
    // failure.
    EXPECT_EQ(client_.steps, (std::vector<std::string>{"begin", "prepare renamed"}));
}

TEST_F(UnitOutput, SavesUnderTheSafeNameAfterTheDuplicateFileRule) {
    client_.settings.outputKind = 1;
    client_.settings.fileType = 2;
    client_.settings.duplicateFileRule = 3;
    // The name is already taken on disk, which together with rule 3 brings up the question. The
    // default answer 0 then lets the output go ahead.
    std::ofstream(dir_ + "/a_b_c.pdf") << "old";
    EXPECT_EQ(engine::outputUnit(client_, rules_), status::ok);
    EXPECT_EQ(client_.outputName, "a_b_c.pdf");
    // The order matters: the file is chosen before the question, which needs its path, and the
    // question comes before the output, which would overwrite the old file.
    EXPECT_EQ(client_.steps,
              (std::vector<std::string>{"begin", "prepare", "file a_b_c.pdf", "ask", "output", "finish"}));
    EXPECT_EQ(client_.outputKind, OutputKind::pdf);  // IDML only where the rules offer it
    EXPECT_EQ(engine::unitFileKind(2, true), OutputKind::idml);
    EXPECT_EQ(engine::unitFileKind(0, true), OutputKind::postScript);
}

TEST_F(UnitOutput, TheDuplicateFileAnswerDecidesTheStatus) {
    const struct {
        int answer;
        long result;
        bool stopsRun;
    } cases[] = {{1, status::fileKept, false}, {2, status::stopped, true}};
    for (const auto& c : cases) {
        Client client;
        client.settings.outputKind = 1;
        client.settings.destinationFolder = dir_;
        client.settings.duplicateFileRule = 3;
        client.duplicateAnswer = c.answer;
        // Written under the cleaned name, since that is where the unit looks for a duplicate.
        std::ofstream(dir_ + "/a_b_c.pdf") << "old";
        EXPECT_EQ(engine::outputUnit(client, rules_), c.result);
        // Here the same code is both returned and shown, and no saving status comes before it
        // because the question is settled first.
        EXPECT_EQ(client.statuses, std::vector<long>{c.result});
        EXPECT_EQ(client.stopped, c.stopsRun);
        EXPECT_EQ(std::count(client.steps.begin(), client.steps.end(), "output"), 0);
    }
}

TEST_F(UnitOutput, ASimulationReachesNeitherTheHostNorTheDisk) {
    client_.settings.simulation = true;
    client_.settings.outputKind = 1;
    client_.settings.duplicateFileRule = 3;
    // With this file and rule 3 a real save would ask; the simulation must not, though it still
    // sets the saving status.
    std::ofstream(dir_ + "/a_b_c.pdf") << "old";
    EXPECT_EQ(engine::outputUnit(client_, rules_), status::ok);
    EXPECT_EQ(client_.statuses, std::vector<long>{kSaving});
    EXPECT_EQ(std::count(client_.steps.begin(), client_.steps.end(), "ask"), 0);
    EXPECT_EQ(std::count(client_.steps.begin(), client_.steps.end(), "output"), 0);
}

TEST_F(UnitOutput, ANameWithoutAPlaceInTheFolderFailsTheExport) {
    client_.settings.outputKind = 1;
    // A relative folder gives the file no full path, so the export fails before the host is
    // called.
    client_.settings.destinationFolder = "relative";
    EXPECT_EQ(engine::outputUnit(client_, rules_), kExportFailed);
    EXPECT_EQ(std::count(client_.steps.begin(), client_.steps.end(), "output"), 0);
}

// With hostCodesAreStatuses off, a failure gets the code of its role: `failed` for print, the
// export failure for a save. With it on, the host's code is shown itself, as with -609. A save
// that left no file is the exception: a cancel then still reads as a failed export, but keeps its
// own code if the file is there.
TEST_F(UnitOutput, TheRulesDecideWhatAHostFailureShows) {
    const struct {
        const char* what;
        bool hostCodesAreStatuses;
        bool savedFileMustExist;
        long outputKind;
        OutputResult result;
        bool writesFile;
        long status;  // also the unit's result
        std::string text;
    } cases[] = {
        {"print, failed role", false, true, 0, {-50, ""}, false, status::failed, "host said -50"},
        {"print, host code", true, false, 0, {-609, "quit"}, false, -609, "quit"},
        {"save, no file", false, true, 1, {0, ""}, false, kExportFailed, ""},
        {"save, host error", false, true, 1, {-36, "io"}, true, kExportFailed, ""},
        {"save, host code", true, false, 1, {30486, "modal"}, true, 30486, "modal"},
        {"save, cancel without a file", true, false, 1, {status::userCanceled, "gone"}, false, kExportFailed, "gone"},
        {"save, cancel with a file", true, false, 1, {status::userCanceled, ""}, true, status::userCanceled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share a folder and a file name. Without emptying it, the file from "save, host
        // code" would still be there for the cancel case that must find none.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Client client;
        client.settings.outputKind = c.outputKind;
        client.settings.destinationFolder = dir_;
        client.result = c.result;
        client.writesFile = c.writesFile;
        engine::UnitOutputRules rules;
        rules.hostCodesAreStatuses = c.hostCodesAreStatuses;
        rules.savedFileMustExist = c.savedFileMustExist;
        // The placeholder takes the host's message, or its code when the message is empty: -50
        // with no text gives "host said -50".
        rules.printFailedText = "host said %@";
        EXPECT_EQ(engine::outputUnit(client, rules), c.status);
        // Only the last status counts here, as the printing or saving status is set before the
        // host's answer is known.
        EXPECT_EQ(client.statuses.back(), c.status);
        EXPECT_EQ(client.texts.back(), c.text);
    }
}

// The counterpart of "save, no file" above: the host again reports no error and writes nothing,
// but with savedFileMustExist off the save counts as done.
TEST_F(UnitOutput, ASaveWithoutAFileCountsWhereTheRulesTrustTheHost) {
    client_.settings.outputKind = 1;
    client_.writesFile = false;
    rules_.hostCodesAreStatuses = true;
    rules_.savedFileMustExist = false;
    EXPECT_EQ(engine::outputUnit(client_, rules_), status::ok);
}

}  // namespace
