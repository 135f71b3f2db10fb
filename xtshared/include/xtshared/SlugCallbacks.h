#pragma once
// The custom slug while the host prints: the facts of the sheet (page, plate,
// print settings, bleed) read from the host's records, and what the four
// print-time callbacks of the slug do with them. The shared callbacks
// (PrintTimeCallbacks.h) unpack the host's records and call these through
// the output handlers (OutputPrintTimeHandlers.h); each answers 0, as the
// host expects. Apart in `slug`, since the record-level callbacks have the
// same names.
//
// The host calls them per page and plate: the page-info callback (683) and
// the set-plate callback (48) record what is printing, then the
// registration-mark text (92) and glyph collection (810) callbacks, which
// are on only while an output request asks for the slug, put the slug into
// the job.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/CustomSlug.h"
#include "foundation/Fixed.h"
#include "xtshared/SlugHost.h"

namespace xtshared::slug {

// Page number of the page being printed, written by the page-info callback.
extern std::uint16_t G_PAGEBEINGPRINTED;
// Name of the plate (colour) being printed, written by the set-plate
// callback; empty until the first plate.
extern std::string G_PLATEBEINGPRINTED;

// The font and size the slug's characters are registered with.
inline constexpr const char* kSlugFontName = "Helvetica";
inline constexpr foundation::Fixed kSlugFontSize = 12 * foundation::kFixedOne;

// ---- the facts of the sheet ----

// The page text of a host page-number record: the name of the page its
// second index names, or a dagger and the name of the page its first index
// names when the second is above 2000. Names are looked up at the index plus
// `nameIndexOffset` (the master-page count where the profile counts them).
// "" when the record is short or the name is missing.
std::string pageSectionString(SlugHost& host, std::span<const std::uint8_t> pageNumberRecord, int nameIndexOffset);

// The bleed part of the print information ("Page Items", "6pt",
// "1pt 3pt 2pt 4pt "); "" when the host gives none.
std::string GetBleedString(SlugHost& host);

// The print-information part ("Pos Emu Up Bleed 6pt Scale 100%"); nothing
// when the host gives no print settings.
std::optional<std::string> printInfoString(SlugHost& host);

// Everything the slug shows of the sheet being printed; the host's page
// list counted as the slug says (CustomSlug::masterPageOffset).
engine::SlugSheetFacts sheetFacts(SlugHost& host, bool masterPageOffset);

// The output slug of the sheet being printed, from what the output request
// carries and the host's facts of the sheet, and the same as host text (cut
// to the slug buffer).
std::string outputSlugString(SlugHost& host, const engine::CustomSlug& slug);
std::u16string customSlugHostText(SlugHost& host, const engine::CustomSlug& slug);

// ---- the callbacks ----

// 92: `hostText` is the host's registration-mark text. With a slug (the
// output request's; nullptr: none) it is replaced by (position 1) or
// followed by the output slug, cut to the slug buffer.
int regtext_callback(SlugHost& host, const engine::CustomSlug* slug, std::u16string& hostText);

// 810: registers the slug's characters (cut as in 92) as glyphs of
// Helvetica at 12 points with the job. Nothing happens without a slug, when
// no job is named, the font is missing or the glyphs cannot be mapped.
int GlyphCollectorCB(SlugHost& host, const engine::CustomSlug* slug, void* job);

// 683: `pageEntries` is the host's array of 8-byte page entries and
// `pageIndex` the entry being printed; G_PAGEBEINGPRINTED takes the entry's
// 16-bit page number (bytes 4-5). An index outside the array is ignored.
int xt_print_pageinfo_callback(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex);

// 48: G_PLATEBEINGPRINTED takes the name of the colour; a lookup that gives
// no name clears it, so a plate never shows another colour's name.
int setplate_callback(SlugHost& host, std::uint16_t colorNumber);

}  // namespace xtshared::slug
