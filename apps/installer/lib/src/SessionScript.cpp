#include <map>

#include "installer/Session.h"

namespace installer {

namespace {

struct VerbRule {
    std::size_t minArgs;
    std::size_t maxArgs;
    bool takesWindow;  // accepts "in <window>"
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);

const std::map<std::string, VerbRule>& verbs() {
    static const std::map<std::string, VerbRule> table = {
        {"choose", {1, 1, false}},  {"files", {1, kAny, false}},  {"folder", {1, 1, false}},
        {"cancel-panel", {0, 0, false}}, {"answer", {1, 2, false}}, {"click", {1, 1, true}},
        {"running", {1, 1, false}}, {"quit", {1, 1, false}},      {"close", {0, 0, true}},
        {"dump", {0, 1, false}},
    };
    return table;
}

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

std::optional<std::string> checkArguments(const Command& c) {
    const VerbRule& rule = verbs().at(c.verb);
    if (c.args.size() < rule.minArgs || c.args.size() > rule.maxArgs)
        return "wrong number of arguments for '" + c.verb + "'";
    if (c.verb == "dump" && !c.args.empty()) {
        const std::string& what = c.args[0];
        if (what != "window" && what != "alerts" && what != "panels" && what != "sounds" && what != "finder")
            return "'dump' takes window, alerts, panels, sounds or finder";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<Command>> parseSessionScript(std::istream& in, ScriptError& error) {
    std::vector<Command> script;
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
        const auto rule = verbs().find(c.verb);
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
        script.push_back(std::move(c));
    }
    return script;
}

}  // namespace installer
