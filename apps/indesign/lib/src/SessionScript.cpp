/*
 * Defines which verbs a session script may use with the InDesign runner and how many arguments
 * each takes. The table in sessionGrammar() carries the counts, and checkArguments adds what a
 * count can't express, such as allowed words and number ranges. A mistake comes back as message
 * text, and an empty optional means the command is acceptable.
 */
#include <cctype>
#include <set>

#include "indesignrunner/Session.h"
#include "session/UserVerbs.h"

namespace indesignrunner {

namespace {

// Indexes args without testing the size, so the counts must already hold: 'fail' needs two
// arguments, 'modal-dialog' and 'front' one. Lowering a minimum in the table calls for a size test
// here.
std::optional<std::string> checkArguments(const Command& c) {
    const auto& args = c.args;
    if (c.verb == "dump" && !args.empty()) {
        static const std::set<std::string> subjects{"window", "state", "handlers", "alerts",      "panels",
                                                    "sounds", "beeps", "events",   "context-menu"};
        if (subjects.count(args[0]) == 0)
            return "'dump' takes window, state, handlers, alerts, panels, sounds, beeps, events or context-menu";
        if (args.size() > 1 && args[0] != "window") return "only 'dump window' names a window";
    }
    if (c.verb == "modal-dialog" && args[0] != "show" && args[0] != "hide") return "'modal-dialog' takes show or hide";
    if (c.verb == "modal-dialog" && args[0] == "hide" && args.size() > 1) return "'modal-dialog hide' takes no title";
    if (c.verb == "front" && args[0] != "indesign" && args[0] != "application")
        return "'front' takes indesign or application";
    if (c.verb == "fail" && args[1] != "clear") {
        try {
            // The whole word is the number: no blanks before it either.
            std::size_t used = 0;
            if (args[1].empty() || std::isspace(static_cast<unsigned char>(args[1][0])))
                throw std::invalid_argument(args[1]);
            std::stoi(args[1], &used);
            // stoi stops at the first character that isn't part of the number: "12x" gives 12 with
            // used at 2, and the size of 3 refuses it.
            if (used != args[1].size()) throw std::invalid_argument(args[1]);
        } catch (const std::exception&) {
            return "'fail' takes a handler and an error number (or clear)";
        }
    }
    if (c.verb == "new-document" && args.size() > 1) {
        const std::string& pages = args[1];
        // The length test comes before stoi, so a long run of digits can't overflow it. "0012"
        // passes as 12, while "0000" fails the lower bound.
        if (pages.empty() || pages.size() > 4 || pages.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(pages) < 1)
            return "'new-document' takes a page count from 1 to 9999";
    }
    return std::nullopt;
}

}  // namespace

const session::Grammar& sessionGrammar() {
    static const session::Grammar grammar = session::grammarWithUserVerbs(
        {
            {"launch-indesign", {0, 2, false}},
            {"quit-indesign", {0, 1, false}},
            {"open-document", {1, 1, false}},
            {"new-document", {0, 2, false}},
            {"close-document", {1, 1, false}},
            {"modal-dialog", {1, 2, false}},
            {"fail", {2, 3, false}},
            {"front", {1, 1, false}},
            {"quit", {0, 0, false}},
            {"dump", {0, 2, false}},
        },
        checkArguments);
    return grammar;
}

}  // namespace indesignrunner
