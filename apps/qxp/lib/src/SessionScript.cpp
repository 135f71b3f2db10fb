/*
 * Defines which verbs a host session script may use and checks their arguments while the script is
 * parsed. The grammar joins four host verbs to the shared user verbs and carries checkArguments
 * for rules that a plain argument count cannot express. Key, modifier and start-up questions are
 * passed on to the session library.
 */
#include "qxp/SessionScript.h"

#include <cstdlib>
#include <set>

#include "session/UserVerbs.h"

namespace qxp {

namespace {

// Returns the error text, or nullopt when the arguments are acceptable. Both verbs need at least
// one argument by the grammar, so args[0] is read without a size check.
std::optional<std::string> checkArguments(const Command& c) {
    if (c.verb == "language") {
        char* end = nullptr;
        const long id = std::strtol(c.args[0].c_str(), &end, 10);
        // The number must fill the whole word: "12x" stops at the x and is refused, as is an empty
        // word. Values too large for a long come back as its maximum and fail the range test.
        if (end == c.args[0].c_str() || end != c.args[0].c_str() + c.args[0].size() || id < 0 || id > 0xFFFF)
            return "'language' takes a language id from 0 to 65535";
    }
    if (c.verb == "dump") {
        const std::string& what = c.args[0];
        static const std::set<std::string> subjects{"window", "menu",         "trace",    "warnings",
                                                    "alerts", "panels",       "sounds",   "beeps",
                                                    "events", "context-menu", "settings", "documents"};
        if (subjects.count(what) == 0)
            return "'dump' takes window, menu, trace, warnings, alerts, panels, sounds, beeps, events, context-menu, "
                   "settings or documents";
        // The grammar allows dump two arguments, but only window and menu take a name as the
        // second.
        if (what != "window" && what != "menu" && c.args.size() > 1) return "wrong number of arguments for 'dump'";
    }
    return std::nullopt;
}

}  // namespace

const session::Grammar& sessionGrammar() {
    // The host's own verbs; the rest are the verbs every runner shares.
    static const session::Grammar grammar = session::grammarWithUserVerbs(
        {
            {"open", {1, 1, false}},
            {"print", {0, 0, false}},
            {"language", {1, 1, false}},
            {"dump", {1, 2, false}},
        },
        checkArguments);
    return grammar;
}

std::optional<SessionScript> parseSessionScript(std::istream& in, ScriptError& error) {
    auto commands = session::parseScript(in, sessionGrammar(), error);
    if (!commands) return std::nullopt;
    return SessionScript{std::move(*commands)};
}

bool isStartupVerb(const std::string& verb) { return session::isStartupVerb(verb); }

std::optional<char16_t> parseKey(const std::string& word) { return session::parseKey(word); }

std::optional<unsigned long> parseModifier(const std::string& word) { return session::parseModifier(word); }

}  // namespace qxp
