/*
 * Pins how 16.16 fixed-point values convert to and from doubles and integers. Conversions into
 * fixed point saturate at kFixedMin and kFixedMax, while conversions out are exact for doubles and
 * rounded for integers. Tables of inputs and expected results hold the edge cases and print the
 * input on a mismatch.
 */
#include "foundation/Fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace foundation {
namespace {

TEST(Fixed, Float64ToFixedRoundsAndSaturates) {
    struct Case {
        double in;
        Fixed out;
    };
    const Case cases[] = {
        {0.0, 0},
        {1.0, 0x00010000},
        {-1.0, -0x00010000},
        {1.5, 0x00018000},
        {72.25, 0x00484000},
        {1.0 / 131072.0, 1},          // half a step rounds away from zero
        {-1.0 / 131072.0, -1},
        {1.0 / 262144.0, 0},          // a quarter step rounds to zero
        {32767.99999, kFixedMax},
        {40000.0, kFixedMax},
        {-32768.0, kFixedMin},
        {-1e300, kFixedMin},
        {std::numeric_limits<double>::infinity(), kFixedMax},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Float64ToFixed(c.in), c.out) << c.in;
}

TEST(Fixed, FixedToFloat64IsExact) {
    EXPECT_EQ(FixedToFloat64(0x00018000), 1.5);
    EXPECT_EQ(FixedToFloat64(1), 1.0 / 65536.0);
    EXPECT_EQ(FixedToFloat64(kFixedMin), -32768.0);
    // A double holds every 32-bit value divided by 65536 exactly, so the trip out and back may not
    // lose a single step, even at the limits.
    for (Fixed f : {0, 1, -1, 0x12345678, kFixedMax, kFixedMin}) EXPECT_EQ(Float64ToFixed(FixedToFloat64(f)), f);
}

TEST(Fixed, IntConversions) {
    EXPECT_EQ(IntToFixed(3), 0x00030000);
    EXPECT_EQ(IntToFixed(-2), -0x00020000);
    EXPECT_EQ(IntToFixed(32767), 0x7FFF0000);
    EXPECT_EQ(IntToFixed(40000), kFixedMax);
    EXPECT_EQ(IntToFixed(-40000), kFixedMin);

    struct Case {
        Fixed in;
        std::int32_t out;
    };
    // The result equals floor(x + 0.5), so -1.5 gives -1. Float64ToFixed differs here: it rounds
    // halves away from zero.
    const Case cases[] = {
        {0x00018000, 2},    // 1.5 -> 2
        {-0x00018000, -1},  // -1.5 -> -1: halves go up
        {0x00017FFF, 1},
        {-0x00010001, -1},
        {kFixedMax, 32768}, // widened: no overflow near the top
        {kFixedMin, -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(FixedToInt(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace foundation
