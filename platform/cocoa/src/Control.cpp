#include "cocoa/Control.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/NumberFormat.h"

namespace cocoa {

long Control::integerValue() const { return static_cast<long>(foundation::integerValueOfString(stringValue())); }

double Control::doubleValue() const {
    // The leading number of the text; strtod stops at the first character
    // that cannot continue it, and reads nothing as 0.
    std::string s = stringValue();
    const char* p = s.c_str();
    char* end = nullptr;
    double d = std::strtod(p, &end);
    return end == p ? 0.0 : d;
}

void Control::setIntegerValue(long value) { setStringValue(foundation::formatInteger(value)); }

void Control::setDoubleValue(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    setStringValue(buf);
}

bool Control::sendAction() {
    if (!action_) return false;
    Action a = action_;  // the action may replace itself
    a(this);
    return true;
}

void Control::declareConnections(Connections&) {}

}  // namespace cocoa
