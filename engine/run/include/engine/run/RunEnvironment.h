#pragma once
// What a run needs of the toolkit it runs under, handed in by the
// deliverable: how its steps are driven, a timer when they are driven by
// one, whether the user pressed the cancel keys, and the question asked of
// a unit that failed its preflight. engine/run itself uses no toolkit: the
// Cocoa windows hand in engine/panels' environment, a dialog with its own
// loop or an idle-driven host hands in theirs, and tests a fake.

#include <functional>
#include <memory>
#include <string>

namespace engine {

// How the run's steps (one document each) follow one another.
enum class RunLoopStyle {
    // One step per tick of a repeating timer, so the window stays responsive
    // between documents.
    timer,
    // The whole run inside the call that starts it: for a dialog that runs
    // its own loop while the run goes on.
    synchronous,
    // One step per call of BatchRun::idle(), from the host's idle handler.
    idle,
};

// Where a timer's ticks fire: also while a window runs modally or the user
// holds a menu, or only while nothing of the kind is going on.
enum class TickModes { everyRunMode, defaultOnly };

// The time between two ticks of a timer-driven run, in seconds.
inline constexpr double kRunTickInterval = 0.3;

// A repeating timer of one run. Main thread only.
class RunTimer {
public:
    virtual ~RunTimer() = default;
    // Schedules `tick` (replacing any schedule); it is called once per
    // interval until stop().
    virtual void start(std::function<void()> tick) = 0;
    // Takes the timer off; nothing happens when none is scheduled.
    virtual void stop() = 0;
    virtual bool scheduled() const = 0;
};

class RunEnvironment {
public:
    virtual ~RunEnvironment() = default;

    // How the runs under this environment are driven (a run's options may
    // choose another style).
    virtual RunLoopStyle loopStyle() const = 0;
    // A timer for a run in the timer style, ticking every `interval`
    // seconds in `modes`; the run owns it.
    virtual std::unique_ptr<RunTimer> makeTimer(double interval, TickModes modes) = 0;
    // The user pressed the cancel keys (Escape or Command-period) since the
    // environment was last asked.
    virtual bool userCancelled() = 0;
    // What to do with a unit that failed its preflight:
    // kPreflightSkipDocument, kPreflightContinueAnyway or
    // kPreflightStopPrinting.
    virtual long askWhatToDoWithFailedUnit(const std::string& message) = 0;
};

}  // namespace engine
