/*
 * Copies, joins, compares and pads Pascal strings and converts them and C strings to UTF-8,
 * working on Mac Roman bytes where lengths matter.
 */
#include "MyLibrariesQ8/PascalStrings.h"

#include <algorithm>

#include "carbon/SystemServices.h"

namespace mylib {

void pstrcpy(Str255& destination, const Str255& source) { destination = source; }

void pstrconcat(Str255& destination, const Str255& source) {
    // The joined text is built before the assignment, so both arguments may be the same string.
    destination = Str255::fromMacRoman(destination.macRoman() + source.macRoman());
}

bool StringsAreEqual(const Str255& a, const Str255& b) { return carbon::compareLocalized(a.utf8(), b.utf8()) == 0; }

void AddLeadingZerosToString(Str255& text, std::int16_t width) {
    // Capping the width keeps the padded text within capacity. "7" at width 3 becomes "007"; a
    // zero or negative width changes nothing.
    const long wanted = std::min<long>(width, static_cast<long>(Str255::capacity));
    const long length = static_cast<long>(text.length());
    if (length >= wanted) return;
    text = Str255::fromMacRoman(std::string(static_cast<std::size_t>(wanted - length), '0') + text.macRoman());
}

std::string CopyCFStringFromCString(const char* macRoman) {
    return macRoman == nullptr ? std::string() : foundation::utf8FromMacRoman(macRoman);
}

std::string CStringToCFString(const char* macRoman) { return CopyCFStringFromCString(macRoman); }

std::string PascalToCFString(const Str255& text) { return text.utf8(); }

}  // namespace mylib
