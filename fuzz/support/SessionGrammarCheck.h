#pragma once
// The properties every session-script harness checks of a runner's grammar:
// a mistake names a line of the script and says what is wrong; a parsed
// script has known verbs on increasing lines, each with as many arguments as
// its rule allows; every step written back as quoted words parses to the
// same step; the numbers, keys and modifiers a shared verb was accepted with
// are exactly what they say.

#include "FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "session/Script.h"
#include "session/UserVerbs.h"

namespace fuzz {

using session::Command;

inline std::string quotedWord(const std::string& word) {
    std::string out = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One step as a line of quoted words, the window last.
inline std::string rendered(const Command& c) {
    std::string line = quotedWord(c.verb);
    for (const auto& a : c.args) line += " " + quotedWord(a);
    if (!c.window.empty()) line += " in " + quotedWord(c.window);
    return line;
}

inline std::size_t lineCount(const std::string& text) {
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// The whole word is a finite number (no trailing bytes after a NUL).
inline bool isWholeNumber(const std::string& word) {
    if (word.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(v);
}

// A key word is a function key F1..F15 or exactly one character of the
// basic plane, in valid UTF-8.
inline bool isKeyWord(const std::string& word) {
    if (word.size() >= 2 && (word[0] == 'F' || word[0] == 'f')) {
        const std::string n = word.substr(1);
        for (const char c : n)
            if (c < '0' || c > '9') return false;
        return n.size() <= 2 && n[0] != '0' && std::atoi(n.c_str()) >= 1 && std::atoi(n.c_str()) <= 15;
    }
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(word[i]); };
    const auto cont = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
    if (word.size() == 1) return b(0) < 0x80;
    if (word.size() == 2) return b(0) >= 0xC2 && b(0) <= 0xDF && cont(1);
    if (word.size() == 3) {
        if ((b(0) & 0xF0) != 0xE0 || !cont(1) || !cont(2)) return false;
        const unsigned cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
    }
    return false;
}

inline void checkAcceptedArguments(const Command& c) {
    const auto& a = c.args;
    if (c.verb == "wait") FUZZ_CHECK(isWholeNumber(a[0]));
    if (c.verb == "resize") {
        FUZZ_CHECK(isWholeNumber(a[a.size() - 1]));
        FUZZ_CHECK(isWholeNumber(a[a.size() - 2]));
    }
    if (c.verb == "drag-divider")
        for (std::size_t i = 1; i < a.size(); ++i) FUZZ_CHECK(isWholeNumber(a[i]));
    if (c.verb == "key") {
        FUZZ_CHECK(isKeyWord(a[0]));
        for (std::size_t i = 1; i < a.size(); ++i) FUZZ_CHECK(session::parseModifier(a[i]).has_value());
    }
    if (c.verb == "hold")
        for (const auto& m : a) FUZZ_CHECK(session::parseModifier(m).has_value());
}

// Parses `text` with the grammar and checks the properties above; the
// parsed steps (nothing when the script has a mistake).
inline std::vector<Command> checkGrammar(const std::string& text, const session::Grammar& grammar) {
    std::istringstream in(text);
    session::ScriptError error;
    const auto script = session::parseScript(in, grammar, error);
    if (!script) {
        FUZZ_CHECK(error.line >= 1 && static_cast<std::size_t>(error.line) <= lineCount(text));
        FUZZ_CHECK(!error.message.empty());
        return {};
    }
    int previous = 0;
    std::string again;
    for (const Command& c : *script) {
        FUZZ_CHECK(grammar.verbs.count(c.verb) == 1);
        FUZZ_CHECK(c.line > previous);
        previous = c.line;
        const auto& rule = grammar.verbs.at(c.verb);
        FUZZ_CHECK(c.args.size() >= rule.minArgs && c.args.size() <= rule.maxArgs);
        FUZZ_CHECK(c.window.empty() || rule.takesWindow);
        if (session::isUserVerb(c.verb)) checkAcceptedArguments(c);
        again += rendered(c) + "\n";
    }
    std::istringstream back(again);
    session::ScriptError backError;
    const auto reread = session::parseScript(back, grammar, backError);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->size() == script->size());
    for (std::size_t i = 0; i < script->size(); ++i) {
        const Command& a = (*script)[i];
        const Command& b = (*reread)[i];
        FUZZ_CHECK(a.verb == b.verb);
        FUZZ_CHECK(a.args == b.args);
        FUZZ_CHECK(a.window == b.window);
        FUZZ_CHECK(b.line == static_cast<int>(i) + 1);
    }
    return *script;
}

}  // namespace fuzz
