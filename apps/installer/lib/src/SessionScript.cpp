#include "installer/Session.h"

#include <set>

#include "session/UserVerbs.h"

namespace installer {

namespace {

std::optional<std::string> checkArguments(const Command& c) {
    if (c.verb == "dump" && !c.args.empty()) {
        const std::string& what = c.args[0];
        static const std::set<std::string> subjects{"window", "alerts", "panels", "sounds",
                                                    "beeps",  "events", "finder", "context-menu"};
        if (subjects.count(what) == 0)
            return "'dump' takes window, alerts, panels, sounds, beeps, events, finder or context-menu";
    }
    return std::nullopt;
}

}  // namespace

const session::Grammar& sessionGrammar() {
    // The installer's own verbs; the rest are the verbs every runner shares.
    // Here `choose` answers the next open panel, since the installers ask for
    // their host application that way.
    static const session::Grammar grammar = session::grammarWithUserVerbs(
        {
            {"choose", {1, 1, false}},
            {"running", {1, 1, false}},
            {"quit", {1, 1, false}},
            {"dump", {0, 1, false}},
        },
        checkArguments);
    return grammar;
}

std::optional<std::vector<Command>> parseSessionScript(std::istream& in, ScriptError& error) {
    return session::parseScript(in, sessionGrammar(), error);
}

}  // namespace installer
