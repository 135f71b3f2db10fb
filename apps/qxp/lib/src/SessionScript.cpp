#include "qxp/SessionScript.h"

#include <cstdlib>

#include "cocoa/Types.h"
#include "foundation/Strings.h"

namespace qxp {

namespace {

std::optional<std::string> checkArguments(const Command& c) {
    if (c.verb == "set" && c.args[1] != "on" && c.args[1] != "off") return "'set' takes on or off, not '" + c.args[1] + "'";
    if (c.verb == "wait") {
        char* end = nullptr;
        const double s = std::strtod(c.args[0].c_str(), &end);
        if (end == c.args[0].c_str() || *end != '\0' || !(s >= 0)) return "'wait' takes a number of seconds";
    }
    if (c.verb == "language") {
        char* end = nullptr;
        const long id = std::strtol(c.args[0].c_str(), &end, 10);
        if (end == c.args[0].c_str() || *end != '\0' || id < 0 || id > 0xFFFF)
            return "'language' takes a language id from 0 to 65535";
    }
    if (c.verb == "key") {
        if (!parseKey(c.args[0])) return "unknown key '" + c.args[0] + "'";
        for (std::size_t i = 1; i < c.args.size(); ++i)
            if (!parseModifier(c.args[i])) return "unknown modifier '" + c.args[i] + "'";
    }
    if (c.verb == "hold")
        for (const auto& m : c.args)
            if (!parseModifier(m)) return "unknown modifier '" + m + "'";
    if (c.verb == "cancel-panel" && !c.args.empty() && c.args[0] != "open" && c.args[0] != "save")
        return "'cancel-panel' takes open or save";
    if (c.verb == "dump") {
        const std::string& what = c.args[0];
        if (what != "window" && what != "menu" && what != "trace" && what != "alerts")
            return "'dump' takes window, menu, trace or alerts";
        if ((what == "trace" || what == "alerts") && c.args.size() > 1) return "wrong number of arguments for 'dump'";
    }
    return std::nullopt;
}

}  // namespace

const session::Grammar& sessionGrammar() {
    using session::kAnyNumber;
    static const session::Grammar grammar{
        {
            {"open", {1, 1, false}},         {"menu", {1, 1, false}},
            {"key", {1, 5, false}},          {"click", {1, 1, true}},
            {"set", {2, 2, true}},           {"choose", {2, 2, true}},
            {"type", {2, 2, true}},          {"replace", {2, 2, true}},
            {"answer", {1, 2, false}},       {"files", {1, kAnyNumber, false}},
            {"folder", {1, 1, false}},       {"save", {1, 1, false}},
            {"cancel-panel", {0, 1, false}}, {"command-period", {0, 0, false}},
            {"wait", {1, 1, false}},         {"print", {0, 0, false}},
            {"close", {0, 0, true}},         {"language", {1, 1, false}},
            {"hold", {1, 4, false}},         {"release", {0, 0, false}},
            {"dump", {1, 2, false}},
        },
        checkArguments};
    return grammar;
}

std::optional<SessionScript> parseSessionScript(std::istream& in, ScriptError& error) {
    auto commands = session::parseScript(in, sessionGrammar(), error);
    if (!commands) return std::nullopt;
    return SessionScript{std::move(*commands)};
}

bool isStartupVerb(const std::string& verb) {
    return verb == "answer" || verb == "files" || verb == "folder" || verb == "save" || verb == "cancel-panel" ||
           verb == "hold";
}

std::optional<char16_t> parseKey(const std::string& word) {
    if (word.size() >= 2 && (word[0] == 'F' || word[0] == 'f')) {
        char* end = nullptr;
        const long n = std::strtol(word.c_str() + 1, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 15) return cocoa::functionKey(static_cast<int>(n));
        return std::nullopt;
    }
    const std::u16string units = foundation::utf16FromUtf8(word);
    if (units.size() == 1) return units[0];
    return std::nullopt;
}

std::optional<unsigned long> parseModifier(const std::string& word) {
    if (word == "shift") return cocoa::ShiftKeyMask;
    if (word == "option") return cocoa::OptionKeyMask;
    if (word == "control") return cocoa::ControlKeyMask;
    if (word == "command") return cocoa::CommandKeyMask;
    return std::nullopt;
}

}  // namespace qxp
