/*
 * Checks the installer profiles, which are looked up by build name and hold the host, the product,
 * the accepted versions and the message texts of a build. One test compares the profiles with a
 * local table, row by row; the other pins the generation-8 texts word for word, because these
 * reach the user unchanged.
 */
#include "installers/InstallerProfile.h"

#include <gtest/gtest.h>

namespace installers {
namespace {

TEST(InstallerProfile, FourBuildsWithTheirProductsAndVersions) {
    struct Expected {
        const char* build;
        HostKind host;
        const char* item;
        std::vector<long> accepted;
        long highest;
        const char* folder;
    };
    const Expected expected[] = {
        {"Lotvane9XTInstaller", HostKind::QuarkXPress, "Corvel Lotvane 9.xnt", {11, 12}, 14, "XTensions"},
        {"Lotvane8XTInstaller", HostKind::QuarkXPress, "Corvel Lotvane 8.xnt", {10}, 11, "XTensions"},
        {"Lotvane9IDInstaller", HostKind::InDesign, "Lotvane 9 Menu Plug-In", {11}, 13, "Scripts"},
        {"Lotvane8IDInstaller", HostKind::InDesign, "Corvel Lotvane 8", {9, 10}, 12, "Scripts"},
    };
    // Comparing the sizes first catches a profile that was added without a row here, which the
    // loop alone would pass over.
    ASSERT_EQ(std::size(expected), installerProfiles().size());
    for (const auto& e : expected) {
        const auto* p = findInstallerProfile(e.build);
        // The lines below dereference p, so an unknown build must end the test here.
        ASSERT_TRUE(p) << e.build;
        EXPECT_EQ(e.host, p->host);
        EXPECT_EQ(e.item, p->productItem);
        EXPECT_EQ(e.accepted, p->acceptedVersions);
        EXPECT_EQ(6, p->lowestVersionPrefix);
        // The highest prefix lies above the accepted versions. Lotvane8XTInstaller accepts only 10
        // but knows prefixes 6 to 11, so an 11 is still recognised, though not accepted.
        EXPECT_EQ(e.highest, p->highestVersionPrefix);
        EXPECT_EQ(e.folder, p->targetFolderName);
        // The InDesign builds are the ones that let the user pick the target folder.
        EXPECT_EQ(e.host == HostKind::InDesign, p->asksForTargetFolder);
    }
    EXPECT_FALSE(findInstallerProfile("Lotvane7XTInstaller"));
}

TEST(InstallerProfile, GenerationEightTextsNameTheirHosts) {
    const auto& quark = *findInstallerProfile("Lotvane8XTInstaller");
    EXPECT_EQ("Please choose your QuarkXPress 10 Application:", quark.choosePrompt);
    EXPECT_EQ("QuarkXPress 10 required.", quark.versionRequired);
    EXPECT_EQ("QuarkXPress 10 is running.", quark.hostRunning);
    EXPECT_EQ("Please quit QuarkXPress before running this installer.", quark.hostRunningInfo);

    const auto& inDesign = *findInstallerProfile("Lotvane8IDInstaller");
    EXPECT_EQ("Please choose your InDesign CC or CC 2014 Application:", inDesign.choosePrompt);
    EXPECT_EQ("Adobe InDesign CC or CC 2014 required.", inDesign.versionRequired);
    EXPECT_EQ("InDesign CC or CC 2014 running.", inDesign.hostRunning);
    EXPECT_EQ("Please quit InDesign CC or CC 2014 before running this installer.", inDesign.hostRunningInfo);
    EXPECT_EQ("Choose the 'Scripts' folder inside your InDesign CC or CC 2014 folder:",
              inDesign.chooseTargetFolderMessage);
}

}  // namespace
}  // namespace installers
