/*
 * Checks the conversions between integers and decimal text. parseInteger is strict and returns
 * nothing unless the whole text is one number, while integerValueOfString takes the leading number
 * and falls back to 0. Both clamp values that do not fit instead of wrapping.
 */
#include "foundation/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace foundation {
namespace {

TEST(NumberFormat, ParseIntegerReadsWholeTextsOnly) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // Blanks may surround the number but not split it, and a sign must touch its digits: "\t-7\n"
    // reads as -7, "+ 5" is refused.
    const Case cases[] = {
        {"0", 0},
        {"9999", 9999},
        {"0042", 42},
        {"  12 ", 12},
        {"\t-7\n", -7},
        {"+5", 5},
        {"-0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+ 5", std::nullopt},
        {"1a", std::nullopt},
        {"a1", std::nullopt},
        {"1 2", std::nullopt},
        {"1,234", std::nullopt},
        {"12.0", std::nullopt},
        {"--1", std::nullopt},
        // Out of range clamps instead of wrapping.
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775808", LLONG_MAX},
        {"99999999999999999999999999", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {"-9223372036854775809", LLONG_MIN},
        {"18446744073709551616", LLONG_MAX},  // 2^64 would wrap to 0
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormat, FormatsDecimalText) {
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(-5), "-5");
    // LLONG_MIN has no positive counterpart in long long, so formatting it by negating first would
    // overflow.
    EXPECT_EQ(formatInteger(LLONG_MIN), "-9223372036854775808");
    struct Case {
        long long value;
        const char* grouped;
    };
    // The sign does not count as a digit when grouping: -100000 becomes -100,000, not -,100,000.
    const Case cases[] = {{0, "0"},         {999, "999"},           {1000, "1,000"},
                          {-1000, "-1,000"}, {1234567, "1,234,567"}, {-100000, "-100,000"},
                          {LLONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(formatIntegerGrouped(c.value), c.grouped) << c.value;
}

TEST(NumberFormat, IntegerValueReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        long long value;
    };
    // Reading stops at the first character that cannot continue the number, so "7 8" gives 7; with
    // no digits at all the answer is 0.
    const Case cases[] = {{"12abc", 12},  {"  -3x", -3}, {"abc", 0},     {"", 0},
                          {"+", 0},       {"7 8", 7},    {"0012", 12},   {"99999999999999999999", LLONG_MAX}};
    for (const auto& c : cases) EXPECT_EQ(integerValueOfString(c.text), c.value) << '"' << c.text << '"';
    // This value fits long long but not int, so the narrower function has to clamp to the int
    // limits rather than cut off high bits.
    EXPECT_EQ(intValueOfString("99999999999"), INT_MAX);
    EXPECT_EQ(intValueOfString("-99999999999"), INT_MIN);
    EXPECT_EQ(intValueOfString("42"), 42);
}

}  // namespace
}  // namespace foundation
