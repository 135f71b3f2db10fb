#pragma once
#include <string>

namespace engine {

// Shared helpers of the naming panels.
class LotvaneCommonMethods {
public:
    // Puts "0" in front of text until it has `width` characters (UTF-16
    // units, as the platform counts); never cuts a longer text.
    static std::string stringAddingLeadingZeros(const std::string& text, long width);
};

}  // namespace engine
