#pragma once
// A read-only JSON tree for readers that walk a document once and keep
// nothing of it: one vector per array or object, no allocation per value,
// and texts that point into the document's text unless an escape had to be
// decoded. It answers what the general parser's tree would: objects hold
// their members sorted by key, a repeated key keeps its last value, integers
// are kept signed when negative and unsigned otherwise, and a number with a
// fraction or an exponent is a double.
//
// `readJsonTree` reads a plain text (the quick reader's: ASCII, the
// one-character escapes, numbers of at most 64 bits, nesting up to 256) in
// one pass; any other text goes to the general parser, whose error is
// thrown for an invalid one, and its tree is copied. Header only: link
// foundation_json for the JSON library.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"

namespace foundation::jsontree {

struct Member;

class Node {
public:
    enum class Kind : std::uint8_t { null, boolean, integer, unsignedInteger, real, string, array, object };

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::null; }
    bool is_boolean() const { return kind_ == Kind::boolean; }
    bool is_number() const { return kind_ == Kind::integer || kind_ == Kind::unsignedInteger || kind_ == Kind::real; }
    bool is_number_integer() const { return kind_ == Kind::integer || kind_ == Kind::unsignedInteger; }
    bool is_number_unsigned() const { return kind_ == Kind::unsignedInteger; }
    bool is_string() const { return kind_ == Kind::string; }
    bool is_array() const { return kind_ == Kind::array; }
    bool is_object() const { return kind_ == Kind::object; }

    bool boolean() const { return boolean_; }
    std::string_view text() const { return text_; }
    // A number as T, converted as the general parser's tree converts it.
    template <class T>
    T number() const {
        static_assert(std::is_arithmetic_v<T>);
        switch (kind_) {
            case Kind::integer: return static_cast<T>(integer_);
            case Kind::unsignedInteger: return static_cast<T>(unsigned_);
            case Kind::real: return static_cast<T>(real_);
            default: return T{};
        }
    }

    // Elements of an array (nothing for any other kind).
    const std::vector<Node>& elements() const { return elements_; }
    std::size_t size() const;
    const Node& operator[](std::size_t i) const { return elements_[i]; }
    // Members of an object, sorted by key (nothing for any other kind).
    const std::vector<Member>& members() const { return members_; }
    // The member `key` of an object; null when there is none.
    const Node* find(std::string_view key) const;

    friend bool operator==(const Node& a, const Node& b);

private:
    friend class TreeBuilder;

    Kind kind_ = Kind::null;
    union {
        bool boolean_;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double real_ = 0;
    };
    std::string_view text_;
    std::vector<Node> elements_;
    std::vector<Member> members_;
};

struct Member {
    std::string_view key;
    Node value;
};

inline std::size_t Node::size() const { return is_object() ? members_.size() : elements_.size(); }

inline const Node* Node::find(std::string_view key) const {
    // Objects are small: a look at each key's length beats a binary search's
    // comparisons of whole texts.
    for (const Member& m : members_)
        if (m.key.size() == key.size() && m.key == key) return &m.value;
    return nullptr;
}

inline bool operator==(const Node& a, const Node& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Node::Kind::null: return true;
        case Node::Kind::boolean: return a.boolean_ == b.boolean_;
        case Node::Kind::integer: return a.integer_ == b.integer_;
        case Node::Kind::unsignedInteger: return a.unsigned_ == b.unsigned_;
        // Bit for bit: -0.0 and 0.0 differ as the parsers' results.
        case Node::Kind::real: return std::bit_cast<std::uint64_t>(a.real_) == std::bit_cast<std::uint64_t>(b.real_);
        case Node::Kind::string: return a.text_ == b.text_;
        case Node::Kind::array: return a.elements_ == b.elements_;
        case Node::Kind::object:
            return std::equal(a.members_.begin(), a.members_.end(), b.members_.begin(), b.members_.end(),
                              [](const Member& x, const Member& y) { return x.key == y.key && x.value == y.value; });
    }
    return false;
}

// A tree and the texts decoded from escapes; the rest of its texts point
// into the text it was read from. Moving keeps every text where it is.
class Tree {
public:
    const Node& root() const { return root_; }

private:
    friend class TreeBuilder;
    std::unique_ptr<std::deque<std::string>> decoded_ = std::make_unique<std::deque<std::string>>();
    Node root_;
};

class TreeBuilder {
public:
    // The tree of a plain text; nullopt for any other text.
    static std::optional<Tree> readPlain(std::string_view text) {
        Tree tree;
        TreeBuilder b(tree, text);
        b.skipSpace();
        if (!b.value(tree.root_, 0)) return std::nullopt;
        b.skipSpace();
        if (b.p_ != b.end_) return std::nullopt;
        return tree;
    }

    // A copy of the general parser's tree.
    static Tree copy(const nlohmann::json& j) {
        Tree tree;
        TreeBuilder b(tree, {});
        b.copyValue(j, tree.root_);
        return tree;
    }

private:
    // Deeper documents go to the general parser, as with the quick reader.
    static constexpr int kMaxDepth = 256;

    TreeBuilder(Tree& tree, std::string_view text)
        : decoded_(*tree.decoded_), p_(text.data()), end_(text.data() + text.size()) {}

    std::deque<std::string>& decoded_;
    const char* p_;
    const char* end_;

    std::string_view keep(std::string s) { return decoded_.emplace_back(std::move(s)); }

    void copyValue(const nlohmann::json& j, Node& out) {
        using T = nlohmann::json::value_t;
        switch (j.type()) {
            case T::boolean:
                out.kind_ = Node::Kind::boolean;
                out.boolean_ = j.get<bool>();
                break;
            case T::number_integer:
                out.kind_ = Node::Kind::integer;
                out.integer_ = j.get<std::int64_t>();
                break;
            case T::number_unsigned:
                out.kind_ = Node::Kind::unsignedInteger;
                out.unsigned_ = j.get<std::uint64_t>();
                break;
            case T::number_float:
                out.kind_ = Node::Kind::real;
                out.real_ = j.get<double>();
                break;
            case T::string:
                out.kind_ = Node::Kind::string;
                out.text_ = keep(j.get<std::string>());
                break;
            case T::array:
                out.kind_ = Node::Kind::array;
                out.elements_.resize(j.size());
                for (std::size_t i = 0; i < j.size(); ++i) copyValue(j[i], out.elements_[i]);
                break;
            case T::object:
                // The general parser's objects are already sorted and without repeats.
                out.kind_ = Node::Kind::object;
                out.members_.reserve(j.size());
                for (auto it = j.begin(); it != j.end(); ++it) {
                    Member& m = out.members_.emplace_back();
                    m.key = keep(it.key());
                    copyValue(it.value(), m.value);
                }
                break;
            default: out.kind_ = Node::Kind::null; break;
        }
    }

    void skipSpace() { jsonread::detail::skipSpace(p_, end_); }

    bool literal(std::string_view word) { return jsonread::detail::readLiteral(p_, end_, word); }

    bool value(Node& out, int depth) {
        if (p_ == end_) return false;
        if (*p_ == '{') return object(out, depth + 1);
        if (*p_ == '[') return array(out, depth + 1);
        if (*p_ == '"') {
            out.kind_ = Node::Kind::string;
            return string(out.text_);
        }
        if (literal("null")) {
            out.kind_ = Node::Kind::null;
            return true;
        }
        const bool isTrue = literal("true");
        if (isTrue || literal("false")) {
            out.kind_ = Node::Kind::boolean;
            out.boolean_ = isTrue;
            return true;
        }
        return number(out);
    }

    bool object(Node& out, int depth) {
        if (depth > kMaxDepth) return false;
        out.kind_ = Node::Kind::object;
        auto& members = out.members_;
        members.reserve(8);  // most objects have a few members
        const bool read = jsonread::detail::readSequence(p_, end_, '}', [&] {
            Member& m = members.emplace_back();
            return p_ != end_ && *p_ == '"' && string(m.key) && jsonread::detail::readNameSeparator(p_, end_) &&
                   value(m.value, depth);
        });
        if (read) sortMembers(members);
        return read;
    }

    // Sorted by key; of a repeated key only the last value stays.
    static void sortMembers(std::vector<Member>& members) {
        const auto before = [](const Member& a, const Member& b) { return a.key < b.key; };
        if (members.size() <= 16) {
            // Insertion sort: stable, in place, and quick on the few members objects have.
            for (std::size_t i = 1; i < members.size(); ++i) {
                if (!before(members[i], members[i - 1])) continue;
                Member moving = std::move(members[i]);
                std::size_t j = i;
                for (; j > 0 && before(moving, members[j - 1]); --j) members[j] = std::move(members[j - 1]);
                members[j] = std::move(moving);
            }
        } else {
            std::stable_sort(members.begin(), members.end(), before);
        }
        const auto same = [](const Member& a, const Member& b) { return a.key == b.key; };
        if (std::adjacent_find(members.begin(), members.end(), same) == members.end()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (i + 1 == members.size() || members[i + 1].key != members[i].key) {
                if (kept != i) members[kept] = std::move(members[i]);
                ++kept;
            }
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(kept), members.end());
    }

    bool array(Node& out, int depth) {
        if (depth > kMaxDepth) return false;
        out.kind_ = Node::Kind::array;
        auto& elements = out.elements_;
        elements.reserve(4);  // a frame's four numbers in one go
        return jsonread::detail::readSequence(p_, end_, ']', [&] { return value(elements.emplace_back(), depth); });
    }

    // ASCII text with the one-character escapes; the rest is not ours. A
    // text without escapes stays in the document's text.
    bool string(std::string_view& out) {
        switch (jsonread::detail::scanString(p_, end_, out)) {
            case jsonread::detail::StringScan::plain: return true;
            case jsonread::detail::StringScan::refused: return false;
            case jsonread::detail::StringScan::escaped: break;
        }
        std::string decodedText;
        if (!jsonread::detail::readString(p_, end_, decodedText)) return false;
        out = keep(std::move(decodedText));
        return true;
    }

    bool number(Node& out) {
        jsonread::detail::Number n;
        if (!jsonread::detail::readNumber(p_, end_, n)) return false;
        switch (n.kind) {
            case jsonread::detail::Number::Kind::negative:
                out.kind_ = Node::Kind::integer;
                out.integer_ = n.negative;
                break;
            case jsonread::detail::Number::Kind::nonNegative:
                out.kind_ = Node::Kind::unsignedInteger;
                out.unsigned_ = n.nonNegative;
                break;
            case jsonread::detail::Number::Kind::real:
                out.kind_ = Node::Kind::real;
                out.real_ = n.real;
                break;
        }
        return true;
    }
};

// The tree of a plain text; nullopt for any text left to the general parser.
// The tree points into `text`, which must outlive it.
inline std::optional<Tree> readPlainJsonTree(std::string_view text) { return TreeBuilder::readPlain(text); }

// A copy of the general parser's tree; it points into nothing else.
inline Tree jsonTreeOf(const nlohmann::json& j) { return TreeBuilder::copy(j); }

// The tree of `text`: read in one pass when plain, otherwise by the general
// parser, whose error (nlohmann::json::exception) is thrown for an invalid
// text. The tree may point into `text`, which must outlive it.
inline Tree readJsonTree(std::string_view text) {
    if (auto plain = TreeBuilder::readPlain(text)) return std::move(*plain);
    return TreeBuilder::copy(nlohmann::json::parse(text.begin(), text.end()));
}

}  // namespace foundation::jsontree
