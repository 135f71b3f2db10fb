#include "engine/panels/OutputTicker.h"

#include "cocoa/RunLoop.h"

namespace engine {

void OutputTicker::start(std::function<void()> tick) {
    stop();
    auto& loop = cocoa::RunLoop::current();
    timer_ = cocoa::Timer::timer(interval_, true, [tick = std::move(tick)](cocoa::Timer&) { tick(); });
    // The common modes are exactly the default, modal-panel and
    // event-tracking modes: one addition instead of three.
    loop.addTimer(timer_, modes_ == Modes::defaultOnly ? cocoa::DefaultRunLoopMode : cocoa::CommonRunLoopModes);
}

void OutputTicker::stop() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
}

}  // namespace engine
