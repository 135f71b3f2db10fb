#pragma once
// A test's process: everything a test may change in process-wide state is
// put back to a fresh start before the test and again after it.
//
// Constructing a ProcessFixture resets the process (foundation::resetProcess),
// makes a temporary folder and points HOME at it, fixes the clock at a known
// time, and sets the zone and language tests expect (TZ=UTC, LANG=en_US.UTF-8,
// LC_ALL=C.UTF-8). Destroying it resets the process again (which returns the
// clock to system time), puts HOME and those variables back as they were and
// removes the temporary folder, read-only parts included.
//
// Fixtures nest: an inner one keeps the outer one's environment to restore.
// Objects the test owns (a running host, windows it holds) must be released
// before the fixture goes; members of a class derived from ProcessTest are.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Clock.h"

namespace testsupport {

// Sunday 13 December 2015, 09:46:40 UTC: the clock of every test that does
// not ask for another.
inline constexpr foundation::TimePoint kFixtureTime = 1'450'000'000.0;

struct ProcessOptions {
    // The fixed clock; nullopt leaves the clock on system time.
    std::optional<foundation::TimePoint> clock = kFixtureTime;
};

class ProcessFixture {
public:
    explicit ProcessFixture(ProcessOptions options = {});
    ~ProcessFixture();
    ProcessFixture(const ProcessFixture&) = delete;
    ProcessFixture& operator=(const ProcessFixture&) = delete;

    // The temporary folder, which is HOME while the fixture lives.
    const std::string& home() const { return home_; }
    // `relative` inside the home folder.
    std::string path(const std::string& relative) const;

    // Resets the whole process again in the middle of a test, keeping this
    // fixture's HOME and clock.
    void resetAgain();

private:
    void applyClock() const;

    ProcessOptions options_;
    std::string home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// Removes a folder tree that a test may have left partly read-only.
void removeTestFolder(const std::string& path);

}  // namespace testsupport
