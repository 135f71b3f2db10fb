/*
 * Gives the current time in seconds, either from the system clock plus an offset or frozen at a
 * set value. All calls share one mutex-guarded state, so a change made on one thread is seen whole
 * by the others.
 */
#include "foundation/Clock.h"

#include "foundation/ProcessReset.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace foundation {

namespace {

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    TimePoint fixedTime = 0;
    double offset = 0;  // virtual time added to system time
};

ClockState& state() {
    static ClockState s;
    // Registered on first use of the clock, so a process reset puts it back on system time.
    static const ProcessResetRegistration reset{"foundation.clock", ResetLayer::Foundation,
                                                [] { Clock::useSystemTime(); }};
    return s;
}

TimePoint systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

TimePoint Clock::now() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.fixed ? s.fixedTime : systemNow() + s.offset;
}

void Clock::setFixed(TimePoint t) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.fixed = true;
    s.fixedTime = t;
    // An earlier advance must not reappear after the fixed time is given up.
    s.offset = 0;
}

void Clock::advance(double seconds) {
    // Zero, negative, infinite and NaN steps are ignored, so advancing never moves time backwards.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.fixed)
        s.fixedTime += seconds;
    else
        s.offset += seconds;
}

void Clock::useSystemTime() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.offset = 0;
}

bool Clock::isFixed() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.fixed;
}

TimePoint timePointFromUtc(int year, int month, int day, int hour, int minute, double second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // Rounding down keeps the fraction non-negative: -0.25 becomes second -1 plus 0.75, and timegm
    // carries the -1 into the minute before.
    const double whole = std::floor(second);
    tm.tm_sec = static_cast<int>(whole);
    return static_cast<TimePoint>(timegm(&tm)) + (second - whole);
}

}  // namespace foundation
