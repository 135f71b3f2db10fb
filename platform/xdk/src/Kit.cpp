#include "xdk/Kit.h"

#include "foundation/MacRoman.h"
#include "foundation/Strings.h"

namespace xdk {

HostStringRef newHostString(const XTStringGroup& strings, std::string_view utf8) {
    const std::u16string units = foundation::utf16FromUtf8(utf8);
    HostStringRef out = nullptr;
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
