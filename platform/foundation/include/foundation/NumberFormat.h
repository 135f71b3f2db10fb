#pragma once
// Plain integers as the platform's en_US number formatter reads and writes
// them, and the "integer value" of a text as strings report it.

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Reads a whole text as an integer: optional surrounding white space, an
// optional "+" or "-", then decimal digits and nothing else (no grouping
// separators, no fraction). Empty or malformed text gives nothing.
// A number beyond the range of long long is clamped to LLONG_MAX or
// LLONG_MIN, never wrapped: a caller that range-checks the value then refuses
// it, instead of seeing a wrapped or zero value it might accept.
std::optional<long long> parseInteger(std::string_view text);

// Decimal text: "1234", "-5".
std::string formatInteger(long long value);
// With en_US grouping: "1,234,567", "-1,000".
std::string formatIntegerGrouped(long long value);

// The integer at the start of a text, as a string's integer value is read:
// leading white space, an optional sign, then as many digits as follow;
// anything after them is ignored and a text without digits gives 0.
// Clamped like parseInteger; intValueOfString clamps to the int range.
long long integerValueOfString(std::string_view text);
int intValueOfString(std::string_view text);

}  // namespace foundation
