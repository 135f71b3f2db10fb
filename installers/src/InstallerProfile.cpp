/*
 * Holds the fixed table of installer builds: which host each one serves, which product item it
 * installs, which versions it accepts and the texts it shows. Two builder functions, one per host,
 * fill in what the builds for that host share, and the table passes in what differs. The table is
 * built once, on first use, and findInstallerProfile hands out pointers into it, which
 * launchInstaller uses to configure the installer.
 */
#include "installers/InstallerProfile.h"

namespace installers {

namespace {

// `hostName` is the wording shown to the user, such as "QuarkXPress 10", and goes into several
// texts. The shorter `.hostNameContains` stays the same for each Quark build. `accepted` lists the
// versions that qualify, while 6 to `highestPrefix` is a wider range: 6 to 14 against 11 and 12 in
// the first build.
InstallerProfile quarkProfile(std::string buildName, const std::string& hostName, std::string productItem,
                              std::vector<long> accepted, long highestPrefix) {
    // The %@ stays in the text as a slot for the item to copy. Further down this string gets a
    // second slot put in front for the error form, so arguments there go in that order: leading
    // text first, item second.
    const std::string manual =
        "Manual Installation:\r\r- The folder with the product will open in the Finder.\r\r"
        "- Please copy '%@' to the XTensions folder inside your QuarkXPress folder.\r";
    const std::string removeInfo =
        "%@\r\rPlease remove previously installed copy from the Finder, located in the XTensions folder of "
        "your QuarkXPress folder.\r";
    // Designated initializers must follow the order in which the struct declares its fields. The
    // fields about asking for a target folder are left out here and keep their defaults; only the
    // InDesign profiles set them.
    InstallerProfile p{
        .buildName = std::move(buildName),
        .host = HostKind::QuarkXPress,
        .productItem = std::move(productItem),
        .acceptedVersions = std::move(accepted),
        .lowestVersionPrefix = 6,
        .highestVersionPrefix = highestPrefix,
        .hostNameContains = "QuarkXPress",
        .targetFolderName = "XTensions",
        .choosePrompt = "Please choose your " + hostName + " Application:",
        .versionRequired = hostName + " required.",
        .versionSelected = "You selected: QuarkXPress %ld",
        .notTheHost = "Application does not seem to be QuarkXPress.",
        .hostRunning = hostName + " is running.",
        .hostRunningInfo = "Please quit QuarkXPress before running this installer.",
        .applicationNameFormat = "%@ %@",
        .missingTargetFolder = "Cannot find the 'XTensions' folder inside your QuarkXPress folder.",
        .manualInstallation = "\r" + manual,
        .manualInstallationAfterError = "%@\r\r" + manual,
        .removePreviousUpdateInfo = removeInfo,
        .removePreviousUninstallInfo = removeInfo,
        .updateSucceeded = "The XTension was successfully updated.",
        .updateFailed = "Updating failed.",
        .removeSucceeded = "The XTension was successfully removed.",
    };
    return p;
}

// Same scheme as quarkProfile, but the slots are not interchangeable: `.versionSelected` takes a
// string (%@) here and a long (%ld) there, so whoever formats it must pass the type that fits the
// host. With "InDesign CC or CC 2014" as `hostName`, `.versionRequired` reads "Adobe InDesign CC
// or CC 2014 required."
InstallerProfile inDesignProfile(std::string buildName, const std::string& hostName, std::string productItem,
                                 std::vector<long> accepted, long highestPrefix) {
    const std::string manual =
        "Manual Installation:\r\r- The folder with the product will open in the Finder.\r\r"
        "- Please copy '%@' to the 'Scripts' folder inside your InDesign folder.\r";
    // The update and uninstall hints differ in the quotes around Scripts, so they are written out
    // separately, where the Quark profile uses one string for both.
    InstallerProfile p{
        .buildName = std::move(buildName),
        .host = HostKind::InDesign,
        .productItem = std::move(productItem),
        .acceptedVersions = std::move(accepted),
        .lowestVersionPrefix = 6,
        .highestVersionPrefix = highestPrefix,
        .hostNameContains = "InDesign",
        .targetFolderName = "Scripts",
        .choosePrompt = "Please choose your " + hostName + " Application:",
        .versionRequired = "Adobe " + hostName + " required.",
        .versionSelected = "You selected: %@",
        .notTheHost = "Application does not seem to be InDesign.",
        .hostRunning = hostName + " running.",
        .hostRunningInfo = "Please quit " + hostName + " before running this installer.",
        .applicationNameFormat = "%@ (%@)",
        .missingTargetFolder = "Cannot find the 'Scripts' folder inside your InDesign folder.",
        .manualInstallation = "\r" + manual,
        .manualInstallationAfterError = "%@\r\r" + manual,
        .removePreviousUpdateInfo =
            "%@\r\rPlease remove previously installed copy from the Finder, located in the Scripts folder of "
            "your InDesign folder.\r",
        .removePreviousUninstallInfo =
            "%@\r\rPlease remove previously installed copy from the Finder, located in the 'Scripts' folder of "
            "your InDesign folder.\r",
        .updateSucceeded = "Update completed successfully.",
        .updateFailed = "Updating failed.",
        .removeSucceeded = "Removal completed successfully.",
        .asksForTargetFolder = true,
        .chooseTargetFolderInfo = "Please choose the Scripts folder.",
        .chooseTargetFolderButton = "Choose Folder...",
        .chooseTargetFolderMessage = "Choose the 'Scripts' folder inside your " + hostName + " folder:",
    };
    return p;
}

}  // namespace

const std::vector<InstallerProfile>& installerProfiles() {
    // Being static and const, the vector never reallocates, so pointers to its elements stay valid
    // after the call. The first argument of each entry must equal the CFBundleName of that build's
    // bundle, or the installer will not start.
    static const std::vector<InstallerProfile> profiles = {
        quarkProfile("Lotvane9XTInstaller", "QuarkXPress 2015/2016", "Corvel Lotvane 9.xnt", {11, 12}, 14),
        quarkProfile("Lotvane8XTInstaller", "QuarkXPress 10", "Corvel Lotvane 8.xnt", {10}, 11),
        inDesignProfile("Lotvane9IDInstaller", "InDesign CC 2015", "Lotvane 9 Menu Plug-In", {11}, 13),
        inDesignProfile("Lotvane8IDInstaller", "InDesign CC or CC 2014", "Corvel Lotvane 8", {9, 10}, 12),
    };
    return profiles;
}

// Compares the whole name, case included, and returns the first match, so build names have to be
// unique. The caller must not free the result and has to handle null, which stands for an unknown
// name.
const InstallerProfile* findInstallerProfile(std::string_view buildName) {
    for (const auto& profile : installerProfiles()) {
        if (profile.buildName == buildName) return &profile;
    }
    return nullptr;
}

}  // namespace installers
