#pragma once
// The verbs every runner shares, each mapped onto the scripted user
// (automation/User.h) in one table. A runner builds its grammar from this
// table plus its own host verbs (which win when a name is taken by both) and
// hands each line to UserVerbs first.
//
// Rows of a table are named by number from 1 or by the text of their first
// column. Paths are made absolute, as the platform's panels answer them.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/Toolkit.h"
#include "session/Script.h"

namespace session {

// A text on one line for `dump`: in double quotes, with quotes, backslashes
// and line breaks escaped.
std::string quoted(const std::string& text);

// A runner's grammar: the shared verbs and the runner's own.
Grammar grammarWithUserVerbs(std::map<std::string, VerbRule> own,
                             std::function<std::optional<std::string>(const Command&)> ownCheck = {});

// Whether the verb is one of the shared verbs.
bool isUserVerb(const std::string& verb);

// Verbs that, at the top of a script, answer questions asked while the
// application starts (alerts, panels) or hold keys down from the start.
bool isStartupVerb(const std::string& verb);

// "F1".."F15" or a single character; nullopt otherwise.
std::optional<char16_t> parseKey(const std::string& word);
// "shift", "option", "control", "command"; nullopt otherwise.
std::optional<unsigned long> parseModifier(const std::string& word);

// Performs the shared verbs of one session; it remembers the context menu
// opened last, which `choose-menu` chooses from.
class UserVerbs {
public:
    explicit UserVerbs(std::ostream& out) : out_(out) {}

    // Performs the command when its verb is a shared one; false otherwise.
    bool perform(const Command& command);

    // The records `dump` shows for every runner: alerts, panels, sounds,
    // beeps, all of these in the order the user met them (events) and the
    // context menu opened last. False for another subject.
    bool dump(const std::string& what);

private:
    struct ContextMenu {
        std::string view;
        std::string window;
        long row = -1;
        std::vector<automation::Item> items;
    };
    std::ostream& out_;
    std::optional<ContextMenu> contextMenu_;

    long row(const std::string& table, const std::string& word, const std::string& window);
};

}  // namespace session
