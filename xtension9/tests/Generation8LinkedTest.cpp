// The QuarkXPress 10 build linked into the test process: its setup installs
// every engine profile of the build in one step, so the settings, window,
// run, slug and user guide all follow the generation-8 data.

#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "engine/core/CustomSlug.h"
#include "engine/panels/EngineProfiles.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvanePreferences.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/PanelProfile.h"
#include "qxphost/Host.h"
#include "xtension9/Generation.h"
#include "xtension9/MainXT.h"
#include "xtension9/Profiles.h"

// Declared by hand because the entry point is linked into this process. The host is given its
// address, so setup writes the same globals that the expectations read.
extern "C" xdk::XTError XTActivateCallback(xdk::ActivateRecord* record);

namespace {

using namespace qxphost;

class Generation8Linked : public ::testing::Test {
protected:
    // A fixture member outlives the Host made in the test body, so the host is torn down while the
    // temporary home still exists.
    hosttest::TempHome home;
};

TEST_F(Generation8Linked, SetupInstallsEveryProfileOfTheBuild) {
    // Compares addresses, so it proves which generation's data was linked in. With another one
    // every later expectation would be meaningless, hence the fatal assertion.
    ASSERT_EQ(&xtension9::currentGeneration(), &xtension9::kGeneration8);
    HostOptions options;
    options.version = "10";
    Host host(options);
    const auto result =
        host.loadXTension(std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 8.xnt", XTActivateCallback);
    ASSERT_TRUE(result.loaded()) << result.message;
    ASSERT_NE(xtension9::MainXT::GetInstance(), nullptr);

    EXPECT_EQ(engine::LotvaneGlobals::profile().domain, xtension9::kLotvane8Domain);
    // The exact count makes an added or dropped setting show up here even when no test reads it.
    EXPECT_EQ(engine::LotvaneGlobals::profile().settings.size(), 83u);
    EXPECT_EQ(engine::panelProfile().bundleIdentifier, xtension9::kLotvane8Domain);
    EXPECT_FALSE(engine::panelProfile().usesWindowClosedTimer);
    // The bundle identifier is checked in each of these profiles separately, so one that setup
    // failed to install fails on its own line.
    const engine::PrintRunProfile& run = engine::LotvanePrint::profile();
    EXPECT_EQ(run.bundleIdentifier, xtension9::kLotvane8Domain);
    EXPECT_TRUE(run.printLogOnSheet);
    EXPECT_EQ(run.duplicateFileButtons, (std::vector<std::string>{"Replace", "Skip"}));
    EXPECT_FALSE(engine::customSlugProfile().masterPageOffset);
    EXPECT_TRUE(engine::customSlugProfile().blueExample);
    EXPECT_EQ(engine::userGuideLocation().bundleIdentifier, xtension9::kLotvane8Domain);
    EXPECT_EQ(engine::userGuideLocation().resourceName, "Lotvane81UserGuide.pdf");
}

}  // namespace
