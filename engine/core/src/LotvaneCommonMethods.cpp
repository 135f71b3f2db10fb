/*
 * Pads with zeros on the left to a width in UTF-16 units: "7" at width 3 becomes "007".
 */
#include "engine/core/LotvaneCommonMethods.h"

#include "foundation/Strings.h"

namespace engine {

std::string LotvaneCommonMethods::stringAddingLeadingZeros(const std::string& text, long width) {
    const long length = static_cast<long>(foundation::utf16Length(text));
    if (width <= 0 || length >= width) return text;
    return std::string(static_cast<size_t>(width - length), '0') + text;
}

}  // namespace engine
