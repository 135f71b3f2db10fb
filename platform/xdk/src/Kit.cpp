#include "xdk/Kit.h"

#include <algorithm>

#include "foundation/MacRoman.h"
#include "foundation/Strings.h"

namespace xdk {

namespace {

// Most texts that pass through host strings are short and ASCII: those are
// widened and narrowed through a buffer on the stack, without a string of
// units on the heap between the text and the host's copy of it.
constexpr std::size_t kStackUnits = 256;

bool isAscii(std::string_view text) {
    unsigned char any = 0;
    for (const char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool isAscii(std::u16string_view units) {
    char16_t any = 0;
    for (const char16_t u : units) any |= u;
    return any < 0x80;
}

}  // namespace

HostStringRef newHostString(const XTStringGroup& strings, std::string_view utf8) {
    HostStringRef out = nullptr;
    if (utf8.size() <= kStackUnits && isAscii(utf8)) {
        char16_t units[kStackUnits];
        std::copy(utf8.begin(), utf8.end(), units);
        if (strings.createString(units, static_cast<std::uint32_t>(utf8.size()), &out) != kNoErr) return nullptr;
        return out;
    }
    const std::u16string units = foundation::utf16FromUtf8(utf8);
    if (strings.createString(units.data(), static_cast<std::uint32_t>(units.size()), &out) != kNoErr) return nullptr;
    return out;
}

std::u16string hostStringUnits(const XTStringGroup& strings, HostStringRef s) {
    if (s == nullptr) return {};
    std::u16string units(strings.getLength(s), u'\0');
    units.resize(strings.getCharacters(s, units.data(), static_cast<std::uint32_t>(units.size())));
    return units;
}

std::string hostStringToUtf8(const XTStringGroup& strings, HostStringRef s) {
    if (s == nullptr) return {};
    if (strings.getLength(s) <= kStackUnits) {
        char16_t buffer[kStackUnits];
        const std::u16string_view units(buffer, strings.getCharacters(s, buffer, kStackUnits));
        if (!isAscii(units)) return foundation::utf8FromUtf16(units);
        std::string out(units.size(), '\0');
        std::copy(units.begin(), units.end(), out.begin());
        return out;
    }
    return foundation::utf8FromUtf16(hostStringUnits(strings, s));
}

HostStringRef newHostStringFromMacRoman(const XTStringGroup& strings, std::string_view macRoman) {
    return newHostString(strings, foundation::utf8FromMacRoman(macRoman));
}

std::string hostStringToMacRoman(const XTStringGroup& strings, HostStringRef s, std::size_t maxBytes) {
    // Every character becomes exactly one byte, so cutting the converted
    // bytes cuts between characters.
    std::string bytes = foundation::macRomanFromUtf8(hostStringToUtf8(strings, s));
    if (bytes.size() > maxBytes) bytes.resize(maxBytes);
    return bytes;
}

}  // namespace xdk
