#include "foundation/Strings.h"

#include <algorithm>

#include <cstdint>
#include <cstring>

namespace foundation {

namespace {

// Decodes one character at `i` and advances past it. A malformed sequence
// yields U+FFFD and advances past its maximal valid prefix (at least one
// byte), the practice the Unicode standard recommends.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        ++i;
        return kReplacementCharacter;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < need; ++n, ++k) {
        if (k >= s.size() || byte(k) < lo || byte(k) > hi) {
            i = k;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    i = k;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (cp >> 10));
        out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// How many leading code units of `text` are ASCII, looked at eight bytes at
// a time: most texts are ASCII throughout and convert as one plain copy.
template <typename Unit>
std::size_t asciiPrefix(std::basic_string_view<Unit> text) {
    // The high bits of every unit that make it non-ASCII.
    constexpr std::uint64_t kNotAscii = sizeof(Unit) == 1 ? 0x8080808080808080u : 0xFF80FF80FF80FF80u;
    constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(Unit);
    std::size_t i = 0;
    for (; i + kPerWord <= text.size(); i += kPerWord) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & kNotAscii) != 0) break;
    }
    while (i < text.size() && static_cast<std::uint32_t>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
    // The ASCII start is copied unit by unit as the string is made, without
    // first filling it.
    const std::size_t ascii = asciiPrefix(utf8);
    std::u16string out(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(ascii));
    if (ascii == utf8.size()) return out;
    out.reserve(utf8.size());
    for (std::size_t i = ascii; i < utf8.size();) {
        // ASCII, the usual text, is one unit as it is: a run of it is
        // widened in one go.
        std::size_t end = i;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
        if (end > i) {
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            std::copy(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.begin() + static_cast<std::ptrdiff_t>(end),
                      out.begin() + static_cast<std::ptrdiff_t>(at));
            i = end;
            continue;
        }
        appendUtf16(out, decodeUtf8(utf8, i));
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view utf16) {
    // Every unit of the ASCII start is below 0x80, so narrowing it is exact.
    const std::size_t ascii = asciiPrefix(utf16);
    std::string out(utf16.begin(), utf16.begin() + static_cast<std::ptrdiff_t>(ascii));
    if (ascii == utf16.size()) return out;
    out.reserve(utf16.size());
    for (std::size_t i = ascii; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u < 0x80) {
            // A run of ASCII narrowed in one go.
            std::size_t end = i + 1;
            while (end < utf16.size() && utf16[end] < 0x80) ++end;
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            std::transform(
                utf16.begin() + static_cast<std::ptrdiff_t>(i), utf16.begin() + static_cast<std::ptrdiff_t>(end),
                out.begin() + static_cast<std::ptrdiff_t>(at), [](char16_t unit) { return static_cast<char>(unit); });
            i = end - 1;
        } else if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, kReplacementCharacter);  // a lone half of a pair
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) n += decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::u16string_view utf16Substring(std::u16string_view text, std::size_t start, std::size_t length) {
    if (start >= text.size()) return {};
    std::size_t end = length >= text.size() - start ? text.size() : start + length;
    // A start on the second half of a pair would begin with half a character.
    if (start > 0 && isLowSurrogate(text[start]) && isHighSurrogate(text[start - 1])) ++start;
    // An end just after the first half of a pair would end with half a character.
    if (end < text.size() && end > start && isLowSurrogate(text[end]) && isHighSurrogate(text[end - 1])) --end;
    if (end <= start) return {};
    return text.substr(start, end - start);
}

std::string utf8SubstringByUtf16(std::string_view utf8, std::size_t start, std::size_t length) {
    const std::u16string units = utf16FromUtf8(utf8);
    return utf8FromUtf16(utf16Substring(units, start, length));
}

std::string utf8PrefixByUtf16(std::string_view utf8, std::size_t maxUnits) {
    return utf8SubstringByUtf16(utf8, 0, maxUnits);
}

bool isValidUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t before = i;
        if (decodeUtf8(utf8, i) == kReplacementCharacter) {
            // A genuine U+FFFD is three bytes EF BF BD; anything else was malformed.
            if (i - before != 3 || utf8.substr(before, 3) != "\xEF\xBF\xBD") return false;
        }
    }
    return true;
}

}  // namespace foundation
