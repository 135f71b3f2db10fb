#pragma once
// The process-wide clock every date and timer reads. It runs on system time
// by default; tests fix it, and the run loop moves it forward by whole waits
// so that timers fire in order without anyone sleeping.

namespace foundation {

// Seconds since 1970-01-01 00:00:00 UTC.
using TimePoint = double;

class Clock {
public:
    static TimePoint now();
    // From now on the clock stands at `t` until moved or released.
    static void setFixed(TimePoint t);
    // Moves the clock forward. On a fixed clock the fixed time moves; on
    // system time an offset is kept, so virtual time never falls behind what
    // the run loop has waited. Negative or non-finite amounts are ignored:
    // time never runs backwards.
    static void advance(double seconds);
    // Back to system time, dropping any offset.
    static void useSystemTime();
    static bool isFixed();
};

// Fixes the clock for a scope and returns it to system time afterwards.
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(TimePoint t) { Clock::setFixed(t); }
    ~ScopedFixedClock() { Clock::useSystemTime(); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};

// The time point of a UTC calendar time (month 1..12, day 1..31), for
// fixtures; fields out of range are normalised as the C library does.
TimePoint timePointFromUtc(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);

}  // namespace foundation
