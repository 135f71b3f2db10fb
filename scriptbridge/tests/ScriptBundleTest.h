#pragma once
// An application bundle in the test's HOME whose Scripts folder holds one
// compiled script, made the main bundle, with the application's class
// methods registered: what a handler call needs to find and run a script.

#include "cf/Bundle.h"
#include "scriptbridge/ScriptMethods.h"
#include "testsupport/ProcessTest.h"

#include <filesystem>
#include <string>

namespace scriptbridge::test {

class ScriptBundleTest : public testsupport::ProcessTest {
protected:
    ScriptBundleTest(const std::string& scriptFile, const std::string& resource) {
        bundlePath = home() + "/Applications/Lotvane9ID.app";
        const auto scripts = std::filesystem::path(bundlePath) / "Contents/Resources/Scripts";
        std::filesystem::create_directories(scripts);
        std::filesystem::copy_file(scriptFile, scripts / (resource + ".scpt"));
        EXPECT_TRUE(cf::Bundle::setMainBundle(bundlePath));
        registerScriptCallableMethods();
    }

    std::string bundlePath;
};

}  // namespace scriptbridge::test
