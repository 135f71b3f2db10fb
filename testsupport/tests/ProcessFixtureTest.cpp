/*
 * Tests the fixture from two sides. The LeftoverState pair dirties the process in one test and
 * looks for remains in the next, so the second proves something only when the first ran before it
 * in the same process. The remaining tests build fixtures by hand inside a scope, which lets them
 * compare the environment and clock before, during and after a fixture's life.
 */
#include "testsupport/ProcessTest.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "automation/User.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cf/PropertyList.h"
#include "cocoa/Application.h"
#include "cocoa/Window.h"
#include "foundation/Clock.h"
#include "foundation/Path.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDomain = "com.corvel.leftover";
constexpr const char* kBundleID = "com.corvel.leftover-bundle";

// The first test leaves state behind in every layer; the second, run after
// it in the same process, must find none of it. GoogleTest runs the tests of
// a suite in the order they are written.
class LeftoverState : public ProcessTest {};

TEST_F(LeftoverState, ATestLeavesStateInEveryLayer) {
    cf::Preferences::setAppValue("left", foundation::Value(true), kDomain);

    // The bundle's files vanish with the temporary folder, but its registration is process state,
    // which the next test looks up by identifier.
    const fs::path bundle = process.path("Left.bundle");
    fs::create_directories(bundle / "Contents");
    ASSERT_TRUE(
        cf::writePropertyListFile((bundle / "Contents/Info.plist").string(),
                                  foundation::Value(foundation::Dictionary{{"CFBundleIdentifier", kBundleID}})));
    ASSERT_NE(cf::Bundle::registerBundle(bundle.string()), nullptr);

    automation::User::shared().answerNextAlert("OK");
    // The local pointer ends with this test, so the window is also handed to the application to
    // have something outlive it.
    auto window = std::make_shared<cocoa::Window>(cocoa::Rect(0, 0, 200, 100), "Left open");
    cocoa::Application::shared().keepAlive(window);
    window->makeKeyAndOrderFront();

    // Moves the clock from 1450000000 to 1450003600, so the next test's exact comparison with
    // kFixtureTime would show an hour left over.
    foundation::Clock::advance(3600);
    ASSERT_TRUE(foundation::setBootVolumeName("Left Disk"));

    // Confirms that the state really was there; otherwise the next test could pass because nothing
    // had ever been set.
    ASSERT_TRUE(cf::Preferences::copyAppValue("left", kDomain).has_value());
    ASSERT_EQ(cocoa::Application::shared().windows().size(), 1u);
}

TEST_F(LeftoverState, TheNextTestFindsAFreshProcess) {
    EXPECT_FALSE(cf::Preferences::copyAppValue("left", kDomain).has_value());
    EXPECT_EQ(cf::Bundle::withIdentifier(kBundleID), nullptr);
    EXPECT_EQ(automation::User::shared().pendingAlertAnswers(), 0u);
    EXPECT_TRUE(cocoa::Application::shared().windows().empty());
    EXPECT_EQ(cocoa::Application::shared().keptObjectCount(), 0u);
    EXPECT_EQ(foundation::Clock::now(), kFixtureTime);
    EXPECT_EQ(foundation::bootVolumeName(), "Macintosh HD");
}

// What the fixture sets while it lives and puts back when it goes.
TEST(ProcessFixture, SetsTheTestEnvironmentAndPutsItBack) {
    ::setenv("HOME", "/outer/home", 1);
    ::setenv("TZ", "Europe/Zurich", 1);
    ::unsetenv("LANG");
    // Declared outside the block so that the folder's path can still be checked once the fixture
    // is gone.
    std::string home;
    {
        ProcessFixture fixture;
        home = fixture.home();
        EXPECT_EQ(std::string(std::getenv("HOME")), home);
        EXPECT_TRUE(fs::is_directory(home));
        EXPECT_EQ(std::string(std::getenv("TZ")), "UTC");
        EXPECT_EQ(std::string(std::getenv("LANG")), "en_US.UTF-8");
        EXPECT_EQ(std::string(std::getenv("LC_ALL")), "C.UTF-8");
        EXPECT_TRUE(foundation::Clock::isFixed());
        EXPECT_EQ(foundation::Clock::now(), kFixtureTime);
        EXPECT_EQ(fixture.path("Library/x"), home + "/Library/x");

        // A folder the test made read-only goes too.
        fs::create_directories(fixture.path("locked/inner"));
        // Written before the folders become 0555, after which an owner other than root could not
        // create it. The temporary stream closes at the end of the statement.
        std::ofstream(fixture.path("locked/inner/file")) << "x";
        ::chmod(fixture.path("locked/inner").c_str(), 0555);
        ::chmod(fixture.path("locked").c_str(), 0555);
    }
    EXPECT_FALSE(fs::exists(home));
    EXPECT_EQ(std::string(std::getenv("HOME")), "/outer/home");
    EXPECT_EQ(std::string(std::getenv("TZ")), "Europe/Zurich");
    // LANG was unset before the fixture, so it must be removed again, not left as an empty string.
    EXPECT_EQ(std::getenv("LANG"), nullptr);
    EXPECT_FALSE(foundation::Clock::isFixed());
}

TEST(ProcessFixture, NestedFixturesRestoreTheirOwnHome) {
    ProcessFixture outer;
    {
        // The inner fixture saves the outer one's folder as the HOME to restore. Both folders are
        // made under TMPDIR or /tmp, not inside HOME, so removing the inner one leaves the outer
        // one standing.
        ProcessFixture inner{ProcessOptions{.clock = 42.0}};
        EXPECT_NE(inner.home(), outer.home());
        EXPECT_EQ(foundation::Clock::now(), 42.0);
    }
    EXPECT_EQ(std::string(std::getenv("HOME")), outer.home());
    EXPECT_TRUE(fs::is_directory(outer.home()));
}

TEST(ProcessFixture, ResettingAgainKeepsHomeAndClock) {
    ProcessFixture fixture{ProcessOptions{.clock = 1000.0}};
    cf::Preferences::setAppValue("k", foundation::Value(1), kDomain);
    foundation::Clock::advance(5);
    // The clock stands at 1005 here. The reset drops that and the fixture's own option is applied
    // again, giving 1000; HOME is not touched at all.
    fixture.resetAgain();
    EXPECT_FALSE(cf::Preferences::copyAppValue("k", kDomain).has_value());
    EXPECT_EQ(foundation::Clock::now(), 1000.0);
    EXPECT_EQ(std::string(std::getenv("HOME")), fixture.home());
}

TEST(ProcessFixture, CanLeaveTheClockOnSystemTime) {
    // With no clock option nothing is fixed after the constructor's reset, so system time stays in
    // force.
    ProcessFixture fixture{ProcessOptions{.clock = std::nullopt}};
    EXPECT_FALSE(foundation::Clock::isFixed());
}

}  // namespace
}  // namespace testsupport
