#pragma once
// Length-prefixed Mac Roman strings (Str255) and their conversions to
// platform strings (UTF-8 std::string), as the InDesign applications' helpers
// hand them around.

#include <cstdint>
#include <string>

#include "foundation/MacRoman.h"

namespace mylib {

using foundation::Str255;

void pstrcpy(Str255& destination, const Str255& source);
// Appends the source, cut so that the destination stays within 255 characters.
void pstrconcat(Str255& destination, const Str255& source);
// Equal by the system's localised comparison in the default sort order.
bool StringsAreEqual(const Str255& a, const Str255& b);
// Puts "0" in front of a shorter text until it has `width` characters (never
// beyond 255); a text as long as the width or longer, and a width of 0 or
// less, change nothing.
void AddLeadingZerosToString(Str255& text, std::int16_t width);

// Platform strings from Mac Roman text; "" for none.
std::string CopyCFStringFromCString(const char* macRoman);
std::string CStringToCFString(const char* macRoman);
std::string PascalToCFString(const Str255& text);

}  // namespace mylib
