#include "foundation/JsonTree.h"

#include <gtest/gtest.h>

#include <string>

using foundation::jsontree::jsonTreeOf;
using foundation::jsontree::Node;
using foundation::jsontree::readJsonTree;
using foundation::jsontree::readPlainJsonTree;
using nlohmann::json;

// Every text gives the general parser's tree, the plain ones without it;
// objects come out sorted by key with a repeated key's last value, as the
// general parser keeps them.
TEST(JsonTree, GivesTheGeneralParsersTreeOrLeavesTheTextToIt) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {R"({"windows": [{"id": "main", "class": "Window", "frame": [0, 0, 480.5, 360], "visible": true}]})", true},
        {" \t\r\n[1, -1, 0, -0, 1.5, -2.25e3, 1E-2, 3e+2, 18446744073709551615, -9223372036854775808] ", true},
        {R"({"z": 1, "a": 2, "m": {"y": null, "b": false}, "a": "second", "z": [3]})", true},
        {R"({"b": 1, "a\n": 2, "a": 3, "a\n": 4})", true},  // escaped keys sort by what they mean
        {R"(["\"\\\/\b\f\n\r\t", "", "x"])", true},
        {"{}", true},
        {"[[], {}, [{}]]", true},
        {"123456789.123456789e-5", true},
        // Left to the general parser, which reads them the same or refuses them.
        {R"({"b": "\u00e9", "a": "\ud83d\ude00"})", false},
        {"[\"caf\xC3\xA9\"]", false},
        {"\xEF\xBB\xBF{}", false},
        {"18446744073709551616", false},
        {"-9223372036854775809", false},
        // Invalid: refused by both.
        {"", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"{\"a\":1,}", false},
        {"01", false},
        {"[\"open", false},
        {"[\"\\x\"]", false},
        {"{} {}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        const json general = json::parse(text, nullptr, false);
        const auto quick = readPlainJsonTree(text);
        EXPECT_EQ(quick.has_value(), c.plain);
        if (quick) {
            EXPECT_TRUE(quick->root() == jsonTreeOf(general).root());
        }
        if (general.is_discarded()) {
            EXPECT_THROW((void)readJsonTree(text), json::parse_error);
        } else {
            EXPECT_TRUE(readJsonTree(text).root() == jsonTreeOf(general).root());
        }
    }
}

TEST(JsonTree, AnswersAsTheGeneralParsersTree) {
    const std::string text = R"({"s": "plain", "e": "tab\there", "n": -3, "u": 7, "r": 2.5, "t": true,
                                 "list": [1, "two"], "s": "last"})";
    const auto tree = readPlainJsonTree(text);
    ASSERT_TRUE(tree);
    const Node& root = tree->root();
    EXPECT_EQ(root.size(), 7u);  // "s" once
    EXPECT_EQ(root.find("missing"), nullptr);
    ASSERT_TRUE(root.find("s"));
    EXPECT_EQ(root.find("s")->text(), "last");
    // Texts without escapes stay in the text; decoded ones are the tree's.
    const std::string_view last = root.find("s")->text();
    EXPECT_TRUE(last.data() >= text.data() && last.data() < text.data() + text.size());
    EXPECT_EQ(root.find("e")->text(), "tab\there");
    EXPECT_TRUE(root.find("n")->is_number_integer() && !root.find("n")->is_number_unsigned());
    EXPECT_EQ(root.find("n")->number<long long>(), -3);
    EXPECT_TRUE(root.find("u")->is_number_unsigned() && root.find("u")->is_number_integer());
    EXPECT_EQ(root.find("u")->number<double>(), 7.0);
    EXPECT_TRUE(root.find("r")->is_number() && !root.find("r")->is_number_integer());
    EXPECT_EQ(root.find("r")->number<long>(), 2);  // cut, as the general parser's tree converts
    EXPECT_TRUE(root.find("t")->is_boolean() && root.find("t")->boolean());
    const Node& list = *root.find("list");
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].text(), "two");
    EXPECT_EQ(list.find("two"), nullptr);  // not an object
    // A tree outlives a move of its owner.
    auto moved = std::move(*readPlainJsonTree(R"({"k": "a\"b"})"));
    EXPECT_EQ(moved.root().find("k")->text(), "a\"b");
}

TEST(JsonTree, DeepNestingIsLeftToTheGeneralParser) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_FALSE(readPlainJsonTree(deep));
    EXPECT_TRUE(readJsonTree(deep).root() == jsonTreeOf(json::parse(deep)).root());
    EXPECT_TRUE(readPlainJsonTree(std::string(200, '[') + std::string(200, ']')));
}
