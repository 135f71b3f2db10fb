// Mac Roman conversion of arbitrary bytes, taken both as UTF-8 text and as
// Mac Roman bytes.
//
// Properties:
// - UTF-8 to Mac Roman writes one byte per character: a character is a code
//   point of valid input, and each malformed sequence the UTF-8 reader
//   replaces (its longest valid prefix, at least one byte) counts as one
//   character and becomes "?". ASCII stays itself; a character without a
//   Mac Roman form becomes "?".
// - Mac Roman to UTF-8 gives valid UTF-8 for any bytes, and converting that
//   back gives the same bytes; so a second round trip changes nothing.
// - A length-prefixed string holds the first bytes of the conversion, cut
//   to its capacity.

#include "FuzzSupport.h"

#include "foundation/MacRoman.h"
#include "foundation/Strings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The characters of the text as the platform's UTF-8 reader sees them.
std::vector<char32_t> characters(const std::string& utf8) {
    const std::u16string units = foundation::utf16FromUtf8(utf8);
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);

    // The input as UTF-8 text.
    const std::string macRoman = foundation::macRomanFromUtf8(input);
    const std::vector<char32_t> chars = characters(input);
    FUZZ_CHECK(macRoman.size() == chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] < 0x80) FUZZ_CHECK(static_cast<unsigned char>(macRoman[i]) == chars[i]);
        // A replaced malformed sequence has no Mac Roman form.
        if (chars[i] == 0xFFFD) FUZZ_CHECK(macRoman[i] == '?');
    }
    const std::string back = foundation::utf8FromMacRoman(macRoman);
    FUZZ_CHECK(foundation::isValidUtf8(back));
    FUZZ_CHECK(foundation::macRomanFromUtf8(back) == macRoman);
    // Each byte comes back as one character.
    FUZZ_CHECK(characters(back).size() == chars.size());

    // The input as Mac Roman bytes: every byte has a character.
    const std::string asUtf8 = foundation::utf8FromMacRoman(input);
    FUZZ_CHECK(foundation::isValidUtf8(asUtf8));
    FUZZ_CHECK(characters(asUtf8).size() == input.size());
    FUZZ_CHECK(foundation::macRomanFromUtf8(asUtf8) == input);

    const foundation::Str63 pascal = foundation::Str63::fromUtf8(input);
    FUZZ_CHECK(pascal.length() == std::min<std::size_t>(macRoman.size(), foundation::Str63::capacity));
    FUZZ_CHECK(pascal.macRoman() == macRoman.substr(0, pascal.length()));
    return 0;
}
