#include "foundation/DateFormat.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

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

icu::UnicodeString unicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The languages of the locales ICU has date data for: the language part of
// each id in its list of installed locales. Read once from that list's
// index, which is what ICU's own list of available locales is made of;
// building that list would make a locale object of each of its ~800 ids.
const std::set<std::string, std::less<>>& installedLanguages() {
    static const std::set<std::string, std::less<>> languages = [] {
        std::set<std::string, std::less<>> out;
        UErrorCode status = U_ZERO_ERROR;
        UResourceBundle* index = ures_openDirect(nullptr, "res_index", &status);
        UResourceBundle* installed = ures_getByKey(index, "InstalledLocales", nullptr, &status);
        while (U_SUCCESS(status) && ures_hasNext(installed)) {
            const char* id = nullptr;
            ures_getNextString(installed, nullptr, &id, &status);
            if (U_SUCCESS(status) && id) out.emplace(id, std::strcspn(id, "_-@"));
        }
        ures_close(installed);
        ures_close(index);
        return out;
    }();
    return languages;
}

// The ICU locale of an identifier. ICU itself would write a language it has
// no data for in the process's default locale (from LANG), so such a locale
// is written in the platform's own instead, the same on every machine.
icu::Locale icuLocale(std::string_view localeId) {
    icu::Locale locale(std::string(localeId).c_str());
    if (installedLanguages().count(std::string_view(locale.getLanguage()))) return locale;
    return icu::Locale(std::string(kDefaultDateLocale).c_str());
}

// Zones that carry the names the C library's abbreviations stand for, so
// that a POSIX TZ rule ("PST8PDT,M3.2.0,M11.1.0") still shows "PST" and
// "Pacific Standard Time". Each is used only while its offset agrees.
struct AbbreviatedZone {
    std::string_view abbreviation;
    const char* zoneId;
};
constexpr AbbreviatedZone kAbbreviatedZones[] = {
    {"UTC", "UTC"},
    {"GMT", "GMT"},
    {"EST", "America/Panama"},
    {"EDT", "America/New_York"},
    {"CST", "America/Regina"},
    {"CDT", "America/Chicago"},
    {"MST", "America/Phoenix"},
    {"MDT", "America/Denver"},
    {"PST", "America/Los_Angeles"},
    {"PDT", "America/Los_Angeles"},
    {"AKST", "America/Anchorage"},
    {"AKDT", "America/Anchorage"},
    {"HST", "Pacific/Honolulu"},
};

// The zone `zoneId` when ICU knows it and it is `offsetMs` ahead of GMT at `when`.
std::unique_ptr<icu::TimeZone> zoneWithOffset(const icu::UnicodeString& zoneId, UDate when, int32_t offsetMs) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(zoneId));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(when, false, raw, dst, status);
    if (U_FAILURE(status) || raw + dst != offsetMs) return nullptr;
    return zone;
}

// ICU's view of the process's local zone at `when`. The C library (which
// follows TZ, also for POSIX rules ICU cannot read) decides the offset; the
// zone named by TZ, or the one its abbreviation stands for, gives the names.
// Any other zone shows as its offset from GMT ("GMT+1").
std::unique_ptr<icu::TimeZone> localZone(const std::tm& local, UDate when) {
    const auto offsetMs = static_cast<int32_t>(local.tm_gmtoff * 1000);
    const char* tz = std::getenv("TZ");
    if (tz && *tz) {
        if (auto zone = zoneWithOffset(unicode(tz[0] == ':' ? tz + 1 : tz), when, offsetMs)) return zone;
    } else {
        std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString hostId;
        if (host) host->getID(hostId);
        if (auto zone = zoneWithOffset(hostId, when, offsetMs)) return zone;
    }
    if (local.tm_zone) {
        for (const auto& z : kAbbreviatedZones)
            if (z.abbreviation == local.tm_zone)
                if (auto zone = zoneWithOffset(icu::UnicodeString(z.zoneId), when, offsetMs)) return zone;
    }
    // An id ICU has no names for, so it writes the offset.
    return std::make_unique<icu::SimpleTimeZone>(offsetMs, icu::UnicodeString("Local Time"));
}

icu::DateFormat::EStyle icuStyle(Style s) {
    switch (s) {
        case Style::Short: return icu::DateFormat::kShort;
        case Style::Medium: return icu::DateFormat::kMedium;
        case Style::Long: return icu::DateFormat::kLong;
        case Style::Full: return icu::DateFormat::kFull;
        case Style::None: break;
    }
    return icu::DateFormat::kNone;
}

// Newer locale data separates the time from "AM"/"PM" with a narrow no-break
// space, and ranges with thin spaces; the platform writes plain spaces there.
std::string withPlainSpaces(std::string text) {
    for (std::string_view space : {"\u202F", "\u2009"}) {
        std::string plain;
        plain.reserve(text.size());
        std::size_t from = 0;
        for (std::size_t at = text.find(space); at != std::string::npos; at = text.find(space, from)) {
            plain.append(text, from, at - from).push_back(' ');
            from = at + space.size();
        }
        plain.append(text, from, std::string::npos);
        text = std::move(plain);
    }
    return text;
}

// A formatter of `pattern` in `localeId`, kept for the calls that follow with
// the same pair: making one loads the locale's symbols and compiles the
// pattern, which costs more than formatting. Each call sets the zone and the
// time anew, so a kept formatter writes what a new one would. Nothing when
// ICU refuses the pattern.
icu::SimpleDateFormat* formatterFor(std::string_view pattern, std::string_view localeId) {
    using Key = std::pair<std::string, std::string>;
    thread_local std::map<Key, std::unique_ptr<icu::SimpleDateFormat>> kept;
    Key key(pattern, localeId);
    if (auto found = kept.find(key); found != kept.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(unicode(pattern), icuLocale(localeId), status);
    if (U_FAILURE(status)) return nullptr;
    // A bound on what a long session with ever new patterns keeps.
    constexpr std::size_t kMostKept = 32;
    if (kept.size() >= kMostKept) kept.clear();
    return kept.emplace(std::move(key), std::move(formatter)).first->second.get();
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

std::optional<std::string> formatWithIcu(std::string_view pattern, UDate when, const std::tm& local,
                                         std::string_view localeId) {
    icu::SimpleDateFormat* formatter = formatterFor(pattern, localeId);
    if (!formatter) return std::nullopt;
    formatter->adoptTimeZone(localZone(local, when).release());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    icu::FieldPosition position;
    formatter->format(when, out, position, status);
    if (U_FAILURE(status)) return std::nullopt;
    return utf8(out);
}

// `t` as ICU's time and the C library's local time, when it can be written.
struct Moment {
    UDate when = 0;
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
    moment.when = static_cast<UDate>(totalMillis);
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
    return formatWithIcu(pattern, moment->when, moment->local, localeId);
}

namespace detail {

std::optional<std::string> formatDatePatternWithIcu(std::string_view pattern, TimePoint t, std::string_view localeId) {
    if (!usesKnownFieldsOnly(pattern)) return std::nullopt;
    const auto moment = momentOf(t);
    if (!moment) return std::nullopt;
    return formatWithIcu(pattern, moment->when, moment->local, localeId);
}

}  // namespace detail

std::string datePatternForStyles(Style dateStyle, Style timeStyle, std::string_view localeId) {
    if (dateStyle == Style::None && timeStyle == Style::None) return "";
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuLocale(localeId)));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (!simple) return "";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return withPlainSpaces(utf8(pattern));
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
