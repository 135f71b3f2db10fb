/*
 * Hands the custom slug text to the output host and records which page and plate are being
 * printed. regtext_callback puts the text into the host's string and GlyphCollectorCB registers
 * its font and glyphs with the job; both do nothing unless the slug is active. The other two
 * callbacks write the page and plate globals whether or not it is. Each returns 0 even when it
 * does nothing, so the result tells the caller nothing.
 */
#include "engine/SlugCallbacks.h"

#include <vector>

#include "engine/CustomSlug.h"
#include "engine/LotvaneGlobals.h"
#include "engine/OutputHost.h"
#include "xdk/HostRecords.h"

namespace engine {

namespace {

bool slugActive() { return GlobalsAccess::boolGlobal("activateCustomSlug"); }

}  // namespace

int regtext_callback(std::u16string& hostText) {
    if (!slugActive()) return 0;
    // Position type 1 replaces the host's text with the slug; with other types the slug follows
    // it.
    if (GlobalsAccess::intGlobal("slugPositionType") == 1) hostText.clear();
    hostText += customSlugHostText();
    return 0;
}

int GlyphCollectorCB(void* job) {
    if (!slugActive() || job == nullptr) return 0;
    OutputHost* host = outputHost();
    if (host == nullptr) return 0;
    const std::u16string characters = customSlugHostText();
    if (characters.empty()) return 0;
    const auto font = host->findFont(kSlugFontName);
    if (!font) return 0;
    std::vector<std::uint16_t> glyphs(characters.size());
    // Registering glyphs the host did not map would put wrong glyphs into
    // the job; leave the collection as it is instead.
    if (host->glyphsForCharacters(*font, kSlugFontSize, characters, glyphs) != 0 ||
        glyphs.size() != characters.size())
        return 0;
    // The font is marked only after every lookup has succeeded, so an early return leaves the job
    // untouched.
    host->markFontUsed(job, *font, kSlugFontSize);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        GlyphUse use;
        use.font = *font;
        use.size = kSlugFontSize;
        use.glyph = glyphs[i];
        use.character = characters[i];
        use.properties = host->unicodeProperties(characters[i]);
        use.count = 1;
        host->addGlyphToJob(job, use);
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

int setplate_callback(std::uint16_t colorNumber) {
    OutputHost* host = outputHost();
    const auto name = host != nullptr ? host->colorName(colorNumber) : std::nullopt;
    // Without a host or a colour name the plate becomes empty, so the previous plate's name does
    // not linger.
    G_PLATEBEINGPRINTED = name.value_or(std::string());
    return 0;
}

}  // namespace engine
