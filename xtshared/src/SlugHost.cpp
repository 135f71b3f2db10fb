// Default answers of the slug's host calls: a host that does not offer them
// behaves like one whose calls fail, so the slug leaves the parts out
// instead of showing invented values.
#include "xtshared/SlugHost.h"

namespace xtshared {

namespace {
constexpr HostError kNotOffered = -1;
}

bool SlugHost::hasCurrentDocument() { return false; }
int SlugHost::masterPageCount() { return 0; }
std::optional<std::string> SlugHost::pageName(int) { return std::nullopt; }
std::optional<std::vector<std::uint8_t>> SlugHost::pageNumberRecord(int) { return std::nullopt; }
std::optional<std::string> SlugHost::colorName(std::uint16_t) { return std::nullopt; }
std::optional<PrintSettings> SlugHost::currentPrintSettings() { return std::nullopt; }
std::optional<BleedSetting> SlugHost::currentBleed() { return std::nullopt; }
std::optional<std::string> SlugHost::numberToText(foundation::Fixed, std::int16_t) { return std::nullopt; }
std::optional<FontId> SlugHost::findFont(const std::string&) { return std::nullopt; }

HostError SlugHost::glyphsForCharacters(FontId, foundation::Fixed, std::u16string_view, std::vector<std::uint16_t>&) {
    return kNotOffered;
}

HostError SlugHost::markFontUsed(void*, FontId, foundation::Fixed) { return kNotOffered; }
UnicodeProperties SlugHost::unicodeProperties(char16_t) { return {}; }
HostError SlugHost::addGlyphToJob(void*, const GlyphUse&) { return kNotOffered; }

}  // namespace xtshared
