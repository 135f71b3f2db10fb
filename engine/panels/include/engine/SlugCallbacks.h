#pragma once
// What the four print-time host callbacks of the custom slug do, over plain
// data and the registered OutputHost. The XTension's callbacks unpack the
// host's records and call these; each answers 0, as the host expects.
//
// The host calls them per page and plate: the page-info callback (683) and
// the set-plate callback (48) record what is printing, then the
// registration-mark text (92) and glyph collection (810) callbacks, which
// are on only while the engine outputs a layout with the slug active, put
// the slug into the job.

#include <cstdint>
#include <span>
#include <string>

#include "foundation/Fixed.h"

namespace engine {

// The font and size the slug's characters are registered with.
inline constexpr const char* kSlugFontName = "Helvetica";
inline constexpr foundation::Fixed kSlugFontSize = 12 * foundation::kFixedOne;

// 92: `hostText` is the host's registration-mark text. With the slug
// active it is replaced by (position 1) or followed by the output slug, cut
// to the slug buffer.
int regtext_callback(std::u16string& hostText);

// 810: registers the slug's characters (cut as in 92) as glyphs of
// Helvetica at 12 points with the job. Nothing happens when the slug is
// off, no job is named, the font is missing or the glyphs cannot be mapped.
int GlyphCollectorCB(void* job);

// 683: `pageEntries` is the host's array of 8-byte page entries and
// `pageIndex` the entry being printed; G_PAGEBEINGPRINTED takes the entry's
// 16-bit page number (bytes 4-5). An index outside the array is ignored.
int xt_print_pageinfo_callback(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex);

// 48: G_PLATEBEINGPRINTED takes the name of the colour; a lookup that gives
// no name clears it, so a plate never shows another colour's name.
int setplate_callback(std::uint16_t colorNumber);

}  // namespace engine
