#pragma once
// The date the batch's pages carry in their slug line, so that the floor
// draws the same: the batch's clock is set to a fixed local time when it
// starts, and its run outputs one document per 0.3-second tick of that clock.
// Both then write the same pages in every run, whatever the hour (the digits
// a page shows decide which glyphs its font embeds, and so the work of
// writing it).

#include <cstdio>
#include <string>

namespace bench {

// 17 December 2026, 04:18:00 local time.
inline constexpr int kClockYear = 2026, kClockMonth = 12, kClockDay = 17, kClockHour = 4, kClockMinute = 18;
inline constexpr int kRunTickTenthsOfASecond = 3;

// "12/17/26 04:18" as the slug line shows it for the document'th document
// of the run (from 0).
inline std::string slugDate(int document) {
    const int minutes = kClockHour * 60 + kClockMinute + document * kRunTickTenthsOfASecond / 600;
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", kClockMonth, kClockDay, kClockYear % 100,
                  minutes / 60 % 24, minutes % 60);
    return text;
}

}  // namespace bench
