/*
 * Pins down when run loop timers fire on a virtual clock. runUntil runs one mode up to a given
 * time and fires the due timers registered for that mode, while timers of other modes wait;
 * user.wait drives the same clock. Callbacks record the time they see, so an expectation can fix
 * both the order and the moment of a firing.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CocoaFixture.h"

using namespace cocoa;

namespace {
using RunLoopTest = CocoaTest;

std::shared_ptr<Timer> addTimer(std::vector<std::string>& log, const std::string& name, double interval, bool repeats,
                                std::initializer_list<const char*> modes) {
    // The callback outlives this call, so it copies name; log is held by reference and must
    // outlive the timer. lround keeps floating-point noise out of the stamp: 0.3 s becomes 300.
    auto t = Timer::timer(interval, repeats, [&log, name](Timer&) {
        log.push_back(name + "@" + std::to_string(std::lround(RunLoop::current().now() * 1000)));
    });
    for (const char* m : modes) RunLoop::current().addTimer(t, m);
    return t;
}
}  // namespace

TEST_F(RunLoopTest, TimersFireInVirtualTimeOrderAndOnlyInTheirModes) {
    std::vector<std::string> log;
    auto modal = addTimer(log, "modal", 0.2, false, {ModalPanelRunLoopMode});
    auto everywhere = addTimer(log, "tick", 0.3, true, {CommonRunLoopModes});
    auto plain = addTimer(log, "plain", 0.3, false, {DefaultRunLoopMode});

    // Default mode: the modal-panel timer stays quiet; equal fire dates go
    // in scheduling order.
    RunLoop::current().runUntil(0.65, DefaultRunLoopMode);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@300", "plain@300", "tick@600"}));
    EXPECT_TRUE(modal->isValid());
    EXPECT_FALSE(plain->isValid());

    // The modal-panel mode fires the overdue one-shot once, then the tick.
    log.clear();
    RunLoop::current().runUntil(1.0, ModalPanelRunLoopMode);
    // The one-shot was due at 0.2, but its mode first runs when the clock stands at 0.65, so that
    // is its stamp.
    EXPECT_EQ(log, (std::vector<std::string>{"modal@650", "tick@900"}));
    EXPECT_DOUBLE_EQ(RunLoop::current().now(), 1.0);
}

TEST_F(RunLoopTest, ClockMovesWithTimeAndInvalidatedTimersStayQuiet) {
    double start = foundation::Clock::now();
    int fired = 0;
    std::shared_ptr<Timer> self;
    self = Timer::scheduledTimer(0.3, true, [&](Timer& t) {
        // Dates read inside the callback already show the firing time.
        EXPECT_NEAR(foundation::Clock::now() - start, 0.3 * (fired + 1), 1e-6);  // dates near 2016 carry ~0.2 µs
        if (++fired == 2) t.invalidate();
    });
    user.wait(5.0);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(foundation::Clock::now() - start, 5.0, 1e-6);
    // Invalidating at the second firing, at 0.6, took the timer off the loop, though the wait went
    // on to 5.0.
    EXPECT_TRUE(RunLoop::current().timers().empty());
}

TEST_F(RunLoopTest, RepeatingTimerSkipsFiringsMissedWhileItsModeWasNotRun) {
    std::vector<std::string> log;
    addTimer(log, "t", 0.3, true, {ModalPanelRunLoopMode});
    RunLoop::current().runUntil(1.0, DefaultRunLoopMode);  // three firings missed
    RunLoop::current().runUntil(1.3, ModalPanelRunLoopMode);
    // The firings due at 0.3, 0.6 and 0.9 collapse into one at 1.0. The next keeps to the original
    // 0.3 grid at 1.2; counting afresh from 1.0 would have given 1.3.
    EXPECT_EQ(log, (std::vector<std::string>{"t@1000", "t@1200"}));
}

TEST_F(RunLoopTest, TimerRearmedFromItsOwnCallbackFiresOnceLater) {
    // The output pattern: each tick removes its timer and schedules a new one.
    std::vector<double> ticks;
    std::function<void()> arm;
    std::shared_ptr<Timer> current;
    arm = [&] {
        current = Timer::scheduledTimer(0.3, true, [&](Timer& t) {
            // The timer repeats, so it has to be invalidated before rearming, or old and new would
            // both tick. Nothing uses t after arm(), which replaces the pointer in current.
            t.invalidate();
            ticks.push_back(RunLoop::current().now());
            if (ticks.size() < 3) arm();
        });
    };
    arm();
    user.wait(2.0);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[2], 0.9, 1e-9);
}

TEST_F(RunLoopTest, ModesOfTheirOwnMixWithTheCommonOnes) {
    std::vector<std::string> log;
    auto mixed = addTimer(log, "mixed", 0.3, true, {"sheet drag", DefaultRunLoopMode});
    auto common = addTimer(log, "common", 0.3, true, {CommonRunLoopModes});
    EXPECT_EQ(mixed->modes(), (std::set<std::string>{"sheet drag", DefaultRunLoopMode}));
    EXPECT_EQ(common->modes(),
              (std::set<std::string>{DefaultRunLoopMode, ModalPanelRunLoopMode, EventTrackingRunLoopMode}));

    // The pseudo-mode is no mode of its own to run in.
    RunLoop::current().runUntil(0.3, CommonRunLoopModes);
    EXPECT_TRUE(log.empty());
    RunLoop::current().runUntil(0.3, "sheet drag");
    EXPECT_EQ(log, (std::vector<std::string>{"mixed@300"}));
    // The time limit is the same 0.3, yet the common timer is still due, since the earlier runs
    // did not cover its modes.
    RunLoop::current().runUntil(0.3, EventTrackingRunLoopMode);
    EXPECT_EQ(log, (std::vector<std::string>{"mixed@300", "common@300"}));
    log.clear();
    RunLoop::current().runUntil(0.6, DefaultRunLoopMode);
    EXPECT_EQ(log, (std::vector<std::string>{"mixed@600", "common@600"}));
    EXPECT_EQ(RunLoop::current().timers("sheet drag"), (std::vector<std::shared_ptr<Timer>>{mixed}));

    mixed->invalidate();
    EXPECT_TRUE(mixed->modes().empty());
    EXPECT_TRUE(RunLoop::current().timers("sheet drag").empty());
}
