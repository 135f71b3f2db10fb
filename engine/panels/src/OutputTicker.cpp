#include "engine/panels/OutputTicker.h"

#include "cocoa/RunLoop.h"

namespace engine {

void OutputTicker::start(std::function<void()> tick) {
    stop();
    auto& loop = cocoa::RunLoop::current();
    timer_ = cocoa::Timer::timer(interval_, true, [tick = std::move(tick)](cocoa::Timer&) { tick(); });
    loop.addTimer(timer_, cocoa::DefaultRunLoopMode);
    if (modes_ == Modes::defaultOnly) return;
    loop.addTimer(timer_, cocoa::ModalPanelRunLoopMode);
    loop.addTimer(timer_, cocoa::EventTrackingRunLoopMode);
}

void OutputTicker::stop() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
}

}  // namespace engine
