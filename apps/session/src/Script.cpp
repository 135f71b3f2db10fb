/*
 * Turns script text into checked commands. loadScript picks the stream and hands it to
 * parseScript, which cuts each line with splitWords, looks the verb up in the grammar, strips the
 * window and only then checks the arguments. Nothing is kept between calls. A mistake discards the
 * commands read so far, so a caller gets the whole script or none of it.
 */
#include "session/Script.h"

#include <fstream>

namespace session {

namespace {

// A carriage return counts as a blank because getline removes only the line feed; a script with
// CRLF line ends would otherwise carry it in its last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // "#" is tested only where a word starts, so a#b stays one word and "#1" in quotes is a
        // word too.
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
            while (i < line.size() && !isBlank(line[i])) word += line[i++];
        }
        // An empty pair of quotes also arrives here and gives an empty word, which is how a script
        // passes an empty argument.
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<std::vector<Command>> parseScript(std::istream& in, const Grammar& grammar, ScriptError& error) {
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
        const auto rule = grammar.verbs.find(c.verb);
        if (rule == grammar.verbs.end()) {
            error = {number, "unknown verb '" + c.verb + "'"};
            return std::nullopt;
        }
        // The window goes before the count, so the limits of a rule never include it: "click OK in
        // Main" has three arguments here and one afterwards.
        if (rule->second.takesWindow && c.args.size() >= 2 && c.args[c.args.size() - 2] == "in") {
            c.window = c.args.back();
            c.args.resize(c.args.size() - 2);
        }
        if (c.args.size() < rule->second.minArgs || c.args.size() > rule->second.maxArgs) {
            error = {number, "wrong number of arguments for '" + c.verb + "'"};
            return std::nullopt;
        }
        // Runs last, so a check may index the arguments its verb's minimum guarantees.
        if (grammar.check) {
            if (auto problem = grammar.check(c)) {
                error = {number, *problem};
                return std::nullopt;
            }
        }
        script.push_back(std::move(c));
    }
    return script;
}

LoadedScript loadScript(const std::string& script, std::istream& in, const Grammar& grammar,
                        const std::string& program, std::ostream& err) {
    LoadedScript loaded;
    loaded.name = script;
    std::ifstream file;
    std::istream* source = &in;
    if (script != "-") {
        file.open(script);
        if (!file) {
            err << program << ": cannot read " << script << "\n";
            loaded.status = 2;
            return loaded;
        }
        source = &file;
    }
    ScriptError error;
    auto commands = parseScript(*source, grammar, error);
    if (!commands) {
        err << loaded.name << ":" << error.line << ": " << error.message << "\n";
        loaded.status = 1;
        return loaded;
    }
    loaded.commands = std::move(*commands);
    return loaded;
}

}  // namespace session
