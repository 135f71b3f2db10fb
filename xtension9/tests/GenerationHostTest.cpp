// Both builds of the XTension as the simulated hosts load them: each loads
// only in the QuarkXPress versions whose interface it was built for.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "HostTestSupport.h"
#include "cf/Bundle.h"
#include "qxphost/Host.h"

namespace {

using namespace qxphost;
using Kind = TraceEntry::Kind;

// The expected contents of one build. The members point at string literals, so the constants own
// nothing and can be copied or referred to freely.
struct Build {
    const char* bundle;
    const char* identifier;
    const char* module;
    const char* interfaceFile;
    // Compared as text with the trace entry, so spacing and decimals must match exactly.
    const char* kitVersion;  // as the host's version check records it
};
const Build kLotvane9{"Corvel Lotvane 9.xnt", "com.corvelsoftware.XTension.Lotvane9.Bundle", "Lotvane9XT.so",
                      "Lotvane9.json", "5.193 19.25"};
const Build kLotvane8{"Corvel Lotvane 8.xnt", "com.corvelsoftware.XTension.Lotvane8.Bundle", "Lotvane8XT.so",
                      "Lotvane8.json", "5.623 7.40625"};

std::string bundlePath(const Build& build) { return std::string(LOTVANE_BUNDLE_DIR) + "/" + build.bundle; }

class GenerationInHost : public ::testing::Test {
protected:
    hosttest::TempHome home;
};

// Runs every pairing of build and version, with refusals checked as closely as loads. Build 8
// loads in 10 only, while build 9 loads in 2015 and 2016 and is refused in 10.
TEST_F(GenerationInHost, EachBuildLoadsOnlyInItsOwnHosts) {
    const struct {
        const Build& build;
        const char* version;
        bool loads;
    } cases[] = {
        {kLotvane8, "10", true},    {kLotvane8, "2015", false}, {kLotvane8, "2016", false},
        {kLotvane9, "10", false},   {kLotvane9, "2015", true},  {kLotvane9, "2016", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.build.bundle) + " in QuarkXPress " + c.version);
        // The fixture makes its home once per test, but this loop makes six hosts. The reset keeps
        // state of one round from reaching the next and has to come before the new Host.
        hosttest::TempHome::resetPlatform();
        HostOptions options;
        options.version = c.version;
        Host host(options);
        // No entry point is passed, so the host has to use the module inside the bundle. That lets
        // one test process try both builds.
        const LoadResult result = host.loadXTension(bundlePath(c.build));
        EXPECT_EQ(result.loaded(), c.loads) << result.message;
        if (!c.loads) {
            // Separates a refusal by the XTension's own answer from a load that failed for some
            // other reason.
            EXPECT_EQ(result.status, LoadResult::Status::Refused);
            EXPECT_EQ(result.answer, xdk::kXTCantLoad);
            // Nothing of it stays registered.
            EXPECT_TRUE(host.callbacks().registrations(xdk::cbcode::kAddMenus).empty());
            EXPECT_TRUE(host.loadedXTensions().empty());
        } else {
            ASSERT_EQ(host.loadedXTensions().size(), 1u);
            EXPECT_EQ(host.loadedXTensions()[0].bundleIdentifier, c.build.identifier);
        }
        // The build asks for its own interface version, whatever the host.
        const auto checks = host.trace().ofKind(Kind::VersionCheck);
        // Fatal, because the next line indexes the first entry. It also shows that the build asks
        // once and doesn't retry with another version.
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].detail, c.build.kitVersion);
    }
}

TEST_F(GenerationInHost, EachBundleCarriesItsOwnModuleAndInterfaceFile) {
    for (const Build* build : {&kLotvane9, &kLotvane8}) {
        SCOPED_TRACE(build->bundle);
        auto bundle = cf::Bundle::open(bundlePath(*build));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->identifier(), build->identifier);
        EXPECT_FALSE(bundle->pathForResource(build->interfaceFile, "").empty());
        EXPECT_FALSE(bundle->pathForResource("Master.strings", "").empty());
        const std::string module = bundlePath(*build) + "/Contents/MacOS/" + build->module;
        // RTLD_NOW resolves the module's undefined functions at once, so a missing one fails here
        // and not at a later call. RTLD_LOCAL keeps its symbols from serving modules opened
        // afterwards.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        EXPECT_NE(dlsym(handle, "XTActivateCallback"), nullptr);
        // The mangled name of xtension9::currentGeneration(). Both builds define that function, so
        // it must stay hidden for each module to keep to its own.
        EXPECT_EQ(dlsym(handle, "_ZN9xtension917currentGenerationEv"), nullptr);
        dlclose(handle);
    }
}

}  // namespace
