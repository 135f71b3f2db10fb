/*
 * Reads decimal integers from text and writes them out, optionally with commas between groups of
 * three digits. One scanner does all the reading and stops at the ends of the long long range; the
 * strict parse also demands a digit and only spaces after the number, while the lenient readers
 * ignore what follows and give 0 when there is no number.
 */
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <climits>

namespace foundation {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Scan {
    long long value = 0;
    std::size_t digits = 0;  // how many digits were read
    std::size_t end = 0;     // index after the last character read
};

// Sign and digits from `i`; accumulates towards the sign so that LLONG_MIN
// is reachable, and saturates instead of overflowing.
Scan scanInteger(std::string_view s, std::size_t i) {
    Scan r;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool saturated = false;
    for (; i < s.size() && isDigit(s[i]); ++i, ++r.digits) {
        // Further digits are still consumed, so that the end lies past the whole number and the
        // strict parse accepts it with the saturated value.
        if (saturated) continue;
        const int d = s[i] - '0';
        if (!negative) {
            // Tested before multiplying, which could overflow: at LLONG_MAX / 10 a final 7 still
            // fits, and an 8 saturates.
            if (r.value > (LLONG_MAX - d) / 10) {
                r.value = LLONG_MAX;
                saturated = true;
            } else {
                r.value = r.value * 10 + d;
            }
        } else {
            if (r.value < (LLONG_MIN + d) / 10) {
                r.value = LLONG_MIN;
                saturated = true;
            } else {
                r.value = r.value * 10 - d;
            }
        }
    }
    r.end = i;
    return r;
}

std::size_t skipSpaces(std::string_view s, std::size_t i) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

}  // namespace

std::optional<long long> parseInteger(std::string_view text) {
    const Scan r = scanInteger(text, skipSpaces(text, 0));
    if (r.digits == 0 || skipSpaces(text, r.end) != text.size()) return std::nullopt;
    return r.value;
}

std::string formatInteger(long long value) { return std::to_string(value); }

std::string formatIntegerGrouped(long long value) {
    const std::string plain = std::to_string(value);
    const std::size_t start = value < 0 ? 1 : 0;
    std::string out = plain.substr(0, start);
    const std::size_t digits = plain.size() - start;
    for (std::size_t i = 0; i < digits; ++i) {
        // For 1234567 the commas come at i = 1 and i = 4, where six and three digits remain.
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += plain[start + i];
    }
    return out;
}

long long integerValueOfString(std::string_view text) {
    return scanInteger(text, skipSpaces(text, 0)).value;
}

int intValueOfString(std::string_view text) {
    // Clamped while still wide, because narrowing first could change the value.
    return static_cast<int>(std::clamp<long long>(integerValueOfString(text), INT_MIN, INT_MAX));
}

}  // namespace foundation
