/*
 * Reads and writes integers, floats, raw bytes and fixed-width text fields at explicit offsets in
 * a byte buffer, in either byte order. Every access is bounds-checked before it touches the
 * buffer, and the typed integer and float calls narrow or reinterpret what the two unsigned field
 * routines handle. A refused access gives nothing or false and sets failed_. None of the methods
 * here clears that flag, so one failure stays visible after later successes.
 */
#include "foundation/ByteOrder.h"

#include <algorithm>
#include <bit>

namespace foundation {

namespace {
bool validIntegerWidth(std::size_t width) { return width == 1 || width == 2 || width == 4 || width == 8; }

// Passes a missing value through. The cast loses nothing here, because each caller reads a field
// exactly as wide as T.
template <typename T, typename V>
std::optional<T> narrow(const std::optional<V>& v) {
    if (!v) return std::nullopt;
    return static_cast<T>(*v);
}
}  // namespace

// ---- ByteReader ----

bool ByteReader::check(std::size_t offset, std::size_t count) const {
    if (has(offset, count)) return true;
    failed_ = true;
    return false;
}

std::optional<std::uint64_t> ByteReader::unsignedField(std::size_t offset, std::size_t width, Endian e) const {
    if (!validIntegerWidth(width)) {
        failed_ = true;
        return std::nullopt;
    }
    if (!check(offset, width)) return std::nullopt;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        // Bytes are taken most significant first, so a little-endian field is walked from its end:
        // bytes 34 12 are read as 12, then 34, giving 0x1234.
        const std::size_t k = e == Endian::Big ? i : width - 1 - i;
        v = (v << 8) | bytes_[offset + k];
    }
    return v;
}

std::optional<std::int64_t> ByteReader::signedField(std::size_t offset, std::size_t width, Endian e) const {
    const auto u = unsignedField(offset, width, e);
    if (!u) return std::nullopt;
    // At full width the value already has its sign, and the subtraction below could overflow.
    if (width == 8) return static_cast<std::int64_t>(*u);
    // The sign bit's weight within the field. For the single byte 0xFE it is 0x80: 0xFE ^ 0x80 is
    // 126, and 126 - 128 gives -2.
    const std::uint64_t sign = std::uint64_t{1} << (width * 8 - 1);
    // Two's-complement sign extension without shifting into the sign bit.
    return static_cast<std::int64_t>(*u ^ sign) - static_cast<std::int64_t>(sign);
}

std::optional<std::uint8_t> ByteReader::u8(std::size_t offset) const {
    if (!check(offset, 1)) return std::nullopt;
    return bytes_[offset];
}

std::optional<std::uint16_t> ByteReader::u16(std::size_t offset, Endian e) const {
    return narrow<std::uint16_t>(unsignedField(offset, 2, e));
}
std::optional<std::uint32_t> ByteReader::u32(std::size_t offset, Endian e) const {
    return narrow<std::uint32_t>(unsignedField(offset, 4, e));
}
std::optional<std::uint64_t> ByteReader::u64(std::size_t offset, Endian e) const {
    return unsignedField(offset, 8, e);
}
std::optional<std::int8_t> ByteReader::i8(std::size_t offset) const {
    return narrow<std::int8_t>(signedField(offset, 1, endian_));
}
std::optional<std::int16_t> ByteReader::i16(std::size_t offset, Endian e) const {
    return narrow<std::int16_t>(signedField(offset, 2, e));
}
std::optional<std::int32_t> ByteReader::i32(std::size_t offset, Endian e) const {
    return narrow<std::int32_t>(signedField(offset, 4, e));
}
std::optional<std::int64_t> ByteReader::i64(std::size_t offset, Endian e) const {
    return signedField(offset, 8, e);
}

std::optional<double> ByteReader::float32(std::size_t offset) const {
    const auto u = u32(offset);
    if (!u) return std::nullopt;
    return static_cast<double>(std::bit_cast<float>(*u));
}

std::optional<double> ByteReader::float64(std::size_t offset) const {
    const auto u = u64(offset);
    if (!u) return std::nullopt;
    return std::bit_cast<double>(*u);
}

std::optional<Data> ByteReader::bytes(std::size_t offset, std::size_t count) const {
    if (!check(offset, count)) return std::nullopt;
    const auto part = bytes_.subspan(offset, count);
    return Data(part.begin(), part.end());
}

std::optional<std::string> ByteReader::pascalField(std::size_t offset, std::size_t width) const {
    // One length byte counts at most 255 characters, so a field is never wider than 256.
    if (width < 1 || width > 256) {
        failed_ = true;
        return std::nullopt;
    }
    if (!check(offset, width)) return std::nullopt;
    // A length byte larger than the field is clipped, not refused: width 4 with bytes 09 41 42 43
    // gives "ABC".
    const std::size_t n = std::min<std::size_t>(bytes_[offset], width - 1);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset + 1), n);
}

std::optional<std::string> ByteReader::cStringField(std::size_t offset, std::size_t width) const {
    if (!check(offset, width)) return std::nullopt;
    const auto field = bytes_.subspan(offset, width);
    // Without a zero byte the text fills the whole field, and the search stops at the field's end
    // instead of running into what follows.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

// ---- ByteWriter ----

bool ByteWriter::check(std::size_t offset, std::size_t count) {
    // Comparing with the space left, rather than adding offset and count, keeps a huge count from
    // wrapping around. The first test must come first, or the subtraction itself would wrap. An
    // empty range right at the end passes.
    if (offset <= bytes_.size() && count <= bytes_.size() - offset) return true;
    failed_ = true;
    return false;
}

bool ByteWriter::setU8(std::size_t offset, std::uint8_t v) {
    if (!check(offset, 1)) return false;
    bytes_[offset] = v;
    return true;
}

bool ByteWriter::setUnsignedField(std::size_t offset, std::size_t width, std::uint64_t v, Endian e) {
    if (!validIntegerWidth(width)) {
        failed_ = true;
        return false;
    }
    if (!check(offset, width)) return false;
    for (std::size_t i = 0; i < width; ++i) {
        // Here i counts from the least significant byte, the reverse of the reader. Writing 0x1234
        // big-endian in two bytes puts 34 at offset + 1 and 12 at offset. Bits above the width are
        // dropped, so 0x12345 is stored as 0x2345.
        const std::size_t k = e == Endian::Little ? i : width - 1 - i;
        bytes_[offset + k] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return true;
}

bool ByteWriter::setFloat32(std::size_t offset, double v) {
    return setU32(offset, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
}

bool ByteWriter::setFloat64(std::size_t offset, double v) {
    return setU64(offset, std::bit_cast<std::uint64_t>(v));
}

bool ByteWriter::setBytes(std::size_t offset, std::span<const std::uint8_t> data) {
    // Checked for the whole length first, so data that does not fit leaves the buffer untouched
    // instead of half written.
    if (!check(offset, data.size())) return false;
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool ByteWriter::fill(std::size_t offset, std::size_t count, std::uint8_t byte) {
    if (!check(offset, count)) return false;
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count, byte);
    return true;
}

bool ByteWriter::setPascalField(std::size_t offset, std::size_t width, std::string_view macRoman) {
    if (width < 1 || width > 256) {
        failed_ = true;
        return false;
    }
    if (!check(offset, width)) return false;
    const std::size_t n = std::min(macRoman.size(), width - 1);
    // Clearing the whole field first leaves no bytes of an older, longer text behind the new one.
    // It must precede the length and the characters, which it would otherwise erase.
    fill(offset, width, 0);
    bytes_[offset] = static_cast<std::uint8_t>(n);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(macRoman.data()), n,
                bytes_.begin() + static_cast<std::ptrdiff_t>(offset + 1));
    return true;
}

bool ByteWriter::setCStringField(std::size_t offset, std::size_t width, std::string_view macRoman) {
    if (width < 1) {
        failed_ = true;
        return false;
    }
    if (!check(offset, width)) return false;
    // Longer text is cut so that at least one zero always ends it: "ABCD" in width 4 is stored as
    // 41 42 43 00. The reader also accepts a field with no zero, but this never writes one.
    const std::size_t n = std::min(macRoman.size(), width - 1);
    fill(offset, width, 0);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(macRoman.data()), n,
                bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

}  // namespace foundation
