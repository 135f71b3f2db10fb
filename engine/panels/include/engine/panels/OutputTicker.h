#pragma once
// The run's clock under the toolkit: one unit of output per tick of a
// repeating run-loop timer, so the modal main window stays responsive
// between units. The timer fires in the default, modal-panel and
// event-tracking modes, so a run goes on while the window runs modally or
// the user holds a menu; a host whose window never runs modally may keep its
// ticks to the default mode.
//
// Main thread only. A tick runs with the timer already taken off (stop()),
// so a long unit never overlaps the next tick; the tick schedules the next
// one with start() when the run goes on.

#include <functional>
#include <memory>

#include "engine/run/RunEnvironment.h"

namespace cocoa {
class Timer;
}

namespace engine {

class OutputTicker final : public RunTimer {
public:
    static constexpr double kInterval = kRunTickInterval;
    using Modes = TickModes;

    explicit OutputTicker(double interval = kInterval, Modes modes = Modes::everyRunMode)
        : interval_(interval), modes_(modes) {}
    ~OutputTicker() override { stop(); }
    OutputTicker(const OutputTicker&) = delete;
    OutputTicker& operator=(const OutputTicker&) = delete;

    void start(std::function<void()> tick) override;
    void stop() override;
    bool scheduled() const override { return static_cast<bool>(timer_); }

private:
    double interval_;
    Modes modes_;
    std::shared_ptr<cocoa::Timer> timer_;
};

}  // namespace engine
