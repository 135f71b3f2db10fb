// The run's counters at the two widths a deliverable keeps them in.

#include "engine/core/RunCounters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::CounterWidth;

TEST(RunCounters, CountersWrapAtTheirWidth) {
    // Adding 1 to this value in signed arithmetic would be undefined behaviour, so the counter has
    // to wrap without a signed overflow.
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    // "started" is the start value after it is fitted to the width, "advanced" the value one step
    // later. In 32 bits 0x80000000, or 2147483648, wraps to -2147483648, and the step of 1 makes
    // it -2147483647.
    const struct {
        const char* what;
        std::int64_t start;
        std::int64_t step;
        CounterWidth width;
        std::int64_t started;
        std::int64_t advanced;
    } cases[] = {
        {"small, 64 bits", 5, 2, CounterWidth::bits64, 5, 7},
        {"small, 32 bits", 5, 2, CounterWidth::bits32, 5, 7},
        {"past 32 bits is kept in 64", 0x80000000LL, 1, CounterWidth::bits64, 0x80000000LL, 0x80000001LL},
        {"past 32 bits wraps in 32", 0x80000000LL, 1, CounterWidth::bits32, INT32_MIN, INT32_MIN + 1},
        {"the top of 32 bits steps over", INT32_MAX, 1, CounterWidth::bits32, INT32_MAX, INT32_MIN},
        {"the top of 64 bits steps over without overflow", kMax64, 1, CounterWidth::bits64, kMax64,
         std::numeric_limits<std::int64_t>::min()},
        {"a negative step counts down", 3, -5, CounterWidth::bits32, 3, -2},
    };
    for (const auto& c : cases) {
        // Both counters get the same start value, so the fitting to the width is checked for each
        // of them.
        engine::SerialNumbers serials = engine::startSerialNumbers(c.start, c.start, c.width);
        EXPECT_EQ(serials.renameAtPrint, c.started) << c.what;
        EXPECT_EQ(serials.saveToFile, c.started) << c.what;
        // The second counter's step is 0, so it must keep its started value while the first one
        // moves.
        engine::advanceSerialNumbers(serials, c.step, 0, c.width);
        EXPECT_EQ(serials.renameAtPrint, c.advanced) << c.what;
        EXPECT_EQ(serials.saveToFile, c.started) << c.what << ": each counter has its own step";
    }
}

}  // namespace
