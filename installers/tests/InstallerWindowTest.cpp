// The installer window driven as a user would: choose a host, answer the
// questions, install, update and uninstall.
#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "installers/ProductFiles.h"
#include "testsupport/Unprivileged.h"

namespace installers {
namespace {

using testing::describeTree;
using testing::exists;
using testing::namesIn;
using testing::readFile;

// The informative text of a failed QuarkXPress install when no system error is involved. With a
// system error, the error's text, its code in parentheses and one more \r come before it.
constexpr const char* kManualQuark =
    "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r"
    "- Please copy 'Corvel Lotvane 9.xnt' to the XTensions folder inside your QuarkXPress folder.\r";

// Launches the generation-9 QuarkXPress build beside two hosts: quark2016 with version 12.1, which
// it accepts, and quark10 with version 10.5, which it questions. Neither host has a copy of the
// product yet, so a test that needs an Update or Uninstall button must plant one before it calls
// choose().
class QuarkInstaller : public testing::InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        installer = &launch("Lotvane9XTInstaller");
        quark2016 = makeHost("Applications/QuarkXPress 2016", "QuarkXPress 2016", "12.1", "XTensions");
        // An XML property list, so that tests choosing this host also cover reading the name and
        // version from that format.
        quark10 = makeHost("Applications/QuarkXPress 10", "QuarkXPress 10", "10.5", "XTensions", cf::PlistFormat::Xml);
        // Only the path where the product should end up. Nothing exists there until a test or an
        // install creates it.
        installed = tree.path("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt");
    }
    // Set from the reference that launch() returns; the tests use it but do not delete it.
    Installer* installer = nullptr;
    std::string quark2016, quark10, installed;
};

TEST_F(QuarkInstaller, StartsWithThePromptAndNothingToDo) {
    // One field serves two purposes: it holds the prompt until a host is accepted, then the name
    // and version of that host.
    EXPECT_EQ("Please choose your QuarkXPress 2015/2016 Application:", field("applicationName"));
    EXPECT_TRUE(hidden("applicationPathControl"));
    EXPECT_EQ("unfs", imageName("applicationIcon"));
    EXPECT_FALSE(button("installButton").isEnabled());
    EXPECT_FALSE(button("uninstallButton").isEnabled());
    EXPECT_TRUE(hidden("afterInstallationMessage"));
}

// Follows one install from the open panel to the result. The first half checks what the choice
// alone changes, the second what the click adds, so a failure shows which of the two steps went
// wrong.
TEST_F(QuarkInstaller, FreshInstallCopiesTheProductExactly) {
    choose(quark2016);
    const auto& panel = automation().panelsShown().back();
    EXPECT_EQ("Choose an application:", panel.message);
    EXPECT_EQ(std::vector<std::string>{"app"}, panel.allowedFileTypes);
    // An application bundle is a folder on disk, but an open panel treats it as a file. Choosing
    // files is therefore allowed and choosing directories is not.
    EXPECT_TRUE(panel.canChooseFiles);
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_FALSE(panel.allowsMultipleSelection);
    // The main version of 12.1 is 12, one of the accepted 11 and 12, so the choice goes through
    // without an alert.
    EXPECT_TRUE(automation().alertsShown().empty()) << "12.1 needs no question";
    EXPECT_EQ("QuarkXPress 2016 12.1", field("applicationName"));
    EXPECT_EQ(quark2016, control<cocoa::PathControl>("applicationPathControl").path());
    EXPECT_FALSE(hidden("applicationPathControl"));
    EXPECT_EQ("application", imageName("applicationIcon"));
    // The accepted host is kept in a global, which later actions and later choices share. Many
    // tests read it to see whether a choice was taken or refused.
    EXPECT_EQ(quark2016, gChosenAppPath);
    EXPECT_TRUE(button("installButton").isEnabled());
    EXPECT_EQ("Install", button("installButton").title());
    EXPECT_FALSE(button("uninstallButton").isEnabled());

    automation().click("Install");
    // Compares the whole tree, since a copy that is merely present could still lack files.
    EXPECT_EQ(describeTree(productPath), describeTree(installed));
    ASSERT_EQ(1u, automation().soundsPlayed().size());
    EXPECT_EQ("completed.aiff", automation().soundsPlayed()[0].name);
    // A finished action uses up the choice: the button stays off until a host is chosen again.
    EXPECT_FALSE(button("installButton").isEnabled());
    EXPECT_FALSE(hidden("afterInstallationMessage"));
    EXPECT_EQ("The XTension was successfully installed.", field("afterInstallationMessage"));
    EXPECT_EQ("installed.tiff", imageName("afterInstallationIcon"));
    EXPECT_FALSE(hidden("howToUseProductTextField"));
    EXPECT_TRUE(automation().alertsShown().empty());
    EXPECT_EQ(0, automation().beepCount());
}

// The search for a previous copy is not limited to XTensions; it also looks into other folders
// directly inside the host's folder. An update removes the copy from where it was found and puts
// the new one into XTensions, so the product moves from 'XTensions Disabled' to the active folder.
TEST_F(QuarkInstaller, APreviousCopyOneLevelDownIsUpdated) {
    const auto old = tree.file("Applications/QuarkXPress 2016/XTensions Disabled/Corvel Lotvane 9.xnt/old", "old");
    choose(quark2016);
    EXPECT_EQ("Update", button("installButton").title());
    EXPECT_TRUE(button("uninstallButton").isEnabled());
    // The path found by the choice is remembered here, and the later update works on that path.
    EXPECT_EQ(tree.path("Applications/QuarkXPress 2016/XTensions Disabled/Corvel Lotvane 9.xnt"), gPreviousProductPath);

    automation().click("Update");
    EXPECT_FALSE(exists(tree.path("Applications/QuarkXPress 2016/XTensions Disabled/Corvel Lotvane 9.xnt")));
    EXPECT_EQ(describeTree(productPath), describeTree(installed));
    EXPECT_EQ("The XTension was successfully updated.", field("afterInstallationMessage"));
    EXPECT_FALSE(button("installButton").isEnabled());
    EXPECT_FALSE(button("uninstallButton").isEnabled());
    EXPECT_EQ(1u, automation().soundsPlayed().size());
}

// Here the old copy occupies the very path the new one needs, so the update has to clear or swap
// it, and must leave a single entry in the folder when done.
TEST_F(QuarkInstaller, ACopyInXTensionsIsReplacedInPlace) {
    tree.file("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt/Contents/MacOS/module.so", "old");
    choose(quark2016);
    automation().click("Update");
    EXPECT_EQ(describeTree(productPath), describeTree(installed));
    // No temporary or moved-aside copies stay behind.
    EXPECT_EQ(1,
              std::distance(std::filesystem::directory_iterator(tree.path("Applications/QuarkXPress 2016/XTensions")),
                            std::filesystem::directory_iterator()));
}

// What was found beside the first host must not carry over to the second. If it did, the button
// would still say Update, and the action would concern a copy that belongs to another application.
TEST_F(QuarkInstaller, ANewChoiceWithoutACopyDropsUpdate) {
    tree.folder("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt");
    // Version 11.0 is accepted as well, so no alert answer has to be queued for this choice.
    const auto other = makeHost("Applications/Other", "QuarkXPress 2015", "11.0", "XTensions");
    choose(quark2016);
    ASSERT_EQ("Update", button("installButton").title());
    choose(other);
    EXPECT_EQ("Install", button("installButton").title());
    EXPECT_FALSE(button("uninstallButton").isEnabled());
    EXPECT_TRUE(button("installButton").isEnabled());
}

// Removes the product but leaves the folder that held it. A removal counts as a success and shows
// the same icon as an install, and both buttons go off because nothing is left to act on until the
// next choice.
TEST_F(QuarkInstaller, UninstallRemovesThePreviousCopy) {
    tree.folder("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt/Contents");
    choose(quark2016);
    automation().click("Uninstall");
    EXPECT_FALSE(exists(installed));
    EXPECT_TRUE(exists(tree.path("Applications/QuarkXPress 2016/XTensions")));
    EXPECT_EQ("The XTension was successfully removed.", field("afterInstallationMessage"));
    EXPECT_EQ("installed.tiff", imageName("afterInstallationIcon"));
    EXPECT_FALSE(button("installButton").isEnabled());
    EXPECT_FALSE(button("uninstallButton").isEnabled());
    EXPECT_FALSE(hidden("afterInstallationMessage"));
}

TEST_F(QuarkInstaller, AMissingXTensionsFolderExplainsManualInstallation) {
    const auto bare = makeHost("Applications/Bare", "QuarkXPress 2016", "12.1", "");
    choose(bare);
    // The answer has to be queued before the click, because the click runs the whole action, alert
    // included, before it returns.
    automation().answerNextAlert("OK");
    automation().click("Install");

    const auto& alert = lastAlert();
    EXPECT_EQ("Cannot find the 'XTensions' folder inside your QuarkXPress folder.", alert.messageText);
    EXPECT_EQ(kManualQuark, alert.informativeText);
    EXPECT_EQ(std::vector<std::string>{"OK"}, alert.buttons);
    EXPECT_EQ(cocoa::AlertStyle::critical, alert.style);
    // The alert promises that the folder with the product will open in the Finder, so that the
    // user can copy it by hand; here that promise is checked.
    EXPECT_EQ(std::vector<std::string>{installer->productFolderPath()}, automation().filesOpened());
    EXPECT_EQ("Installation Failed", field("afterInstallationMessage"));
    EXPECT_EQ("stop.tiff", imageName("afterInstallationIcon"));
    EXPECT_FALSE(hidden("afterInstallationIcon"));
    // A failure is announced with a beep, a success with the completed sound, and the two do not
    // mix.
    EXPECT_EQ(1, automation().beepCount());
    EXPECT_FALSE(button("installButton").isEnabled());
    EXPECT_TRUE(automation().soundsPlayed().empty());
}

// A refused choice has to leave the state of the earlier one whole. Both the global path and the
// visible name are checked, because an update of only one would show one host and install into
// another.
TEST_F(QuarkInstaller, AnOlderVersionAsksAndCancelChangesNothing) {
    choose(quark2016);
    automation().answerNextAlert("Cancel");
    choose(quark10);
    const auto& alert = lastAlert();
    EXPECT_EQ("QuarkXPress 2015/2016 required.", alert.messageText);
    // The number is the main version, so 10.5 is reported as 10.
    EXPECT_EQ("You selected: QuarkXPress 10", alert.informativeText);
    // The first button of a Cocoa alert is its default, so pressing Return here cancels. The
    // question about a different application lists the buttons the other way round.
    EXPECT_EQ((std::vector<std::string>{"Cancel", "Continue Anyway"}), alert.buttons);
    EXPECT_EQ(cocoa::AlertStyle::critical, alert.style);
    EXPECT_EQ(1, automation().beepCount());
    EXPECT_EQ(quark2016, gChosenAppPath);
    EXPECT_EQ("QuarkXPress 2016 12.1", field("applicationName"));
}

// The version check is advice that the user may overrule. After that the older host is treated
// like an accepted one, down to the copy in its own XTensions folder.
TEST_F(QuarkInstaller, ContinueAnywayAcceptsAnOlderVersion) {
    automation().answerNextAlert("Continue Anyway");
    choose(quark10);
    EXPECT_EQ(quark10, gChosenAppPath);
    EXPECT_EQ("QuarkXPress 10 10.5", field("applicationName"));
    EXPECT_TRUE(button("installButton").isEnabled());
    automation().click("Install");
    EXPECT_TRUE(exists(tree.path("Applications/QuarkXPress 10/XTensions/Corvel Lotvane 9.xnt/Contents/Info.plist")));
}

// A version that matches no known prefix is taken as 0. As 0 is not an accepted version either,
// such a host is questioned instead of being let through, and the 0 appears in the alert.
TEST_F(QuarkInstaller, VersionsWithoutAKnownPrefixCountAsZero) {
    const auto unversioned = makeHost("Applications/Q", "QuarkXPress", "", "XTensions");
    automation().answerNextAlert("Cancel");
    choose(unversioned);
    EXPECT_EQ("You selected: QuarkXPress 0", lastAlert().informativeText);
    EXPECT_EQ(0, installer->getMainQuarkVersion(unversioned));
    // For comparison, 12.1 gives 12: only the part before the dot counts.
    EXPECT_EQ(12, installer->getMainQuarkVersion(quark2016));
}

// The check of the application's name comes first and stands in for the version question: 1.0 is
// not an accepted version, yet a single answer is queued for each choice.
TEST_F(QuarkInstaller, AnotherApplicationIsQuestioned) {
    const auto other = makeHost("Applications/Other", "TextEdit", "1.0", "XTensions");
    automation().answerNextAlert("Cancel");
    choose(other);
    EXPECT_EQ("Application does not seem to be QuarkXPress.", lastAlert().messageText);
    EXPECT_EQ("", lastAlert().informativeText);
    EXPECT_EQ((std::vector<std::string>{"Continue Anyway", "Cancel"}), lastAlert().buttons);
    // No host was accepted before, so a refusal leaves the path empty and there is nothing to
    // install into.
    EXPECT_TRUE(gChosenAppPath.empty());
    EXPECT_FALSE(button("installButton").isEnabled());

    automation().answerNextAlert("Continue Anyway");
    choose(other);
    EXPECT_EQ(other, gChosenAppPath);
    EXPECT_EQ("TextEdit 1.0", field("applicationName"));
}

TEST_F(QuarkInstaller, ARunningHostIsRefusedAndTheEarlierChoiceStays) {
    choose(quark2016);
    markRunning(quark10);
    // Two answers are needed, in this order: version 10.5 first raises the version question, and
    // only after Continue Anyway does the check for a running host raise its own alert.
    automation().answerNextAlert("Continue Anyway");
    automation().answerNextAlert("OK");
    choose(quark10);
    const auto& alert = lastAlert();
    // The text comes from the profile and so names the versions this build is made for, not the
    // application that was picked.
    EXPECT_EQ("QuarkXPress 2015/2016 is running.", alert.messageText);
    EXPECT_EQ("Please quit QuarkXPress before running this installer.", alert.informativeText);
    EXPECT_EQ(std::vector<std::string>{"OK"}, alert.buttons);
    EXPECT_EQ(quark2016, gChosenAppPath);
    EXPECT_EQ("QuarkXPress 2016 12.1", field("applicationName"));
    EXPECT_EQ(quark2016, control<cocoa::PathControl>("applicationPathControl").path());
}

// A host can be started between the choice and the click, so the choice-time check is not enough
// and is repeated before each change to the disk.
TEST_F(QuarkInstaller, AHostStartedAfterTheChoiceIsRefusedBeforeEachChange) {
    tree.folder("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt");
    choose(quark2016);
    markRunning(quark2016);
    for (const char* action : {"Update", "Uninstall"}) {
        automation().answerNextAlert("OK");
        automation().click(action);
        EXPECT_EQ("QuarkXPress 2015/2016 is running.", lastAlert().messageText) << action;
        EXPECT_TRUE(exists(installed)) << action;
        // Both buttons stay on, so the user can quit the host and click again without a new
        // choice. The second round of the loop depends on this, as it does not call choose()
        // again.
        EXPECT_TRUE(button("installButton").isEnabled()) << action;
        EXPECT_TRUE(button("uninstallButton").isEnabled()) << action;
    }
    EXPECT_TRUE(automation().soundsPlayed().empty());
}

TEST_F(QuarkInstaller, AnUpdateWithoutTheCarriedProductKeepsThePreviousCopy) {
    // A plain file under the product's name counts as a previous copy too. Its contents let the
    // test tell the old copy from a new one at the same path.
    const auto old = tree.file("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt", "old copy");
    // Takes the product out of the installer itself, so the update has nothing to copy.
    removeItem(productPath);
    choose(quark2016);
    automation().answerNextAlert("OK");
    automation().click("Update");
    EXPECT_EQ("Cannot find product inside installer.", lastAlert().messageText);
    EXPECT_EQ(kManualQuark, lastAlert().informativeText);
    EXPECT_EQ("old copy", readFile(old));
    // A failed update has its own result text; a failed first install says 'Installation Failed'.
    EXPECT_EQ("Updating failed.", field("afterInstallationMessage"));
    EXPECT_EQ("stop.tiff", imageName("afterInstallationIcon"));
}

// The old copy lies in a folder other than XTensions, so the choice finds it and offers Update
// although the target folder is missing. The update must not give up the old copy when it has
// nowhere to put the new one.
TEST_F(QuarkInstaller, AnUpdateWithoutXTensionsKeepsThePreviousCopy) {
    const auto bare = makeHost("Applications/Bare", "QuarkXPress 2016", "12.1", "");
    const auto old = tree.file("Applications/Bare/Disabled/Corvel Lotvane 9.xnt", "old copy");
    choose(bare);
    automation().answerNextAlert("OK");
    automation().click("Update");
    EXPECT_EQ("Cannot find the 'XTensions' folder inside your QuarkXPress folder.", lastAlert().messageText);
    EXPECT_EQ("old copy", readFile(old));
    EXPECT_EQ("Updating failed.", field("afterInstallationMessage"));
}

TEST_F(QuarkInstaller, ACopyErrorNamesTheErrorAndKeepsThePreviousCopy) {
    const auto old = tree.file("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt", "old copy");
    // A named pipe is neither a file, a folder nor a link, and makes the copy fail partway through
    // the product. The ASSERT matters because without the pipe the update would succeed and the
    // checks below would mean nothing.
    ASSERT_EQ(0, ::mkfifo((productPath + "/Contents/pipe").c_str(), 0644));
    choose(quark2016);
    automation().answerNextAlert("OK");
    automation().click("Update");
    const auto& alert = lastAlert();
    EXPECT_EQ("An error occurred while installing.", alert.messageText);
    const std::string tail =
        " (95)\r\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r"
        "- Please copy 'Corvel Lotvane 9.xnt' to the XTensions folder inside your QuarkXPress folder.\r";
    // The alert must hold more than the fixed tail, namely a description of the error. Its wording
    // is left open; only the code, the manual instructions and the name of the failing item are
    // checked.
    ASSERT_GT(alert.informativeText.size(), tail.size());
    EXPECT_TRUE(alert.informativeText.ends_with(tail)) << alert.informativeText;
    EXPECT_NE(std::string::npos, alert.informativeText.find("pipe"));
    EXPECT_EQ("old copy", readFile(old));
    EXPECT_EQ("Updating failed.", field("afterInstallationMessage"));
    EXPECT_EQ(std::vector<std::string>{installer->productFolderPath()}, automation().filesOpened());
}

// The choice remembers a path, and that path may be stale by the time of the click. A failed
// removal ends the update, and its alert asks the user to remove the old copy rather than to copy
// the new one by hand.
TEST_F(QuarkInstaller, APreviousCopyThatCannotBeRemovedIsReported) {
    tree.folder("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt");
    choose(quark2016);
    removeItem(installed);  // gone behind the installer's back
    automation().answerNextAlert("OK");
    automation().click("Update");
    EXPECT_EQ("Cannot remove previous version.", lastAlert().messageText);
    EXPECT_TRUE(lastAlert().informativeText.ends_with(
        " (2)\r\rPlease remove previously installed copy from the Finder, located in the XTensions folder of your "
        "QuarkXPress folder.\r"))
        << lastAlert().informativeText;
    EXPECT_EQ("Cannot update.", field("afterInstallationMessage"));
    EXPECT_EQ("stop.tiff", imageName("afterInstallationIcon"));
    // Nothing was installed either: the removal problem stops the update before a new copy reaches
    // XTensions.
    EXPECT_FALSE(exists(installed));

    // The same for an uninstall.
    tree.folder("Applications/QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt");
    // Choosing again finds the recreated copy and turns the buttons back on, which the uninstall
    // needs.
    choose(quark2016);
    removeItem(installed);
    automation().answerNextAlert("OK");
    automation().click("Uninstall");
    EXPECT_EQ("Cannot remove previous version.", lastAlert().messageText);
    EXPECT_EQ("Cannot uninstall.", field("afterInstallationMessage"));
}

// A folder the user may not change: when it holds the previous copy, the
// update stops before anything is copied, with the alert for a copy that
// cannot be removed; when only the XTensions folder is read-only, the copy
// fails and the previous copy is put back.
TEST_F(QuarkInstaller, AnUpdateMeetingAReadOnlyFolderKeepsThePreviousCopy) {
    // One row for each place of the old copy. XTensions is made read-only in both rows: in the
    // first it holds the old copy, in the second it is only the target, so the same permission
    // stops the update at different steps.
    struct Case {
        const char* previousFolder;
        const char* alert;
        const char* informativeEnd;
        const char* result;
    };
    const Case cases[] = {
        {"XTensions", "Cannot remove previous version.",
         " (13)\r\rPlease remove previously installed copy from the Finder, located in the XTensions folder of your "
         "QuarkXPress folder.\r",
         "Cannot update."},
        {"XTensions Disabled", "An error occurred while installing.",
         " (13)\r\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r"
         "- Please copy 'Corvel Lotvane 9.xnt' to the XTensions folder inside your QuarkXPress folder.\r",
         "Updating failed."},
    };
    const std::string xtensions = tree.path("Applications/QuarkXPress 2016/XTensions");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previousFolder);
        const std::string previous =
            tree.path(std::string("Applications/QuarkXPress 2016/") + c.previousFolder + "/Corvel Lotvane 9.xnt");
        const auto old = tree.file(std::string("Applications/QuarkXPress 2016/") + c.previousFolder +
                                       "/Corvel Lotvane 9.xnt/Contents/MacOS/module.so",
                                   "old copy");
        // The old copy is planted and the host chosen while XTensions can still be written to;
        // only the update itself meets the read-only folder.
        choose(quark2016);
        ASSERT_EQ("Update", button("installButton").title());
        ::chmod(xtensions.c_str(), 0555);

        // Unprivileged, so that the read-only folder binds.
        const std::string seen = testsupport::runUnprivileged(tree.root(), [&] {
            automation().answerNextAlert("OK");
            automation().click("Update");
            const auto& alert = lastAlert();
            const bool informativeEnds = alert.informativeText.ends_with(c.informativeEnd);
            return alert.messageText + "|" + (informativeEnds ? "ends as expected" : alert.informativeText) + "|" +
                   field("afterInstallationMessage");
        });
        EXPECT_EQ(std::string(c.alert) + "|ends as expected|" + c.result, seen);
        EXPECT_EQ("old copy", readFile(old));
        // The old copy must be back under its own name, with no temporary or renamed entry beside
        // it.
        EXPECT_EQ(std::vector<std::string>{"Corvel Lotvane 9.xnt"},
                  namesIn(tree.path(std::string("Applications/QuarkXPress 2016/") + c.previousFolder)));
        ::chmod(xtensions.c_str(), 0755);
        // Write permission has to be back before this, since removing an entry needs it on the
        // parent folder. Without the removal, the next row would have two previous copies to find.
        removeItem(previous);
    }
}

// The result of an action belongs to the choice it was made for. Choosing the same host again
// clears it, and now finds the copy just installed, so the button changes from Install to Update.
TEST_F(QuarkInstaller, ANewChoiceHidesTheLastResult) {
    choose(quark2016);
    automation().click("Install");
    ASSERT_FALSE(hidden("afterInstallationMessage"));
    choose(quark2016);
    EXPECT_TRUE(hidden("afterInstallationMessage"));
    EXPECT_TRUE(hidden("howToUseProductTextField"));
    EXPECT_EQ("Update", button("installButton").title());
}

// ---- The generation-8 QuarkXPress build ----

class Quark8Installer : public testing::InstallerFixture {};

// Shows the accepted versions moving with the build: 10.5 passes here without a question, while
// 12.1, which the generation-9 build accepts, is questioned.
TEST_F(Quark8Installer, AcceptsQuarkXPress10AndNamesItInItsTexts) {
    launch("Lotvane8XTInstaller");
    EXPECT_EQ("Please choose your QuarkXPress 10 Application:", field("applicationName"));
    const auto quark10 = makeHost("Applications/QuarkXPress 10", "QuarkXPress 10", "10.5", "XTensions");
    choose(quark10);
    // Has to be checked before the second host is chosen, because that choice raises an alert.
    EXPECT_TRUE(automation().alertsShown().empty());
    automation().click("Install");
    EXPECT_EQ(describeTree(productPath),
              describeTree(tree.path("Applications/QuarkXPress 10/XTensions/Corvel Lotvane 8.xnt")));

    const auto quark2016 = makeHost("Applications/QuarkXPress 2016", "QuarkXPress 2016", "12.1", "XTensions");
    automation().answerNextAlert("Cancel");
    choose(quark2016);
    EXPECT_EQ("QuarkXPress 10 required.", lastAlert().messageText);
    EXPECT_EQ("You selected: QuarkXPress 0", lastAlert().informativeText);  // 12 is beyond its prefixes
}

// ---- The InDesign builds ----

class InDesignInstaller : public testing::InstallerFixture {
protected:
    // Launches the generation-9 InDesign build beside one host it accepts: 11.0.0 has the main
    // version 11.
    void SetUp() override {
        InstallerFixture::SetUp();
        installer = &launch("Lotvane9IDInstaller");
        inDesign2015 = makeHost("Applications/Adobe InDesign CC 2015", "Adobe InDesign CC 2015", "11.0.0", "Scripts");
    }
    Installer* installer = nullptr;
    std::string inDesign2015;
};

// Takes one host through install, update and uninstall in a single run. Each action is preceded by
// a new choice, because the choice is what looks for a previous copy and sets the buttons.
TEST_F(InDesignInstaller, InstallsTheItemIntoScripts) {
    EXPECT_EQ("Please choose your InDesign CC 2015 Application:", field("applicationName"));
    EXPECT_FALSE(button("installButton").isEnabled());
    choose(inDesign2015);
    EXPECT_TRUE(automation().alertsShown().empty());
    // This build puts the version in parentheses, where the QuarkXPress build writes 'QuarkXPress
    // 2016 12.1'.
    EXPECT_EQ("Adobe InDesign CC 2015 (11.0.0)", field("applicationName"));
    automation().click("Install");
    EXPECT_EQ(describeTree(productPath),
              describeTree(tree.path("Applications/Adobe InDesign CC 2015/Scripts/Lotvane 9 Menu Plug-In")));
    EXPECT_EQ("Installation completed successfully.", field("afterInstallationMessage"));

    choose(inDesign2015);
    ASSERT_EQ("Update", button("installButton").title());
    automation().click("Update");
    EXPECT_EQ("Update completed successfully.", field("afterInstallationMessage"));

    choose(inDesign2015);
    automation().click("Uninstall");
    EXPECT_EQ("Removal completed successfully.", field("afterInstallationMessage"));
    EXPECT_FALSE(exists(tree.path("Applications/Adobe InDesign CC 2015/Scripts/Lotvane 9 Menu Plug-In")));
}

// Unlike the QuarkXPress build, this one does not fail at once when its target folder is missing,
// but lets the user point to one and then goes on with the install.
TEST_F(InDesignInstaller, AMissingScriptsFolderAsksForAFolder) {
    const auto bare = makeHost("Applications/Bare", "Adobe InDesign CC 2015", "11.0.0", "");
    const auto picked = tree.folder("Elsewhere/My Scripts");
    choose(bare);
    // The alert comes first and its only button leads to the open panel, so both an alert answer
    // and a panel answer have to be queued.
    automation().answerNextAlert("Choose Folder...");
    automation().answerNextOpenPanel({picked});
    automation().click("Install");

    const auto& alert = lastAlert();
    EXPECT_EQ("Cannot find the 'Scripts' folder inside your InDesign folder.", alert.messageText);
    EXPECT_EQ("Please choose the Scripts folder.", alert.informativeText);
    EXPECT_EQ(std::vector<std::string>{"Choose Folder..."}, alert.buttons);
    const auto& panel = automation().panelsShown().back();
    EXPECT_EQ("Choose the 'Scripts' folder inside your InDesign CC 2015 folder:", panel.message);
    EXPECT_FALSE(panel.canChooseFiles);
    // The reverse of the panel for the application: here only folders can be chosen.
    EXPECT_TRUE(panel.canChooseDirectories);
    // The picked folder is used as it is, even though it is called 'My Scripts' and lies outside
    // the host's folder.
    EXPECT_EQ(describeTree(productPath), describeTree(picked + "/Lotvane 9 Menu Plug-In"));
    EXPECT_EQ("Installation completed successfully.", field("afterInstallationMessage"));
}

// The first alert has no Cancel button, so cancelling the panel is the way out. It leads to a
// second alert with the same message but with the manual instructions as its informative text.
TEST_F(InDesignInstaller, NoFolderPickedFailsWithTheManualInstallationText) {
    const auto bare = makeHost("Applications/Bare", "Adobe InDesign CC 2015", "11.0.0", "");
    choose(bare);
    automation().answerNextAlert("Choose Folder...");
    automation().cancelNextOpenPanel();
    automation().answerNextAlert("OK");
    automation().click("Install");
    const auto& alert = lastAlert();
    EXPECT_EQ("Cannot find the 'Scripts' folder inside your InDesign folder.", alert.messageText);
    EXPECT_EQ(
        "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r"
        "- Please copy 'Lotvane 9 Menu Plug-In' to the 'Scripts' folder inside your InDesign folder.\r",
        alert.informativeText);
    EXPECT_EQ("Installation Failed", field("afterInstallationMessage"));
    // One beep for each of the two alerts.
    EXPECT_EQ(2, automation().beepCount());
}

// Goes through the three reasons to refuse a choice, each with an application that triggers just
// that one: a wrong version, a different application, a running host.
TEST_F(InDesignInstaller, VersionAndRunningQuestionsNameInDesign) {
    const auto cc2014 = makeHost("Applications/Adobe InDesign CC 2014", "Adobe InDesign CC 2014", "10.2", "Scripts");
    automation().answerNextAlert("Cancel");
    choose(cc2014);
    EXPECT_EQ("Adobe InDesign CC 2015 required.", lastAlert().messageText);
    EXPECT_EQ("You selected: Adobe InDesign CC 2014", lastAlert().informativeText);
    EXPECT_EQ((std::vector<std::string>{"Cancel", "Continue Anyway"}), lastAlert().buttons);

    const auto other = makeHost("Applications/Other", "Preview", "1.0", "Scripts");
    automation().answerNextAlert("Cancel");
    choose(other);
    EXPECT_EQ("Application does not seem to be InDesign.", lastAlert().messageText);

    markRunning(inDesign2015);
    // One answer is enough, as 11.0.0 passes the version check and only the running host is
    // objected to.
    automation().answerNextAlert("OK");
    choose(inDesign2015);
    EXPECT_EQ("InDesign CC 2015 running.", lastAlert().messageText);
    EXPECT_EQ("Please quit InDesign CC 2015 before running this installer.", lastAlert().informativeText);
    // None of the three choices was accepted, so no path was ever stored.
    EXPECT_TRUE(gChosenAppPath.empty());
}

TEST_F(InDesignInstaller, RemovalFailuresNameTheScriptsFolder) {
    tree.folder("Applications/Adobe InDesign CC 2015/Scripts/Lotvane 9 Menu Plug-In");
    for (const char* action : {"Update", "Uninstall"}) {
        tree.folder("Applications/Adobe InDesign CC 2015/Scripts/Lotvane 9 Menu Plug-In");
        choose(inDesign2015);
        // Deletes the copy by the path the choice has just remembered, so the action is certain to
        // look for something that is gone.
        removeItem(gPreviousProductPath);
        automation().answerNextAlert("OK");
        automation().click(action);
        EXPECT_EQ("Cannot remove previous version.", lastAlert().messageText);
        // The two actions word the folder differently: the update text has it without quotes, the
        // uninstall text with them.
        const std::string folder = std::string(action) == "Update" ? "Scripts" : "'Scripts'";
        EXPECT_TRUE(lastAlert().informativeText.ends_with(
            "\r\rPlease remove previously installed copy from the Finder, located in the " + folder +
            " folder of your InDesign folder.\r"))
            << lastAlert().informativeText;
    }
    // Checked after the loop, so it is the result of the last action, the uninstall.
    EXPECT_EQ("Cannot uninstall.", field("afterInstallationMessage"));
}

class InDesign8Installer : public testing::InstallerFixture {};

// This build accepts two main versions, 9 and 10, so 9.2 and 10.0 both install without a question,
// while 11.0.0 is questioned.
TEST_F(InDesign8Installer, AcceptsCCAndCC2014) {
    launch("Lotvane8IDInstaller");
    EXPECT_EQ("Please choose your InDesign CC or CC 2014 Application:", field("applicationName"));
    for (const auto& [name, version] :
         {std::pair{"Adobe InDesign CC", "9.2"}, std::pair{"Adobe InDesign CC 2014", "10.0"}}) {
        const auto app = makeHost(std::string("Applications/") + name, name, version, "Scripts");
        choose(app);
        // The list of alerts covers the whole run, so in the second round this also confirms that
        // the first install raised none.
        EXPECT_TRUE(automation().alertsShown().empty()) << name;
        automation().click("Install");
        EXPECT_TRUE(exists(tree.path(std::string("Applications/") + name + "/Scripts/Corvel Lotvane 8"))) << name;
    }
    const auto cc2015 = makeHost("Applications/Adobe InDesign CC 2015", "Adobe InDesign CC 2015", "11.0.0", "Scripts");
    automation().answerNextAlert("Cancel");
    choose(cc2015);
    EXPECT_EQ("Adobe InDesign CC or CC 2014 required.", lastAlert().messageText);
}

// The accepted application and the copy found beside it belong to one run
// of the installer: a fresh process has neither.
TEST_F(QuarkInstaller, TheChoiceDoesNotOutliveTheProcess) {
    tree.file("Applications/QuarkXPress 2016/XTensions Disabled/Corvel Lotvane 9.xnt/old", "old");
    choose(quark2016);
    ASSERT_EQ(quark2016, gChosenAppPath);
    // The globals must be set before the reset, or finding them empty afterwards would prove
    // nothing.
    ASSERT_TRUE(gPreviousProductExists);
    // Stands for the start of a new process: the state held in globals has to go back to its
    // initial values.
    process.resetAgain();
    EXPECT_TRUE(gChosenAppPath.empty());
    EXPECT_FALSE(gPreviousProductExists);
    EXPECT_TRUE(gPreviousProductPath.empty());
}

// ---- Starting ----

class InstallerLaunch : public testing::InstallerFixture {};

// Three starts that must fail: a known installer with an unreadable interface file, a bundle that
// does not exist, and a proper application that is not an installer. launchInstaller() reports
// each through ok and error, so a failed start can be examined here.
TEST_F(InstallerLaunch, RefusesUnknownBundlesAndBrokenInterfaces) {
    const auto bundle = makeInstallerBundle("Lotvane9XTInstaller");
    tree.file("Installers/Lotvane9XTInstaller.app/Contents/Resources/MainMenu.json", "{ not json");
    auto started = launchInstaller(bundle);
    EXPECT_FALSE(started.ok);
    EXPECT_NE(std::string::npos, started.error.find("interface")) << started.error;

    // Each attempt begins from a fresh process state, so that nothing from the failed start before
    // it affects the next one.
    process.resetAgain();
    started = launchInstaller(tree.path("Installers/Missing.app"));
    EXPECT_FALSE(started.ok);

    process.resetAgain();
    const auto quark = makeHost("Applications/Q", "QuarkXPress 2016", "12.1", "XTensions");
    // The host's bundle exists and can be read, so the refusal rests on there being no installer
    // for it, as the error text says.
    started = launchInstaller(quark);
    EXPECT_FALSE(started.ok);
    EXPECT_NE(std::string::npos, started.error.find("no installer")) << started.error;
}

// The window's delegate quits: the application delegate in the QuarkXPress
// builds, the Installer itself in the InDesign builds.
TEST_F(InstallerLaunch, ClosingTheWindowQuits) {
    // One build of each kind, since a different object acts as the window's delegate in each.
    for (const char* build : {"Lotvane9XTInstaller", "Lotvane9IDInstaller"}) {
        process.resetAgain();
        launch(build);
        // Makes sure the application is still running, so that the termination seen below comes
        // from closing the window.
        ASSERT_FALSE(cocoa::Application::shared().hasTerminated()) << build;
        automation().closeWindow();
        EXPECT_TRUE(cocoa::Application::shared().hasTerminated()) << build;
    }
}

// Drops the last three parts of the path, Contents, MacOS and the executable's name, which leaves
// the bundle. The path in the example need not exist.
TEST_F(InstallerLaunch, BundlePathOfExecutable) {
    EXPECT_EQ("/A/Lotvane9XTInstaller.app",
              bundlePathOfExecutable("/A/Lotvane9XTInstaller.app/Contents/MacOS/Lotvane9XTInstaller"));
}

}  // namespace
}  // namespace installers
