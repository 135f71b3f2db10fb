#pragma once
// The custom slug: the line of text the host prints beside the registration
// marks of every page it outputs. Its parts, each switched on in the
// settings, are joined in a fixed order by the chosen separator. Built for
// output (from the document being output and the page and plate the host is
// printing) or as the panel's example (placeholders, no host calls).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/OutputHost.h"

namespace engine {

// Page number of the page being printed, written by the page-info callback.
extern std::uint16_t G_PAGEBEINGPRINTED;
// Name of the plate (colour) being printed, written by the set-plate
// callback; empty until the first plate.
extern std::string G_PLATEBEINGPRINTED;

// What differs between the generations built from this engine.
struct CustomSlugProfile {
    // Generation 9: the host's page list begins with the master pages, so
    // page k is looked up at master-page count + k. Without the offset the
    // record is asked for G_PAGEBEINGPRINTED + 1 and names at its indexes.
    bool masterPageOffset = true;
    // The example's colour while the slug is active: dark grey, or blue.
    bool blueExample = false;
};
void setCustomSlugProfile(const CustomSlugProfile& profile);
const CustomSlugProfile& customSlugProfile();

// The slug's texts are copied through a host buffer of this many UTF-16 code
// units; a longer slug is cut to it.
inline constexpr std::size_t kSlugBufferUnits = 632;

// The slug built from the settings. For output it starts with one space and
// is never trimmed; the example starts empty.
std::string buildCustomSlugString(bool isExample);

// The output slug as host text: UTF-16, cut to kSlugBufferUnits without
// splitting a surrogate pair.
std::u16string customSlugHostText();

// The current date or time by the pop-up's index; "" when no formatter can
// be made.
std::string formattedDateString(long dateType);
std::string formattedTimeString(long timeType);
// The date pattern of a pop-up index; nothing for the indexes that use the
// locale's long date and time style.
std::optional<std::string> slugDatePattern(long dateType);
std::optional<std::string> slugTimePattern(long timeType);
// The text between two parts by the separator pop-up's index.
std::string slugSeparator(long separatorType);

// The page text of a host page-number record: the name of the page its
// second index names, or a dagger and the name of the page its first index
// names when the second is above 2000. Names are looked up at the index plus
// `nameIndexOffset` (the master-page count in generation 9). "" when the
// record is short or the name is missing.
std::string pageSectionString(std::span<const std::uint8_t> pageNumberRecord, int nameIndexOffset);

// The bleed part of the print information ("Page Items", "6pt",
// "1pt 3pt 2pt 4pt "); "" when the host gives none.
std::string GetBleedString();

// The print-information part ("Pos Emu Up Bleed 6pt Scale 100%"); nothing
// when the host gives no print settings.
std::optional<std::string> printInfoString();

}  // namespace engine
