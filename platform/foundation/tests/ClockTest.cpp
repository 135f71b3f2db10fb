#include "foundation/Clock.h"

#include <gtest/gtest.h>

#include "testsupport/ProcessTest.h"

#include <chrono>
#include <limits>

namespace foundation {
namespace {

TimePoint systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// These tests start on system time: moving between it and a fixed clock is
// what they look at.
class ClockTest : public testsupport::ProcessTest {
protected:
    ClockTest() : ProcessTest(testsupport::ProcessOptions{.clock = std::nullopt}) {}
};

TEST_F(ClockTest, FixedClockStandsStillUntilAdvanced) {
    Clock::setFixed(1452006245.0);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1452006245.0);
    EXPECT_EQ(Clock::now(), 1452006245.0);
    Clock::advance(0.3);
    Clock::advance(0.3);
    EXPECT_DOUBLE_EQ(Clock::now(), 1452006245.6);
}

TEST_F(ClockTest, TimeNeverRunsBackwards) {
    Clock::setFixed(100.0);
    Clock::advance(-5);
    Clock::advance(0);
    Clock::advance(std::numeric_limits<double>::quiet_NaN());
    Clock::advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Clock::now(), 100.0);
}

TEST_F(ClockTest, SystemTimeKeepsTheVirtualOffsetUntilReleased) {
    // Compared with a wide margin: the host's clock may be adjusted while
    // the test runs, and only the offset matters here.
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_NEAR(Clock::now(), systemNow(), 60);
    Clock::advance(3600);
    EXPECT_NEAR(Clock::now() - systemNow(), 3600, 60);
    Clock::useSystemTime();
    EXPECT_NEAR(Clock::now(), systemNow(), 60);
}

TEST_F(ClockTest, ScopedFixedClockReleasesOnExit) {
    {
        const ScopedFixedClock fixed(42.0);
        EXPECT_EQ(Clock::now(), 42.0);
    }
    EXPECT_FALSE(Clock::isFixed());
}

TEST(TimePointFromUtc, MatchesTheCalendar) {
    EXPECT_EQ(timePointFromUtc(1970, 1, 1), 0.0);
    EXPECT_EQ(timePointFromUtc(2016, 1, 5, 15, 4, 5), 1452006245.0);
    EXPECT_EQ(timePointFromUtc(2016, 1, 5, 15, 4, 5.5), 1452006245.5);
    EXPECT_EQ(timePointFromUtc(2016, 2, 29), timePointFromUtc(2016, 3, 1) - 86400);
}

}  // namespace
}  // namespace foundation
