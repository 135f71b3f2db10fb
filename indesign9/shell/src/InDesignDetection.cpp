#include "indesign9/InDesignDetection.h"

#include "cf/Bundle.h"
#include "foundation/FileIO.h"

#include <optional>

namespace indesign9 {

namespace {

std::string readShortVersion(const std::string& bundlePath) {
    const auto bundle = cf::Bundle::open(bundlePath);
    if (!bundle) return {};
    const auto version = bundle->infoValue("CFBundleShortVersionString");
    return version && version->isString() ? version->stringValue() : std::string();
}

// What tells one Info.plist file from another, or from itself before a change.
using FileStamp = foundation::FileIdentity;

std::optional<FileStamp> stampOf(const std::string& path) { return foundation::regularFileIdentity(path); }

}  // namespace

// The window asks for the running InDesign's version at every update, and
// reading a bundle's Info.plist costs far more than looking at the file: the
// last answer stands while that file is the same, unchanged one.
std::string applicationShortVersion(const std::string& bundlePath) {
    struct Answer {
        std::string bundlePath;
        FileStamp stamp;
        std::string version;
    };
    thread_local std::optional<Answer> last;
    const auto stamp = stampOf(bundlePath + "/Contents/Info.plist");
    if (!stamp) return readShortVersion(bundlePath);
    if (last && last->bundlePath == bundlePath && last->stamp == *stamp) return last->version;
    std::string version = readShortVersion(bundlePath);
    // Read again after the reading: a file replaced meanwhile is not kept.
    if (stampOf(bundlePath + "/Contents/Info.plist") == stamp) last = Answer{bundlePath, *stamp, version};
    return version;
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
