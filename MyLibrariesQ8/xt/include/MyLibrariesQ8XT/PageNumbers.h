#pragma once
// The page text of a page-number record the host hands out (section
// numbering). A page outside the section numbering shows a dagger before the
// number of the page it follows.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "foundation/MacRoman.h"

namespace mylib {

// The dagger in Mac Roman (one byte, as every other character of the text).
inline constexpr char kMacRomanDagger = static_cast<char>(0xA0);

// The displayed number of a page-number field (UTF-8); "" when the host has none.
using PageNumberDisplay = std::function<std::string(std::int32_t pageField)>;

// Reads the 8-byte page-number record: when its page number field (second
// index, a signed 16-bit number) is 2001 or more, the dagger and the display
// of the other field (first index); otherwise the display of the page
// number field. Empty for a record shorter than 8 bytes; cut at 255.
void GetPageSectionNumber(std::span<const std::uint8_t> pageNumberData, const PageNumberDisplay& display,
                          foundation::Str255& out);

}  // namespace mylib
