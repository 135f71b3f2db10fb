#pragma once
// Finding the running InDesign CC 2015 among the workspace's launched
// applications.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Workspace.h"

namespace indesign9 {

inline constexpr const char* kInDesignBundleIdentifier = "com.adobe.InDesign";
// The only flag value the shell uses; any other finds nothing.
inline constexpr int kInDesignCC2015 = 1;

// CFBundleShortVersionString of an application bundle; "" when unreadable.
std::string applicationShortVersion(const std::string& bundlePath);

// Whether a version string is InDesign CC 2015's: at least three characters,
// the first two "11".
bool isInDesignCC2015Version(const std::string& version);

// The first application of the list whose bundle identifier is InDesign's
// and whose version passes the test; its application path.
std::optional<std::string> findInDesign(
    const std::vector<cocoa::RunningApplication>& applications, int flag,
    const std::function<std::string(const std::string&)>& versionOf = applicationShortVersion);

// The same over the workspace's launched applications.
std::optional<std::string> runningInDesignFullPath(int flag);

}  // namespace indesign9
