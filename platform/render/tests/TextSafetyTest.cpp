/*
 * Runs tables of input through drawableText, which turns arbitrary bytes into valid UTF-8 without
 * control characters, and dscString, which makes a PostScript string of limited length.
 */
#include "../src/TextSafety.h"

#include <gtest/gtest.h>

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(TextSafety, DrawableTextRepairsBytesAndControls) {
    // A character cut short gets one mark for its bytes together, while bytes that can't begin any
    // valid character get one each: E2 82 gives one, E0 80 AF three.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Caf\xC3\xA9 \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {std::string("a\tb\nc\x7f" "d\0e", 9), "a b c d e"},
        {"x\xFFy", "x" + R + "y"},
        {"cut \xE2\x82", "cut " + R},              // one mark for a truncated character
        {"\xE2\x82x", R + "x"},
        {"\xC0\xAF", R + R},                      // overlong "/"
        {"\xE0\x80\xAF", R + R + R},
        {"\xED\xA0\x80", R + R + R},              // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},      // past U+10FFFF
        {"\x80", R},
    };
    for (const auto& c : cases) EXPECT_EQ(render::drawableText(c.in), c.out) << c.in;
}

TEST(TextSafety, DscStringEscapesAndCutsAtWholeCharacters) {
    // The limit includes the parentheses: "abc" with 4 keeps two letters, and "((" with 5 keeps
    // one escape, as two would need 6.
    const struct {
        std::string in;
        std::size_t max;
        std::string out;
    } cases[] = {
        {"a(b)c\\ /d", 100, "(a\\(b\\)c\\\\ /d)"},
        {"Caf\xC3\xA9", 100, "(Caf\\303\\251)"},
        {"x\xFF", 100, "(x\\357\\277\\275)"},
        {"abc", 4, "(ab)"},
        {"((", 5, "(\\()"},
        {"\xC3\xA9", 9, "()"},  // the character needs 8 bytes plus the parentheses
    };
    for (const auto& c : cases) EXPECT_EQ(render::dscString(c.in, c.max), c.out) << c.in;
}

}  // namespace
