// Failures while a previous copy is swapped out, made on purpose.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "RenameFaults.h"
#include "installers/ProductFiles.h"

namespace installers {
namespace {

using testing::exists;
using testing::FailingRename;
using testing::readFile;
using testing::TempTree;

// The installers work on real paths; the failing rename must name the same.
std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

TEST(PlacementFaults, APreviousCopyThatCannotBePutBackIsReported) {
    TempTree tree;
    tree.file("Installer/Product.xnt/Contents/Info.plist", "new");
    const auto target = tree.folder("Host/XTensions");
    tree.file("Host/XTensions/Product.xnt", "someone else's");  // the new copy cannot go into place
    const auto old = tree.file("Host/Disabled/Product.xnt", "old");
    const std::string aside = realPath(tree.path("Host/Disabled")) + "/.Product.xnt.previous";

    const FailingRename failing(realPath(old), EIO);
    const auto result = placeProduct(tree.path("Installer/Product.xnt"), target, old);

    EXPECT_FALSE(result.installed);
    ASSERT_TRUE(result.copyError);
    EXPECT_EQ(EEXIST, result.copyError->code);
    ASSERT_TRUE(result.removeError);
    EXPECT_EQ(EIO, result.removeError->code);
    // The report names where the old copy is now, and it is intact there.
    EXPECT_NE(std::string::npos, result.removeError->description.find(aside)) << result.removeError->description;
    EXPECT_EQ("old", readFile(aside));
    EXPECT_EQ("someone else's", readFile(target + "/Product.xnt"));
    EXPECT_FALSE(exists(target + "/.Product.xnt.installing"));
}

class PlacementFaultsInTheWindow : public testing::InstallerFixture {};

TEST_F(PlacementFaultsInTheWindow, AnUpdateThatCannotPutTheOldCopyBackSaysWhereItIs) {
    launch("Lotvane9XTInstaller");
    const auto quark = makeHost("Applications/QuarkXPress 2016", "QuarkXPress 2016", "12.1", "XTensions");
    // The copy found first, in name order, is the one in "Disabled"; the
    // item in XTensions keeps the new copy from going into place.
    const auto old = tree.file("Applications/QuarkXPress 2016/Disabled/Corvel Lotvane 9.xnt", "old copy");
    tree.file("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt", "in the way");
    choose(quark);
    ASSERT_EQ("Update", button("installButton").title());

    const FailingRename failing(realPath(old), EIO);
    automation().answerNextAlert("OK");
    automation().answerNextAlert("OK");
    automation().click("Update");

    const auto& alerts = automation().alertsShown();
    ASSERT_EQ(2u, alerts.size());
    EXPECT_EQ("An error occurred while installing.", alerts[0].messageText);
    EXPECT_EQ("Cannot remove previous version.", alerts[1].messageText);
    EXPECT_NE(std::string::npos, alerts[1].informativeText.find("/Disabled/.Corvel Lotvane 9.xnt.previous"))
        << alerts[1].informativeText;
    EXPECT_TRUE(alerts[1].informativeText.find(" (5)\r\rPlease remove previously installed copy") != std::string::npos)
        << alerts[1].informativeText;
    EXPECT_EQ("Updating failed.", field("afterInstallationMessage"));
    EXPECT_EQ("old copy", readFile(tree.path("Applications/QuarkXPress 2016/Disabled/.Corvel Lotvane 9.xnt.previous")));
}

}  // namespace
}  // namespace installers
