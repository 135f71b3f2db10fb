#pragma once
// Session scripts: one user action per line, read before anything runs so
// that a mistake anywhere is reported (with its line number) before the
// session starts. Words are separated by blanks; a word with blanks goes in
// double quotes (\" and \\ inside); "#" at the start of a word begins a
// comment. The verbs are listed in the README's "Session scripts" section.

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace qxp {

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

struct SessionScript {
    std::vector<Command> commands;
};

// Parses a whole script; the first error stops it.
std::optional<SessionScript> parseSessionScript(std::istream& in, ScriptError& error);

// Splits one line into words; false (with a message) for an unterminated
// quote or a bad escape.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Verbs answered before the host starts when they lead the script (so the
// start-up alerts and held keys can be scripted).
bool isStartupVerb(const std::string& verb);

// "F1".."F15" or a single character; nullopt otherwise.
std::optional<char16_t> parseKey(const std::string& word);
// "shift", "option", "control", "command"; nullopt otherwise.
std::optional<unsigned long> parseModifier(const std::string& word);

}  // namespace qxp
