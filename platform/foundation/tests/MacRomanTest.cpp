#include "foundation/MacRoman.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(MacRoman, ConvertsBothWays) {
    struct Case {
        const char* utf8;
        const char* macRoman;
    };
    const Case cases[] = {
        {"Plain ASCII 123", "Plain ASCII 123"},
        {"caf\xC3\xA9", "caf\x8E"},                    // é
        {"\xC3\x84\xC3\x96\xC3\x9C", "\x80\x85\x86"},  // ÄÖÜ
        {"\xE2\x82\xAC", "\xDB"},                      // €
        {"\xE2\x80\xA0", "\xA0"},                      // † (dagger)
        {"\xEF\xA3\xBF", "\xF0"},                      // U+F8FF, the logo (private use)
        {"\xC3\xBF", "\xD8"},                          // ÿ
    };
    for (const auto& c : cases) {
        EXPECT_EQ(macRomanFromUtf8(c.utf8), c.macRoman) << c.utf8;
        EXPECT_EQ(utf8FromMacRoman(c.macRoman), c.utf8) << c.utf8;
        EXPECT_TRUE(hasMacRomanForm(c.utf8)) << c.utf8;
    }
    // Characters Mac Roman lacks: Japanese, the Polish L with stroke, and a
    // byte that is no UTF-8.
    for (const char* utf8 : {"\xE6\x97\xA5\xE6\x9C\xAC.indd",
                             "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA",
                             "a\xFF"})
        EXPECT_FALSE(hasMacRomanForm(utf8)) << utf8;
}

TEST(MacRoman, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(macRomanFromUtf8(utf8FromMacRoman(all)), all);
    EXPECT_EQ(macRomanFromUtf8("\xEE\x80\x9E"), "\xF0");  // the system table's U+E01E too
}

TEST(MacRoman, CharactersWithoutAFormBecomeOneQuestionMarkEach) {
    EXPECT_EQ(macRomanFromUtf8("a\xC5\x82"
                               "b"),
              "a?b");                                               // ł
    EXPECT_EQ(macRomanFromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), "??");  // two CJK characters
    EXPECT_EQ(macRomanFromUtf8("\xF0\x9F\x98\x80!"), "?!");         // outside the BMP
    EXPECT_EQ(macRomanFromUtf8("x\xFF\x80y"), "x??y");              // malformed bytes
}

TEST(MacRoman, CharactersTheSystemTableDropsBecomeQuestionMarks) {
    // The system converter answers success for the tag characters
    // U+E0000..U+E007F but writes no byte for them.
    struct Case {
        const char* utf8;
        const char* macRoman;
    };
    const Case cases[] = {
        {"\xF3\xA0\x80\x80", "?"},                                     // U+E0000, the first
        {"\xF3\xA0\x81\xBF", "?"},                                     // U+E007F, the last
        {"a\xF3\xA0\x80\x81z", "a?z"},                                 // between ASCII letters
        {"caf\xC3\xA9\xF3\xA0\x81\xA5\xF3\xA0\x81\xBF", "caf\x8E??"},  // after é, two in a row
        {"\xE2\x80\xA0\xF3\xA0\x80\xA0\xC5\x82", "\xA0??"},            // dagger, a tag, ł
        {"\xF3\xA0\x82\x80", "?"},                                     // U+E0080, just past them
    };
    for (const auto& c : cases) EXPECT_EQ(macRomanFromUtf8(c.utf8), c.macRoman) << c.utf8;
}

TEST(PascalString, ConvertsAndClampsToCapacity) {
    const Str63 s = Str63::fromUtf8("caf\xC3\xA9");
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s.storage()[0], 4);
    EXPECT_EQ(s.macRoman(), "caf\x8E");
    EXPECT_EQ(s.utf8(), "caf\xC3\xA9");

    EXPECT_EQ(Str63::fromUtf8(std::string(100, 'x')).length(), 63u);
    EXPECT_EQ(Str255::fromUtf8(std::string(300, 'y')).macRoman(), std::string(255, 'y'));
    // Capacity counts Mac Roman bytes: 70 two-byte UTF-8 characters are 70 bytes.
    std::string e70;
    for (int i = 0; i < 70; ++i) e70 += "\xC3\xA9";
    EXPECT_EQ(Str63::fromUtf8(e70).length(), 63u);
}

TEST(PascalString, CorruptLengthByteIsClampedOnRead) {
    Str63 s = Str63::fromUtf8("abc");
    s.mutableStorage()[0] = 200;  // more than the 63 bytes the string can hold
    EXPECT_EQ(s.length(), 63u);
    EXPECT_EQ(s.macRoman().size(), 63u);
    EXPECT_EQ(s.macRoman().substr(0, 3), "abc");

    // Raw storage shorter than the length byte claims: only what is there.
    const std::uint8_t raw[] = {250, 'h', 'i'};
    EXPECT_FALSE(Str255::storageIsConsistent(raw));
    EXPECT_EQ(Str255::fromStorage(raw).macRoman(), "hi");
    const std::uint8_t ok[] = {2, 'h', 'i', 'x'};
    EXPECT_TRUE(Str255::storageIsConsistent(ok));
    EXPECT_EQ(Str255::fromStorage(ok).macRoman(), "hi");
    EXPECT_TRUE(Str255::fromStorage({}).empty());
}

TEST(PascalString, EqualityIgnoresBytesPastTheLength) {
    Str31 a = Str31::fromUtf8("name");
    Str31 b = Str31::fromUtf8("name!");
    b.mutableStorage()[0] = 4;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == Str31::fromUtf8("nam"));
}

}  // namespace
}  // namespace foundation
