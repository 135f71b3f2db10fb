/*
 * Locates the user's Library/Caches folder from HOME and prepares an empty "Packages" folder below
 * it, under a folder named after the bundle. Failure is told through the results: no value without
 * a home, or a set failed flag with no path.
 */
#include "indesign9/PackageFolder.h"

#include <cstdlib>
#include <filesystem>

namespace indesign9 {

namespace fs = std::filesystem;

std::optional<std::string> userCachesFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return std::nullopt;
    return (fs::path(home) / "Library" / "Caches").string();
}

namespace {

// Looks at the entry itself, not at its target; a missing entry counts as no link.
bool isSymlink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// A name such as ".." or "a/b" would move the folder that gets emptied to another place.
bool isSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

PackageFolder makePackageFolder(const std::string& cachesFolder, const std::string& bundleIdentifier) {
    PackageFolder result;
    const fs::path caches(cachesFolder);
    if (!isSingleName(bundleIdentifier) || !caches.is_absolute()) {
        result.failed = true;
        return result;
    }
    const fs::path own = caches / bundleIdentifier;
    const fs::path packages = own / "Packages";
    std::error_code ec;
    if (isSymlink(own) || isSymlink(packages)) {
        result.failed = true;
        return result;
    }
    if (!fs::is_directory(own, ec)) {
        fs::create_directories(own, ec);
        if (ec) result.failed = true;
    }
    if (fs::is_directory(fs::symlink_status(packages, ec))) {
        // remove_all takes links inside as links, never what they point at.
        fs::remove_all(packages, ec);
        if (ec) result.failed = true;
    }
    ec.clear();
    // create_directory gives false without an error when the folder still exists, so leftovers
    // count as a failure.
    if (fs::create_directory(packages, ec) && !ec && !result.failed) {
        result.path = packages.string();
    } else {
        result.failed = true;
    }
    return result;
}

}  // namespace indesign9
