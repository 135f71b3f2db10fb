#pragma once
// The integer formatter of every numeric entry field of the panels: only
// decimal digits may be typed, and the field's text must stay a number within
// the formatter's minimum and maximum. Anything else is refused with a beep.

#include <string>

#include "cocoa/Formatter.h"

namespace engine {

inline constexpr const char* kInputNotAnInteger = "Input is not an integer";
inline constexpr const char* kInputOutOfRange = "Input is out of range";

class LotvaneFormatterSubclass : public cocoa::NumberFormatter {
public:
    LotvaneFormatterSubclass() = default;
    // A formatter for integers from `minimum` to `maximum`, both included.
    LotvaneFormatterSubclass(long long minimum, long long maximum);

    bool isPartialStringValid(std::string& proposed, cocoa::Range& proposedSelection, const std::string& original,
                              cocoa::Range originalSelection, std::string* error) override;
};

}  // namespace engine
