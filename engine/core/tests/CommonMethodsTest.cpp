/*
 * Checks that zeros go in front until the text has the asked number of characters, so "3-5" at
 * width 5 gains two, while a width of zero, below zero or under the length changes nothing.
 */
#include "engine/core/LotvaneCommonMethods.h"

#include <gtest/gtest.h>

TEST(LeadingZeros, PadsButNeverCuts) {
    const struct {
        const char* text;
        long width;
        const char* expected;
    } cases[] = {
        {"7", 3, "007"}, {"12345", 3, "12345"}, {"12", 0, "12"},
        {"", 2, "00"},   {"3-5", 5, "003-5"},   {"\xC3\xA9", 2, "0\xC3\xA9"},  // one character, not two bytes
        {"1", -4, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::LotvaneCommonMethods::stringAddingLeadingZeros(c.text, c.width), c.expected)
            << c.text << " width " << c.width;
}
