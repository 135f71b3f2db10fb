#pragma once
// The run's clock: one unit of output per tick of a repeating run-loop
// timer, so the modal main window stays responsive between units. The timer
// fires in the default, modal-panel and event-tracking modes, so a run goes
// on while the window runs modally or the user holds a menu; a host whose
// window never runs modally may keep its ticks to the default mode.
//
// Main thread only. A tick runs with the timer already taken off (stop()),
// so a long unit never overlaps the next tick; the tick schedules the next
// one with start() when the run goes on.

#include <functional>
#include <memory>

namespace cocoa {
class Timer;
}

namespace engine {

class OutputTicker {
public:
    static constexpr double kInterval = 0.3;

    enum class Modes { everyRunMode, defaultOnly };

    explicit OutputTicker(double interval = kInterval, Modes modes = Modes::everyRunMode)
        : interval_(interval), modes_(modes) {}
    ~OutputTicker() { stop(); }
    OutputTicker(const OutputTicker&) = delete;
    OutputTicker& operator=(const OutputTicker&) = delete;

    // Schedules `tick` (replacing any schedule); it is called once per
    // interval until stop().
    void start(std::function<void()> tick);
    // Takes the timer off; nothing happens when none is scheduled.
    void stop();
    bool scheduled() const { return static_cast<bool>(timer_); }

private:
    double interval_;
    Modes modes_;
    std::shared_ptr<cocoa::Timer> timer_;
};

}  // namespace engine
