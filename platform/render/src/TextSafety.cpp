#include "TextSafety.h"

#include <cstdint>

namespace render {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

struct Sequence {
    std::size_t length;  // bytes to consume
    bool valid;
};

// The UTF-8 sequence at s[i]. An invalid one covers its maximal subpart
// (a lead byte and the continuation bytes that could still have followed
// it), so that it turns into a single U+FFFD, as Unicode recommends.
Sequence sequenceAt(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) return {1, true};
    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;        // no overlong forms
        if (b0 == 0xED) high = 0x9F;       // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;        // no overlong forms
        if (b0 == 0xF4) high = 0x8F;       // nothing past U+10FFFF
    } else {
        return {1, false};
    }
    std::size_t k = 1;
    for (; k < length && i + k < s.size(); ++k) {
        const std::uint8_t b = byte(i + k);
        if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) break;
    }
    return {k, k == length};
}

}  // namespace

std::string drawableText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [length, valid] = sequenceAt(utf8, i);
        if (!valid) {
            out += kReplacement;
        } else if (length == 1) {
            const char c = utf8[i];
            out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
        } else {
            out.append(utf8, i, length);
        }
        i += length;
    }
    return out;
}

std::string dscString(const std::string& utf8, std::size_t maxLength) {
    const std::string text = drawableText(utf8);
    std::string out = "(";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceAt(text, i).length;  // valid after drawableText
        std::string encoded;
        for (std::size_t k = 0; k < length; ++k) {
            const auto b = static_cast<std::uint8_t>(text[i + k]);
            if (b == '(' || b == ')' || b == '\\') {
                encoded += '\\';
                encoded += static_cast<char>(b);
            } else if (b >= 0x20 && b < 0x7F) {
                encoded += static_cast<char>(b);
            } else {
                encoded += '\\';
                encoded += static_cast<char>('0' + ((b >> 6) & 7));
                encoded += static_cast<char>('0' + ((b >> 3) & 7));
                encoded += static_cast<char>('0' + (b & 7));
            }
        }
        if (out.size() + encoded.size() + 1 > maxLength) break;
        out += encoded;
        i += length;
    }
    out += ')';
    return out;
}

}  // namespace render
