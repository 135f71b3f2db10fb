#include "indesign9/InDesignDetection.h"

#include "cf/Bundle.h"

namespace indesign9 {

std::string applicationShortVersion(const std::string& bundlePath) {
    const auto bundle = cf::Bundle::open(bundlePath);
    if (!bundle) return {};
    const auto version = bundle->infoValue("CFBundleShortVersionString");
    return version && version->isString() ? version->stringValue() : std::string();
}

bool isInDesignCC2015Version(const std::string& version) {
    return version.size() >= 3 && version.compare(0, 2, "11") == 0;
}

std::optional<std::string> findInDesign(const std::vector<cocoa::RunningApplication>& applications, int flag,
                                        const std::function<std::string(const std::string&)>& versionOf) {
    if (flag != kInDesignCC2015) return std::nullopt;
    for (const auto& app : applications) {
        if (app.bundleIdentifier != kInDesignBundleIdentifier) continue;
        if (isInDesignCC2015Version(versionOf(app.bundlePath))) return app.bundlePath;
    }
    return std::nullopt;
}

std::optional<std::string> runningInDesignFullPath(int flag) {
    return findInDesign(cocoa::Workspace::shared().runningApplications(), flag);
}

}  // namespace indesign9
