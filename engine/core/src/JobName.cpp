/*
 * Writes a job name into the caller's UTF-16 buffer, cut to fit, and reports its length in units
 * without a terminator.
 */
#include "engine/core/JobName.h"

#include <algorithm>
#include <string>

#include "foundation/Strings.h"

namespace engine {

void writeJobName(std::string_view name, std::span<char16_t> characters, std::uint16_t& length) {
    // The cap keeps the count within the 16-bit length.
    const std::size_t capacity = std::min<std::size_t>(characters.size(), UINT16_MAX);
    const std::u16string text = foundation::utf16FromUtf8(foundation::utf8PrefixByUtf16(std::string(name), capacity));
    const std::size_t count = std::min(text.size(), capacity);
    std::copy_n(text.begin(), count, characters.begin());
    length = static_cast<std::uint16_t>(count);
}

}  // namespace engine
