// The runner's own part: its arguments and the checks of its verbs, made
// before anything starts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "indesignrunner/Session.h"
#include "testsupport/ProcessTest.h"

namespace {

struct Outcome {
    int status;
    std::string err;
};

Outcome run(const std::vector<std::string>& args, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = indesignrunner::runIndesignRunner(args, in, out, err);
    return {status, err.str()};
}

class IndesignRunner : public testsupport::ProcessTest {};

TEST_F(IndesignRunner, WrongArgumentsAnswerTwoWithTheUsage) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"a.session", "b.session"}, {"--home"}, {"--version", "11", "-"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: indesign"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({home() + "/missing.session"}).status, 2);
}

TEST_F(IndesignRunner, MistakesInTheScriptAreFoundBeforeTheStart) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"modal-dialog open\n", "'modal-dialog' takes show or hide"},
        {"modal-dialog hide Preferences\n", "'modal-dialog hide' takes no title"},
        {"front finder\n", "'front' takes indesign or application"},
        {"fail printtopdf soon\n", "'fail' takes a handler and an error number"},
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

// The generation-8 application, named by its bundle: its script asks the
// preflight question of the document open in InDesign.
TEST_F(IndesignRunner, TheGenerationEightBundleRunsItsOwnApplicationAndScript) {
    const std::string document = home() + "/Bad.indd";
    std::ofstream(document) << R"({"type": "indesign", "pages": [{}], "fonts": [{"name": "Futura Bold", "missing": true}]})";
    std::istringstream in("launch-indesign\nopen-document " + document +
                          "\nanswer \"Skip Document\"\nclick Print\ndump alerts\nquit\n");
    std::ostringstream out, err;
    const int status = indesignrunner::runIndesignRunner(
        {"--home", home(), "--bundle", std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane8ID.app", "-"}, in, out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("did not pass preflight."), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("answered \"Skip Document\""), std::string::npos) << out.str();
}

}  // namespace
