#include "foundation/ProcessReset.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/Path.h"
#include "foundation/SystemNames.h"

namespace foundation {
namespace {

// The names of this test's own registrations, in run order: the library's
// globals register too, and are not what these tests look at.
std::vector<std::string> ownNames() {
    std::vector<std::string> names = processResetNames();
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("test.", 0) != 0; }),
        names.end());
    return names;
}

class ProcessResetTest : public ::testing::Test {
protected:
    std::unique_ptr<ProcessResetRegistration> record(const std::string& name, int layer) {
        return std::make_unique<ProcessResetRegistration>("test." + name, layer, [this, name] { ran.push_back(name); });
    }
    std::vector<std::string> ran;
};

TEST_F(ProcessResetTest, RunsLayersFromTheTopDownAndTheNewestFirstWithinALayer) {
    // Made in an order unlike the run order.
    auto clock = record("clock", ResetLayer::Foundation);
    auto kit = record("kit", ResetLayer::Cocoa);
    auto product = record("product", ResetLayer::Product);
    auto prefs = record("prefs", ResetLayer::Cf);
    auto host = record("host", ResetLayer::Host);
    auto kitLater = record("kit-later", ResetLayer::Cocoa);
    auto kitStep = record("kit-step", ResetLayer::Cocoa + 1);

    const std::vector<std::string> expected = {"product", "host", "kit-later", "kit", "kit-step", "prefs", "clock"};
    resetProcess();
    EXPECT_EQ(ran, expected);
    std::vector<std::string> names;
    names.reserve(expected.size());
    for (const auto& n : expected) names.push_back("test." + n);
    EXPECT_EQ(ownNames(), names);
}

TEST_F(ProcessResetTest, ARegistrationLastsAsLongAsItsObject) {
    auto kept = record("kept", ResetLayer::Product);
    auto dropped = record("dropped", ResetLayer::Product);
    dropped.reset();
    resetProcess();
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
    EXPECT_EQ(ownNames(), std::vector<std::string>{"test.kept"});
}

// A reset that unloads something (here: ends a registration) while the
// others wait: what it ended does not run.
TEST_F(ProcessResetTest, ARegistrationEndedDuringAResetDoesNotRun) {
    std::unique_ptr<ProcessResetRegistration> later = record("later", ResetLayer::Foundation);
    ProcessResetRegistration unloader{"test.unloader", ResetLayer::Product, [&] {
                                          ran.emplace_back("unloader");
                                          later.reset();
                                      }};
    resetProcess();
    EXPECT_EQ(ran, std::vector<std::string>{"unloader"});
}

// A global first made by a reset registers as usual and is reset from the
// next time on.
TEST_F(ProcessResetTest, ARegistrationMadeDuringAResetRunsFromTheNextReset) {
    std::unique_ptr<ProcessResetRegistration> made;
    ProcessResetRegistration maker{"test.maker", ResetLayer::Product, [&] {
                                       ran.emplace_back("maker");
                                       if (!made) made = record("made", ResetLayer::Foundation);
                                   }};
    resetProcess();
    EXPECT_EQ(ran, std::vector<std::string>{"maker"});
    resetProcess();
    EXPECT_EQ(ran, (std::vector<std::string>{"maker", "maker", "made"}));
}

TEST_F(ProcessResetTest, AFailingResetDoesNotStopTheOthers) {
    auto before = record("before", ResetLayer::Product);
    ProcessResetRegistration failing{"test.failing", ResetLayer::Host,
                                     [] { throw std::runtime_error("cannot reset"); }};
    ProcessResetRegistration secondFailure{"test.second", ResetLayer::Cocoa,
                                           [] { throw std::logic_error("also fails"); }};
    auto after = record("after", ResetLayer::Foundation);

    EXPECT_THROW(resetProcess(), std::runtime_error);  // the first failure
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
}

TEST_F(ProcessResetTest, ResettingFromInsideAResetIsRefused) {
    bool refused = false;
    ProcessResetRegistration nested{"test.nested", ResetLayer::Product, [&] {
                                        try {
                                            resetProcess();
                                        } catch (const std::logic_error&) {
                                            refused = true;
                                        }
                                    }};
    resetProcess();
    EXPECT_TRUE(refused);
    // And the refusal leaves the registry usable.
    refused = false;
    resetProcess();
    EXPECT_TRUE(refused);
}

TEST_F(ProcessResetTest, ARegistrationNeedsAFunction) {
    EXPECT_THROW(ProcessResetRegistration("test.empty", ResetLayer::Product, nullptr), std::invalid_argument);
    EXPECT_TRUE(ownNames().empty());
}

// foundation's own globals: what a fresh process has comes back.
TEST_F(ProcessResetTest, FoundationGlobalsReturnToAFreshStart) {
    const std::string systemUser = userName();
    Clock::setFixed(100.0);
    ASSERT_TRUE(setBootVolumeName("Test Disk"));
    setUserName("someone else");
    setComputerName("Test Mac");

    resetProcess();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_EQ(bootVolumeName(), "Macintosh HD");
    EXPECT_EQ(userName(), systemUser);
    EXPECT_NE(computerName(), "Test Mac");
}

// A plug-in module registers a reset for its global when loaded; after
// dlclose the registration is gone, and resetting does not call into the
// unmapped module.
TEST_F(ProcessResetTest, AnUnloadedModuleLeavesNoRegistration) {
    void* module = dlopen(RESET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto count = reinterpret_cast<int (*)()>(dlsym(module, "moduleResetCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(ownNames(), std::vector<std::string>{"test.module"});
    resetProcess();
    resetProcess();
    EXPECT_EQ(count(), 2);

    ASSERT_EQ(dlclose(module), 0);
    ASSERT_EQ(dlopen(RESET_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module stayed loaded";
    EXPECT_TRUE(ownNames().empty());
    resetProcess();  // would jump into unmapped code if the registration were left
}

// A reset that runs first (a host going away) unloads the module whose
// registration comes later in the same pass: the pass neither calls nor
// keeps anything of the unloaded module.
TEST_F(ProcessResetTest, AModuleUnloadedByAnEarlierResetIsSkipped) {
    void* module = dlopen(RESET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    ProcessResetRegistration unloader{"test.unloader", ResetLayer::Product - 1, [&] {
                                          if (module) dlclose(module);
                                          module = nullptr;
                                      }};
    ASSERT_EQ(ownNames(), (std::vector<std::string>{"test.unloader", "test.module"}));
    resetProcess();
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(ownNames(), std::vector<std::string>{"test.unloader"});
}

}  // namespace
}  // namespace foundation
