/*
 * Exercises reading and writing of integers, floats, strings and raw bytes at a byte offset, in
 * either byte order. An access that does not fit returns nullopt or false and marks the reader or
 * writer as failed, so a run of accesses can be checked once at the end. The reader is checked
 * against literal bytes; the writer is checked by reading its output back in the same order, plus
 * one literal comparison that would catch a mistake shared by both.
 */
#include "foundation/ByteOrder.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// Rising values make the byte order visible. The last two have their top bit set, so a 16-bit read
// at offset 8 is negative either way: -257 little-endian, -2 big-endian.
const std::uint8_t kBytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFE};

TEST(ByteReader, ReadsBothByteOrders) {
    const ByteReader le(kBytes);
    const ByteReader be(kBytes, Endian::Big);
    EXPECT_EQ(le.u8(0), 0x01);
    EXPECT_EQ(le.u16(0), 0x0201);
    EXPECT_EQ(be.u16(0), 0x0102);
    EXPECT_EQ(le.u32(0), 0x04030201u);
    EXPECT_EQ(be.u32(0), 0x01020304u);
    EXPECT_EQ(le.u64(0), 0x0807060504030201ull);
    EXPECT_EQ(be.u64(0), 0x0102030405060708ull);
    EXPECT_EQ(le.u16(0, Endian::Big), 0x0102);  // explicit order wins
    // Sign extension.
    EXPECT_EQ(le.i8(8), -1);
    EXPECT_EQ(le.i16(8), static_cast<std::int16_t>(0xFEFF));
    EXPECT_EQ(be.i16(8), -2);
    EXPECT_EQ(be.signedField(8, 2, Endian::Big), -2);
    EXPECT_EQ(le.unsignedField(8, 2, Endian::Little), 0xFEFFu);
    EXPECT_FALSE(le.failed());
}

TEST(ByteReader, ReadingPastTheEndFailsCleanly) {
    const ByteReader r(kBytes);
    struct Case {
        const char* name;
        bool read;
        bool expected;
    };
    // The reads run while this table is filled, before the loop starts. The array has 10 bytes:
    // bytes(6, 4) ends at 10 and fits, u64(3) would end at 11. SIZE_MAX - 1 plus the width 4 wraps
    // to 2, which a plain sum check would accept.
    const Case cases[] = {
        {"u8 at last byte", r.u8(9).has_value(), true},
        {"u8 at end", r.u8(10).has_value(), false},
        {"u16 straddling end", r.u16(9).has_value(), false},
        {"u32 straddling end", r.u32(8).has_value(), false},
        {"u64 straddling end", r.u64(3).has_value(), false},
        {"huge offset (no overflow)", r.u32(SIZE_MAX - 1).has_value(), false},
        {"bytes to the end", r.bytes(6, 4).has_value(), true},
        {"bytes past the end", r.bytes(6, 5).has_value(), false},
        {"Str63 needs 64 bytes", r.str63(0).has_value(), false},
        {"odd integer width", r.unsignedField(0, 3, Endian::Little).has_value(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read, c.expected) << c.name;
    EXPECT_TRUE(r.failed());  // sticky

    const ByteReader empty(std::span<const std::uint8_t>{});
    EXPECT_EQ(empty.u8(0), std::nullopt);
    // Zero bytes at the very end is a valid read: an empty value, not nullopt.
    EXPECT_EQ(empty.bytes(0, 0), Data{});
}

TEST(ByteReader, StringFieldsClampTheirLengthByte) {
    std::vector<std::uint8_t> buf(80, 'z');
    buf[0] = 200;  // corrupt: a Str63 holds at most 63
    const ByteReader r(buf);
    EXPECT_EQ(r.str63(0)->length(), 63u);
    // In a field narrower than the storage the length stops at the field.
    buf[10] = 50;
    // Eight bytes hold the length byte and 7 characters, so the stored 50 is cut to 7.
    EXPECT_EQ(r.pascalField(10, 8), std::string(7, 'z'));
    // Width 0 has no room for the length byte; 257 exceeds a length byte plus 255 characters, and
    // also runs past the buffer.
    EXPECT_EQ(r.pascalField(10, 0), std::nullopt);
    EXPECT_EQ(r.pascalField(10, 257), std::nullopt);
    buf[20] = 'a';
    buf[21] = 'b';
    buf[22] = 0;
    EXPECT_EQ(r.cStringField(20, 10), "ab");
    EXPECT_EQ(r.cStringField(23, 3), "zzz");  // no terminator: the whole field
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
    for (Endian e : {Endian::Little, Endian::Big}) {
        std::vector<std::uint8_t> buf(400, 0xAA);
        ByteWriter w(buf, e);
        // The fields lie back to back, many at unaligned offsets. The Str63 at 31 takes 64 bytes
        // and the Str255 at 108 takes 256, so the first untouched byte is 364.
        EXPECT_TRUE(w.setU8(0, 0x7F));
        EXPECT_TRUE(w.setI16(1, -300));
        EXPECT_TRUE(w.setU32(3, 0xDEADBEEF));
        EXPECT_TRUE(w.setI64(7, -1234567890123LL));
        EXPECT_TRUE(w.setFixed(15, 0x00018000));
        EXPECT_TRUE(w.setFloat32(19, 0.5));
        EXPECT_TRUE(w.setFloat64(23, -2.25));
        EXPECT_TRUE(w.setStr63(31, Str63::fromUtf8("Disk")));
        // Text too long for its field is shortened and still counts as written: 6 bytes keep the
        // length and "abcde".
        EXPECT_TRUE(w.setPascalField(95, 6, "abcdefgh"));
        EXPECT_TRUE(w.setCStringField(101, 4, "wxyz"));
        const std::uint8_t raw[] = {1, 2, 3};
        EXPECT_TRUE(w.setBytes(105, raw));
        EXPECT_TRUE(w.setStr255(108, Str255::fromUtf8("long")));
        EXPECT_FALSE(w.failed());

        const ByteReader r(buf, e);
        EXPECT_EQ(r.u8(0), 0x7F);
        EXPECT_EQ(r.i16(1), -300);
        EXPECT_EQ(r.u32(3), 0xDEADBEEFu);
        EXPECT_EQ(r.i64(7), -1234567890123LL);
        EXPECT_EQ(r.fixed(15), 0x00018000);
        EXPECT_EQ(r.float32(19), 0.5);
        EXPECT_EQ(r.float64(23), -2.25);
        EXPECT_EQ(r.str63(31)->utf8(), "Disk");
        EXPECT_EQ(r.pascalField(95, 6), "abcde");
        EXPECT_EQ(r.cStringField(101, 4), "wxy");  // the terminator always fits
        EXPECT_EQ(r.bytes(105, 3), Data({1, 2, 3}));
        EXPECT_EQ(r.str255(108)->utf8(), "long");
        EXPECT_EQ(buf[364], 0xAA);  // nothing written past the last field
    }
    std::vector<std::uint8_t> be(2);
    ByteWriter(be, Endian::Big).setU16(0, 0x0102);
    EXPECT_EQ(be, (std::vector<std::uint8_t>{1, 2}));
}

TEST(ByteWriter, WritingPastTheEndChangesNothing) {
    std::vector<std::uint8_t> buf(6, 0xAA);
    ByteWriter w(buf);
    // Ends exactly at 6, the buffer's size; one byte further must fail without a partial write,
    // which the final comparison would show as 0x11.
    EXPECT_TRUE(w.setU32(2, 0));
    EXPECT_FALSE(w.setU32(3, 0x11111111));
    EXPECT_FALSE(w.setStr63(0, Str63::fromUtf8("x")));
    EXPECT_FALSE(w.fill(5, 2, 0));
    EXPECT_FALSE(w.setU64(SIZE_MAX, 0));
    EXPECT_FALSE(w.setUnsignedField(0, 3, 0, Endian::Little));
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{0xAA, 0xAA, 0, 0, 0, 0}));
}

TEST(ByteWriter, NeverWritesACorruptLengthByte) {
    Str63 s = Str63::fromUtf8("abc");
    // Storage byte 0 is the length, so this makes a string that claims 99 characters where 63 fit.
    s.mutableStorage()[0] = 99;
    std::vector<std::uint8_t> buf(64);
    ByteWriter(buf).setStr63(0, s);
    EXPECT_EQ(buf[0], 63);
}

}  // namespace
}  // namespace foundation
