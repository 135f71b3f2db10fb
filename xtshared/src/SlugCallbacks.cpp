/*
 * Builds the text of a custom slug from what the host reports about the job, and delivers it as
 * registration text and as glyphs for the job. The page and plate callbacks record the page
 * sequence and plate name in two globals. Later sheetFacts combines these with the print settings,
 * and the engine turns the facts into text. For the slug to describe the sheet at hand, the page
 * and plate callbacks must therefore run before the text is built; otherwise it shows the values
 * recorded last. A process reset clears both globals.
 */
#include "xtshared/SlugCallbacks.h"

#include <vector>

#include "foundation/ProcessReset.h"
#include "xdk/HostRecords.h"

namespace xtshared::slug {

std::uint16_t G_PAGEBEINGPRINTED = 0;
// Set for every plate, but sheetFacts uses it only when the print settings ask for separations.
std::string G_PLATEBEINGPRINTED;

namespace {
const foundation::ProcessResetRegistration gPrintingNowReset{"xtshared.printingnow", foundation::ResetLayer::Product,
                                                             [] {
                                                                 G_PAGEBEINGPRINTED = 0;
                                                                 G_PLATEBEINGPRINTED.clear();
                                                             }};
}  // namespace

namespace {

constexpr const char* kDagger = "\xE2\x80\xA0";

std::string pageNameAt(SlugHost& host, int index) {
    // Page names are asked for by indexes from 1 up; a smaller index gives an empty name without a
    // call to the host.
    if (index < 1) return {};
    return host.pageName(index).value_or(std::string());
}

// The page text of the page the host is printing (empty when the host
// cannot say).
std::string currentPageText(SlugHost& host, bool offset) {
    if (!host.hasCurrentDocument()) return {};
    const int masters = offset ? host.masterPageCount() : 0;
    // With sequence 4 and 2 master pages, the offset form asks for record 6 and the plain form for
    // record 5.
    const int recordIndex = offset ? masters + G_PAGEBEINGPRINTED : G_PAGEBEINGPRINTED + 1;
    const auto record = host.pageNumberRecord(recordIndex);
    if (!record) return {};
    return pageSectionString(host, *record, masters);
}

}  // namespace

// Two indexes in the record decide the text. With first 7, second 2001 and an offset of 2, the
// result is the dagger and the name of page 9. With second 3 it is the plain name of page 5. A
// stored 40000 reads as -25536, so it takes the plain branch and normally ends as an empty name.
// An unreadable record also gives an empty text.
std::string pageSectionString(SlugHost& host, std::span<const std::uint8_t> pageNumberRecord, int nameIndexOffset) {
    const xdk::Handle handle(std::vector<std::uint8_t>(pageNumberRecord.begin(), pageNumberRecord.end()));
    const auto record = xdk::readPageNumberRecord(handle);
    if (!record) return {};
    // Compared as the host's signed 16-bit numbers: only 2001 to 32767 mark
    // a page outside the section numbering.
    const int first = static_cast<std::int16_t>(record->firstIndex);
    const int second = static_cast<std::int16_t>(record->secondIndex);
    if (second > xdk::kPageOutsideSection) {
        const std::string name = pageNameAt(host, first + nameIndexOffset);
        return name.empty() ? std::string() : kDagger + name;
    }
    return pageNameAt(host, second + nameIndexOffset);
}

std::string GetBleedString(SlugHost& host) {
    const auto bleed = host.currentBleed();
    if (!bleed) return {};
    switch (bleed->type) {
        case 0: return "Page Items";
        case 2: return host.numberToText(bleed->amount, kUnitPoints).value_or(std::string());
        case 1: {
            std::string text;
            // Edges are written in the order 0, 2, 1, 3, each followed by a space, so the text
            // ends in one. An edge the host cannot convert is dropped and leaves no gap.
            for (const std::size_t edge : {0u, 2u, 1u, 3u}) {
                if (const auto amount = host.numberToText(bleed->edges[edge], kUnitPoints)) text += *amount + " ";
            }
            return text;
        }
        default: return {};
    }
}

namespace {

std::string printInfoFrom(SlugHost& host, const PrintSettings& settings) {
    std::string text = settings.negative ? "Neg " : "Pos ";
    text += settings.flipHorizontal || settings.flipVertical ? "Emu Down" : "Emu Up";
    // The word Bleed stays even when the bleed text comes back empty.
    text += " Bleed " + GetBleedString(host);
    // The host keeps the reciprocal of the scale; a zero field has none.
    if (settings.scale != 0) {
        // A field holding 2.0 means a scale of 0.5, and it is this inverted value that the host
        // turns into percent text.
        const double scale = 1.0 / foundation::FixedToFloat64(settings.scale);
        if (const auto shown = host.numberToText(foundation::Float64ToFixed(scale), kUnitPercent))
            text += " Scale " + *shown;
    }
    return text;
}

}  // namespace

std::optional<std::string> printInfoString(SlugHost& host) {
    const auto settings = host.currentPrintSettings();
    if (!settings) return std::nullopt;
    return printInfoFrom(host, *settings);
}

engine::SlugSheetFacts sheetFacts(SlugHost& host, bool masterPageOffset) {
    engine::SlugSheetFacts facts;
    facts.pageText = currentPageText(host, masterPageOffset);
    // Print settings are read once per slug: the print information and the
    // plate's condition both come from them.
    const auto settings = host.currentPrintSettings();
    if (settings && settings->separations) facts.plateName = G_PLATEBEINGPRINTED;
    if (settings) facts.printInfo = printInfoFrom(host, *settings);
    return facts;
}

std::string outputSlugString(SlugHost& host, const engine::CustomSlug& slug) {
    return engine::buildCustomSlugString(false, slug, sheetFacts(host, slug.masterPageOffset));
}

std::u16string customSlugHostText(SlugHost& host, const engine::CustomSlug& slug) {
    return engine::slugHostText(outputSlugString(host, slug));
}

int regtext_callback(SlugHost& host, const engine::CustomSlug* slug, std::u16string& hostText) {
    if (slug == nullptr) return 0;
    // Position type 1 replaces the host's own text; with other types the slug is appended to it.
    if (slug->settings.positionType == 1) hostText.clear();
    hostText += customSlugHostText(host, *slug);
    return 0;
}

int GlyphCollectorCB(SlugHost& host, const engine::CustomSlug* slug, void* job) {
    if (slug == nullptr || job == nullptr) return 0;
    const std::u16string characters = customSlugHostText(host, *slug);
    if (characters.empty()) return 0;
    const auto font = host.findFont(kSlugFontName);
    if (!font) return 0;
    std::vector<std::uint16_t> glyphs(characters.size());
    // Registering glyphs the host did not map would put wrong glyphs into
    // the job; leave the collection as it is instead.
    if (host.glyphsForCharacters(*font, kSlugFontSize, characters, glyphs) != 0 || glyphs.size() != characters.size())
        return 0;
    host.markFontUsed(job, *font, kSlugFontSize);
    // One record goes out per UTF-16 unit, with a count of 1, so a character that occurs three
    // times is sent three times.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        GlyphUse use;
        use.font = *font;
        use.size = kSlugFontSize;
        use.glyph = glyphs[i];
        use.character = characters[i];
        use.properties = host.unicodeProperties(characters[i]);
        use.count = 1;
        host.addGlyphToJob(job, use);
    }
    return 0;
}

int xt_print_pageinfo_callback(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) {
    // An index outside the host's array names no page: the page recorded
    // last stays, as it does between jobs.
    if (pageIndex < 0) return 0;
    const std::vector<xdk::PageListEntry> entries =
        xdk::readPageList(xdk::Handle(std::vector<std::uint8_t>(pageEntries.begin(), pageEntries.end())));
    if (static_cast<std::size_t>(pageIndex) >= entries.size()) return 0;
    G_PAGEBEINGPRINTED = entries[static_cast<std::size_t>(pageIndex)].pageSequence;
    return 0;
}

int setplate_callback(SlugHost& host, std::uint16_t colorNumber) {
    const auto name = host.colorName(colorNumber);
    // A colour without a name empties the text, so the previous plate's name does not linger.
    G_PLATEBEINGPRINTED = name.value_or(std::string());
    return 0;
}

}  // namespace xtshared::slug
