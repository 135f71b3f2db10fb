#pragma once
// A quick reader for the JSON files the simulated hosts and the interface
// files are made of. The general parser spends most of its time taking the
// text apart character by character; these files are plain: ASCII text,
// simple escapes, numbers of at most 64 bits. Such a text is read here in one
// pass into the same tree the general parser would build; anything else
// (invalid JSON, other characters, \u escapes, a byte-order mark, very deep
// nesting, numbers beyond 64 bits) is left to the general parser, so the
// result and every error stay exactly its own. Header only: link
// foundation_json for the JSON library.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace foundation::jsonread {

namespace detail {

class QuickReader {
public:
    explicit QuickReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool document(nlohmann::json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    // Deeper documents go to the general parser, which has no recursion of
    // its own to run out of stack with.
    static constexpr int kMaxDepth = 256;

    const char* p_;
    const char* end_;

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool value(nlohmann::json& out, int depth) {
        if (p_ == end_) return false;
        if (*p_ == '{') return object(out, depth + 1);
        if (*p_ == '[') return array(out, depth + 1);
        if (*p_ == '"') {
            std::string s;
            if (!string(s)) return false;
            out = std::move(s);
            return true;
        }
        if (literal("null")) {
            out = nullptr;
            return true;
        }
        const bool isTrue = literal("true");
        if (isTrue || literal("false")) {
            out = isTrue;
            return true;
        }
        return number(out);
    }

    bool object(nlohmann::json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            skipSpace();
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key)) return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skipSpace();
            nlohmann::json member;
            if (!value(member, depth)) return false;
            // A repeated key keeps its last value, as with the general parser.
            members.insert_or_assign(std::move(key), std::move(member));
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_++ != ',') return false;
        }
    }

    bool array(nlohmann::json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = nlohmann::json::array();
        auto& elements = out.get_ref<nlohmann::json::array_t&>();
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            skipSpace();
            elements.emplace_back();
            if (!value(elements.back(), depth)) return false;
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_++ != ',') return false;
        }
    }

    // ASCII text with the one-character escapes; the rest is not ours.
    bool string(std::string& out) {
        ++p_;
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_) return false;
            static constexpr std::string_view kEscaped = "\"\\/bfnrt";
            static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
            const std::size_t escape = kEscaped.find(*p_);
            if (escape == std::string_view::npos) return false;
            out.push_back(kMeant[escape]);
            run = ++p_;
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // The JSON number grammar; integers as the general parser keeps them
    // (negative ones signed, others unsigned), anything with a fraction or
    // an exponent as a double, correctly rounded as strtod does.
    bool number(nlohmann::json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !isDigit(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) return false;
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) return false;
            while (p_ != end_ && isDigit(*p_)) ++p_;
        }
        if (integral) {
            if (negative) {
                std::int64_t v = 0;
                const auto [end, ec] = std::from_chars(start, p_, v);
                if (ec != std::errc() || end != p_) return false;
                out = v;
            } else {
                std::uint64_t v = 0;
                const auto [end, ec] = std::from_chars(start, p_, v);
                if (ec != std::errc() || end != p_) return false;
                out = v;
            }
            return true;
        }
        double v = 0;
        const auto [end, ec] = std::from_chars(start, p_, v);
        if (ec != std::errc() || end != p_) return false;
        out = v;
        return true;
    }
};

}  // namespace detail

// The tree of a plain JSON text; nullopt for any text this reader leaves to
// the general parser (including every invalid one).
inline std::optional<nlohmann::json> readPlainJson(std::string_view text) {
    nlohmann::json out;
    if (!detail::QuickReader(text).document(out)) return std::nullopt;
    return out;
}

// As nlohmann::json::parse(text, nullptr, false): a discarded value for an
// invalid text.
inline nlohmann::json parseJsonOrDiscarded(std::string_view text) {
    if (auto quick = readPlainJson(text)) return std::move(*quick);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

// As nlohmann::json::parse(text): throws the general parser's error for an
// invalid text.
inline nlohmann::json parseJson(std::string_view text) {
    if (auto quick = readPlainJson(text)) return std::move(*quick);
    return nlohmann::json::parse(text.begin(), text.end());
}

}  // namespace foundation::jsonread
