// The dates only ICU writes (see IcuDates.h): its locales, zones and
// formatters, in the module foundation loads when it first needs them.

#include "IcuDates.h"

#include <cstdlib>
#include <cstring>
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

namespace foundation::icudates {

namespace {

using Style = DateFormatter::Style;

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

std::optional<std::string> formatWithIcu(std::string_view pattern, double when, const std::tm& local,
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

std::string patternForStyles(Style dateStyle, Style timeStyle, std::string_view localeId) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuLocale(localeId)));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (!simple) return "";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return withPlainSpaces(utf8(pattern));
}

constexpr Functions kFunctions{&formatWithIcu, &patternForStyles};

}  // namespace

}  // namespace foundation::icudates

extern "C" const foundation::icudates::Functions* lotvaneIcuDateFunctions() {
    return &foundation::icudates::kFunctions;
}
