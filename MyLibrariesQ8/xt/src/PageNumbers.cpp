/*
 * Turns a raw page-number record into display text, with the number lookup left to the caller's
 * function.
 */
#include "MyLibrariesQ8XT/PageNumbers.h"

#include <vector>

#include "xdk/HostRecords.h"

namespace mylib {

void GetPageSectionNumber(std::span<const std::uint8_t> pageNumberData, const PageNumberDisplay& display,
                          foundation::Str255& out) {
    // Emptied first, so a record that can't be read leaves no old text.
    out = foundation::Str255{};
    const xdk::Handle handle(std::vector<std::uint8_t>(pageNumberData.begin(), pageNumberData.end()));
    const auto record = xdk::readPageNumberRecord(handle);
    if (!record) return;
    // The host's fields are signed 16-bit numbers: only 2001 to 32767 mark a
    // page outside the section numbering.
    const std::int32_t pageNumber = static_cast<std::int16_t>(record->secondIndex);
    const std::int32_t other = static_cast<std::int16_t>(record->firstIndex);
    if (pageNumber > xdk::kPageOutsideSection) {
        // The dagger is joined on after the display text is converted, because the single byte
        // 0xA0 is not valid UTF-8.
        out = foundation::Str255::fromMacRoman(std::string(1, kMacRomanDagger) +
                                               foundation::macRomanFromUtf8(display(other)));
    } else {
        out = foundation::Str255::fromUtf8(display(pageNumber));
    }
}

}  // namespace mylib
