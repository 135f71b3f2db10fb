#pragma once
// The qxp runner's session scripts: the common script form (session/Script.h)
// with the host runner's verbs, which the README's "Session scripts" section
// lists.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "session/Script.h"

namespace qxp {

using session::Command;
using session::ScriptError;

struct SessionScript {
    std::vector<Command> commands;
};

// The host runner's verbs and their arguments.
const session::Grammar& sessionGrammar();

// Parses a whole script; the first error stops it.
std::optional<SessionScript> parseSessionScript(std::istream& in, ScriptError& error);

// Verbs answered before the host starts when they lead the script (so the
// start-up alerts and held keys can be scripted).
bool isStartupVerb(const std::string& verb);

// "F1".."F15" or a single character; nullopt otherwise.
std::optional<char16_t> parseKey(const std::string& word);
// "shift", "option", "control", "command"; nullopt otherwise.
std::optional<unsigned long> parseModifier(const std::string& word);

}  // namespace qxp
