// The toolkit's run environment: its timer ticks in the run-loop modes the
// run asks for, and the cancel keys reach the run once.

#include "engine/panels/CocoaRunEnvironment.h"

#include <gtest/gtest.h>

#include "cocoa/Application.h"
#include "cocoa/Event.h"
#include "cocoa/RunLoop.h"
#include "testsupport/ProcessTest.h"

namespace {

class CocoaRunEnvironment : public testsupport::ProcessTest {
protected:
    cocoa::RunLoop& loop() { return cocoa::RunLoop::current(); }
    engine::RunEnvironment& environment() { return engine::cocoaRunEnvironment(); }
};

// Runs the loop in the modal mode for one interval, then in the default mode without moving the
// end time on. An everyRunMode timer ticks in the first run and has nothing due in the second; a
// defaultOnly timer misses the first and catches up in the second. Both therefore end at one tick.
TEST_F(CocoaRunEnvironment, RunsByTimerWhoseTicksFireInTheModesAsked) {
    EXPECT_EQ(environment().loopStyle(), engine::RunLoopStyle::timer);
    const struct {
        engine::TickModes modes;
        int ticksWhileModal;
    } cases[] = {{engine::TickModes::everyRunMode, 1}, {engine::TickModes::defaultOnly, 0}};
    for (const auto& c : cases) {
        auto timer = environment().makeTimer(engine::kRunTickInterval, c.modes);
        int ticks = 0;
        timer->start([&] { ++ticks; });
        loop().runUntil(loop().now() + engine::kRunTickInterval, cocoa::ModalPanelRunLoopMode);
        EXPECT_EQ(ticks, c.ticksWhileModal);
        loop().runUntil(loop().now(), cocoa::DefaultRunLoopMode);
        EXPECT_EQ(ticks, 1) << "the tick that is due fires in the default mode";
        // Releasing the timer must also take it off the loop, or it would still be there for the
        // next case.
        timer.reset();
        EXPECT_TRUE(loop().timers().empty()) << "a timer the run lets go of is taken off";
    }
}

TEST_F(CocoaRunEnvironment, TheCancelKeysAreReadOnce) {
    EXPECT_FALSE(environment().userCancelled());
    for (const cocoa::Event& keys :
         {cocoa::Event::keyDown(u'\x1b', 0), cocoa::Event::keyDown(u'.', cocoa::CommandKeyMask)}) {
        cocoa::Application::shared().postEvent(keys);
        EXPECT_TRUE(environment().userCancelled());
        // The second call must find nothing: the first took the key event, so one key press
        // cancels once.
        EXPECT_FALSE(environment().userCancelled());
    }
    // Without the Command key the period is ordinary typing.
    cocoa::Application::shared().postEvent(cocoa::Event::keyDown(u'.', 0));
    EXPECT_FALSE(environment().userCancelled()) << "a period alone is no cancel";
}

}  // namespace
