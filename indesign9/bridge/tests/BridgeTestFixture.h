#pragma once
// An application bundle in the test's HOME whose Scripts folder holds the
// bridge's test script, made the main bundle, with the class methods
// registered.

#include "cf/Bundle.h"
#include "indesign9/ScriptMethods.h"
#include "testsupport/ProcessTest.h"

#include <filesystem>

namespace indesign9::test {

class BridgeTest : public testsupport::ProcessTest {
protected:
    BridgeTest() {
        bundlePath = home() + "/Applications/Lotvane9ID.app";
        const auto scripts = std::filesystem::path(bundlePath) / "Contents/Resources/Scripts";
        std::filesystem::create_directories(scripts);
        std::filesystem::copy_file(BRIDGE_TEST_SCRIPT, scripts / "BridgeTest.scpt");
        EXPECT_TRUE(cf::Bundle::setMainBundle(bundlePath));
        registerScriptCallableMethods();
    }

    std::string bundlePath;
};

}  // namespace indesign9::test
