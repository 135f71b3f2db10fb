#include "foundation/Strings.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" U+1F600 (4 bytes, a surrogate pair).
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
const std::u16string kMixed16 = u"a\u00E9\u20AC\U0001F600";

TEST(Strings, RoundTripsEveryEncodingLength) {
    EXPECT_EQ(utf16FromUtf8(kMixed), kMixed16);
    EXPECT_EQ(utf8FromUtf16(kMixed16), kMixed);
    EXPECT_EQ(utf16Length(kMixed), 5u);  // the emoji counts two units
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_TRUE(isValidUtf8(kMixed));
}

// Runs of ASCII of every length before, between and after other characters.
TEST(Strings, AsciiRunsAroundOtherCharactersKeepTheirPlaces) {
    for (const std::string& run :
         {std::string(), std::string("x"), std::string("Page of document 12"), std::string(100, 'q')}) {
        const std::string utf8 = run + kMixed + run + "\xC3\xA9" + run;
        const std::u16string utf16 = std::u16string(run.begin(), run.end()) + kMixed16 +
                                     std::u16string(run.begin(), run.end()) + u"\u00E9" +
                                     std::u16string(run.begin(), run.end());
        EXPECT_EQ(utf16FromUtf8(utf8), utf16) << run;
        EXPECT_EQ(utf8FromUtf16(utf16), utf8) << run;
    }
}

// Texts are scanned for ASCII several units at a time: every length around
// those steps, all ASCII and with one other character at each place.
TEST(Strings, OneOtherCharacterAnywhereInAsciiIsFound) {
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string ascii(length, 'k');
        const std::u16string ascii16(length, u'k');
        EXPECT_EQ(utf16FromUtf8(ascii), ascii16) << length;
        EXPECT_EQ(utf8FromUtf16(ascii16), ascii) << length;
        for (std::size_t at = 0; at <= length; ++at) {
            const std::string utf8 = ascii.substr(0, at) + "\xE2\x82\xAC" + ascii.substr(at);
            const std::u16string utf16 = ascii16.substr(0, at) + u"\u20AC" + ascii16.substr(at);
            EXPECT_EQ(utf16FromUtf8(utf8), utf16) << length << " " << at;
            EXPECT_EQ(utf8FromUtf16(utf16), utf8) << length << " " << at;
            // A lone half of a pair, and a unit just above ASCII, after the ASCII start.
            const std::u16string lone = ascii16.substr(0, at) + u'\xD800' + ascii16.substr(at);
            EXPECT_EQ(utf8FromUtf16(lone), ascii.substr(0, at) + "\xEF\xBF\xBD" + ascii.substr(at)) << at;
            const std::u16string latin = ascii16.substr(0, at) + u'\x80' + ascii16.substr(at);
            EXPECT_EQ(utf8FromUtf16(latin), ascii.substr(0, at) + "\xC2\x80" + ascii.substr(at)) << at;
        }
    }
}

TEST(Strings, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"lone continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"truncated 3-byte sequence keeps next char",
         "\xE2\x82"
         "A",
         u"\uFFFDA"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at end", "x\xF0\x9F\x98", u"x\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf16FromUtf8(c.in), c.out) << c.name;
        EXPECT_FALSE(isValidUtf8(c.in)) << c.name;
        EXPECT_EQ(utf16Length(c.in), c.out.size()) << c.name;
    }
    EXPECT_TRUE(isValidUtf8("\xEF\xBF\xBD"));  // a real U+FFFD is fine
}

TEST(Strings, LoneSurrogatesInUtf16BecomeReplacementCharacters) {
    const std::u16string highAlone = {u'a', char16_t(0xD83D), u'b'};
    const std::u16string lowAlone = {char16_t(0xDE00)};
    const std::u16string highAtEnd = {u'x', char16_t(0xD83D)};
    EXPECT_EQ(utf8FromUtf16(highAlone),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf8FromUtf16(lowAlone), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8FromUtf16(highAtEnd), "x\xEF\xBF\xBD");
}

TEST(Strings, SubstringNeverSplitsASurrogatePair) {
    // Units: x(0) high(1) low(2) y(3)
    const std::u16string text = u"x\U0001F600y";
    struct Case {
        std::size_t start, length;
        std::u16string expected;
    };
    const Case cases[] = {
        {0, 1, u"x"},
        {0, 2, u"x"},  // end would cut the pair: the pair is left out
        {0, 3, u"x\U0001F600"},
        {1, 2, u"\U0001F600"},
        {2, 2, u"y"},  // start inside the pair moves past it
        {2, 1, u""},
        {0, 100, text},
        {4, 1, u""},
        {99, 1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(utf16Substring(text, c.start, c.length)), c.expected) << c.start << "," << c.length;
}

TEST(Strings, Utf8SubstringAndPrefixCountUtf16Units) {
    EXPECT_EQ(utf8SubstringByUtf16(kMixed, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(utf8PrefixByUtf16(kMixed, 4), "a\xC3\xA9\xE2\x82\xAC");  // 4 would split the emoji
    EXPECT_EQ(utf8PrefixByUtf16(kMixed, 5), kMixed);
    EXPECT_EQ(utf8PrefixByUtf16(kMixed, 0), "");
}

}  // namespace
}  // namespace foundation
