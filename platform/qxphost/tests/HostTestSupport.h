#pragma once
// Helpers for host tests: a fresh process with a temporary HOME, and bundle
// folders made on the fly.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cf/PropertyList.h"
#include "cocoa/Application.h"
#include "foundation/ProcessReset.h"
#include "testsupport/ProcessFixture.h"

namespace hosttest {

// The process fixture under the name the host tests know it by: path() is
// the temporary HOME.
class TempHome : public testsupport::ProcessFixture {
public:
    using testsupport::ProcessFixture::path;
    const std::string& path() const { return home(); }

    // A fresh process again, in the middle of a test (e.g. before each case
    // of a table), while keeping this HOME. Only between runs: nothing may be
    // running, and a host the test holds must be gone.
    static void resetPlatform() { foundation::resetProcess(); }
};

// <folder>/<name>/Contents/{Info.plist, MacOS/<module>, Resources/<files>}.
// `module` is copied in when given; `resources` maps file names to contents.
inline std::string makeBundle(const std::string& folder, const std::string& name, const std::string& identifier,
                              const std::string& module = {},
                              const std::map<std::string, std::string>& resources = {}) {
    namespace fs = std::filesystem;
    const fs::path contents = fs::path(folder) / name / "Contents";
    fs::create_directories(contents / "MacOS");
    fs::create_directories(contents / "Resources");
    foundation::Dictionary info{{"CFBundleIdentifier", identifier}, {"CFBundlePackageType", "XTNS"}};
    if (!module.empty()) {
        const std::string file = fs::path(module).filename().string();
        fs::copy_file(module, contents / "MacOS" / file, fs::copy_options::overwrite_existing);
        info["CFBundleExecutable"] = file;
    }
    cf::writePropertyListFile((contents / "Info.plist").string(), foundation::Value(info));
    for (const auto& [file, text] : resources) std::ofstream(contents / "Resources" / file) << text;
    return (fs::path(folder) / name).string();
}

}  // namespace hosttest
