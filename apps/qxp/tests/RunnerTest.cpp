// The qxp runner on session scripts, in-process: arguments, script errors
// with their line numbers, and sessions with the generation-9 XTension.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "QxpPlay.h"
#include "cf/PropertyList.h"
#include "qxp/Runner.h"
#include "testsupport/ProcessTest.h"

namespace {

using qxptest::kBundle9;
using qxptest::Outcome;

// Covers the runner itself: which arguments and scripts it refuses, which line it blames for a
// failure, and how the product shows up in menus, windows and the trace. run() puts the home and
// XTension options ahead of a test's own and plays the script through play(), which adds the "-"
// that stands for standard input. Bad arguments give status 2 and a usage text, while a script
// that is malformed or fails gives status 1 and a "-:LINE:" message.
class RunnerTest : public testsupport::ProcessTest {
protected:
    Outcome run(const std::string& script, std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"--home", home(), "--xtension", kBundle9});
        return qxptest::play(args, script);
    }
};

TEST_F(RunnerTest, ScriptMistakesNameTheirLineBeforeAnythingRuns) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"menu \"File/Print...\"\nclik ok\n", "-:2: unknown verb 'clik'"},
        {"# comment\n\nclick \"Print\n", "-:3: unterminated quote"},
        {"set box maybe\n", "-:1: 'set' takes on or off"},
        {"wait soon\n", "-:1: 'wait' takes a number of seconds"},
        {"key F16\n", "-:1: unknown key 'F16'"},
        {"dump\n", "-:1: wrong number of arguments for 'dump'"},
        {"dump everything\n", "-:1: 'dump' takes window, menu, trace, warnings, alerts"},
        {"drop a.qxp b.qxp\n", "-:1: 'drop' takes PATH... on VIEW"},
        {"drop a.qxp onto list\n", "-:1: 'drop' takes PATH... on VIEW"},
        {"resize wide 300\n", "-:1: 'resize' takes a width and a height"},
        {"resize mainWindow 300\n", "-:1: 'resize' takes a width and a height"},
        {"drag-divider mainSplitView left\n", "-:1: 'drag-divider' takes a position"},
        {"select fileListTableView\n", "-:1: wrong number of arguments for 'select'"},
        {"context-menu\n", "-:1: wrong number of arguments for 'context-menu'"},
        {std::string("language \"2\0x\"\n", 15), "-:1: 'language' takes a language id from 0 to 65535"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.script);
        EXPECT_EQ(o.status, 1) << c.script;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
}

// These lists go straight to runQxp, because play() would append a "-" and so change the cases
// that lack a script or have one too many.
TEST_F(RunnerTest, WrongArgumentsAreRefused) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--version", "7", "-"},
                                                                  {"--without", "spelling", "-"},
                                                                  {"--home"},
                                                                  {"--frobnicate", "-"},
                                                                  {},
                                                                  {"--printer", "Lab:pcl", "-"},
                                                                  {"--printer", ":ps", "-"},
                                                                  // An empty word is a script too: two scripts.
                                                                  {"", "-"},
                                                                  {""}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(qxp::runQxp(args, in, out, err), 2);
        EXPECT_NE(err.str().find("usage: qxp"), std::string::npos);
    }
}

TEST_F(RunnerTest, TheMenusShowTheItemWithItsShortcut) {
    Outcome o = run("dump menu Utilities\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\"Corvel Lotvane...\" tag"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("key U+F712 (F15) mask 0x0\n"), std::string::npos) << o.out;
    // The rfind locates the last line that starts with a quote, and adding 1 steps over the
    // newline. In "\"A\" x\n\"B\" y\n" the match is at 5, so the last item starts at 6, which is
    // where a search for "B" also lands. With a single item rfind gives npos, and adding 1 wraps
    // to 0.
    EXPECT_EQ(o.out.find("\"Corvel Lotvane...\""), o.out.rfind("\n\"", o.out.size() - 2) + 1) << "not the last item";

    // Stored: F1 with Shift and Control.
    const std::string prefs = home() + "/Library/Preferences";
    std::filesystem::create_directories(prefs);
    // The file is written between the two runs: the first had no stored keystroke and showed F15,
    // and the second is a new session that reads this one.
    cf::writePropertyListFile(prefs + "/com.corvelsoftware.XTension.Lotvane9.Bundle.plist",
                              foundation::Value(foundation::Dictionary{
                                  {"Preferences", foundation::Dictionary{{"menuKeystrokeType", 0},
                                                                         {"menuKeystrokeUseShift", true},
                                                                         {"menuKeystrokeUseControl", true}}}}));
    o = run("dump menu Utilities\n");
    // The mask combines the Cocoa modifier flags for Shift, 0x20000, and Control, 0x40000. The
    // function keys have consecutive codes, so F1 at U+F704 puts F15 at U+F712, 14 places on.
    EXPECT_NE(o.out.find("key U+F704 (F1) mask 0x60000\n"), std::string::npos) << o.out;
}

// The key opens the window modally, so the dump and the close are played inside that session. Once
// the window is closed, the remaining lines run in the outer session, where the trace is dumped.
TEST_F(RunnerTest, AModalSessionTakesTheFollowingLines) {
    const Outcome o =
        run("key F15\n"
            "dump window\n"
            "close\n"
            "wait 1\n"
            "dump trace\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("window \"Corvel Lotvane\" (mainWindow) visible modal\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("register 'KVQT' code 810 flags 7 priority 200"), std::string::npos);
}

// The cell is chosen by its title, but the matrix reports a value, so the dump is checked for "2"
// and not for "Range". The dump has to come before the click that ends the session.
TEST_F(RunnerTest, ChooseSelectsARadioCellByItsTitle) {
    const Outcome o =
        run("key F15\n"
            "choose pageTypeMatrix Range\n"
            "replace rangeTextField \"2-3\"\n"
            "dump window\n"
            "click doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("control \"pageTypeMatrix\" value \"2\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("value \"2-3\""), std::string::npos) << o.out;
}

TEST_F(RunnerTest, FailuresStopTheSessionWithTheirLine) {
    // Steps run out while the main window is still open: the line that
    // opened it is named, with the window.
    Outcome o = run("wait 1\nmenu \"Utilities/Corvel Lotvane...\"\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("-:2: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("Corvel Lotvane"), std::string::npos) << o.err;

    // A failing line inside the modal session is named, not the one that
    // opened the session.
    o = run("menu \"Utilities/Corvel Lotvane...\"\nclick nothingHere\nclose\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("-:2: "), std::string::npos) << o.err;

    // The quotes keep the path with its space one argument, and the message must repeat it
    // complete.
    o = run("open \"/tmp/some project.qxp\"\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("-:1: Cannot open \"/tmp/some project.qxp\""), std::string::npos) << o.err;
}

TEST_F(RunnerTest, AWithheldXTensionKeepsTheProductOut) {
    const Outcome o = run("dump menu Utilities\nprint\n", {"--without", "layers", "--trace"});
    // As with other refused XTensions, the session itself succeeds, and the print verb after the
    // dump still runs without the product. The script has no trace verb, so the trace line checked
    // below comes from the --trace option.
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("refused to load at setup"), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("\"Corvel Lotvane...\""), std::string::npos);
    EXPECT_NE(o.out.find("xt-base-code 'KVQT' 0x514C5900 -> 0x"), std::string::npos) << o.out;
}

}  // namespace
