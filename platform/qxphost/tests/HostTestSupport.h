#pragma once
// Helpers for host tests: a temporary HOME, bundle folders made on the fly,
// and a clean platform before and after each test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cf/PropertyList.h"
#include "cocoa/Application.h"

namespace hosttest {

class TempHome {
public:
    TempHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxphost-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", path_.c_str(), 1);
        resetPlatform();
    }
    ~TempHome() {
        resetPlatform();
        setenv("HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

    static void resetPlatform() {
        cocoa::resetForTesting();
        cf::Preferences::resetForTesting();
        cf::Bundle::resetRegistryForTesting();
    }

private:
    std::string path_;
    std::string oldHome_;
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
