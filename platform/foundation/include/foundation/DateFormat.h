#pragma once
// Dates as text, the way the platform's date formatter writes them: LDML
// date patterns ("MM/dd/yy", "EEE MMM dd yyyy", "hh:mm:ssa", quoted literals)
// and the locale's date and time styles, written by ICU. Dates are shown in
// the process's local time zone (TZ). The locale is an ICU locale identifier;
// "en_US" is the one the platform runs with.
//
// Pattern letters understood (n = run length):
//   G era | y year (yy: two digits, otherwise padded to n) | M, L month
//   (1-2 number, 3 "Jan", 4 "January", 5 "J") | d day of month | D day of
//   year | E weekday (1-3 "Tue", 4 "Tuesday", 5 "T", 6 "Tu") | a "AM"/"PM" |
//   h 1-12 | H 0-23 | K 0-11 | k 1-24 | m minute | s second | S fraction of a
//   second (n digits, truncated) | z zone ("UTC", "PST", "GMT+1"; zzzz the
//   long name) | Z offset (1-3 "+0000", 4 "GMT+01:00", 5 "+01:00" or "Z").
// Numbers are padded with zeros to n digits. Text in single quotes is
// literal, '' is a quote; other non-letters are literal. Any other ASCII
// letter makes the pattern invalid, as it does for the platform.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/Clock.h"

namespace foundation {

// The locale the platform's formatters use unless told otherwise.
inline constexpr std::string_view kDefaultDateLocale = "en_US";

// Formats `t` by `pattern` in the locale `localeId`; nothing when the pattern
// holds an unknown field letter or `t` is not a representable time. A locale
// whose language ICU has no date data for is written as en_US.
std::optional<std::string> formatDatePattern(std::string_view pattern, TimePoint t,
                                             std::string_view localeId = kDefaultDateLocale);

namespace detail {
// formatDatePattern written by ICU alone, also where the default locale's
// plain patterns are written without it; the two must agree (tests, fuzzing).
std::optional<std::string> formatDatePatternWithIcu(std::string_view pattern, TimePoint t,
                                                    std::string_view localeId = kDefaultDateLocale);
}  // namespace detail

class DateFormatter {
public:
    enum class Style { None, Short, Medium, Long, Full };

    explicit DateFormatter(std::string localeId = std::string(kDefaultDateLocale)) : localeId_(std::move(localeId)) {}
    DateFormatter(Style dateStyle, Style timeStyle, std::string localeId = std::string(kDefaultDateLocale))
        : localeId_(std::move(localeId)), dateStyle_(dateStyle), timeStyle_(timeStyle) {}

    // Setting a style drops an explicit pattern; setting a pattern overrides
    // the styles, as with the platform's formatter.
    void setDateStyle(Style s);
    void setTimeStyle(Style s);
    void setDateFormat(std::string pattern);
    Style dateStyle() const { return dateStyle_; }
    Style timeStyle() const { return timeStyle_; }
    const std::string& localeIdentifier() const { return localeId_; }

    // The pattern in effect: the explicit one, or the one the styles make
    // (date and time joined by the locale's rule; "" when both are None).
    std::string dateFormat() const;

    // "" when the pattern is invalid.
    std::string stringFromDate(TimePoint t) const;

private:
    std::string localeId_;
    Style dateStyle_ = Style::None;
    Style timeStyle_ = Style::None;
    std::optional<std::string> pattern_;
};

// The pattern of a pair of styles in a locale ("" when both are None).
// Narrow and thin no-break spaces that newer locale data puts in time
// patterns ("h:mm\u202Fa") come back as plain spaces, so style texts stay the
// ones the platform has always written and that saved logs hold.
std::string datePatternForStyles(DateFormatter::Style dateStyle, DateFormatter::Style timeStyle,
                                 std::string_view localeId = kDefaultDateLocale);

}  // namespace foundation
