#pragma once
// The toolkit's run environment: a run's steps tick on the run loop's
// timer (OutputTicker), the cancel keys are read from the application's
// event queue, and a unit that failed its preflight is asked about in a
// critical alert with the preflight profile's three buttons (skip, continue
// anyway, stop). The
// environment of every Cocoa window's run. Main thread only.

#include <memory>
#include <string>

#include "engine/run/RunEnvironment.h"

namespace engine {

class CocoaRunEnvironment final : public RunEnvironment {
public:
    RunLoopStyle loopStyle() const override { return RunLoopStyle::timer; }
    std::unique_ptr<RunTimer> makeTimer(double interval, TickModes modes) override;
    bool userCancelled() override;
    long askWhatToDoWithFailedUnit(const std::string& message) override;
};

// The one the windows share; it holds no state of its own.
RunEnvironment& cocoaRunEnvironment();

}  // namespace engine
