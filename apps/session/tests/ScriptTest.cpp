// Session scripts as both runners read them: words, quotes, comments,
// windows and the runner's own verbs beside the shared ones; loading from a file or standard input;
// the line a failure belongs to; paths as panels answer them.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "automation/User.h"
#include "session/Script.h"
#include "session/Steps.h"
#include "session/UserVerbs.h"

namespace session {
namespace {

const Grammar& testGrammar() {
    static const Grammar grammar{
        {{"click", {1, 1, true}}, {"files", {1, kAnyNumber, false}}, {"wait", {1, 1, false}}, {"quit", {0, 0, false}}},
        [](const Command& c) -> std::optional<std::string> {
            if (c.verb == "wait" && c.args[0] != "1") return "'wait' takes 1";
            return std::nullopt;
        }};
    return grammar;
}

std::optional<std::vector<Command>> parse(const std::string& text, ScriptError& error) {
    std::istringstream in(text);
    return parseScript(in, testGrammar(), error);
}

TEST(Script, WordsQuotesCommentsAndWindows) {
    ScriptError error;
    const auto script = parse(
        "# a comment line\n"
        "\n"
        "click \"Save As\" in \"Print Log\"   # trailing comment\r\n"
        "files a\\b \"x \\\"y\\\" \\\\z\" c#d\n"
        "files in w\n"
        "\tquit\n",
        error);
    ASSERT_TRUE(script) << error.line << ": " << error.message;
    ASSERT_EQ(script->size(), 4u);
    EXPECT_EQ((*script)[0].line, 3);
    EXPECT_EQ((*script)[0].args, std::vector<std::string>{"Save As"});
    EXPECT_EQ((*script)[0].window, "Print Log");
    // Backslashes count only inside quotes; "#" inside a word is text.
    EXPECT_EQ((*script)[1].args, (std::vector<std::string>{"a\\b", "x \"y\" \\z", "c#d"}));
    // "in" is a window only for verbs that act in one.
    EXPECT_EQ((*script)[2].args, (std::vector<std::string>{"in", "w"}));
    EXPECT_EQ((*script)[2].window, "");
    EXPECT_EQ((*script)[3].verb, "quit");
    EXPECT_EQ((*script)[3].text, "\tquit");
}

TEST(Script, TheFirstMistakeStopsTheParseWithItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"quit\npress ok\nclick\n", 2, "unknown verb 'press'"},
        {"click\n", 1, "wrong number of arguments for 'click'"},
        {"click a b in w\n", 1, "wrong number of arguments for 'click'"},
        {"quit\nquit now\n", 2, "wrong number of arguments for 'quit'"},
        {"files \"a\n", 1, "unterminated quote"},
        {"files \"a\\n\"\n", 1, "only \\\" and \\\\ may follow a backslash"},
        // The runner's own check runs once the count is right.
        {"wait 2\n", 1, "'wait' takes 1"},
        {"wait\n", 1, "wrong number of arguments for 'wait'"},
    };
    for (const Case& c : cases) {
        ScriptError error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

TEST(Script, LoadedFromAFileOrStandardInput) {
    std::istringstream in("quit\n");
    std::ostringstream err;
    LoadedScript loaded = loadScript("-", in, testGrammar(), "runner", err);
    EXPECT_EQ(loaded.status, 0);
    EXPECT_EQ(loaded.name, "-");
    EXPECT_EQ(loaded.commands.size(), 1u);

    loaded = loadScript("/nonexistent/session.txt", in, testGrammar(), "runner", err);
    EXPECT_EQ(loaded.status, 2);
    EXPECT_EQ(err.str(), "runner: cannot read /nonexistent/session.txt\n");

    std::istringstream wrong("quit\nfly\n");
    err.str("");
    loaded = loadScript("-", wrong, testGrammar(), "runner", err);
    EXPECT_EQ(loaded.status, 1);
    EXPECT_EQ(err.str(), "-:2: unknown verb 'fly'\n");
}

TEST(Steps, AFailureKeepsTheInnermostLine) {
    try {
        performLine(3, [] { throw std::runtime_error("no button 'OK'"); });
        FAIL() << "nothing thrown";
    } catch (const StepError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_STREQ(e.what(), "no button 'OK'");
    }
    // A line that opens a modal session runs the later lines inside it.
    try {
        performLine(2, [] { performLine(5, [] { throw std::runtime_error("inner"); }); });
        FAIL() << "nothing thrown";
    } catch (const StepError& e) {
        EXPECT_EQ(e.line(), 5);
    }
}

TEST(Steps, QueuedLinesRunUntilTheApplicationQuitsAndReportWhatWasLeft) {
    ScriptError error;
    const auto script = parse("click OK\nwait 1\nquit\nclick Done\n", error);
    ASSERT_TRUE(script.has_value());
    const struct {
        std::size_t first;
        int steps;            // how many queued lines the run loop takes before it ends
        const char* failing;  // the verb whose line throws
        bool loopThrows;
        const char* quitter;
        int status;
        const char* err;
    } cases[] = {
        {0, 4, "", false, "installer", 0, ""},
        {1, 3, "", false, "installer", 0, ""},
        {0, 2, "", false, "installer", 1, "s: the installer quit before line 3: quit\n"},
        {0, 2, "", false, "", 0, ""},  // no quitter: lines left are not reported
        {0, 4, "wait", false, "application", 1, "s:2: boom\n"},
        {0, 0, "", true, "application", 1, "s: loop broke\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> performed;
        std::ostringstream err;
        const int status = runQueuedLines(
            *script, c.first,
            [&](const Command& command) {
                if (command.verb == c.failing) throw std::runtime_error("boom");
                performed.push_back(command.text);
            },
            [&] {
                if (c.loopThrows) throw std::runtime_error("loop broke");
                for (int i = 0; i < c.steps; ++i) automation::User::shared().performNextStep();
            },
            "s", c.quitter, err);
        const std::string shows = std::to_string(c.first) + " " + std::to_string(c.steps) + " " + c.failing;
        EXPECT_EQ(status, c.status) << shows;
        EXPECT_EQ(err.str(), c.err) << shows;
        EXPECT_EQ(automation::User::shared().pendingStepCount(), 0u) << shows;
        // Every line the loop took ran, from `first` on, up to the failing one.
        const std::size_t taken = c.loopThrows ? 0 : static_cast<std::size_t>(c.steps);
        const std::size_t ran = *c.failing ? 1 : taken;
        ASSERT_EQ(performed.size(), ran) << shows;
        if (ran > 0) {
            EXPECT_EQ(performed.front(), (*script)[c.first].text) << shows;
        }
    }
}

TEST(Steps, PathsAreAnsweredAbsoluteAndNormal) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(absolutePath(""), "");
    EXPECT_EQ(absolutePath("/"), "/");
    EXPECT_EQ(absolutePath("/a/./b/../c//"), "/a/c");
    EXPECT_EQ(absolutePath("out/Print Log.txt"), cwd + "/out/Print Log.txt");
}

}  // namespace
}  // namespace session

TEST(UserVerbs, ARunnersOwnVerbWinsOverTheSharedOne) {
    int ownChecks = 0;
    const session::Grammar grammar = session::grammarWithUserVerbs(
        {{"choose", {1, 1, false}}, {"running", {1, 1, false}}}, [&](const session::Command&) {
            ++ownChecks;
            return std::optional<std::string>();
        });
    const struct {
        const char* line;
        const char* error;  // nullptr: parsed
    } cases[] = {
        {"choose /Applications/Host.app", nullptr},
        {"choose popUp Item", "wrong number of arguments for 'choose'"},  // the runner's rule
        {"drop a.qxp on list in mainWindow", nullptr},                    // a shared verb
        {"drop a.qxp list", "'drop' takes PATH... on VIEW"},
        {"set box maybe", "'set' takes on or off, not 'maybe'"},
        {"key F16", "unknown key 'F16'"},
        {"hold shift meta", "unknown modifier 'meta'"},
        {"resize 100 tall", "'resize' takes a width and a height"},
        {"wait -1", "'wait' takes a number of seconds"},
        {"frobnicate", "unknown verb 'frobnicate'"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.line);
        session::ScriptError error;
        const auto script = session::parseScript(in, grammar, error);
        EXPECT_EQ(script.has_value(), c.error == nullptr) << c.line;
        if (c.error != nullptr) {
            EXPECT_EQ(error.message, c.error) << c.line;
        }
    }
    // Only the one line of the runner's own verb that had the right count.
    EXPECT_EQ(ownChecks, 1) << "the runner checks its own verbs only";
    EXPECT_TRUE(session::isUserVerb("drop"));
    EXPECT_FALSE(session::isUserVerb("running"));
}

TEST(UserVerbs, NumbersAreWholeWordsAndFinite) {
    const session::Grammar grammar = session::grammarWithUserVerbs({});
    using namespace std::string_literals;
    const struct {
        std::string line;
        bool parses;
    } cases[] = {
        {"wait 0.5", true},
        {"resize w 800 600", true},
        // A NUL byte inside a quoted word must not end the number early.
        {"wait \"0\0junk\""s, false},
        {"resize w \"800\0x\" 600"s, false},
        {"drag-divider split 200 \"1\0\""s, false},
        // A wait without end, or a window of endless size.
        {"wait inf", false},
        {"wait infinity", false},
        {"resize w 1e400 600", false},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.line);
        session::ScriptError error;
        EXPECT_EQ(session::parseScript(in, grammar, error).has_value(), c.parses) << c.line;
    }
}

TEST(UserVerbs, KeysAreFunctionKeysOrOneCharacter) {
    const struct {
        const char* word;
        std::optional<char16_t> key;
    } cases[] = {
        {"F1", u'\xF704'},
        {"f15", u'\xF712'},
        {"F16", std::nullopt},
        {"F0", std::nullopt},
        {"F", u'F'},
        {"a", u'a'},
        {"é", u'\xE9'},
        {"€", u'\x20AC'},
        {"ab", std::nullopt},
        {"", std::nullopt},
        {"😀", std::nullopt},  // outside the keys a key press gives as one
                              // unit
        // Function keys are "F" and the number only.
        {"F01", std::nullopt},
        {"F+1", std::nullopt},
        {"F 1", std::nullopt},
        {"F1x", std::nullopt},
        // Malformed UTF-8 is no character: a stray continuation byte, a lead
        // byte without its continuation, an overlong form, a surrogate.
        {"\x80", std::nullopt},
        {"\xC3(", std::nullopt},
        {"\xC0\x80", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},
        {"\xE0\x80\xAF", std::nullopt},
        // Keys without a character of their own, by name.
        {"return", u'\r'},
        {"enter", u'\x03'},
        {"escape", u'\x1B'},
        {"Return", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(session::parseKey(c.word), c.key) << c.word;
    EXPECT_EQ(session::parseModifier("command"), 0x100000u);
    EXPECT_EQ(session::parseModifier("Command"), std::nullopt);
}
