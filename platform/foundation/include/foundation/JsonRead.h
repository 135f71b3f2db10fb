#pragma once
// A quick reader for the JSON files the simulated hosts and the interface
// files are made of. The general parser spends most of its time taking the
// text apart character by character; these files are plain: ASCII text,
// simple escapes, numbers of at most 64 bits. Such a text is read here in one
// pass into the same tree the general parser would build; anything else
// (invalid JSON, other characters, \u escapes, a byte-order mark, very deep
// nesting, numbers beyond 64 bits) is left to the general parser, so the
// result and every error stay exactly its own. A reader that only looks
// values up and copies out what it keeps can read a plain text through a
// PlainView instead, without building the tree at all. Header only: link
// foundation_json for the JSON library.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace foundation::jsonread {

namespace detail {

inline void skipSpace(const char*& p, const char* end) {
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A word (null, true, false) at p, passed over when it is there.
inline bool readLiteral(const char*& p, const char* end, std::string_view word) {
    if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) return false;
    p += word.size();
    return true;
}

// The elements of an array or the members of an object, from its opening
// bracket to its `close`: `one` reads each element or member (with the
// spaces around it passed over) and answers whether it could; the commas
// between them and the closing bracket are read here.
template <class ReadOne>
bool readSequence(const char*& p, const char* end, char close, ReadOne&& one) {
    ++p;
    skipSpace(p, end);
    if (p != end && *p == close) {
        ++p;
        return true;
    }
    for (;;) {
        skipSpace(p, end);
        if (!one()) return false;
        skipSpace(p, end);
        if (p == end) return false;
        if (*p == close) {
            ++p;
            return true;
        }
        if (*p++ != ',') return false;
    }
}

// The colon after a member's name, with the spaces around it.
inline bool readNameSeparator(const char*& p, const char* end) {
    skipSpace(p, end);
    if (p == end || *p != ':') return false;
    ++p;
    skipSpace(p, end);
    return true;
}

// Characters a string may hold as they are: all of ASCII from the space on
// but the quote and the backslash.
inline constexpr std::array<bool, 256> kOrdinary = [] {
    std::array<bool, 256> ordinary{};
    for (int c = 0x20; c < 0x80; ++c) ordinary[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return ordinary;
}();

enum class StringScan { plain, escaped, refused };

// A string from its opening quote, looked over by runs of ordinary
// characters. A string without escapes is `raw`, a view of the text, and p
// is past its closing quote; an escaped one leaves p at the opening quote
// for readString; anything else is not ours.
inline StringScan scanString(const char*& p, const char* end, std::string_view& raw) {
    const char* q = p + 1;
    while (q != end && kOrdinary[static_cast<unsigned char>(*q)]) ++q;
    if (q == end) return StringScan::refused;
    if (*q == '"') {
        raw = std::string_view(p + 1, static_cast<std::size_t>(q - p - 1));
        p = q + 1;
        return StringScan::plain;
    }
    return *q == '\\' ? StringScan::escaped : StringScan::refused;
}

// A string from its opening quote: ASCII text with the one-character
// escapes, appended to `out`; the rest is not ours.
inline bool readString(const char*& p, const char* end, std::string& out) {
    ++p;
    const char* run = p;
    for (;;) {
        if (p == end) return false;
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            out.append(run, p);
            ++p;
            return true;
        }
        if (c < 0x20 || c >= 0x80) return false;
        if (c != '\\') {
            ++p;
            continue;
        }
        out.append(run, p);
        if (++p == end) return false;
        static constexpr std::string_view kEscaped = "\"\\/bfnrt";
        static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        const std::size_t escape = kEscaped.find(*p);
        if (escape == std::string_view::npos) return false;
        out.push_back(kMeant[escape]);
        run = ++p;
    }
}

// A number as the general parser keeps it: integers signed when negative,
// unsigned otherwise, anything with a fraction or an exponent real.
struct Number {
    enum class Kind { negative, nonNegative, real } kind = Kind::nonNegative;
    std::int64_t negative = 0;
    std::uint64_t nonNegative = 0;
    double real = 0;
};

// The JSON number grammar; reals correctly rounded as strtod does. Numbers
// beyond 64 bits, and reals beyond a double, are not ours.
inline bool readNumber(const char*& p, const char* end, Number& out) {
    const char* start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p == end || !isDigit(*p)) return false;
    if (*p == '0') {
        ++p;
    } else {
        while (p != end && isDigit(*p)) ++p;
    }
    bool integral = true;
    if (p != end && *p == '.') {
        integral = false;
        ++p;
        if (p == end || !isDigit(*p)) return false;
        while (p != end && isDigit(*p)) ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        integral = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !isDigit(*p)) return false;
        while (p != end && isDigit(*p)) ++p;
    }
    if (integral && negative) {
        out.kind = Number::Kind::negative;
        const auto [last, ec] = std::from_chars(start, p, out.negative);
        return ec == std::errc() && last == p;
    }
    if (integral) {
        out.kind = Number::Kind::nonNegative;
        const auto [last, ec] = std::from_chars(start, p, out.nonNegative);
        return ec == std::errc() && last == p;
    }
    out.kind = Number::Kind::real;
    const auto [last, ec] = std::from_chars(start, p, out.real);
    return ec == std::errc() && last == p;
}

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

    void skipSpace() { detail::skipSpace(p_, end_); }

    bool literal(std::string_view word) { return readLiteral(p_, end_, word); }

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
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        return readSequence(p_, end_, '}', [&] {
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key) || !readNameSeparator(p_, end_)) return false;
            nlohmann::json member;
            if (!value(member, depth)) return false;
            // A repeated key keeps its last value, as with the general parser.
            members.insert_or_assign(std::move(key), std::move(member));
            return true;
        });
    }

    bool array(nlohmann::json& out, int depth) {
        if (depth > kMaxDepth) return false;
        out = nlohmann::json::array();
        auto& elements = out.get_ref<nlohmann::json::array_t&>();
        return readSequence(p_, end_, ']', [&] { return value(elements.emplace_back(), depth); });
    }

    bool string(std::string& out) { return readString(p_, end_, out); }

    bool number(nlohmann::json& out) {
        Number n;
        if (!readNumber(p_, end_, n)) return false;
        switch (n.kind) {
            case Number::Kind::negative: out = n.negative; break;
            case Number::Kind::nonNegative: out = n.nonNegative; break;
            case Number::Kind::real: out = n.real; break;
        }
        return true;
    }
};

}  // namespace detail

// A plain JSON text read for looking things up, without building a tree:
// its values in one array in document order, each array or object followed
// by its contents, texts pointing into the document text (an escaped one
// into the view's own copy), so the document text must outlive the view.
// It reads exactly the texts readPlainJson reads. A value answers the
// questions a document reader asks of the general parser's tree, by the same
// names, so that one reader written as a template serves both; a member
// named twice answers its last value, as in the tree.
class PlainView {
public:
    class Value;

    // Steps over the values of an array or object, in document order.
    class Iterator {
    public:
        explicit Iterator(const Value* at) : at_(at) {}
        const Value& operator*() const { return *at_; }
        const Value* operator->() const { return at_; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return at_ == other.at_; }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const Value* at_;
    };

    class Value {
    public:
        bool is_null() const { return kind_ == Kind::null; }
        bool is_boolean() const { return kind_ == Kind::boolean; }
        bool is_number() const { return kind_ == Kind::negative || kind_ == Kind::nonNegative || kind_ == Kind::real; }
        bool is_number_integer() const { return kind_ == Kind::negative || kind_ == Kind::nonNegative; }
        bool is_number_unsigned() const { return kind_ == Kind::nonNegative; }
        bool is_number_float() const { return kind_ == Kind::real; }
        bool is_string() const { return kind_ == Kind::string; }
        bool is_array() const { return kind_ == Kind::array; }
        bool is_object() const { return kind_ == Kind::object; }

        // As the tree counts: members or elements, 0 for null, 1 otherwise.
        std::size_t size() const { return is_array() || is_object() ? count_ : is_null() ? 0 : 1; }
        bool empty() const { return size() == 0; }
        // The values of an array or object; nothing for any other value.
        Iterator begin() const { return Iterator(this + 1); }
        Iterator end() const { return Iterator(this + span_); }
        // The member of an object (its last, when named twice); end() when
        // it has none, or for any other value.
        Iterator find(std::string_view key) const {
            Iterator found = end();
            if (!is_object()) return found;
            for (Iterator it = begin(); it != end(); ++it)
                if (it->key() == key) found = it;
            return found;
        }
        // An element of an array, which must have it.
        const Value& operator[](std::size_t index) const {
            Iterator it = begin();
            while (index-- > 0) ++it;
            return *it;
        }
        // The name of an object's member.
        std::string_view key() const { return {key_, keySize_}; }

        // As the tree's get<T>(), for a value of that kind: bool, a number
        // type (converted as the tree converts), std::string or
        // std::string_view.
        template <class T>
        T get() const {
            if constexpr (std::is_same_v<T, bool>) {
                return boolean_;
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
                return T(std::string_view(scalar_.text_.data, scalar_.text_.size));
            } else {
                static_assert(std::is_arithmetic_v<T>);
                switch (kind_) {
                    case Kind::negative: return static_cast<T>(scalar_.negative);
                    case Kind::nonNegative: return static_cast<T>(scalar_.nonNegative);
                    case Kind::real: return static_cast<T>(scalar_.real);
                    default: return T{};
                }
            }
        }

    private:
        friend class PlainView;
        enum class Kind : std::uint8_t { null, boolean, negative, nonNegative, real, string, array, object };

        struct Text {
            const char* data;
            std::size_t size;
        };

        // Plain data without initialisers, so that the view's own room for
        // values costs nothing until a value is added (PlainView::add).
        Kind kind_;
        bool boolean_;
        std::uint32_t span_;   // this value and everything in it
        std::uint32_t count_;  // members or elements
        std::uint32_t keySize_;
        const char* key_;
        union {
            Text text_;
            std::int64_t negative;
            std::uint64_t nonNegative;
            double real;
        } scalar_;
    };

    PlainView() = default;
    PlainView(const PlainView&) = delete;
    PlainView& operator=(const PlainView&) = delete;

    // Reads a text into the view: false for a text that is not plain (see
    // readPlainJson), and the view is then empty.
    bool read(std::string_view text) {
        count_ = 0;
        copy_.reset();
        if (Builder(text, *this).document()) return true;
        count_ = 0;
        return false;
    }

    // The text's value; only after a successful read.
    const Value& root() const { return values_[0]; }

    // An object without members, for a reader that reads an absent object
    // as an empty one.
    static const Value& emptyObject() {
        static const Value empty = [] {
            Value v = blank();
            v.kind_ = Value::Kind::object;
            return v;
        }();
        return empty;
    }

private:
    static constexpr int kMaxDepth = 256;

    class Builder {
    public:
        Builder(std::string_view text, PlainView& view)
            : p_(text.data()), end_(text.data() + text.size()), size_(text.size()), view_(view) {}

        bool document() {
            detail::skipSpace(p_, end_);
            if (!value({}, 0)) return false;
            detail::skipSpace(p_, end_);
            return p_ == end_;
        }

    private:
        const char* p_;
        const char* end_;
        std::size_t size_;
        PlainView& view_;
        std::size_t copied_ = 0;  // used part of the view's copy of escaped texts

        Value& add(std::string_view key) {
            Value& v = view_.add();
            v.key_ = key.data();
            v.keySize_ = static_cast<std::uint32_t>(key.size());
            return v;
        }

        bool literal(std::string_view word) { return detail::readLiteral(p_, end_, word); }

        bool value(std::string_view key, int depth) {
            if (p_ == end_) return false;
            if (*p_ == '{' || *p_ == '[') return container(key, depth + 1);
            if (*p_ == '"') {
                std::string_view text;
                if (!string(text)) return false;
                Value& v = add(key);
                v.kind_ = Value::Kind::string;
                v.scalar_.text_ = {text.data(), text.size()};
                return true;
            }
            // A word is told by its first letter; anything else is a number.
            switch (*p_) {
                case 'n':
                    if (!literal("null")) return false;
                    add(key);
                    return true;
                case 't':
                case 'f': {
                    const bool isTrue = *p_ == 't';
                    if (!literal(isTrue ? "true" : "false")) return false;
                    Value& v = add(key);
                    v.kind_ = Value::Kind::boolean;
                    v.boolean_ = isTrue;
                    return true;
                }
                default: break;
            }
            detail::Number n;
            if (!detail::readNumber(p_, end_, n)) return false;
            Value& v = add(key);
            switch (n.kind) {
                case detail::Number::Kind::negative:
                    v.kind_ = Value::Kind::negative;
                    v.scalar_.negative = n.negative;
                    break;
                case detail::Number::Kind::nonNegative:
                    v.kind_ = Value::Kind::nonNegative;
                    v.scalar_.nonNegative = n.nonNegative;
                    break;
                case detail::Number::Kind::real:
                    v.kind_ = Value::Kind::real;
                    v.scalar_.real = n.real;
                    break;
            }
            return true;
        }

        // An array or an object: its entry first, its span and count once
        // its contents are in (by index: adding values may move them).
        bool container(std::string_view key, int depth) {
            if (depth > kMaxDepth) return false;
            const bool isObject = *p_ == '{';
            const char close = isObject ? '}' : ']';
            const std::size_t at = view_.count_;
            add(key).kind_ = isObject ? Value::Kind::object : Value::Kind::array;
            std::uint32_t count = 0;
            const bool read = detail::readSequence(p_, end_, close, [&] {
                std::string_view name;
                if (isObject && (p_ == end_ || *p_ != '"' || !string(name) || !detail::readNameSeparator(p_, end_)))
                    return false;
                if (!value(name, depth)) return false;
                ++count;
                return true;
            });
            if (!read) return false;
            Value& v = view_.values_[at];
            v.count_ = count;
            v.span_ = static_cast<std::uint32_t>(view_.count_ - at);
            return true;
        }

        // A text without escapes is a view of the document; an escaped one
        // is decoded into the view's copy, which the document's size bounds.
        bool string(std::string_view& out) {
            switch (detail::scanString(p_, end_, out)) {
                case detail::StringScan::plain: return true;
                case detail::StringScan::refused: return false;
                case detail::StringScan::escaped: break;
            }
            std::string decoded;
            if (!detail::readString(p_, end_, decoded)) return false;
            if (!view_.copy_) view_.copy_ = std::make_unique<char[]>(size_);
            char* into = view_.copy_.get() + copied_;
            std::copy(decoded.begin(), decoded.end(), into);
            copied_ += decoded.size();
            out = std::string_view(into, decoded.size());
            return true;
        }
    };

    // A new value at the end: in the view's own room for a small document,
    // on the heap beyond it. Values are plain data, moved by copying.
    Value& add() {
        if (count_ == capacity_) {
            capacity_ *= 2;
            auto larger = std::make_unique<Value[]>(capacity_);
            std::copy(values_, values_ + count_, larger.get());
            heap_ = std::move(larger);
            values_ = heap_.get();
        }
        values_[count_] = blank();
        return values_[count_++];
    }

    // A null value, alone, named by nothing.
    static Value blank() {
        Value v{};
        v.kind_ = Value::Kind::null;
        v.span_ = 1;
        return v;
    }

    static constexpr std::size_t kInline = 48;
    Value inline_[kInline];
    std::unique_ptr<Value[]> heap_;
    Value* values_ = inline_;
    std::size_t count_ = 0;
    std::size_t capacity_ = kInline;
    std::unique_ptr<char[]> copy_;
};

inline PlainView::Iterator& PlainView::Iterator::operator++() {
    at_ += at_->span_;
    return *this;
}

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
