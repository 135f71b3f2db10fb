#include "foundation/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

using foundation::jsonread::parseJson;
using foundation::jsonread::parseJsonOrDiscarded;
using foundation::jsonread::PlainView;
using foundation::jsonread::readPlainJson;
using nlohmann::json;

namespace {

// The same tree: kinds (signed, unsigned and real numbers apart) and values.
::testing::AssertionResult sameTree(const json& a, const json& b) {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << a.type_name() << " " << a.dump() << " against " << b.type_name() << " " << b.dump();
    if (a.is_structured()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (a.is_object() && ia.key() != ib.key())
                return ::testing::AssertionFailure() << "key " << ia.key() << " against " << ib.key();
            if (auto r = sameTree(*ia, *ib); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

// The view answers what the tree holds: the same kinds and values, each of
// the tree's members found by name, and no member the tree lacks.
::testing::AssertionResult sameValues(const PlainView::Value& v, const json& t) {
    const auto differ = [&] { return ::testing::AssertionFailure() << "differs from " << t.dump(); };
    if (v.is_null() != t.is_null() || v.is_boolean() != t.is_boolean() || v.is_string() != t.is_string() ||
        v.is_array() != t.is_array() || v.is_object() != t.is_object() || v.is_number() != t.is_number() ||
        v.is_number_integer() != t.is_number_integer() || v.is_number_unsigned() != t.is_number_unsigned() ||
        v.is_number_float() != t.is_number_float())
        return differ();
    if (v.is_boolean() && v.get<bool>() != t.get<bool>()) return differ();
    if (v.is_string() && v.get<std::string>() != t.get<std::string>()) return differ();
    if (v.is_number_float() && v.get<double>() != t.get<double>()) return differ();
    if (v.is_number_integer() && v.get<std::int64_t>() != t.get<std::int64_t>()) return differ();
    if (v.is_number_unsigned() && v.get<std::uint64_t>() != t.get<std::uint64_t>()) return differ();
    if (v.is_array()) {
        if (v.size() != t.size()) return differ();
        std::size_t i = 0;
        for (const PlainView::Value& element : v)
            if (auto r = sameValues(element, t[i++]); !r) return r;
    }
    if (v.is_object()) {
        for (auto it = t.begin(); it != t.end(); ++it) {
            const auto found = v.find(it.key());
            if (found == v.end()) return ::testing::AssertionFailure() << "no member " << it.key();
            if (auto r = sameValues(*found, *it); !r) return r;
        }
        for (const PlainView::Value& member : v)
            if (!t.contains(std::string(member.key())))
                return ::testing::AssertionFailure() << "member " << member.key() << " the tree lacks";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Every text gives what the general parser gives; the plain ones without it.
TEST(JsonRead, GivesTheGeneralParsersTreeOrLeavesTheTextToIt) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": "Page 1", "x": 72, "y": 144.5}]}]}]})",
         true},
        {" \t\r\n[1, -1, 0, -0, 1.5, -2.25e3, 1E-2, 3e+2, 18446744073709551615, -9223372036854775808] ", true},
        {R"({"a": 1, "a": "second", "b": {}, "c": [], "d": [[], {}]})", true},  // a repeated key keeps its last value
        {R"(["\"\\\/\b\f\n\r\t", "", "x"])", true},
        {"true", true},
        {"null", true},
        {"0.1", true},
        {"123456789.123456789e-5", true},
        // Left to the general parser, which reads them the same or refuses them.
        {R"(["\u00e9\ud83d\ude00"])", false},
        {"[\"caf\xC3\xA9\"]", false},
        {"\xEF\xBB\xBF{}", false},        // byte-order mark
        {"18446744073709551616", false},  // beyond 64 bits: a real
        {"-9223372036854775809", false},
        {"1e400", false},
        // Invalid: refused by both.
        {"", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"1e", false},
        {"[\"tab\there\"]", false},
        {"[\"open", false},
        {"[\"\\x\"]", false},
        {"tru", false},
        {"{} {}", false},
        {"[1] x", false},
        {"{\"a\":1,}", false},
        {"{1: 2}", false},
        {"\"\xFF\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        const json general = json::parse(text, nullptr, false);
        const auto quick = readPlainJson(text);
        EXPECT_EQ(quick.has_value(), c.plain);
        if (quick) {
            EXPECT_TRUE(sameTree(*quick, general));
        }
        // The view reads exactly the plain texts, and holds their values.
        PlainView view;
        ASSERT_EQ(view.read(text), c.plain);
        if (c.plain) {
            EXPECT_TRUE(sameValues(view.root(), general));
        }
        const json either = parseJsonOrDiscarded(text);
        ASSERT_EQ(either.is_discarded(), general.is_discarded());
        if (!general.is_discarded()) {
            EXPECT_TRUE(sameTree(either, general));
        }
    }
}

TEST(JsonRead, InvalidTextThrowsTheGeneralParsersError) {
    std::string expected;
    try {
        const json ignored = json::parse(std::string("{\"a\": [1, 2,]}"));
    } catch (const json::parse_error& e) {
        expected = e.what();
    }
    ASSERT_FALSE(expected.empty());
    try {
        const json ignored = parseJson("{\"a\": [1, 2,]}");
        FAIL() << "no error";
    } catch (const json::parse_error& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

TEST(JsonRead, DeepNestingIsLeftToTheGeneralParser) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_FALSE(readPlainJson(deep));
    EXPECT_TRUE(sameTree(parseJson(deep), json::parse(deep)));
    const std::string shallow = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(readPlainJson(shallow));
    PlainView view;
    EXPECT_FALSE(view.read(deep));
    EXPECT_TRUE(view.read(shallow));
}

// Large documents (beyond the view's own room), escaped texts (kept in its
// copy) and a view read twice, against the general parser's tree.
TEST(JsonRead, AViewHoldsLargeAndEscapedDocumentsAndCanBeReadAgain) {
    std::string large = R"({"pages": [)";
    for (int i = 0; i < 300; ++i)
        large += (i ? "," : "") + std::string(R"({"name": "P)") + std::to_string(i) + R"(\n", "size": [)" +
                 std::to_string(i) + ", -" + std::to_string(i) + ".5]}";
    large += R"(], "a\"b": "tab\there", "last": "a", "last": ["b"]})";
    PlainView view;
    ASSERT_TRUE(view.read(large));
    const json tree = json::parse(large);
    EXPECT_TRUE(sameValues(view.root(), tree));
    EXPECT_EQ(view.root().find("pages")->size(), 300u);
    EXPECT_EQ(view.root().find("a\"b")->get<std::string>(), "tab\there");
    // A member named twice answers its last value; the object counts both.
    EXPECT_TRUE(view.root().find("last")->is_array());
    EXPECT_EQ(view.root().size(), 4u);
    // Looking up members of anything but an object finds nothing.
    const PlainView::Value& pages = *view.root().find("pages");
    EXPECT_EQ(pages.find("name"), pages.end());
    EXPECT_TRUE(PlainView::emptyObject().is_object());
    EXPECT_TRUE(PlainView::emptyObject().empty());
    EXPECT_EQ(PlainView::emptyObject().begin(), PlainView::emptyObject().end());

    // Read again, the view holds only the new text; a text it leaves to the
    // general parser leaves it empty of values.
    ASSERT_TRUE(view.read(R"(["x\\y", 1])"));
    EXPECT_TRUE(sameValues(view.root(), json::parse(R"(["x\\y", 1])")));
    EXPECT_FALSE(view.read("[1,]"));
}
