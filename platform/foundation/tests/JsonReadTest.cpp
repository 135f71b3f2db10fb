#include "foundation/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

using foundation::jsonread::parseJson;
using foundation::jsonread::parseJsonOrDiscarded;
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
}
