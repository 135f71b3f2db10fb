// The en_US names and style patterns of the date formatter.

#include "foundation/DateFormat.h"

namespace foundation {

namespace {

// Pairs each zone abbreviation with its long name, with standard and daylight time as separate
// entries.
constexpr DateZoneName kEnUSZones[] = {
    {"UTC", "Coordinated Universal Time"},
    {"GMT", "Greenwich Mean Time"},
    {"EST", "Eastern Standard Time"},
    {"EDT", "Eastern Daylight Time"},
    {"CST", "Central Standard Time"},
    {"CDT", "Central Daylight Time"},
    {"MST", "Mountain Standard Time"},
    {"MDT", "Mountain Daylight Time"},
    {"PST", "Pacific Standard Time"},
    {"PDT", "Pacific Daylight Time"},
    {"AKST", "Alaska Standard Time"},
    {"AKDT", "Alaska Daylight Time"},
    {"HST", "Hawaii-Aleutian Standard Time"},
};

// Values are matched by position, so their order matters: months start at January, weekdays at
// Sunday, and the patterns run from shortest to longest. In the joining patterns {1} is the date
// and {0} the time, as in "7/4/25, 3:05 PM". The quotes around 'at' keep its "a" from being read
// as the AM/PM field.
const DateLocale kEnUS{
    "en_US",
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"S", "M", "T", "W", "T", "F", "S"},
    {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"},
    "AM",
    "PM",
    "AD",
    {"M/d/yy", "MMM d, y", "MMMM d, y", "EEEE, MMMM d, y"},
    {"h:mm a", "h:mm:ss a", "h:mm:ss a z", "h:mm:ss a zzzz"},
    {"{1}, {0}", "{1}, {0}", "{1} 'at' {0}", "{1} 'at' {0}"},
    kEnUSZones,
};

}  // namespace

// Hands out the one shared constant, so nothing is built per call.
const DateLocale& enUSDateLocale() { return kEnUS; }

}  // namespace foundation
