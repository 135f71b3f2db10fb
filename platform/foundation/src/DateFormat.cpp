#include "foundation/DateFormat.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "IcuDates.h"

namespace foundation {

namespace {

using Style = DateFormatter::Style;

// The field letters the platform's formatter takes; ICU knows more (quarters,
// day periods, week numbers...) and ignores letters it does not know, so the
// pattern is checked here before ICU sees it.
constexpr std::string_view kFieldLetters = "GyMLdDEahHKkmsSzZ";

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when every letter outside quotes is a field letter. Quoting follows
// LDML: '' is a quote, an unclosed quote runs to the end.
bool usesKnownFieldsOnly(std::string_view pattern) {
    bool quoted = false;
    for (char c : pattern) {
        if (c == '\'')
            quoted = !quoted;  // '' toggles twice and stays as it was
        else if (!quoted && isAsciiLetter(c) && kFieldLetters.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// ---- patterns written without ICU ----
//
// Loading ICU's locale data for a first formatter costs far more than the
// formatting itself. The default locale's plain patterns (numbers, the
// English month and weekday names, AM/PM) are written here from the C
// library's broken-down local time, which is the wall-clock time ICU
// computes: the zone it is given always has the C library's offset at that
// moment. Anything else goes to ICU: other locales, zones and eras, fraction
// of seconds, runs longer than ICU writes alike, and dates before the
// Gregorian calendar's first whole century (ICU switches to the Julian one
// before October 1582) or past year 9999.

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

void appendPadded(std::string& out, long value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// The field `letter` repeated `count` times; false when ICU must write it.
bool appendField(std::string& out, char letter, std::size_t count, const std::tm& t) {
    if (count > 4) return false;
    const long year = t.tm_year + 1900L;
    switch (letter) {
        case 'y':
            if (count == 2)
                appendPadded(out, year % 100, 2);
            else
                appendPadded(out, year, count);
            return true;
        case 'M':
        case 'L':
            if (count <= 2) {
                appendPadded(out, t.tm_mon + 1, count);
                return true;
            }
            if (letter == 'L') return false;
            out += count == 3 ? std::string_view(kMonthNames[t.tm_mon]).substr(0, 3) : kMonthNames[t.tm_mon];
            return true;
        case 'E':
            out += count == 4 ? std::string_view(kWeekdayNames[t.tm_wday])
                              : std::string_view(kWeekdayNames[t.tm_wday]).substr(0, 3);
            return true;
        case 'a':
            if (count > 3) return false;
            out += t.tm_hour < 12 ? "AM" : "PM";
            return true;
        case 'd': appendPadded(out, t.tm_mday, count); return true;
        case 'D': appendPadded(out, t.tm_yday + 1, count); return true;
        case 'H': appendPadded(out, t.tm_hour, count); return true;
        case 'h': appendPadded(out, t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, count); return true;
        case 'K': appendPadded(out, t.tm_hour % 12, count); return true;
        case 'k': appendPadded(out, t.tm_hour == 0 ? 24 : t.tm_hour, count); return true;
        case 'm': appendPadded(out, t.tm_min, count); return true;
        case 's': appendPadded(out, t.tm_sec, count); return true;
        default: return false;
    }
}

// `pattern` at the local time `t` in the default locale, or nothing when
// only ICU writes it right. Quotes as ICU reads them: '' is a quote inside
// or outside quoted text, a lone quote starts or ends quoted text.
std::optional<std::string> formatWithoutIcu(std::string_view pattern, const std::tm& t, std::string_view localeId) {
    if (localeId != kDefaultDateLocale) return std::nullopt;
    if (t.tm_year + 1900L < 1600 || t.tm_year + 1900L > 9999) return std::nullopt;
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;  // ICU's text conversion decides those
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else if (!quoted && isAsciiLetter(c)) {
            std::size_t count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c) ++count;
            if (!appendField(out, c, count, t)) return std::nullopt;
            i += count;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// `t` as ICU's time and the C library's local time, when it can be written.
struct Moment {
    double when = 0;  // milliseconds since 1970, as ICU counts
    std::tm local{};
};

std::optional<Moment> momentOf(TimePoint t) {
    // Far beyond any calendar date a document carries, but inside the range
    // ICU's calendar computes (about 5.8 million years either way); beyond
    // it ICU would quietly write its last date instead.
    if (!std::isfinite(t) || std::fabs(t) > 1e14) return std::nullopt;
    // Whole milliseconds first, so that 5.678 shows as 678 ms and not as a
    // truncated 677.999... and a time a hair before a second rolls over with it.
    const long long totalMillis = std::llround(t * 1000.0);
    Moment moment;
    moment.when = static_cast<double>(totalMillis);
    long long wholeSeconds = totalMillis / 1000;
    if (totalMillis % 1000 < 0) --wholeSeconds;
    const auto seconds = static_cast<std::time_t>(wholeSeconds);
    tzset();  // follow TZ even when it changed since the last call
    if (!localtime_r(&seconds, &moment.local)) return std::nullopt;
    return moment;
}

}  // namespace

std::optional<std::string> formatDatePattern(std::string_view pattern, TimePoint t, std::string_view localeId) {
    if (!usesKnownFieldsOnly(pattern)) return std::nullopt;
    const auto moment = momentOf(t);
    if (!moment) return std::nullopt;
    if (auto text = formatWithoutIcu(pattern, moment->local, localeId)) return text;
    return icudates::functions().format(pattern, moment->when, moment->local, localeId);
}

namespace detail {

std::optional<std::string> formatDatePatternWithIcu(std::string_view pattern, TimePoint t, std::string_view localeId) {
    if (!usesKnownFieldsOnly(pattern)) return std::nullopt;
    const auto moment = momentOf(t);
    if (!moment) return std::nullopt;
    return icudates::functions().format(pattern, moment->when, moment->local, localeId);
}

}  // namespace detail

std::string datePatternForStyles(Style dateStyle, Style timeStyle, std::string_view localeId) {
    if (dateStyle == Style::None && timeStyle == Style::None) return "";
    return icudates::functions().patternForStyles(dateStyle, timeStyle, localeId);
}

void DateFormatter::setDateStyle(Style s) {
    dateStyle_ = s;
    pattern_.reset();
}

void DateFormatter::setTimeStyle(Style s) {
    timeStyle_ = s;
    pattern_.reset();
}

void DateFormatter::setDateFormat(std::string pattern) { pattern_ = std::move(pattern); }

std::string DateFormatter::dateFormat() const {
    return pattern_ ? *pattern_ : datePatternForStyles(dateStyle_, timeStyle_, localeId_);
}

std::string DateFormatter::stringFromDate(TimePoint t) const {
    return formatDatePattern(dateFormat(), t, localeId_).value_or("");
}

}  // namespace foundation
