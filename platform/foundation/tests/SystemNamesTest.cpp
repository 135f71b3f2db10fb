#include "foundation/SystemNames.h"

#include <gtest/gtest.h>

#include "testsupport/ProcessTest.h"

#include <cstdlib>

namespace foundation {
namespace {

class SystemNamesTest : public testsupport::ProcessTest {};

TEST_F(SystemNamesTest, SetNamesWinUntilReset) {
    const std::string systemUser = userName();
    const std::string systemMachine = computerName();

    setUserName("anna");
    setComputerName("Anna's Mac");
    EXPECT_EQ(userName(), "anna");
    EXPECT_EQ(fullUserName(), "anna");  // follows the short name until set itself
    EXPECT_EQ(computerName(), "Anna's Mac");
    setFullUserName("Anna Berg");
    EXPECT_EQ(fullUserName(), "Anna Berg");

    // An empty name stands for a system that reports none.
    setUserName("");
    setComputerName("");
    EXPECT_EQ(userName(), "");
    EXPECT_EQ(computerName(), "");

    resetSystemNames();
    EXPECT_EQ(userName(), systemUser);
    EXPECT_EQ(computerName(), systemMachine);
}

TEST_F(SystemNamesTest, DefaultsComeFromTheSystem) {
    // The machine running the tests always has a host name; the user comes
    // from USER or the password database.
    EXPECT_FALSE(computerName().empty());
    if (const char* user = std::getenv("USER"); user && *user) {
        EXPECT_EQ(userName(), user);
    }
    EXPECT_FALSE(fullUserName().empty() && !userName().empty());
}

// The password database is read once, but USER is asked every time, so a
// changed environment still shows.
TEST_F(SystemNamesTest, UserFollowsTheEnvironmentAfterTheDatabaseWasRead) {
    const char* saved = std::getenv("USER");
    const std::string savedUser = saved ? saved : "";
    ::unsetenv("USER");
    const std::string fromDatabase = userName();
    ::setenv("USER", "first", 1);
    EXPECT_EQ(userName(), "first");
    ::setenv("USER", "second", 1);
    EXPECT_EQ(userName(), "second");
    ::unsetenv("USER");
    EXPECT_EQ(userName(), fromDatabase);
    if (saved) ::setenv("USER", savedUser.c_str(), 1);
}

}  // namespace
}  // namespace foundation
