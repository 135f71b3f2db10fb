#include "installer/Session.h"

namespace installer {

namespace {

std::optional<std::string> checkArguments(const Command& c) {
    if (c.verb == "dump" && !c.args.empty()) {
        const std::string& what = c.args[0];
        if (what != "window" && what != "alerts" && what != "panels" && what != "sounds" && what != "finder")
            return "'dump' takes window, alerts, panels, sounds or finder";
    }
    return std::nullopt;
}

}  // namespace

const session::Grammar& sessionGrammar() {
    using session::kAnyNumber;
    static const session::Grammar grammar{
        {
            {"choose", {1, 1, false}},       {"files", {1, kAnyNumber, false}}, {"folder", {1, 1, false}},
            {"cancel-panel", {0, 0, false}}, {"answer", {1, 2, false}},         {"click", {1, 1, true}},
            {"running", {1, 1, false}},      {"quit", {1, 1, false}},           {"close", {0, 0, true}},
            {"dump", {0, 1, false}},
        },
        checkArguments};
    return grammar;
}

std::optional<std::vector<Command>> parseSessionScript(std::istream& in, ScriptError& error) {
    return session::parseScript(in, sessionGrammar(), error);
}

}  // namespace installer
