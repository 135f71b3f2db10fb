#pragma once
// Fixed 16.16 numbers: a 32-bit signed integer whose low 16 bits are the
// fraction. Conversions saturate instead of wrapping, so a value out of range
// becomes the largest or smallest Fixed rather than a number of the other sign.

#include <cstdint>

namespace foundation {

using Fixed = std::int32_t;

inline constexpr Fixed kFixedOne = 0x00010000;
inline constexpr Fixed kFixedMax = INT32_MAX;  // 32767.99998...
inline constexpr Fixed kFixedMin = INT32_MIN;  // -32768.0

// Exact: every Fixed is representable as a double.
double FixedToFloat64(Fixed f);

// Rounds to the nearest 1/65536, halves away from zero; saturates to
// kFixedMax / kFixedMin outside the range; NaN gives 0.
Fixed Float64ToFixed(double d);

// Saturates outside -32768..32767.
Fixed IntToFixed(std::int32_t i);

// Rounds to the nearest integer, halves upwards (towards +infinity):
// 1.5 gives 2 and -1.5 gives -1.
std::int32_t FixedToInt(Fixed f);

}  // namespace foundation
