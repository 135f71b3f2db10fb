// Host strings read into and made from the Mac Roman text of length-prefixed
// strings (the kit's hostStringToMacRoman and newHostStringFromMacRoman). The
// first byte picks the direction, the rest is the text: UTF-16 code units
// (little-endian pairs) of a host string, or Mac Roman bytes.
//
// Properties: reading a host string gives one byte per character (a
// surrogate pair is one character, a lone surrogate another), at most the
// limit, with ASCII kept as it is and "?" for what Mac Roman lacks; Mac Roman
// text made into a host string reads back byte for byte, cut at the limit.

#include "FuzzSupport.h"

#include <algorithm>
#include <string>

#include "xdk/Kit.h"
#include "xdk/testing/PlainStringGroup.h"

namespace {

using xdk::testing::PlainStringGroup;

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void checkReading(const xdk::XTStringGroup& g, std::u16string units, std::size_t limit) {
    xdk::HostStringRef s = nullptr;
    g.createString(units.data(), static_cast<std::uint32_t>(units.size()), &s);
    const std::string bytes = xdk::hostStringToMacRoman(g, s, limit);
    g.release(s);
    // The characters, counted apart from the conversion.
    std::vector<char16_t> firstUnits;
    for (std::size_t i = 0; i < units.size(); ++i) {
        firstUnits.push_back(units[i]);
        if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) ++i;
    }
    FUZZ_CHECK(bytes.size() == std::min(limit, firstUnits.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char16_t u = firstUnits[i];
        if (u < 0x80) FUZZ_CHECK(static_cast<unsigned char>(bytes[i]) == u);
        if (u >= 0xD800 && u <= 0xDFFF) FUZZ_CHECK(bytes[i] == '?');
        if (static_cast<unsigned char>(bytes[i]) < 0x80 && bytes[i] != '?') FUZZ_CHECK(u == bytes[i]);
    }
}

void checkMaking(const xdk::XTStringGroup& g, const std::string& macRoman, std::size_t limit) {
    xdk::HostStringRef s = xdk::newHostStringFromMacRoman(g, macRoman);
    FUZZ_CHECK(s != nullptr);
    FUZZ_CHECK(PlainStringGroup::length(s) == macRoman.size());  // every Mac Roman byte is one UTF-16 unit
    FUZZ_CHECK(xdk::hostStringToMacRoman(g, s, limit) == macRoman.substr(0, limit));
    g.release(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const xdk::XTStringGroup g = PlainStringGroup::group();
    // The limit is 255 (a length-prefixed string) or, for every fourth
    // input, a small one so that cuts fall inside short texts.
    const std::size_t limit = (data[0] & 0x0C) == 0 ? (data[0] >> 4) : 255;
    const std::string rest = fuzz::text(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        std::u16string units;
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(rest[i]) |
                                                  (static_cast<unsigned char>(rest[i + 1]) << 8)));
        checkReading(g, units, limit);
    } else {
        checkMaking(g, rest, limit);
    }
    return 0;
}
