#pragma once
// The four installers are one program; what differs between them is this
// table: the product they carry, the host versions they accept and the
// texts that name the host.

#include <string>
#include <string_view>
#include <vector>

namespace installers {

enum class HostKind { QuarkXPress, InDesign };

struct InstallerProfile {
    std::string buildName;  // "Lotvane9XTInstaller"
    HostKind host;
    std::string productItem;  // the item inside "CorvelProduct"
    std::vector<long> acceptedVersions;
    long lowestVersionPrefix;  // the major versions recognised in a version string
    long highestVersionPrefix;
    std::string hostNameContains;  // a host application's name contains this
    std::string targetFolderName;  // the plug-in folder beside the application

    // Texts. "%@" stands for a text, "%ld" for a number, in order.
    std::string choosePrompt;     // the name field before a choice
    std::string versionRequired;  // question when the version is not accepted
    std::string versionSelected;  // its informative text
    std::string notTheHost;       // question when the name does not fit
    std::string hostRunning;      // alert when the host is running
    std::string hostRunningInfo;
    std::string applicationNameFormat;         // name field: name without extension, version
    std::string missingTargetFolder;           // failure when the plug-in folder is missing
    std::string manualInstallation;            // informative text of a failure (product name)
    std::string manualInstallationAfterError;  // ... after a copy error (error, product name)
    std::string removePreviousUpdateInfo;      // "Cannot remove previous version." (error)
    std::string removePreviousUninstallInfo;
    std::string updateSucceeded;
    std::string updateFailed;
    std::string removeSucceeded;

    // A missing plug-in folder may be replaced by one the user picks.
    bool asksForTargetFolder = false;
    std::string chooseTargetFolderInfo{};
    std::string chooseTargetFolderButton{};
    std::string chooseTargetFolderMessage{};
};

// Texts every installer shares.
namespace texts {
inline constexpr std::string_view chooseApplication = "Choose an application:";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view continueAnyway = "Continue Anyway";
inline constexpr std::string_view ok = "OK";
inline constexpr std::string_view cannotRemovePrevious = "Cannot remove previous version.";
inline constexpr std::string_view cannotUpdate = "Cannot update.";
inline constexpr std::string_view cannotUninstall = "Cannot uninstall.";
inline constexpr std::string_view productMissing = "Cannot find product inside installer.";
inline constexpr std::string_view copyFailed = "An error occurred while installing.";
inline constexpr std::string_view installationFailed = "Installation Failed";
inline constexpr std::string_view stopIcon = "stop.tiff";
inline constexpr std::string_view completedSound = "completed.aiff";
inline constexpr std::string_view productFolder = "CorvelProduct";
}  // namespace texts

// The profiles of all four builds, in a fixed order.
const std::vector<InstallerProfile>& installerProfiles();

// The profile of a build by its name; nullptr when there is none.
const InstallerProfile* findInstallerProfile(std::string_view buildName);

}  // namespace installers
