/*
 * Pins down the text that date patterns and date/time styles produce, for fixed moments, in
 * several time zones and locales. Patterns go through formatDatePattern, which gives nullopt for a
 * pattern or time it cannot write; DateFormatter picks a pattern from its styles or an explicit
 * format and gives an empty string instead. Most expected texts are literals, while one test
 * compares the result with ICU's own output over a grid of zones, patterns and times. The zone
 * comes from the process-wide TZ variable and one test changes ICU's default locale, so both are
 * shared state that a test must set before it formats.
 */
#include "foundation/DateFormat.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "testsupport/ProcessTest.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
namespace {

using Style = DateFormatter::Style;

// Tuesday 5 January 2016, 15:04:05.678 UTC.
const TimePoint kAfternoon = 1452006245.678;
// Thursday 5 March 2015, 09:07:02 UTC.
const TimePoint kMorning = 1425546422;

// Every test here starts in UTC; the fixture puts the caller's zone back.
class DateFormatTest : public testsupport::ProcessTest {
protected:
    // Setting the variable alone is not enough for the C library's cached zone data; tzset makes
    // it read TZ again. In POSIX strings the offset counts westwards, so "PST8" is eight hours
    // behind UTC and "XYZ-1" one hour ahead.
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // A refused pattern turns into a visible marker, so it fails the comparison with a readable
    // message and cannot pass for the empty text that an empty pattern rightly gives.
    static std::string fmt(std::string_view pattern, TimePoint t) {
        return formatDatePattern(pattern, t).value_or("<invalid>");
    }
};

TEST_F(DateFormatTest, EveryFieldAtAFixedTime) {
    struct Case {
        const char* pattern;
        const char* afternoon;
        const char* morning;
    };
    // The two moments differ in half of day, weekday and milliseconds, so a constant or swapped
    // field shows in at least one column. Fractions are cut, not rounded, to the letters given:
    // 678 ms is "6" for S, and SSSS pads it on the right to "6780". D counts from 1 January: 31 +
    // 28 + 5 = 64 for 5 March 2015.
    const Case cases[] = {
        {"d", "5", "5"},
        {"dd", "05", "05"},
        {"M", "1", "3"},
        {"MM", "01", "03"},
        {"MMM", "Jan", "Mar"},
        {"MMMM", "January", "March"},
        {"MMMMM", "J", "M"},
        {"LLL", "Jan", "Mar"},
        {"yy", "16", "15"},
        {"yyyy", "2016", "2015"},
        {"y", "2016", "2015"},
        {"yyyyy", "02016", "02015"},
        {"E", "Tue", "Thu"},
        {"EEE", "Tue", "Thu"},
        {"EEEE", "Tuesday", "Thursday"},
        {"EEEEE", "T", "T"},
        {"EEEEEE", "Tu", "Th"},
        {"h", "3", "9"},
        {"hh", "03", "09"},
        {"H", "15", "9"},
        {"HH", "15", "09"},
        {"K", "3", "9"},
        {"k", "15", "9"},
        {"m", "4", "7"},
        {"mm", "04", "07"},
        {"s", "5", "2"},
        {"ss", "05", "02"},
        {"S", "6", "0"},
        {"SSS", "678", "000"},
        {"SSSS", "6780", "0000"},
        {"D", "5", "64"},
        {"a", "PM", "AM"},
        {"aaaaa", "p", "a"},
        {"G", "AD", "AD"},
        {"z", "UTC", "UTC"},
        {"zzzz", "Coordinated Universal Time", "Coordinated Universal Time"},
        {"Z", "+0000", "+0000"},
        {"ZZZZ", "GMT", "GMT"},
        {"ZZZZZ", "Z", "Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fmt(c.pattern, kAfternoon), c.afternoon) << c.pattern;
        EXPECT_EQ(fmt(c.pattern, kMorning), c.morning) << c.pattern;
    }
}

TEST_F(DateFormatTest, HourFieldsAroundMidnightAndNoon) {
    const TimePoint midnight = timePointFromUtc(2015, 3, 5, 0, 30);
    const TimePoint noon = timePointFromUtc(2015, 3, 5, 12, 0);
    // The four hour letters differ only in range: h runs 1 to 12, H 0 to 23, K 0 to 11 and k 1 to
    // 24. Half past midnight is therefore 12, 0, 0 and 24, and noon is 12, 12, 0 and 12.
    EXPECT_EQ(fmt("h H K k a", midnight), "12 0 0 24 AM");
    EXPECT_EQ(fmt("h H K k a", noon), "12 12 0 12 PM");
    EXPECT_EQ(fmt("yy", timePointFromUtc(2009, 6, 1)), "09");
}

TEST_F(DateFormatTest, SlugAndFileNamePatterns) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Slashes, colons and spaces are not field letters and pass through unquoted, and a field ends
    // where the letter changes, so "mma" is minutes followed directly by the AM/PM mark.
    const Case cases[] = {
        {"dd/MM", "05/01"},
        {"MM/dd", "01/05"},
        {"dd/MM/yy", "05/01/16"},
        {"MM/dd/yy", "01/05/16"},
        {"yy/MM/dd", "16/01/05"},
        {"dd/MM/yyyy", "05/01/2016"},
        {"MM/dd/yyyy", "01/05/2016"},
        {"yyyy/MM/dd", "2016/01/05"},
        {"MMM dd yyyy", "Jan 05 2016"},
        {"EEE MMM dd yyyy", "Tue Jan 05 2016"},
        {"hh:mma", "03:04PM"},
        {"hh:mm:ssa", "03:04:05PM"},
        {"HH:mm", "15:04"},
        {"HH:mm:ss", "15:04:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.pattern, kAfternoon), c.expected) << c.pattern;
    // The examples given for the file-name builders.
    EXPECT_EQ(fmt("MM/dd/yy", timePointFromUtc(2015, 3, 5)), "03/05/15");
    EXPECT_EQ(fmt("HH:mm", timePointFromUtc(2015, 3, 5, 14, 7)), "14:07");
}

TEST_F(DateFormatTest, LiteralsAndQuotes) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Two quotes in a row stand for one apostrophe, inside quoted text as well as outside. A quote
    // that is not closed takes the rest of the pattern as text, so its yyyy is not a year.
    // Multi-byte UTF-8 characters must come through whole, quoted or not.
    const Case cases[] = {
        {"'Date:' dd", "Date: 05"},
        {"hh 'o''clock' a", "03 o'clock PM"},
        {"''", "'"},
        {"dd''MM", "05'01"},
        {"'yyyy'", "yyyy"},
        {"dd.MM-yy, HH:mm", "05.01-16, 15:04"},
        {"'open quote runs on yyyy", "open quote runs on yyyy"},
        {"dd \xE2\x82\xAC '\xC3\xA9t\xC3\xA9'", "05 \xE2\x82\xAC \xC3\xA9t\xC3\xA9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.pattern, kAfternoon), c.expected) << c.pattern;
}

TEST_F(DateFormatTest, UnknownLettersAndImpossibleTimesGiveNothing) {
    EXPECT_EQ(formatDatePattern("dd/bb", kAfternoon), std::nullopt);
    EXPECT_EQ(formatDatePattern("q", kAfternoon), std::nullopt);
    // NaN and times millions of years away have no calendar date to write; they must be refused
    // before any conversion to an integer or calendar field gives a meaningless result.
    EXPECT_EQ(formatDatePattern("dd", std::nan("")), std::nullopt);
    EXPECT_EQ(formatDatePattern("dd", 1e300), std::nullopt);
    EXPECT_EQ(formatDatePattern("dd", -2e14), std::nullopt);
    EXPECT_EQ(formatDatePattern("yyyy", -62135596800.0), "0001");  // the first day of the era
    DateFormatter f;
    f.setDateFormat("dd bb");
    // The formatter has no way to report a refusal other than empty text.
    EXPECT_EQ(f.stringFromDate(kAfternoon), "");
}

TEST_F(DateFormatTest, Styles) {
    struct Case {
        Style date, time;
        const char* expected;
    };
    // The date style decides how date and time are joined: Long and Full use " at ", Short and
    // Medium a comma. With one side None there is no joiner, and with both None the text is empty.
    const Case cases[] = {
        {Style::Short, Style::None, "1/5/16"},
        {Style::Medium, Style::None, "Jan 5, 2016"},
        {Style::Long, Style::None, "January 5, 2016"},
        {Style::Full, Style::None, "Tuesday, January 5, 2016"},
        {Style::None, Style::Short, "3:04 PM"},
        {Style::None, Style::Medium, "3:04:05 PM"},
        {Style::None, Style::Long, "3:04:05 PM UTC"},
        {Style::None, Style::Full, "3:04:05 PM Coordinated Universal Time"},
        {Style::Long, Style::Long, "January 5, 2016 at 3:04:05 PM UTC"},
        {Style::Full, Style::Short, "Tuesday, January 5, 2016 at 3:04 PM"},
        {Style::Long, Style::Short, "January 5, 2016 at 3:04 PM"},
        {Style::Medium, Style::Medium, "Jan 5, 2016, 3:04:05 PM"},
        {Style::Short, Style::Short, "1/5/16, 3:04 PM"},
        {Style::None, Style::None, ""},
    };
    for (const auto& c : cases) {
        const DateFormatter f(c.date, c.time);
        EXPECT_EQ(f.stringFromDate(kAfternoon), c.expected)
            << static_cast<int>(c.date) << "/" << static_cast<int>(c.time);
    }
}

TEST_F(DateFormatTest, PatternOverridesStylesUntilAStyleIsSet) {
    DateFormatter f(Style::Long, Style::Long);
    f.setDateFormat("MM/dd/yy");
    EXPECT_EQ(f.dateFormat(), "MM/dd/yy");
    EXPECT_EQ(f.stringFromDate(kAfternoon), "01/05/16");
    // Setting one style drops the explicit pattern but keeps the other style, so the Long date
    // given to the constructor comes back beside the new Short time.
    f.setTimeStyle(Style::Short);
    EXPECT_EQ(f.stringFromDate(kAfternoon), "January 5, 2016 at 3:04 PM");
}

TEST_F(DateFormatTest, FollowsTheLocalTimeZone) {
    // Standard time is 8 hours behind UTC, with daylight time from the second Sunday in March to
    // the first Sunday in November. 15:04 UTC in January is thus 07:04 PST, and a July moment is
    // named PDT.
    useZone("PST8PDT,M3.2.0,M11.1.0");
    EXPECT_EQ(fmt("dd HH:mm z", kAfternoon), "05 07:04 PST");
    EXPECT_EQ(fmt("zzzz Z ZZZZ ZZZZZ", kAfternoon), "Pacific Standard Time -0800 GMT-08:00 -08:00");
    EXPECT_EQ(fmt("z", timePointFromUtc(2016, 7, 1, 12)), "PDT");
    // A zone without a name of its own shows as its offset.
    useZone("XYZ-1");
    EXPECT_EQ(fmt("HH:mm z zzzz", kAfternoon), "16:04 GMT+1 GMT+01:00");
    useZone("ABC-5:30");
    EXPECT_EQ(fmt("HH:mm z zzzz", kAfternoon), "20:34 GMT+5:30 GMT+05:30");
    // Late in the evening west of Greenwich it is still the day before.
    useZone("PST8");
    // 03:00 UTC on Wednesday the 6th, less 8 hours, is 19:00 on Tuesday the 5th, so weekday and
    // day must both be taken after the shift.
    EXPECT_EQ(fmt("EEE dd", timePointFromUtc(2016, 1, 6, 3)), "Tue 05");
}

// The default locale's plain patterns are written without ICU; they must
// read exactly as ICU writes them, in every zone, at every hour, on every
// weekday and month, and near the ends of the range written that way.
TEST_F(DateFormatTest, PatternsWrittenWithoutIcuReadAsIcuWritesThem) {
    const char* patterns[] = {
        "y yy yyy yyyy yyyyy",
        "M MM MMM MMMM MMMMM",
        "L LL LLL",
        "d dd ddd dddd ddddd",
        "D DD DDD DDDD",
        "E EE EEE EEEE EEEEE",
        "a aa aaa aaaa",
        "h hh H HH K KK k kk hhhhh",
        "m mm s ss mmm sss",
        "hh:mma",
        "EEE MMM dd yyyy",
        "'It''s' hh 'o''clock' a",
        "'unclosed dd",
        "''dd''",
        "d-M/y,H.m;s",
        "ddMMyy",
        "MM'dd'yy",
        "S",
        "G yyyy",
        "z",
        "yyyy\xC3\xA9MM",
    };
    std::vector<TimePoint> times;
    // Month m takes day m + 3 and hour 2m - 1, from 4 January at 01:07:09 to 15 December at
    // 23:07:09, so one-digit and two-digit values both occur.
    for (int month = 1; month <= 12; ++month)
        times.push_back(timePointFromUtc(2016, month, month + 3, month * 2 - 1, 7, 9));
    // 59.9996 seconds rounds up to a full minute, so the carry runs through seconds, minutes and
    // hours; at hour 23 it reaches the next day, 6 March.
    for (int hour = 0; hour < 24; ++hour) times.push_back(timePointFromUtc(2015, 3, 5, hour, 59, 59.9996));
    // Edges of the calendar: a leap day, the last day of a leap year, both sides of the years 1600
    // and 10000, a date before ICU's switch to the Gregorian calendar in October 1582, and a
    // moment just before the epoch, where rounding towards zero would give the wrong second.
    times.insert(times.end(),
                 {kAfternoon, kMorning, timePointFromUtc(2016, 2, 29, 23, 30), timePointFromUtc(2000, 12, 31),
                  timePointFromUtc(1600, 1, 1), timePointFromUtc(1599, 12, 31, 23), timePointFromUtc(1582, 10, 4),
                  timePointFromUtc(9999, 12, 31, 23, 59), timePointFromUtc(10000, 1, 1, 1), -0.25, 0});
    // The zones cover whole, half and quarter hour offsets on both sides of UTC, with and without
    // daylight time, given as POSIX rules and as a database name. Both results compared below are
    // optionals, so a pattern refused by one side alone fails too.
    for (const char* zone : {"UTC", "PST8PDT,M3.2.0,M11.1.0", "ABC-5:30", "XYZ+12:45", "America/New_York"}) {
        useZone(zone);
        for (const char* pattern : patterns)
            for (TimePoint t : times)
                EXPECT_EQ(formatDatePattern(pattern, t), detail::formatDatePatternWithIcu(pattern, t))
                    << zone << " " << pattern << " " << t;
    }
    // Other locales are ICU's alone.
    useZone("UTC");
    // German short names carry full stops, so English names used by mistake would show.
    EXPECT_EQ(formatDatePattern("EEE MMM a", kAfternoon, "de_DE"), "Di. Jan. PM");
}

TEST_F(DateFormatTest, MillisecondsRoundToTheNearestWithoutSkippingASecond) {
    // 10.0006 s is 10000.6 ms and rounds to 10001. 10.9999 s rounds to 11000 ms, and the carry
    // must reach the seconds field, or the text would read 10.000. Before the epoch the second is
    // found by rounding down: -0.25 is 750 ms into the last second of 1969.
    EXPECT_EQ(fmt("ss.SSS", 10.0006), "10.001");
    EXPECT_EQ(fmt("ss.SSS", 10.9999), "11.000");
    EXPECT_EQ(fmt("yyyy HH:mm:ss.SSS", -0.25), "1969 23:59:59.750");
}

TEST_F(DateFormatTest, EnUSNamesAreComplete) {
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    const char* weekdays[] = {"Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(fmt("MMMM", timePointFromUtc(2015, m, 1)), months[m - 1]) << m;
    // 1 January 2015 was a Thursday.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(fmt("EEEE", timePointFromUtc(2015, 1, d)), weekdays[d - 1]) << d;
    EXPECT_EQ(fmt("MMM", timePointFromUtc(2015, 9, 1)), "Sep");
}

// The style patterns the logs (full date, short time) and the slug (long
// date, long time) are written with, and compound patterns around them.
TEST_F(DateFormatTest, ProductPatternsAndStyleTexts) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"yyyyMMdd_HHmmss", "20160105_150405"},
        {"yyyy-MM-dd'T'HH:mm:ssZZZZZ", "2016-01-05T15:04:05Z"},
        {"EEEE, MMMM d, y 'at' h:mm a", "Tuesday, January 5, 2016 at 3:04 PM"},
        {"MMMM d, y 'at' h:mm:ss a z", "January 5, 2016 at 3:04:05 PM UTC"},
        {"dd/MM/yy hh:mma", "05/01/16 03:04PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.pattern, kAfternoon), c.expected) << c.pattern;
    // Style patterns use plain spaces only, never the narrow no-break space
    // of newer locale data, so saved texts stay byte-identical.
    EXPECT_EQ(datePatternForStyles(Style::Full, Style::Short), "EEEE, MMMM d, y 'at' h:mm a");
    // The word "at" must stay quoted: unquoted, its first letter would be written as the AM/PM
    // mark.
    EXPECT_EQ(datePatternForStyles(Style::Long, Style::Long), "MMMM d, y 'at' h:mm:ss a z");
    EXPECT_EQ(datePatternForStyles(Style::None, Style::Medium), "h:mm:ss a");
    EXPECT_EQ(datePatternForStyles(Style::Short, Style::None), "M/d/yy");
}

TEST_F(DateFormatTest, FieldLettersAreCheckedOutsideQuotesOnly) {
    struct Case {
        const char* pattern;
        // Kept as an optional so that a refused pattern is told apart from one that gives text.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"'quarter q' dd", "quarter q 05"},  // quoted letters are text
        {"dd 'it''s' jj", std::nullopt},     // a quote inside quotes does not end the check
        {"QQ", std::nullopt},                // quarters: ICU knows them, the platform does not
        {"dd 'unclosed q", "05 unclosed q"},
        {"ww", std::nullopt},
        {"ddÃ©", "05Ã©"},  // non-ASCII letters are text
    };
    for (const auto& c : cases) EXPECT_EQ(formatDatePattern(c.pattern, kAfternoon), c.expected) << c.pattern;
}

TEST_F(DateFormatTest, OtherLocalesByIdentifier) {
    EXPECT_EQ(formatDatePattern("EEEE d MMMM y", kAfternoon, "de_DE"), "Dienstag 5 Januar 2016");
    EXPECT_EQ(formatDatePattern("EEEE d MMMM y", kAfternoon, "fr_FR"), "mardi 5 janvier 2016");
    // A style stands for the locale's own pattern: Medium gives 05.01.2016 here, where en_US gives
    // Jan 5, 2016.
    const DateFormatter german(Style::Medium, Style::None, "de_DE");
    EXPECT_EQ(german.localeIdentifier(), "de_DE");
    EXPECT_EQ(german.stringFromDate(kAfternoon), "05.01.2016");
    // A region ICU has no data of its own for takes its language's.
    EXPECT_EQ(formatDatePattern("EEEE", kAfternoon, "de_XX"), "Dienstag");
    // A language ICU does not know is written as en_US, not in ICU's default
    // locale (which follows LANG and so differs between machines).
    const icu::Locale saved = icu::Locale::getDefault();
    // ICU calls do nothing when handed a code that already holds a failure, so it must start as
    // U_ZERO_ERROR. French is made the default so that falling back to it would show as French
    // names instead of "Tuesday Jan".
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("fr_FR"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (const char* unknown : {"xx_NOPE", "", "zz"})
        EXPECT_EQ(formatDatePattern("EEEE MMM", kAfternoon, unknown), "Tuesday Jan") << unknown;
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // later.
    icu::Locale::setDefault(saved, status);
}

TEST_F(DateFormatTest, ZonesNamedByTheirIdentifierOrAbbreviation) {
    struct Case {
        const char* tz;
        TimePoint t;
        const char* expected;
    };
    // POSIX rules carry only an abbreviation, from which the long name is found, provided the
    // offset agrees: PST usually means 8 hours behind UTC, so "PST7" shows as GMT-7. The July rows
    // check that the daylight name is chosen by the moment, not by the zone alone.
    const Case cases[] = {
        {"America/New_York", kAfternoon, "10:04 EST Eastern Standard Time"},
        {"America/New_York", timePointFromUtc(2016, 7, 1, 12), "08:00 EDT Eastern Daylight Time"},
        {":UTC", kAfternoon, "15:04 UTC Coordinated Universal Time"},
        {"EST5EDT,M3.2.0,M11.1.0", timePointFromUtc(2016, 7, 1, 12), "08:00 EDT Eastern Daylight Time"},
        {"MST7", timePointFromUtc(2016, 7, 1, 12), "05:00 MST Mountain Standard Time"},
        {"HST10", kAfternoon, "05:04 HST Hawaii-Aleutian Standard Time"},
        // An abbreviation whose usual zone disagrees on the offset shows the offset.
        {"PST7", kAfternoon, "08:04 GMT-7 GMT-07:00"},
        // TZ wins over the abbreviation: CET is named by its zone.
        {"Europe/Berlin", kAfternoon, "16:04 GMT+1 Central European Standard Time"},
    };
    for (const auto& c : cases) {
        useZone(c.tz);
        EXPECT_EQ(fmt("HH:mm z zzzz", c.t), c.expected) << c.tz;
    }
}

}  // namespace
}  // namespace foundation
