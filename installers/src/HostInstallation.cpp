/*
 * Derives everything from the application's path: its folder, its name, the items beside it and
 * its version. The search for an earlier copy builds on applicationFolder and isFolder, and
 * nothing is cached, so each call sees the disk as it is then.
 */
#include "installers/HostInstallation.h"

#include "cf/Bundle.h"
#include "foundation/Path.h"
#include "installers/ProductFiles.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace installers {

std::string applicationFolder(const std::string& applicationPath) { return foundation::parentFolder(applicationPath); }

std::string applicationNameWithoutExtension(const std::string& applicationPath) {
    return foundation::withoutPathExtension(foundation::lastPathComponent(applicationPath));
}

std::string folderBesideApplication(const std::string& applicationPath, const std::string& folderName) {
    return foundation::joinPath(applicationFolder(applicationPath), folderName);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> findPreviousProduct(const std::string& applicationPath, const std::string& itemName) {
    const std::string folder = applicationFolder(applicationPath);
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads keep an unreadable folder from throwing. An error part way ends the
    // loop, and the names read so far are still searched.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the choice between several copies repeatable.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string subfolder = foundation::joinPath(folder, name);
        if (!isFolder(subfolder)) continue;
        const std::string candidate = foundation::joinPath(subfolder, itemName);
        if (itemExists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::string applicationShortVersion(const std::string& applicationPath) {
    return cf::infoPlistString(applicationPath, "CFBundleShortVersionString").value_or(std::string());
}

long majorVersionFromPrefixes(const std::string& shortVersion, long lowest, long highest) {
    for (long version = lowest; version <= highest; ++version) {
        // With 9 to 12, "12.1" fails 9, 10 and 11 and returns 12. The match is on text, so with
        // lowest 1 it would return 1.
        if (shortVersion.starts_with(std::to_string(version))) return version;
    }
    return 0;
}

}  // namespace installers
