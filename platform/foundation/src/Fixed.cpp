#include "foundation/Fixed.h"

#include <cmath>

namespace foundation {

double FixedToFloat64(Fixed f) { return static_cast<double>(f) / kFixedOne; }

Fixed Float64ToFixed(double d) {
    if (std::isnan(d)) return 0;
    const double scaled = std::round(d * kFixedOne);
    if (scaled >= static_cast<double>(kFixedMax)) return kFixedMax;
    if (scaled <= static_cast<double>(kFixedMin)) return kFixedMin;
    return static_cast<Fixed>(scaled);
}

Fixed IntToFixed(std::int32_t i) {
    if (i > 32767) return kFixedMax;
    if (i < -32768) return kFixedMin;
    return i * kFixedOne;
}

std::int32_t FixedToInt(Fixed f) {
    // Widened so that adding one half to a value near the top cannot overflow;
    // the arithmetic shift floors, which with the added half rounds halves up.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(f) + kFixedOne / 2) >> 16);
}

}  // namespace foundation
