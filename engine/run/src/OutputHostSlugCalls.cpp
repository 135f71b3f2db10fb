// Default answers of the host calls the custom slug uses: a host that does
// not offer them behaves like one whose calls fail, so the slug leaves the
// parts out instead of showing invented values.
#include "engine/OutputHost.h"

namespace engine {

namespace {
constexpr HostError kNotOffered = -1;
}

std::optional<std::vector<std::uint8_t>> OutputHost::pageNumberRecord(int) { return std::nullopt; }
std::optional<std::string> OutputHost::colorName(std::uint16_t) { return std::nullopt; }
std::optional<PrintSettings> OutputHost::currentPrintSettings() { return std::nullopt; }
std::optional<BleedSetting> OutputHost::currentBleed() { return std::nullopt; }
std::optional<std::string> OutputHost::numberToText(foundation::Fixed, std::int16_t) { return std::nullopt; }
std::optional<FontId> OutputHost::findFont(const std::string&) { return std::nullopt; }

HostError OutputHost::glyphsForCharacters(FontId, foundation::Fixed, std::u16string_view,
                                          std::vector<std::uint16_t>&) {
    return kNotOffered;
}

HostError OutputHost::markFontUsed(void*, FontId, foundation::Fixed) { return kNotOffered; }
UnicodeProperties OutputHost::unicodeProperties(char16_t) { return {}; }
HostError OutputHost::addGlyphToJob(void*, const GlyphUse&) { return kNotOffered; }

}  // namespace engine
