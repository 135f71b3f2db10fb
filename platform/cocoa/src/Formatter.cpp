#include "cocoa/Formatter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/NumberFormat.h"

namespace cocoa {

namespace {

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\n\r");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\n\r");
    return s.substr(b, e - b + 1);
}

std::string realText(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// A real as a number formatter writes it: fifteen digits when they read
// back as the same number, otherwise the shortest digits that do; never in
// exponent form, which the formatter does not read.
std::string readableRealText(double d) {
    std::string text = realText(d);
    if (text.find_first_of("eEn") == std::string::npos && std::strtod(text.c_str(), nullptr) == d) return text;
    if (!std::isfinite(d)) return text;
    char buf[400];  // the longest fixed form of a double is 327 characters
    const auto result = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return std::string(buf, result.ptr);
}

// Whether an integer read from `text` is the number written there and not
// one held at an end of long long's range.
bool isWrittenInteger(const std::string& text, long long value) {
    if (value != LLONG_MAX && value != LLONG_MIN) return true;
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    const std::string written = foundation::formatInteger(value);
    return digits == (value < 0 ? written.substr(1) : written);
}

}  // namespace

std::string Formatter::stringForObjectValue(const foundation::Value& value) const {
    switch (value.type()) {
        case foundation::Value::Type::String: return value.stringValue();
        case foundation::Value::Type::Integer: return foundation::formatInteger(value.integerValue());
        case foundation::Value::Type::Bool: return value.boolValue() ? "1" : "0";
        case foundation::Value::Type::Real: return realText(value.doubleValue());
        default: return {};
    }
}

bool Formatter::getObjectValue(foundation::Value& value, const std::string& text, std::string*) const {
    value = foundation::Value(text);
    return true;
}

bool Formatter::isPartialStringValid(std::string&, Range&, const std::string&, Range, std::string*) { return true; }

std::optional<foundation::Value> NumberFormatter::numberFromString(const std::string& text) const {
    std::string t = trim(text);
    if (style_ == NumberStyle::decimal) {
        std::string stripped;
        for (char c : t)
            if (c != ',') stripped += c;
        t = stripped;
    }
    if (t.empty()) return std::nullopt;
    // An integer beyond long long's range is no integer of the formatter:
    // with reals allowed it reads as a real, otherwise as no number.
    if (auto i = foundation::parseInteger(t); i && isWrittenInteger(t, *i))
        return foundation::Value(static_cast<long long>(*i));
    if (!allowsFloats_) return std::nullopt;
    // A real: sign, digits with at most one point, at least one digit.
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    // Digits past the largest real read as infinity, which no field can show
    // or read back: such a text is no number.
    const double real = std::strtod(t.c_str(), nullptr);
    if (!std::isfinite(real)) return std::nullopt;
    return foundation::Value(real);
}

std::string NumberFormatter::stringFromNumber(const foundation::Value& number) const {
    if (!number.isNumber()) return {};
    bool integral = number.isInteger() || number.isBool();
    double d = number.doubleValue();
    if (!integral && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) integral = true;
    if (integral) {
        long long v = number.isReal() ? static_cast<long long>(d) : number.integerValue();
        return style_ == NumberStyle::decimal ? foundation::formatIntegerGrouped(v) : foundation::formatInteger(v);
    }
    return readableRealText(d);
}

std::string NumberFormatter::stringForObjectValue(const foundation::Value& value) const {
    if (value.isString()) return value.stringValue();
    return stringFromNumber(value);
}

bool NumberFormatter::getObjectValue(foundation::Value& value, const std::string& text, std::string* error) const {
    auto number = numberFromString(text);
    if (!number) {
        if (error) *error = "The value is not a number.";
        return false;
    }
    double d = number->doubleValue();
    if ((minimum_.isNumber() && d < minimum_.doubleValue()) || (maximum_.isNumber() && d > maximum_.doubleValue())) {
        if (error) *error = "The value is out of range.";
        return false;
    }
    value = *number;
    return true;
}

}  // namespace cocoa
