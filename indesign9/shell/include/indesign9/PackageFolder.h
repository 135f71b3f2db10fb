#pragma once
// The temporary folder documents are packaged into before a rename at
// print: "<user caches>/<bundle identifier>/Packages", emptied once per
// launch by removing and making it anew.

#include <optional>
#include <string>

namespace indesign9 {

// "$HOME/Library/Caches"; nullopt without a usable HOME.
std::optional<std::string> userCachesFolder();

struct PackageFolder {
    // The folder made; nullopt when it could not be made.
    std::optional<std::string> path;
    // Something went wrong on the way (the user is told).
    bool failed = false;
};

// Makes the application's folder under `cachesFolder` when missing, removes
// an earlier "Packages" folder with everything in it, and makes it anew.
// Refuses, as a failure, an empty identifier or one that is not a single
// name, a caches folder given as a relative path, and a symbolic link in
// place of either folder: removing must never reach outside the caches.
PackageFolder makePackageFolder(const std::string& cachesFolder, const std::string& bundleIdentifier);

}  // namespace indesign9
