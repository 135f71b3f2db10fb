#pragma once
// The main run loop with modes and a virtual clock, and its timers.
//
// Nothing here sleeps: time moves only when the run loop is asked to run up
// to a later date (automation::User::wait, or a product that runs the loop with a
// limit date). Each step of the clock also moves foundation's clock, so that
// dates the product reads move with the timers. Timers fire strictly in
// order of their fire dates, ties in the order they were scheduled, and only
// when their modes include the mode being run.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cocoa/Object.h"

namespace cocoa {

inline constexpr const char* DefaultRunLoopMode = "default";
inline constexpr const char* ModalPanelRunLoopMode = "modal panel";
inline constexpr const char* EventTrackingRunLoopMode = "event tracking";
// Adding a timer for this pseudo-mode adds it to the three modes above.
inline constexpr const char* CommonRunLoopModes = "common";

class Timer : public Object {
public:
    using Callback = std::function<void(Timer&)>;

    // A timer not yet on a run loop; add it with RunLoop::addTimer. An
    // interval of 0 or less counts as 0.1 ms, as on the platform.
    static std::shared_ptr<Timer> timer(double interval, bool repeats, Callback callback);
    // A timer scheduled on the current run loop in the default mode.
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Callback callback);

    Timer(double interval, bool repeats, Callback callback);

    // Stops the timer for good and takes it off its run loop.
    void invalidate();
    bool isValid() const { return valid_; }
    bool repeats() const { return repeats_; }
    double timeInterval() const { return interval_; }
    // Next firing, in run-loop seconds (see RunLoop::now).
    double fireDate() const;
    void setFireDate(double date);
    const std::set<std::string>& modes() const;
    // Fires at once without changing the schedule; a one-shot timer is then
    // invalidated.
    void fire();
    std::size_t fireCount() const { return fireCount_; }

private:
    friend class RunLoop;
    // The three modes every run uses are bits: a timer is added and looked
    // up in them at every tick, and a set of names would cost a node per
    // mode each time. Other modes are kept by name.
    bool inMode(unsigned modeBit, const std::string& mode) const {
        return modeBit != 0 ? (modeBits_ & modeBit) != 0 : otherModes_.count(mode) != 0;
    }
    std::int64_t intervalNs_;
    double interval_;
    bool repeats_;
    Callback callback_;
    bool valid_ = true;
    bool firing_ = false;
    std::int64_t fireAtNs_ = 0;
    std::uint64_t order_ = 0;
    unsigned modeBits_ = 0;
    std::set<std::string, std::less<>> otherModes_;
    mutable std::set<std::string> modesView_;  // what modes() hands out
    std::size_t fireCount_ = 0;
};

class RunLoop {
public:
    // The main run loop (everything runs on the main thread).
    static RunLoop& current();

    // Run-loop time in seconds since the loop was created or reset.
    double now() const;

    // Adds the timer for the mode (the first addition sets its fire date to
    // now + interval). Invalid timers are ignored.
    void addTimer(const std::shared_ptr<Timer>& timer, std::string_view mode);

    // Runs in `mode` up to `limitDate` (run-loop seconds): fires every timer
    // of that mode that falls due by then, in order, moving the clock to
    // each firing, then moves the clock to the limit (never backwards).
    // `shouldStop`, checked after each firing, ends the run early with the
    // clock left at that firing. Returns the number of timers fired.
    std::size_t runUntil(double limitDate, const std::string& mode, const std::function<bool()>& shouldStop = {});
    // Runs once in the mode with the given limit, as the platform's
    // run-mode-before-date call: what is due by then fires.
    bool runMode(const std::string& mode, double limitDate);

    // The mode being run ("" when the loop is idle).
    const std::string& currentMode() const;
    // The mode the scripted user's waits run in: the mode being run, or the
    // default mode when idle.
    std::string effectiveMode() const;
    // Used by sessions that run the loop in a mode (modal sessions).
    void pushMode(const std::string& mode);
    void popMode();

    // Work deferred to the next pass of the loop (sheet completions and the
    // like); runs before the next scripted step.
    void performSoon(std::function<void()> work);
    // Runs the deferred work now (also work deferred while running it).
    void runPending();

    // Timers currently valid on the loop, in firing order; for tests.
    std::vector<std::shared_ptr<Timer>> timers() const;
    std::vector<std::shared_ptr<Timer>> timers(const std::string& mode) const;

    // Clears timers, deferred work, modes and the clock.
    void reset();

private:
    RunLoop() = default;
    friend class Timer;
    std::shared_ptr<Timer> nextDue(std::int64_t limitNs, unsigned modeBit, const std::string& mode) const;
    void advanceTo(std::int64_t ns);
    void fireTimer(const std::shared_ptr<Timer>& timer);
    void purge();

    std::int64_t nowNs_ = 0;
    std::uint64_t nextOrder_ = 1;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::string> modeStack_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace cocoa
