/*
 * Checks that a table of fields (name, offset, width, kind) turns a Dictionary into record bytes
 * and back. Two helpers supply a 68-byte layout and matching values for the size, round-trip and
 * truncation tests; the other tests build small tables that isolate one rule. write comes in two
 * forms: one returns a new buffer, the other fills the caller's and reports success as a bool.
 * read gives an optional that is empty when the bytes are too few.
 */
#include "foundation/RecordLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace foundation {
namespace {

// The fields touch without gaps, each offset being the previous offset plus its width, and the
// last ends at 60 + 8 = 68. A changed width moves all later offsets and the byte positions the
// round-trip test looks at.
RecordLayout sampleLayout(Endian e) {
    return RecordLayout({{"version", 0, 2, FieldKind::Signed},
                         {"enabled", 2, 1, FieldKind::Bool},
                         {"", 3, 1, FieldKind::Padding},
                         {"count", 4, 4, FieldKind::Unsigned},
                         {"scale", 8, 4, FieldKind::Fixed},
                         {"name", 12, 32, FieldKind::PascalString},
                         {"creator", 44, 4, FieldKind::FourCC},
                         {"blob", 48, 4, FieldKind::Bytes},
                         {"title", 52, 8, FieldKind::CString},
                         {"ratio", 60, 8, FieldKind::Float}},
                        e);
}

Dictionary sampleValues() {
    return {{"version", 3},
            {"enabled", true},
            {"count", 70000},
            {"scale", 1.5},
            {"name", "Caf\xC3\xA9"},
            {"creator", "XPR3"},
            {"blob", Data{9, 8, 7, 6}},
            {"title", "Proof"},
            {"ratio", 0.25}};
}

TEST(RecordLayout, SizeIsTheEndOfTheLastField) {
    EXPECT_EQ(sampleLayout(Endian::Little).size(), 68u);
    // Padding counts towards the size: 2 + 30 = 32.
    EXPECT_EQ(RecordLayout({{"a", 0, 2, FieldKind::Signed}, {"", 2, 30, FieldKind::Padding}}, Endian::Big).size(),
              32u);
}

TEST(RecordLayout, RoundTripsInBothByteOrders) {
    for (Endian e : {Endian::Little, Endian::Big}) {
        const RecordLayout layout = sampleLayout(e);
        const Data bytes = layout.write(sampleValues());
        ASSERT_EQ(bytes.size(), 68u);
        const auto back = layout.read(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, sampleValues());
        EXPECT_EQ(back->count("padding"), 0u);
        // Mac Roman on disk: "Café" is four bytes after the length byte.
        EXPECT_EQ(bytes[12], 4);
        // Byte 12 holds the length and 13 to 15 hold "Caf", so the accented letter is at 16, as
        // one byte instead of its two in UTF-8.
        EXPECT_EQ(bytes[16], 0x8E);
    }
    const Data le = sampleLayout(Endian::Little).write(sampleValues());
    const Data be = sampleLayout(Endian::Big).write(sampleValues());
    EXPECT_EQ(le[0], 3);
    EXPECT_EQ(le[1], 0);
    EXPECT_EQ(be[0], 0);
    EXPECT_EQ(be[1], 3);
    EXPECT_EQ(sampleLayout(Endian::Little).withEndian(Endian::Big).write(sampleValues()), be);
}

TEST(RecordLayout, TruncatedRecordReadsAsNothing) {
    const RecordLayout layout = sampleLayout(Endian::Little);
    Data bytes = layout.write(sampleValues());
    bytes.pop_back();
    EXPECT_EQ(layout.read(bytes), std::nullopt);
    std::uint8_t small[10] = {};
    EXPECT_FALSE(layout.write(sampleValues(), small));
    // The 67 bytes grow to 80 and the removed last byte returns as 0, which changes ratio, so only
    // the success of the read is checked.
    bytes.resize(80, 0);  // trailing bytes beyond the record are ignored
    EXPECT_TRUE(layout.read(bytes));
}

TEST(RecordLayout, WriteClampsNumbersAndCutsTexts) {
    const RecordLayout layout({{"s8", 0, 1, FieldKind::Signed},
                               {"u16", 1, 2, FieldKind::Unsigned},
                               {"s32", 3, 4, FieldKind::Signed},
                               {"name", 7, 4, FieldKind::PascalString},
                               {"raw", 11, 2, FieldKind::Bytes},
                               {"fixed", 13, 4, FieldKind::Fixed}},
                              Endian::Little);
    // Each value is too big for its field. Numbers go to the nearest limit, so 1000 becomes 127
    // and -5 becomes 0; the four-byte name spends one byte on its length and keeps three letters.
    const Dictionary in{{"s8", 1000},
                        {"u16", -5},
                        {"s32", 1LL << 40},
                        {"name", "abcdef"},
                        {"raw", Data{1, 2, 3}},
                        {"fixed", 99999.0}};
    const auto out = layout.read(layout.write(in));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->at("s8"), Value(127));
    EXPECT_EQ(out->at("u16"), Value(0));
    EXPECT_EQ(out->at("s32"), Value(2147483647));
    EXPECT_EQ(out->at("name"), Value("abc"));
    EXPECT_EQ(out->at("raw"), Value(Data{1, 2}));
    EXPECT_NEAR(out->at("fixed").doubleValue(), 32768.0, 1e-4);
}

TEST(RecordLayout, EightByteUnsignedPastTheSignedRangeWritesBackItsBits) {
    const RecordLayout layout({{"u64", 0, 8, FieldKind::Unsigned}}, Endian::Big);
    // This is 2^64 - 2, above the largest signed 64-bit integer. It must not be clamped to 0 on
    // the way back, as a negative number is in a narrower unsigned field.
    const Data bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    const auto fields = layout.read(bytes);
    ASSERT_TRUE(fields);
    EXPECT_EQ(layout.write(*fields), bytes);
    // A negative real is still no unsigned value.
    EXPECT_EQ(layout.write({{"u64", -2.5}}), Data(8, 0));
}

TEST(RecordLayout, TextFillingACStringFieldReadsAndWritesBackWhole) {
    const RecordLayout layout({{"t", 0, 2, FieldKind::CString}, {"n", 2, 1, FieldKind::Unsigned}}, Endian::Little);
    const Data full = {0xFF, 0xFF, 7};  // no terminator: the field holds two characters
    const auto fields = layout.read(full);
    ASSERT_TRUE(fields);
    // Each 0xFF is a caron in Mac Roman and takes two bytes in UTF-8, so the four-byte text still
    // fits the two-byte field.
    EXPECT_EQ(fields->at("t"), Value("\xCB\x87\xCB\x87"));
    EXPECT_EQ(layout.write(*fields), full);
    // Longer texts are cut to the field, never into the next one.
    EXPECT_EQ(layout.write({{"t", "abc"}, {"n", 7}}), (Data{'a', 'b', 7}));
    EXPECT_EQ(layout.write({{"t", "a"}, {"n", 7}}), (Data{'a', 0, 7}));
}

TEST(RecordLayout, MissingOrWrongKindValuesKeepTheirBytes) {
    const RecordLayout layout({{"n", 0, 2, FieldKind::Signed}, {"t", 2, 4, FieldKind::CString}},
                              Endian::Little);
    Data bytes = {0x34, 0x12, 'o', 'l', 'd', 0};
    // The result is true although nothing was stored: a value of the wrong kind is passed over,
    // and so is the absent "t".
    EXPECT_TRUE(layout.write({{"n", "not a number"}}, bytes));
    EXPECT_EQ(bytes, (Data{0x34, 0x12, 'o', 'l', 'd', 0}));
    EXPECT_TRUE(layout.write({{"t", 5}}, bytes));
    EXPECT_EQ(bytes, (Data{0x34, 0x12, 'o', 'l', 'd', 0}));
    EXPECT_TRUE(layout.write({{"n", 7}}, bytes));
    EXPECT_EQ(bytes, (Data{7, 0, 'o', 'l', 'd', 0}));
}

TEST(RecordLayout, CorruptLengthByteIsClampedToTheField) {
    const RecordLayout layout({{"name", 0, 8, FieldKind::PascalString}}, Endian::Little);
    // The length byte claims 250 characters, but only 8 - 1 = 7 can follow it in the field.
    const Data bytes = {250, 'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(layout.read(bytes)->at("name"), Value("abcdefg"));
}

TEST(RecordLayout, MalformedTablesAreRefused) {
    using Fields = std::vector<RecordField>;
    // Each table breaks one rule, and the constructor itself must throw. A 257-byte PascalString
    // would have room for 256 characters, one more than its length byte can state.
    const Fields bad[] = {
        {{"a", 0, 3, FieldKind::Signed}},                                  // odd integer width
        {{"a", 0, 2, FieldKind::Fixed}},                                   // Fixed is 4 bytes
        {{"a", 0, 257, FieldKind::PascalString}},                          // length must fit a byte
        {{"a", 0, 0, FieldKind::Bytes}},                                   // empty field
        {{"", 0, 2, FieldKind::Signed}},                                   // no name
        {{"a", 0, 2, FieldKind::Signed}, {"a", 2, 2, FieldKind::Signed}},  // repeated
        {{"a", 0, 4, FieldKind::Signed}, {"b", 2, 2, FieldKind::Signed}},  // overlap
    };
    for (const auto& fields : bad) EXPECT_THROW(RecordLayout(fields, Endian::Little), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
