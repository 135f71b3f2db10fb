#pragma once
// UTF-8 <-> UTF-16 helpers. Platform strings are UTF-8; host strings and
// every "number of characters" the platform reports are UTF-16 code units.
// Malformed input never fails: each maximal invalid subsequence becomes
// U+FFFD, so the result is always well formed.

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

// The replacement character's code point.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u16string utf16FromUtf8(std::string_view utf8);
std::string utf8FromUtf16(std::u16string_view utf16);

// Length of the text in UTF-16 code units, as the platform counts characters
// (a character outside the Basic Multilingual Plane counts 2).
std::size_t utf16Length(std::string_view utf8);

// The part of `text` from code unit `start`, at most `length` units long,
// made of whole characters only: a boundary that falls inside a surrogate
// pair is moved inwards, so the result never exceeds the requested range and
// never holds half a pair. A start past the end gives an empty result.
std::u16string_view utf16Substring(std::u16string_view text, std::size_t start,
                                   std::size_t length = std::u16string_view::npos);

// The same on UTF-8 text measured in UTF-16 units; the result is UTF-8.
std::string utf8SubstringByUtf16(std::string_view utf8, std::size_t start,
                                 std::size_t length = std::string_view::npos);

// The longest prefix of `utf8` that fits in `maxUnits` UTF-16 code units,
// for cutting a text to a fixed capacity without breaking a character.
std::string utf8PrefixByUtf16(std::string_view utf8, std::size_t maxUnits);

// True when `utf8` is well-formed UTF-8.
bool isValidUtf8(std::string_view utf8);

}  // namespace foundation
