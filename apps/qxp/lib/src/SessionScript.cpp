#include "qxp/SessionScript.h"

#include <cstdlib>
#include <map>

#include "cocoa/Types.h"
#include "foundation/Strings.h"

namespace qxp {

namespace {

struct VerbRule {
    std::size_t minArgs;
    std::size_t maxArgs;  // SIZE_MAX for any number
    bool takesWindow;     // accepts "in <window>"
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);

const std::map<std::string, VerbRule>& verbs() {
    static const std::map<std::string, VerbRule> table = {
        {"open", {1, 1, false}},           {"menu", {1, 1, false}},
        {"key", {1, 5, false}},            {"click", {1, 1, true}},
        {"set", {2, 2, true}},             {"choose", {2, 2, true}},
        {"type", {2, 2, true}},            {"replace", {2, 2, true}},
        {"answer", {1, 2, false}},         {"files", {1, kAny, false}},
        {"folder", {1, 1, false}},         {"save", {1, 1, false}},
        {"cancel-panel", {0, 1, false}},   {"command-period", {0, 0, false}},
        {"wait", {1, 1, false}},           {"print", {0, 0, false}},
        {"close", {0, 0, true}},           {"language", {1, 1, false}},
        {"hold", {1, 4, false}},           {"release", {0, 0, false}},
        {"dump", {1, 2, false}},
    };
    return table;
}

std::optional<std::string> checkArguments(const Command& c) {
    const VerbRule& rule = verbs().at(c.verb);
    if (c.args.size() < rule.minArgs || c.args.size() > rule.maxArgs)
        return "wrong number of arguments for '" + c.verb + "'";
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

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash";
                        return false;
                    }
                    word += line[i++];
                    continue;
                }
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<SessionScript> parseSessionScript(std::istream& in, ScriptError& error) {
    SessionScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!splitWords(line, words, why)) {
            error = {number, why};
            return std::nullopt;
        }
        if (words.empty()) continue;
        Command c;
        c.line = number;
        c.text = line;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        auto rule = verbs().find(c.verb);
        if (rule == verbs().end()) {
            error = {number, "unknown verb '" + c.verb + "'"};
            return std::nullopt;
        }
        if (rule->second.takesWindow && c.args.size() >= 2 && c.args[c.args.size() - 2] == "in") {
            c.window = c.args.back();
            c.args.resize(c.args.size() - 2);
        }
        if (auto problem = checkArguments(c)) {
            error = {number, *problem};
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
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
