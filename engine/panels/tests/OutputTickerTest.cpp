// The run's clock on the run loop's virtual time.

#include "engine/panels/OutputTicker.h"

#include <gtest/gtest.h>

#include "cocoa/RunLoop.h"
#include "testsupport/ProcessTest.h"

namespace {

class OutputTicker : public testsupport::ProcessTest {
protected:
    cocoa::RunLoop& loop() { return cocoa::RunLoop::current(); }
};

// The interval is 0.3 seconds, so 0.29 gives no tick and 0.3 gives the first. The next two ticks
// fall while the loop runs in the modal and tracking modes; a timer registered for the default
// mode alone would stall there.
TEST_F(OutputTicker, TicksEveryIntervalInEveryModeARunNeeds) {
    engine::OutputTicker ticker;
    int ticks = 0;
    ticker.start([&] { ++ticks; });
    EXPECT_TRUE(ticker.scheduled());
    loop().runUntil(0.29, cocoa::DefaultRunLoopMode);
    EXPECT_EQ(ticks, 0);
    loop().runUntil(0.3, cocoa::DefaultRunLoopMode);
    EXPECT_EQ(ticks, 1);
    loop().runUntil(0.6, cocoa::ModalPanelRunLoopMode);
    EXPECT_EQ(ticks, 2);
    loop().runUntil(0.9, cocoa::EventTrackingRunLoopMode);
    EXPECT_EQ(ticks, 3);
}

TEST_F(OutputTicker, ATickThatStopsTheTickerIsTheLastAndRestartingReplaces) {
    engine::OutputTicker ticker;
    int ticks = 0;
    // The callback stops its own ticker while it is being called. Three seconds leave room for ten
    // ticks, yet the count stays at 1.
    ticker.start([&] {
        ++ticks;
        ticker.stop();
    });
    loop().runUntil(3.0, cocoa::DefaultRunLoopMode);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(ticker.scheduled());
    EXPECT_TRUE(loop().timers().empty());

    int other = 0;
    ticker.start([&] { ++ticks; });
    ticker.start([&] { ++other; });
    // The clock already stands at 3.0, so the end time has to be relative to it.
    loop().runUntil(loop().now() + 0.3, cocoa::DefaultRunLoopMode);
    EXPECT_EQ(ticks, 1) << "the replaced schedule never fires";
    EXPECT_EQ(other, 1);
    ticker.stop();
    // Stopping twice is allowed, and the second call changes nothing.
    ticker.stop();
    EXPECT_FALSE(ticker.scheduled());
}

}  // namespace
