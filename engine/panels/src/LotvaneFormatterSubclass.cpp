#include "engine/panels/LotvaneFormatterSubclass.h"

#include <cmath>
#include <string>

#include "cocoa/Application.h"
#include "foundation/Strings.h"

namespace engine {

namespace {

bool refuse(const char* text, std::string* error) {
    if (error) *error = text;
    cocoa::beep();
    return false;
}

}  // namespace

LotvaneFormatterSubclass::LotvaneFormatterSubclass(long long minimum, long long maximum) {
    setMinimum(foundation::Value(minimum));
    setMaximum(foundation::Value(maximum));
}

bool LotvaneFormatterSubclass::isPartialStringValid(std::string& proposed, cocoa::Range& proposedSelection,
                                                    const std::string&, cocoa::Range originalSelection,
                                                    std::string* error) {
    // What was typed or pasted: from where the old selection began to the new
    // insertion point. A deletion moves the insertion point back and inserts
    // nothing.
    if (proposedSelection.location > originalSelection.location) {
        const std::string inserted = foundation::utf8SubstringByUtf16(
            proposed, originalSelection.location, proposedSelection.location - originalSelection.location);
        for (char c : inserted)
            if (c < '0' || c > '9') return refuse(kInputNotAnInteger, error);
    }

    // The whole text as a number; a text that is no number counts as 0. The
    // comparison is made on the number itself, so a long pasted number is
    // out of range instead of wrapping into it, and digits past the largest
    // real, which no formatter reads as a number, are above any maximum.
    cocoa::NumberFormatter plain;
    const auto number = plain.numberFromString(proposed);
    const bool digitsOnly = !proposed.empty() && proposed.find_first_not_of("0123456789") == std::string::npos;
    const double value = number ? std::trunc(number->doubleValue()) : digitsOnly ? HUGE_VAL : 0.0;
    const bool aboveMinimum = !minimum().isNumber() || value >= minimum().doubleValue();
    const bool belowMaximum = !maximum().isNumber() || value <= maximum().doubleValue();
    if (aboveMinimum && belowMaximum) return true;
    return refuse(kInputOutOfRange, error);
}

}  // namespace engine
