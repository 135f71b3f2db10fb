#pragma once
// Mac Roman, the one-byte encoding of length-prefixed strings and older
// settings records, and the length-prefixed string types themselves.
//
// Conversion goes through the system's "MACINTOSH" table. A character with no
// Mac Roman form (and any malformed UTF-8) becomes "?", one per character, so
// the byte count always equals the character count of what was converted.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace foundation {

std::string macRomanFromUtf8(std::string_view utf8);
std::string utf8FromMacRoman(std::string_view macRoman);
// True when every character of `utf8` has a Mac Roman form, so the text
// survives the trip to Mac Roman and back unchanged.
bool hasMacRomanForm(std::string_view utf8);

// A length-prefixed string of at most Capacity Mac Roman bytes, stored as a
// fixed array whose first byte is the length, exactly as it sits in a record.
// The length byte is never trusted: every read clamps it to the capacity.
template <std::size_t Capacity>
class PascalString {
    static_assert(Capacity >= 1 && Capacity <= 255, "the length must fit its byte");

public:
    static constexpr std::size_t capacity = Capacity;
    static constexpr std::size_t storageSize = Capacity + 1;
    using Storage = std::array<std::uint8_t, storageSize>;

    PascalString() { storage_.fill(0); }

    // Texts longer than the capacity are cut to it.
    static PascalString fromMacRoman(std::string_view bytes) {
        PascalString p;
        const std::size_t n = std::min(bytes.size(), Capacity);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), n, p.storage_.begin() + 1);
        p.storage_[0] = static_cast<std::uint8_t>(n);
        return p;
    }
    static PascalString fromUtf8(std::string_view utf8) { return fromMacRoman(macRomanFromUtf8(utf8)); }

    // Takes a length-prefixed string from raw bytes (a record field, a host
    // buffer). A length byte that claims more than the capacity or than the
    // bytes available is clamped to what is really there; empty input gives
    // an empty string.
    static PascalString fromStorage(std::span<const std::uint8_t> raw) {
        if (raw.empty()) return {};
        const std::size_t available = std::min(raw.size() - 1, Capacity);
        const std::size_t n = std::min<std::size_t>(raw[0], available);
        return fromMacRoman(std::string_view(reinterpret_cast<const char*>(raw.data() + 1), n));
    }
    // True when a raw length byte is consistent with the bytes and capacity.
    static bool storageIsConsistent(std::span<const std::uint8_t> raw) {
        return !raw.empty() && raw[0] <= Capacity && raw[0] < raw.size();
    }

    std::size_t length() const { return std::min<std::size_t>(storage_[0], Capacity); }
    bool empty() const { return length() == 0; }
    std::string macRoman() const { return std::string(reinterpret_cast<const char*>(storage_.data() + 1), length()); }
    std::string utf8() const { return utf8FromMacRoman(macRoman()); }

    const Storage& storage() const { return storage_; }
    // Direct access for code that fills the array itself, as host calls do;
    // a bad length byte written this way is still clamped on every read.
    Storage& mutableStorage() { return storage_; }

    // Equal when the texts are equal; bytes past the length do not count.
    bool operator==(const PascalString& other) const { return macRoman() == other.macRoman(); }

private:
    Storage storage_;
};

using Str255 = PascalString<255>;
using Str63 = PascalString<63>;
using Str31 = PascalString<31>;

static_assert(sizeof(Str255) == 256 && sizeof(Str63) == 64 && sizeof(Str31) == 32);

}  // namespace foundation
