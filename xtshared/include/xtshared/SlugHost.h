#pragma once
// What the custom slug asks of the host while a page prints: the page's
// number record and names, the plate's colour, the print settings and bleed,
// numbers as the host shows them, and the glyph collection of the job. The
// XTension's host answers over the XTension interface; tests use a fake.
//
// Calls are made only inside the print-time callbacks of an output (92, 810,
// 48), on the main thread. Everything returned is the caller's. The calls
// answer "nothing" or an error by default: a host without them leaves the
// slug's page, plate, print and glyph parts out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fixed.h"

namespace xtshared {

using HostError = std::int32_t;

// The host's print settings of the current layout.
struct PrintSettings {
    bool negative = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    // The scale field as the host keeps it (16.16); the slug shows 1 / scale.
    foundation::Fixed scale = foundation::kFixedOne;
    bool separations = false;
};

// The bleed XTension's current setting: type 0 page items, 1 four edge
// amounts (record order), 2 one amount; amounts in points (16.16).
struct BleedSetting {
    std::int16_t type = 0;
    foundation::Fixed amount = 0;
    std::array<foundation::Fixed, 4> edges{};
};

// Unit codes of the host's number-to-text call.
inline constexpr std::int16_t kUnitPercent = 101;  // 1.0 -> "100%"
inline constexpr std::int16_t kUnitPoints = 102;   // 6.0 -> "6pt"

using FontId = std::int32_t;

// What the host's two Unicode property calls say of a character.
struct UnicodeProperties {
    std::uint32_t category = 0;
    std::uint32_t flags = 0;
    bool operator==(const UnicodeProperties&) const = default;
};

// One entry of a print job's glyph collection.
struct GlyphUse {
    FontId font = 0;
    foundation::Fixed size = 0;
    std::uint16_t glyph = 0;
    char16_t character = 0;
    UnicodeProperties properties;
    std::uint32_t count = 1;
    bool operator==(const GlyphUse&) const = default;
};

class SlugHost {
public:
    virtual ~SlugHost() = default;

    // A document is open (the slug's host parts need one).
    virtual bool hasCurrentDocument();
    virtual int masterPageCount();
    // The name of a page by its index in the host's page list, which begins
    // with the master pages (index from 1); nothing when it has none.
    virtual std::optional<std::string> pageName(int pageIndex);
    // The page-number record (8 bytes, little-endian: u32 section start,
    // u16 first index, u16 second index) of the page at an index of the
    // host's page list (from 1, master pages first).
    virtual std::optional<std::vector<std::uint8_t>> pageNumberRecord(int pageIndex);
    // The name of a colour of the current document by its number.
    virtual std::optional<std::string> colorName(std::uint16_t colorNumber);
    virtual std::optional<PrintSettings> currentPrintSettings();
    // Nothing when the bleed XTension gives no setting.
    virtual std::optional<BleedSetting> currentBleed();
    // A number as the host shows it in a unit (kUnitPercent, kUnitPoints).
    virtual std::optional<std::string> numberToText(foundation::Fixed value, std::int16_t unit);
    // A font of the host's font list by name.
    virtual std::optional<FontId> findFont(const std::string& name);
    // The glyph numbers of the characters in the font at the size; `glyphs`
    // gets one entry per code unit.
    virtual HostError glyphsForCharacters(FontId font, foundation::Fixed size, std::u16string_view characters,
                                          std::vector<std::uint16_t>& glyphs);
    // Marks the font as used by the job (`job` as callback 810 names it).
    virtual HostError markFontUsed(void* job, FontId font, foundation::Fixed size);
    virtual UnicodeProperties unicodeProperties(char16_t character);
    virtual HostError addGlyphToJob(void* job, const GlyphUse& glyph);
};

}  // namespace xtshared
