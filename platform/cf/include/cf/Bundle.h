#pragma once
// Bundles: folders laid out as "<name>/Contents/{Info.plist, MacOS/, Resources/}".
// A process-wide registry lets code find a bundle by its identifier: the host
// registers each plug-in bundle before loading it, so the plug-in can find its
// own resources; the host application itself is the main bundle.

#include "foundation/Value.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace cf {

class Bundle {
public:
    // Opens the bundle folder at `path`. Fails (nullptr and a description in
    // `error`) when the folder is missing or its Info.plist exists but cannot
    // be read as a dictionary. A bundle without Info.plist opens with an
    // empty info dictionary.
    static std::shared_ptr<const Bundle> open(const std::string& path, std::string* error = nullptr);

    // The folder's absolute, normalised path without a trailing "/".
    const std::string& bundlePath() const { return path_; }
    // CFBundleIdentifier, empty when missing.
    std::string identifier() const;
    std::optional<foundation::Value> infoValue(const std::string& key) const;
    const foundation::Dictionary& infoDictionary() const { return info_; }
    std::string resourcesPath() const;
    // Contents/MacOS/<CFBundleExecutable>; empty when the key or the file is missing.
    std::string executablePath() const;
    // Finds "<name>.<type>" (or just `name` when `type` is empty) in
    // Resources[/subdirectory], then in its "English.lproj" and "en.lproj"
    // folders. Empty when absent or when the name would leave the bundle.
    // Each answer is remembered for the life of this Bundle object, found or
    // not, as the platform does: a file added to the folder later is seen by
    // a bundle opened after it.
    std::string pathForResource(const std::string& name, const std::string& type,
                                const std::string& subdirectory = "") const;

    // Opens and registers a bundle under its identifier; a later registration
    // of the same identifier replaces the earlier one. Fails for a bundle
    // without identifier.
    static std::shared_ptr<const Bundle> registerBundle(const std::string& path, std::string* error = nullptr);
    static void unregisterBundle(const std::string& identifier);
    // The registered bundle with this identifier (the main bundle included);
    // nullptr when none.
    static std::shared_ptr<const Bundle> withIdentifier(const std::string& identifier);
    // The host application's bundle; nullptr until set.
    static std::shared_ptr<const Bundle> mainBundle();
    static bool setMainBundle(const std::string& path, std::string* error = nullptr);
    // Empties the registry and forgets the main bundle. Registered with
    // foundation::resetProcess, which is how tests reach it.
    static void resetRegistryForTesting();

    Bundle(std::string path, foundation::Dictionary info) : path_(std::move(path)), info_(std::move(info)) {}

private:
    std::string locateResource(const std::string& file, const std::string& subdirectory) const;
    // The names in one of the folders resources are looked up in (by its
    // place in the search order and the subfolder), read once: most look-ups
    // are for names that are not there, and need no look at the disk then.
    const std::set<std::string>& folderNames(int localisation, const std::string& subdirectory) const;

    std::string path_;
    foundation::Dictionary info_;
    // (subdirectory, file name) -> path found, empty when absent.
    mutable std::mutex resourcesMutex_;
    mutable std::map<std::pair<std::string, std::string>, std::string> resources_;
    mutable std::map<std::pair<int, std::string>, std::set<std::string>> folders_;
};

// Reads a string from an application's (or any bundle's) Info.plist, XML or
// binary. `path` is the bundle folder or the Info.plist file itself. Returns
// std::nullopt when the file is missing or unreadable, or the key is absent
// or not a string.
std::optional<std::string> infoPlistString(const std::string& path, const std::string& key,
                                           std::string* error = nullptr);

}  // namespace cf
