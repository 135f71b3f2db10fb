#pragma once
// What the installers know about a host installation: the application sits
// in a folder together with the host's plug-in folder ("XTensions" or
// "Scripts") and any other sub-folders a user keeps there.

#include <optional>
#include <string>

namespace installers {

// The folder that holds the application.
std::string applicationFolder(const std::string& applicationPath);

// The application's file name without its extension ("QuarkXPress 2016").
std::string applicationNameWithoutExtension(const std::string& applicationPath);

// The item named `folderName` beside the application.
std::string folderBesideApplication(const std::string& applicationPath, const std::string& folderName);

// True when `path` is a folder, or a link to one.
bool isFolder(const std::string& path);

// A copy of the product installed before: the first sub-folder of the
// application's folder, in name order, that holds an item named `itemName`.
// Only one level is searched, so copies in the plug-in folder, in a folder of
// disabled plug-ins or in any other sub-folder are all found. An unreadable
// folder finds nothing.
std::optional<std::string> findPreviousProduct(const std::string& applicationPath, const std::string& itemName);

// The application's `CFBundleShortVersionString` (XML or binary Info.plist);
// empty when the bundle, its Info.plist or the key is missing.
std::string applicationShortVersion(const std::string& applicationPath);

// The major version of a `CFBundleShortVersionString`: the first of the
// prefixes lowest, lowest+1, ..., highest (as decimal texts) that the string
// starts with, else 0. "12.1" gives 12; "5.0" gives 0.
long majorVersionFromPrefixes(const std::string& shortVersion, long lowest, long highest);

}  // namespace installers
