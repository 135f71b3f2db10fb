#pragma once
// A host for the slug's tests: one open document whose page list begins with
// its master pages, print settings, a bleed, colours, a font list, and a
// record of the glyphs registered with the job.

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ByteOrder.h"
#include "xtshared/SlugHost.h"

namespace slugtest {

using namespace xtshared;

// A page-number record as the host lays it out (little-endian).
inline std::vector<std::uint8_t> pageNumberRecordBytes(std::uint16_t first, std::uint16_t second) {
    return {0,
            0,
            0,
            0,
            static_cast<std::uint8_t>(first & 0xFF),
            static_cast<std::uint8_t>(first >> 8),
            static_cast<std::uint8_t>(second & 0xFF),
            static_cast<std::uint8_t>(second >> 8)};
}

class SlugFakeHost : public SlugHost {
public:
    // Page list: master pages first, then document pages; index from 1.
    int masters = 1;
    std::vector<std::string> pageNames = {"A-Master", "1", "2", "3"};
    // Page-number records by page-list index; by default page k (index
    // masters + k) names itself through its second index.
    std::map<int, std::vector<std::uint8_t>> records;
    bool documentOpen = true;

    std::optional<PrintSettings> printSettings = PrintSettings{};
    std::optional<BleedSetting> bleed = BleedSetting{2, 6 * foundation::kFixedOne, {}};
    bool numberToTextFails = false;
    std::map<std::uint16_t, std::string> colors = {{1, "Black"}, {3, "Cyan"}};
    std::vector<std::string> fonts = {"Helvetica", "Times"};
    bool glyphMappingFails = false;

    struct FontMark {
        void* job;
        FontId font;
        foundation::Fixed size;
    };
    std::vector<FontMark> fontMarks;
    std::vector<GlyphUse> glyphs;
    std::vector<int> recordRequests;

    // ---- what the slug asks ----
    bool hasCurrentDocument() override { return documentOpen; }
    int masterPageCount() override { return masters; }
    std::optional<std::string> pageName(int index) override {
        if (index < 1 || index > static_cast<int>(pageNames.size())) return std::nullopt;
        return pageNames[static_cast<std::size_t>(index - 1)];
    }
    std::optional<std::vector<std::uint8_t>> pageNumberRecord(int index) override {
        recordRequests.push_back(index);
        if (auto it = records.find(index); it != records.end()) return it->second;
        if (index <= masters || index > static_cast<int>(pageNames.size())) return std::nullopt;
        return pageNumberRecordBytes(0, static_cast<std::uint16_t>(index - masters));
    }
    std::optional<std::string> colorName(std::uint16_t number) override {
        if (auto it = colors.find(number); it != colors.end()) return it->second;
        return std::nullopt;
    }
    std::optional<PrintSettings> currentPrintSettings() override { return printSettings; }
    std::optional<BleedSetting> currentBleed() override { return bleed; }
    // "6pt" for points, "100%" for a fraction in percent, as the host shows them.
    std::optional<std::string> numberToText(foundation::Fixed value, std::int16_t unit) override {
        if (numberToTextFails) return std::nullopt;
        const double v = foundation::FixedToFloat64(value);
        if (unit == kUnitPoints) return number(v) + "pt";
        if (unit == kUnitPercent) return number(v * 100) + "%";
        return std::nullopt;
    }
    std::optional<FontId> findFont(const std::string& name) override {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name) return static_cast<FontId>(100 + i);
        return std::nullopt;
    }
    HostError glyphsForCharacters(FontId, foundation::Fixed, std::u16string_view characters,
                                  std::vector<std::uint16_t>& out) override {
        if (glyphMappingFails) return 1;
        out.assign(characters.size(), 0);
        for (std::size_t i = 0; i < characters.size(); ++i) out[i] = static_cast<std::uint16_t>(characters[i] + 1000);
        return 0;
    }
    HostError markFontUsed(void* job, FontId font, foundation::Fixed size) override {
        fontMarks.push_back({job, font, size});
        return 0;
    }
    UnicodeProperties unicodeProperties(char16_t c) override { return {static_cast<std::uint32_t>(c) % 7, 1}; }
    HostError addGlyphToJob(void*, const GlyphUse& glyph) override {
        glyphs.push_back(glyph);
        return 0;
    }

private:
    static std::string number(double v) {
        const double rounded = std::round(v);
        if (std::fabs(v - rounded) < 1e-6) return std::to_string(static_cast<long long>(rounded));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }
};

}  // namespace slugtest
