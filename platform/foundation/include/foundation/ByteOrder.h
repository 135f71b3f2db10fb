#pragma once
// Readers and writers for fixed-layout binary records (settings records,
// host handles, resources). Every access names its offset and is bounds
// checked: a read or write that would pass the end does nothing, answers
// nothing (std::nullopt / false) and sets the sticky failed() flag, so a
// parser can make many reads and check once at the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "foundation/Value.h"

namespace foundation {

enum class Endian { Little, Big };

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, Endian endian = Endian::Little)
        : bytes_(bytes), endian_(endian) {}

    std::size_t size() const { return bytes_.size(); }
    Endian endian() const { return endian_; }
    bool failed() const { return failed_; }
    // True when `count` bytes from `offset` lie inside the buffer.
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    // Integers in the reader's byte order, or in the one given.
    std::optional<std::uint8_t> u8(std::size_t offset) const;
    std::optional<std::uint16_t> u16(std::size_t offset) const { return u16(offset, endian_); }
    std::optional<std::uint32_t> u32(std::size_t offset) const { return u32(offset, endian_); }
    std::optional<std::uint64_t> u64(std::size_t offset) const { return u64(offset, endian_); }
    std::optional<std::uint16_t> u16(std::size_t offset, Endian e) const;
    std::optional<std::uint32_t> u32(std::size_t offset, Endian e) const;
    std::optional<std::uint64_t> u64(std::size_t offset, Endian e) const;
    std::optional<std::int8_t> i8(std::size_t offset) const;
    std::optional<std::int16_t> i16(std::size_t offset) const { return i16(offset, endian_); }
    std::optional<std::int32_t> i32(std::size_t offset) const { return i32(offset, endian_); }
    std::optional<std::int64_t> i64(std::size_t offset) const { return i64(offset, endian_); }
    std::optional<std::int16_t> i16(std::size_t offset, Endian e) const;
    std::optional<std::int32_t> i32(std::size_t offset, Endian e) const;
    std::optional<std::int64_t> i64(std::size_t offset, Endian e) const;

    // An unsigned or sign-extended integer of 1, 2, 4 or 8 bytes (any other
    // width fails).
    std::optional<std::uint64_t> unsignedField(std::size_t offset, std::size_t width, Endian e) const;
    std::optional<std::int64_t> signedField(std::size_t offset, std::size_t width, Endian e) const;

    std::optional<Fixed> fixed(std::size_t offset) const { return i32(offset); }
    std::optional<double> float32(std::size_t offset) const;
    std::optional<double> float64(std::size_t offset) const;

    // A copy of `count` raw bytes.
    std::optional<Data> bytes(std::size_t offset, std::size_t count) const;

    // A length-prefixed string occupying its full storage (Capacity + 1
    // bytes); a length byte past the capacity is clamped to it.
    template <std::size_t Capacity>
    std::optional<PascalString<Capacity>> pascal(std::size_t offset) const {
        if (!check(offset, Capacity + 1)) return std::nullopt;
        return PascalString<Capacity>::fromStorage(bytes_.subspan(offset, Capacity + 1));
    }
    std::optional<Str255> str255(std::size_t offset) const { return pascal<255>(offset); }
    std::optional<Str63> str63(std::size_t offset) const { return pascal<63>(offset); }

    // A length-prefixed string in a field of `width` bytes (1..256); the
    // length is clamped to width - 1. Mac Roman bytes.
    std::optional<std::string> pascalField(std::size_t offset, std::size_t width) const;
    // A zero-terminated string in a field of `width` bytes; the text ends at
    // the first zero or at the end of the field. Mac Roman bytes.
    std::optional<std::string> cStringField(std::size_t offset, std::size_t width) const;

private:
    bool check(std::size_t offset, std::size_t count) const;

    std::span<const std::uint8_t> bytes_;
    Endian endian_;
    mutable bool failed_ = false;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes, Endian endian = Endian::Little)
        : bytes_(bytes), endian_(endian) {}

    std::size_t size() const { return bytes_.size(); }
    Endian endian() const { return endian_; }
    bool failed() const { return failed_; }

    bool setU8(std::size_t offset, std::uint8_t v);
    bool setU16(std::size_t offset, std::uint16_t v) { return setU16(offset, v, endian_); }
    bool setU32(std::size_t offset, std::uint32_t v) { return setU32(offset, v, endian_); }
    bool setU64(std::size_t offset, std::uint64_t v) { return setU64(offset, v, endian_); }
    bool setU16(std::size_t offset, std::uint16_t v, Endian e) { return setUnsignedField(offset, 2, v, e); }
    bool setU32(std::size_t offset, std::uint32_t v, Endian e) { return setUnsignedField(offset, 4, v, e); }
    bool setU64(std::size_t offset, std::uint64_t v, Endian e) { return setUnsignedField(offset, 8, v, e); }
    bool setI8(std::size_t offset, std::int8_t v) { return setU8(offset, static_cast<std::uint8_t>(v)); }
    bool setI16(std::size_t offset, std::int16_t v) { return setU16(offset, static_cast<std::uint16_t>(v)); }
    bool setI32(std::size_t offset, std::int32_t v) { return setU32(offset, static_cast<std::uint32_t>(v)); }
    bool setI64(std::size_t offset, std::int64_t v) { return setU64(offset, static_cast<std::uint64_t>(v)); }
    bool setFixed(std::size_t offset, Fixed v) { return setI32(offset, v); }
    bool setFloat32(std::size_t offset, double v);
    bool setFloat64(std::size_t offset, double v);

    // The low `width` bytes (1, 2, 4 or 8) of `v`.
    bool setUnsignedField(std::size_t offset, std::size_t width, std::uint64_t v, Endian e);

    bool setBytes(std::size_t offset, std::span<const std::uint8_t> data);
    bool fill(std::size_t offset, std::size_t count, std::uint8_t byte);

    // The string's full storage (Capacity + 1 bytes).
    template <std::size_t Capacity>
    bool setPascal(std::size_t offset, const PascalString<Capacity>& s) {
        if (!check(offset, Capacity + 1)) return false;
        const auto& storage = s.storage();
        bytes_[offset] = static_cast<std::uint8_t>(s.length());  // never a bad length byte
        for (std::size_t i = 1; i < storage.size(); ++i) bytes_[offset + i] = storage[i];
        return true;
    }
    bool setStr255(std::size_t offset, const Str255& s) { return setPascal(offset, s); }
    bool setStr63(std::size_t offset, const Str63& s) { return setPascal(offset, s); }

    // Mac Roman bytes as a length-prefixed string in a field of `width` bytes
    // (1..256): cut to width - 1, the rest of the field zeroed.
    bool setPascalField(std::size_t offset, std::size_t width, std::string_view macRoman);
    // Mac Roman bytes zero-terminated in a field of `width` bytes: cut to
    // width - 1 so the terminator always fits, the rest zeroed.
    bool setCStringField(std::size_t offset, std::size_t width, std::string_view macRoman);

private:
    bool check(std::size_t offset, std::size_t count);

    std::span<std::uint8_t> bytes_;
    Endian endian_;
    bool failed_ = false;
};

}  // namespace foundation
