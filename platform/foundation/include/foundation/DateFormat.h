#pragma once
// Dates as text, the way the platform's date formatter writes them: LDML
// date patterns ("MM/dd/yy", "EEE MMM dd yyyy", "hh:mm:ssa", quoted literals)
// and the locale's date and time styles. Dates are shown in the process's
// local time zone (TZ). Names and style patterns come from a locale table;
// en_US is the one the platform runs with.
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

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Clock.h"

namespace foundation {

// A time-zone abbreviation of the C library ("PST") that the locale shows as
// it is, with its long name ("Pacific Standard Time").
struct DateZoneName {
    std::string_view abbreviation;
    std::string_view longName;
};

// Names and patterns of one locale.
struct DateLocale {
    std::string_view identifier;
    std::array<std::string_view, 12> months;
    std::array<std::string_view, 12> shortMonths;
    std::array<std::string_view, 12> narrowMonths;
    std::array<std::string_view, 7> weekdays;  // Sunday first
    std::array<std::string_view, 7> shortWeekdays;
    std::array<std::string_view, 7> narrowWeekdays;
    std::array<std::string_view, 7> twoLetterWeekdays;
    std::string_view am, pm, era;
    // Style patterns, short, medium, long, full.
    std::array<std::string_view, 4> datePatterns;
    std::array<std::string_view, 4> timePatterns;
    // How a date and a time pattern join, by the date style: "{1}" stands for
    // the date, "{0}" for the time.
    std::array<std::string_view, 4> dateTimePatterns;
    // Zones with a name of their own; any other zone shows as its offset
    // from GMT ("GMT+1", long form "GMT+01:00").
    std::span<const DateZoneName> zoneNames;
};

const DateLocale& enUSDateLocale();

// Formats `t` by `pattern`; nothing when the pattern holds an unknown field
// letter or `t` is not a representable time.
std::optional<std::string> formatDatePattern(std::string_view pattern, TimePoint t,
                                             const DateLocale& locale = enUSDateLocale());

class DateFormatter {
public:
    enum class Style { None, Short, Medium, Long, Full };

    explicit DateFormatter(const DateLocale& locale = enUSDateLocale()) : locale_(&locale) {}
    DateFormatter(Style dateStyle, Style timeStyle, const DateLocale& locale = enUSDateLocale())
        : locale_(&locale), dateStyle_(dateStyle), timeStyle_(timeStyle) {}

    // Setting a style drops an explicit pattern; setting a pattern overrides
    // the styles, as with the platform's formatter.
    void setDateStyle(Style s);
    void setTimeStyle(Style s);
    void setDateFormat(std::string pattern);
    Style dateStyle() const { return dateStyle_; }
    Style timeStyle() const { return timeStyle_; }

    // The pattern in effect: the explicit one, or the one the styles make
    // (date and time joined by the locale's rule; "" when both are None).
    std::string dateFormat() const;

    // "" when the pattern is invalid.
    std::string stringFromDate(TimePoint t) const;

private:
    const DateLocale* locale_;
    Style dateStyle_ = Style::None;
    Style timeStyle_ = Style::None;
    std::optional<std::string> pattern_;
};

// The pattern of a pair of styles in a locale.
std::string datePatternForStyles(DateFormatter::Style dateStyle, DateFormatter::Style timeStyle,
                                 const DateLocale& locale = enUSDateLocale());

}  // namespace foundation
