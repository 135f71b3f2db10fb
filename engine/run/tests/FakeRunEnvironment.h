#pragma once
// A run environment for the engine's tests: its loop style is set by the
// test, its timer ticks only when the test fires it, the cancel keys are a
// flag the test sets, and the preflight question is recorded and answered
// from a queue.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/PreflightSettings.h"
#include "engine/run/RunEnvironment.h"

namespace enginetest {

class FakeRunEnvironment final : public engine::RunEnvironment {
public:
    class Timer final : public engine::RunTimer {
    public:
        Timer(FakeRunEnvironment& environment, double interval, engine::TickModes modes)
            : environment_(environment), interval(interval), modes(modes) {}
        ~Timer() override {
            if (environment_.timer_ == this) environment_.timer_ = nullptr;
        }
        void start(std::function<void()> next) override { tick = std::move(next); }
        void stop() override { tick = nullptr; }
        bool scheduled() const override { return static_cast<bool>(tick); }

        FakeRunEnvironment& environment_;
        const double interval;
        const engine::TickModes modes;
        std::function<void()> tick;
    };

    engine::RunLoopStyle style = engine::RunLoopStyle::timer;
    // The user pressed the cancel keys; read (and cleared) by the run.
    bool cancelKeysPressed = false;
    std::vector<std::string> questions;
    std::deque<long> answers;
    int timersMade = 0;

    engine::RunLoopStyle loopStyle() const override { return style; }
    std::unique_ptr<engine::RunTimer> makeTimer(double interval, engine::TickModes modes) override {
        ++timersMade;
        auto made = std::make_unique<Timer>(*this, interval, modes);
        timer_ = made.get();
        return made;
    }
    bool userCancelled() override { return std::exchange(cancelKeysPressed, false); }
    long askWhatToDoWithFailedUnit(const std::string& message) override {
        questions.push_back(message);
        if (answers.empty()) return engine::kPreflightStopPrinting;
        const long answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The last timer made, while its run holds it.
    Timer* timer() const { return timer_; }
    // The interval passes: the scheduled tick, if any, runs. Answers whether
    // one ran.
    bool fire() {
        if (!timer_ || !timer_->tick) return false;
        // A copy: the tick takes its timer off while it runs.
        const std::function<void()> tick = timer_->tick;
        tick();
        return true;
    }

private:
    Timer* timer_ = nullptr;
};

}  // namespace enginetest
