/*
 * Pins down how a host application is examined before installing: splitting its path, reading its
 * version, finding an earlier copy of the product and recognising folders. The path and
 * version-prefix tests work on plain strings, while most others build small application trees in a
 * TempTree. Unreadable or absent input is expected to give an empty or false result.
 */
#include "installers/HostInstallation.h"

#include <gtest/gtest.h>

#include "TempTree.h"
#include "cf/PropertyList.h"

namespace installers {
namespace {

using testing::TempTree;

TEST(HostInstallation, NamesAndFoldersOfAnApplicationPath) {
    // The trailing slash must not count as a component of its own, or the application itself would
    // be returned as its folder.
    EXPECT_EQ("/Applications/QuarkXPress 2016", applicationFolder("/Applications/QuarkXPress 2016/QuarkXPress 2016.app/"));
    EXPECT_EQ("/", applicationFolder("/Q.app"));
    EXPECT_EQ("QuarkXPress 2016", applicationNameWithoutExtension("/A/QuarkXPress 2016.app"));
    EXPECT_EQ("Adobe InDesign CC 2015", applicationNameWithoutExtension("/A/Adobe InDesign CC 2015.app/"));
    // Only the final ".app" goes; the dot in "10.1" belongs to the name.
    EXPECT_EQ("QuarkXPress 10.1", applicationNameWithoutExtension("/A/QuarkXPress 10.1.app"));
    EXPECT_EQ("/A/XTensions", folderBesideApplication("/A/Q.app", "XTensions"));
}

TEST(HostInstallation, MajorVersionIsTheFirstMatchingPrefix) {
    struct Case {
        const char* version;
        long lowest, highest, expected;
    };
    // The match is on text, not on numeric value: "60.1" gives 6 because it begins with "6". Zero
    // means no number in the range fits, as for "12.1" with 6 to 11. Starting at 6 keeps the
    // candidates apart; from 1 upwards, both 1 and 12 would fit "12.1".
    const Case cases[] = {
        {"12.1", 6, 14, 12},  {"11.0.0", 6, 13, 11}, {"10.5", 6, 11, 10}, {"14", 6, 14, 14},
        {"12.1", 6, 11, 0},   {"5.0", 6, 14, 0},     {"", 6, 14, 0},      {"1.0", 6, 14, 0},
        {"60.1", 6, 14, 6},   {"9.2", 6, 12, 9},     {"13.0", 6, 13, 13}, {"v12", 6, 14, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, majorVersionFromPrefixes(c.version, c.lowest, c.highest)) << c.version;
}

TEST(HostInstallation, ShortVersionFromXmlOrBinaryInfoPlist) {
    TempTree tree;
    const foundation::Value info(foundation::Dictionary{{"CFBundleShortVersionString", "12.1"}});
    tree.folder("Xml.app/Contents");
    tree.folder("Binary.app/Contents");
    ASSERT_TRUE(cf::writePropertyListFile(tree.path("Xml.app/Contents/Info.plist"), info, cf::PlistFormat::Xml));
    ASSERT_TRUE(
        cf::writePropertyListFile(tree.path("Binary.app/Contents/Info.plist"), info, cf::PlistFormat::Binary));
    // Begins like a binary property list but has no valid content after that, so the parser has to
    // fail cleanly.
    tree.file("Corrupt.app/Contents/Info.plist", "bplist00 truncated");
    tree.folder("Bare.app/Contents");

    EXPECT_EQ("12.1", applicationShortVersion(tree.path("Xml.app")));
    EXPECT_EQ("12.1", applicationShortVersion(tree.path("Binary.app")));
    // A corrupt list, a missing list and a missing application all read as "", so callers cannot
    // tell them apart.
    EXPECT_EQ("", applicationShortVersion(tree.path("Corrupt.app")));
    EXPECT_EQ("", applicationShortVersion(tree.path("Bare.app")));
    EXPECT_EQ("", applicationShortVersion(tree.path("Missing.app")));
}

TEST(HostInstallation, FindsAPreviousCopyOneLevelDownInNameOrder) {
    TempTree tree;
    const auto app = tree.folder("Quark/QuarkXPress 2016.app");
    EXPECT_FALSE(findPreviousProduct(app, "P.xnt"));

    tree.file("Quark/P.xnt", "beside the application does not count");
    tree.file("Quark/Deep/Deeper/P.xnt", "two levels down does not count");
    EXPECT_FALSE(findPreviousProduct(app, "P.xnt"));

    tree.folder("Quark/XTensions/P.xnt");
    tree.folder("Quark/XTensions Disabled/P.xnt");
    EXPECT_EQ(tree.path("Quark/XTensions/P.xnt"), findPreviousProduct(app, "P.xnt"));
    // Created last but sorted first: "Disabled" comes before "XTensions", which shows that name
    // order decides, not age. This copy is a plain file, and it counts like the folders above.
    tree.file("Quark/Disabled/P.xnt");
    EXPECT_EQ(tree.path("Quark/Disabled/P.xnt"), findPreviousProduct(app, "P.xnt"));
}

TEST(HostInstallation, AnUnreadableApplicationFolderFindsNothing) {
    EXPECT_FALSE(findPreviousProduct("/nonexistent/folder/Q.app", "P.xnt"));
}

TEST(HostInstallation, IsFolderFollowsLinks) {
    TempTree tree;
    tree.folder("real");
    tree.file("file");
    // A plug-in folder reached through a link must still be usable as a target.
    tree.link("linked", tree.path("real"));
    EXPECT_TRUE(isFolder(tree.path("real")));
    EXPECT_TRUE(isFolder(tree.path("linked")));
    EXPECT_FALSE(isFolder(tree.path("file")));
    EXPECT_FALSE(isFolder(tree.path("missing")));
    EXPECT_FALSE(isFolder(""));
}

}  // namespace
}  // namespace installers
