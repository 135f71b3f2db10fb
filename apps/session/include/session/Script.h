#pragma once
// Session scripts, as the command-line runners read them: one user action
// per line, parsed whole before anything runs, so that a mistake anywhere is
// reported with its line number before the session starts.
//
// Words are separated by blanks; a word with blanks goes in double quotes
// (\" and \\ inside); "#" at the start of a word begins a comment. The first
// word is the verb. A verb that acts on a control or window may end with
// "in WINDOW". Each runner has its own verbs: it hands its table (and any
// further checks of the arguments) to the parser.

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace session {

struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string window;  // from a trailing "in <window>"
    std::string text;    // the line as written, for messages
};

struct ScriptError {
    int line = 0;
    std::string message;
};

inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

struct VerbRule {
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;  // kAnyNumber: no upper bound
    bool takesWindow = false;  // accepts "in <window>"
};

struct Grammar {
    std::map<std::string, VerbRule> verbs;
    // Checks beyond the number of arguments (a command of a known verb with
    // an allowed count); a message for a mistake, nothing when it is fine.
    std::function<std::optional<std::string>(const Command&)> check;
};

// Splits one line into words; false (with a message) for an unterminated
// quote or a bad escape.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Parses a whole script; the first mistake stops it.
std::optional<std::vector<Command>> parseScript(std::istream& in, const Grammar& grammar, ScriptError& error);

struct LoadedScript {
    std::string name;  // the path, or "-" for standard input
    std::vector<Command> commands;
    int status = 0;    // 0 read; 2 the file cannot be read; 1 a mistake in it
};

// Reads SCRIPT (a path, or "-" for `in`) and parses it. Problems are written
// to `err`: "<program>: cannot read <path>" or "<name>:<line>: <message>".
LoadedScript loadScript(const std::string& script, std::istream& in, const Grammar& grammar,
                        const std::string& program, std::ostream& err);

}  // namespace session
