#include "xtshared/HostStrings.h"

#include <array>
#include <cstddef>

#include "foundation/Strings.h"
#include "xdk/Kit.h"
#include "xtshared/HostGroups.h"

namespace xtshared {

namespace {

// Names and paths handed to and from the host are almost always short
// ASCII: those go through a buffer on the stack instead of a UTF-16 string
// on the heap each way. Anything longer or wider takes the general route.
constexpr std::size_t kShortText = 256;

}  // namespace

xdk::HostStringRef makeString(const xdk::XTStringGroup& strings, std::string_view utf8) {
    if (utf8.size() <= kShortText) {
        std::array<char16_t, kShortText> units;
        std::size_t at = 0;
        while (at < utf8.size() && static_cast<unsigned char>(utf8[at]) < 0x80) {
            units[at] = static_cast<char16_t>(utf8[at]);
            ++at;
        }
        if (at == utf8.size()) {
            xdk::HostStringRef out = nullptr;
            if (strings.createString(units.data(), static_cast<std::uint32_t>(at), &out) != xdk::kNoErr) return nullptr;
            return out;
        }
    }
    return xdk::newHostString(strings, utf8);
}

std::string stringText(const xdk::XTStringGroup& strings, xdk::HostStringRef s) {
    if (s == nullptr) return {};
    const std::uint32_t length = strings.getLength(s);
    if (length > kShortText) return xdk::hostStringToUtf8(strings, s);
    std::array<char16_t, kShortText> units;
    const std::uint32_t count = strings.getCharacters(s, units.data(), length);
    std::string text(count, '\0');
    for (std::uint32_t at = 0; at < count; ++at) {
        if (units[at] >= 0x80) return foundation::utf8FromUtf16(std::u16string_view(units.data(), count));
        text[at] = static_cast<char>(units[at]);
    }
    return text;
}

std::optional<std::string> takeString(xdk::XTError error, xdk::HostStringRef s) {
    const xdk::XTStringGroup* strings = hostGroups().string;
    if (s == nullptr || strings == nullptr) return std::nullopt;
    std::string text = stringText(*strings, s);
    strings->release(s);
    if (error != xdk::kNoErr) return std::nullopt;
    return text;
}

std::string takeString(xdk::HostStringRef s) { return takeString(xdk::kNoErr, s).value_or(std::string()); }

}  // namespace xtshared
