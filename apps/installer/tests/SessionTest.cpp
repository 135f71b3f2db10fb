/*
 * Checks the installer runner at three depths: script text turned into commands, command-line
 * words turned into options and a bundle path, and a whole run on string streams. The script tests
 * go through the helper parse, which wraps the text in a stream. Only the last test starts a
 * runner, so it alone uses the process fixture.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "installer/Session.h"
#include "testsupport/ProcessTest.h"

namespace installer {
namespace {

std::optional<std::vector<Command>> parse(const std::string& text, ScriptError& error) {
    std::istringstream in(text);
    return parseSessionScript(in, error);
}

TEST(SessionScript, ReadsVerbsQuotesCommentsAndWindows) {
    // Stays untouched by a good script; its message is printed only if the parse fails.
    ScriptError error;
    const auto script = parse(
        "# a session\n"
        "choose \"/Applications/QuarkXPress 2016/QuarkXPress 2016.app\"\n"
        "\n"
        "answer \"Continue Anyway\" required   # the version question\n"
        "click Install in installerWindow\n"
        "dump\n"
        "files \"/a b\" /c\n",
        error);
    ASSERT_TRUE(script) << error.message;
    // Seven lines of text give five commands, since the comment line and the blank line yield
    // none.
    ASSERT_EQ(5u, script->size());
    EXPECT_EQ("choose", (*script)[0].verb);
    EXPECT_EQ(std::vector<std::string>{"/Applications/QuarkXPress 2016/QuarkXPress 2016.app"}, (*script)[0].args);
    EXPECT_EQ(2, (*script)[0].line);
    EXPECT_EQ((std::vector<std::string>{"Continue Anyway", "required"}), (*script)[1].args);
    EXPECT_EQ(std::vector<std::string>{"Install"}, (*script)[2].args);
    // The words "in installerWindow" leave the arguments and become the window, so args holds only
    // "Install".
    EXPECT_EQ("installerWindow", (*script)[2].window);
    EXPECT_TRUE((*script)[3].args.empty());
    EXPECT_EQ((std::vector<std::string>{"/a b", "/c"}), (*script)[4].args);
}

TEST(SessionScript, ReportsTheFirstMistakeWithItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"click Install\npress Install\n", 2, "unknown verb 'press'"},
        {"choose\n", 1, "wrong number of arguments for 'choose'"},
        {"answer OK expected extra\n", 1, "wrong number of arguments for 'answer'"},
        {"dump everything\n", 1, "'dump' takes window, alerts, panels, sounds, beeps, events, finder or context-menu"},
        {"choose \"/unterminated\n", 1, "unterminated quote"},
        {"choose \"/a\\n\"\n", 1, "only \\\" and \\\\ may follow a backslash"},
    };
    // Each case gets a new ScriptError, so no line or message can carry over from the case before.
    for (const auto& c : cases) {
        ScriptError error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_EQ(c.line, error.line) << c.text;
        EXPECT_EQ(c.message, error.message) << c.text;
    }
}

TEST(RunnerArguments, OptionsBundleAndScript) {
    std::string error;
    auto options = parseArguments({"--home", "/h", "--running", "/A/Q.app", "Lotvane9XTInstaller", "-"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ("/h", options->home);
    EXPECT_EQ(std::vector<std::string>{"/A/Q.app"}, options->running);
    EXPECT_EQ("Lotvane9XTInstaller", options->bundle);
    EXPECT_EQ("-", options->script);

    // One plain word is not enough: the bundle and the script are both required.
    EXPECT_FALSE(parseArguments({"Lotvane9XTInstaller"}, error));
    EXPECT_FALSE(parseArguments({"--home"}, error));
    EXPECT_EQ("--home needs a value", error);
    EXPECT_FALSE(parseArguments({"--fast", "B", "S"}, error));
    EXPECT_EQ("unknown option --fast", error);
}

TEST(RunnerArguments, BuildNamesResolveToBuiltBundles) {
    EXPECT_EQ(std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane8IDInstaller.app", resolveBundle("Lotvane8IDInstaller"));
    // A path is kept as given except for its trailing slash, while the bare build name above is
    // looked up in the bundle directory.
    EXPECT_EQ("/x/Lotvane9XTInstaller.app", resolveBundle("/x/Lotvane9XTInstaller.app/"));
}

// Running a session touches the whole process: a fresh one around it.
class Runner : public testsupport::ProcessTest {};

TEST_F(Runner, AnInstallerThatCannotStartIsAnArgumentError) {
    std::istringstream in("dump\n");
    std::ostringstream out, err;
    // The script itself is valid, so the status 2 comes from the bundle path that does not exist.
    EXPECT_EQ(2, runInstallerRunner({"/nonexistent/Lotvane9XTInstaller.app", "-"}, in, out, err));
    EXPECT_NE(std::string::npos, err.str().find("installer: ")) << err.str();
}

}  // namespace
}  // namespace installer
