#include "foundation/DateFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace foundation {

namespace {

using Style = DateFormatter::Style;

std::string padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// "+0100", or with a colon "+01:00".
std::string offsetText(long seconds, bool colon) {
    const char sign = seconds < 0 ? '-' : '+';
    const long a = std::labs(seconds) / 60;
    return sign + padded(a / 60, 2) + (colon ? ":" : "") + padded(a % 60, 2);
}

// The short localized GMT form: "GMT", "GMT+1", "GMT-5:30".
std::string shortGmt(long seconds) {
    if (seconds == 0) return "GMT";
    const long a = std::labs(seconds) / 60;
    std::string s = "GMT";
    s += seconds < 0 ? '-' : '+';
    s += std::to_string(a / 60);
    if (a % 60) s.append(":").append(padded(a % 60, 2));
    return s;
}

std::string longGmt(long seconds) { return seconds == 0 ? "GMT" : "GMT" + offsetText(seconds, true); }

const DateZoneName* knownZone(const DateLocale& locale, const std::tm& tm) {
    if (!tm.tm_zone) return nullptr;
    for (const auto& z : locale.zoneNames)
        if (z.abbreviation == tm.tm_zone) return &z;
    return nullptr;
}

// Appends one pattern field; false for a letter that is no field.
bool appendField(std::string& out, char letter, int n, const std::tm& tm, int millis,
                 const DateLocale& loc) {
    const int year = tm.tm_year + 1900;
    const int hour = tm.tm_hour;
    switch (letter) {
        case 'G': out += loc.era; return true;
        case 'y': {
            const int eraYear = year > 0 ? year : 1 - year;  // 1 BC is era year 1
            out += n == 2 ? padded(eraYear % 100, 2) : padded(eraYear, n);
            return true;
        }
        case 'M':
        case 'L':
            if (n <= 2) out += padded(tm.tm_mon + 1, n);
            else if (n == 3) out += loc.shortMonths[tm.tm_mon];
            else if (n == 4) out += loc.months[tm.tm_mon];
            else out += loc.narrowMonths[tm.tm_mon];
            return true;
        case 'd': out += padded(tm.tm_mday, n); return true;
        case 'D': out += padded(tm.tm_yday + 1, n); return true;
        case 'E':
            if (n <= 3) out += loc.shortWeekdays[tm.tm_wday];
            else if (n == 4) out += loc.weekdays[tm.tm_wday];
            else if (n == 5) out += loc.narrowWeekdays[tm.tm_wday];
            else out += loc.twoLetterWeekdays[tm.tm_wday];
            return true;
        case 'a': {
            const std::string_view marker = hour < 12 ? loc.am : loc.pm;
            if (n == 5 && !marker.empty())  // narrow form: "a" / "p"
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(marker[0])));
            else
                out += marker;
            return true;
        }
        case 'h': out += padded(hour % 12 == 0 ? 12 : hour % 12, n); return true;
        case 'H': out += padded(hour, n); return true;
        case 'K': out += padded(hour % 12, n); return true;
        case 'k': out += padded(hour == 0 ? 24 : hour, n); return true;
        case 'm': out += padded(tm.tm_min, n); return true;
        case 's': out += padded(tm.tm_sec, n); return true;
        case 'S': {
            // Millisecond precision, like the platform; digits past the third are zeros.
            const std::string ms = padded(millis, 3);
            out += n <= 3 ? ms.substr(0, n) : ms + std::string(n - 3, '0');
            return true;
        }
        case 'z': {
            const DateZoneName* z = knownZone(loc, tm);
            if (n <= 3) out += z ? std::string(z->abbreviation) : shortGmt(tm.tm_gmtoff);
            else out += z ? std::string(z->longName) : longGmt(tm.tm_gmtoff);
            return true;
        }
        case 'Z':
            if (n <= 3) out += offsetText(tm.tm_gmtoff, false);
            else if (n == 4) out += longGmt(tm.tm_gmtoff);
            else out += tm.tm_gmtoff == 0 ? "Z" : offsetText(tm.tm_gmtoff, true);
            return true;
        default: return false;
    }
}

bool isPatternLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t styleIndex(Style s) { return static_cast<std::size_t>(s) - 1; }

}  // namespace

std::optional<std::string> formatDatePattern(std::string_view pattern, TimePoint t, const DateLocale& loc) {
    // Far beyond any calendar date a document carries, but inside time_t.
    if (!std::isfinite(t) || std::fabs(t) > 1e15) return std::nullopt;
    // Whole milliseconds first, so that 5.678 shows as 678 ms and not as a
    // truncated 677.999... and a time a hair before a second rolls over with it.
    const long long totalMillis = std::llround(t * 1000.0);
    long long wholeSeconds = totalMillis / 1000;
    int millis = static_cast<int>(totalMillis % 1000);
    if (millis < 0) {
        millis += 1000;
        --wholeSeconds;
    }
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds);
    std::tm tm{};
    tzset();  // follow TZ even when it changed since the last call
    if (!localtime_r(&seconds, &tm)) return std::nullopt;

    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (isPatternLetter(c)) {
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            if (!appendField(out, c, static_cast<int>(j - i), tm, millis, loc)) return std::nullopt;
            i = j;
        } else if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Quoted text up to the closing quote ('' inside is a quote); an
            // unclosed quote runs to the end of the pattern.
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string datePatternForStyles(Style dateStyle, Style timeStyle, const DateLocale& loc) {
    if (dateStyle == Style::None && timeStyle == Style::None) return "";
    if (timeStyle == Style::None) return std::string(loc.datePatterns[styleIndex(dateStyle)]);
    if (dateStyle == Style::None) return std::string(loc.timePatterns[styleIndex(timeStyle)]);
    std::string glue(loc.dateTimePatterns[styleIndex(dateStyle)]);
    std::string out;
    for (std::size_t i = 0; i < glue.size(); ++i) {
        if (glue.compare(i, 3, "{1}") == 0) {
            out += loc.datePatterns[styleIndex(dateStyle)];
            i += 2;
        } else if (glue.compare(i, 3, "{0}") == 0) {
            out += loc.timePatterns[styleIndex(timeStyle)];
            i += 2;
        } else {
            out += glue[i];
        }
    }
    return out;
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
    return pattern_ ? *pattern_ : datePatternForStyles(dateStyle_, timeStyle_, *locale_);
}

std::string DateFormatter::stringFromDate(TimePoint t) const {
    return formatDatePattern(dateFormat(), t, *locale_).value_or("");
}

}  // namespace foundation
