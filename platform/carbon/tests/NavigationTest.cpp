/*
 * Puts scripted answers in front of the folder and file dialogs and checks the error codes, the
 * specs handed back and the panel that was shown. The shared user object carries state from test
 * code to dialog: an answer or a cancel must be queued before the Nav call that consumes it. Specs
 * are turned back into paths for comparison, against a small tree of two files and one folder made
 * anew in the home folder before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/Error.h"
#include "automation/User.h"
#include "carbon/Navigation.h"
#include "testsupport/ProcessTest.h"

namespace carbon {
namespace {

class NavigationTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home() + "/Out");
        std::ofstream(home() + "/a.qxp") << "a";
        std::ofstream(home() + "/b.qxp") << "b";
    }
    static std::string pathOf(const FSSpec& spec) {
        FSRef ref;
        std::string path;
        // A spec that gives no FSRef leaves the path empty, so a comparison with a real path
        // fails.
        if (FSpMakeFSRef(spec, &ref) == noErr) FSRefMakePath(ref, &path);
        return path;
    }
    NavDialogOptions prompt(const std::string& message, bool multiple = false) {
        NavDialogOptions o;
        o.message = message;
        o.allowsMultipleSelection = multiple;
        return o;
    }
    automation::User& user = automation::User::shared();
};

TEST_F(NavigationTest, ChooseFolderGivesTheFolderAndShowsThePromptAndButton) {
    user.answerNextFolderChoice(home() + "/Out");
    FSSpec folder;
    ASSERT_EQ(NavChooseFolder(prompt("Select destination folder:"), &folder), noErr);
    EXPECT_EQ(pathOf(folder), home() + "/Out");
    ASSERT_EQ(user.panelsShown().size(), 1u);
    EXPECT_EQ(user.panelsShown()[0].message, "Select destination folder:");
    EXPECT_EQ(user.panelsShown()[0].prompt, "Choose");
    EXPECT_TRUE(user.panelsShown()[0].canChooseDirectories);
    EXPECT_FALSE(user.panelsShown()[0].canChooseFiles);
}

TEST_F(NavigationTest, CancelAnswersUserCanceledAndLeavesTheResultAlone) {
    FSSpec folder;
    // 77 is a marker: it still being there after the cancel shows that the call did not write to
    // its result.
    folder.parID = 77;
    user.cancelNextOpenPanel();
    EXPECT_EQ(NavChooseFolder(prompt("Select destination folder:"), &folder), userCanceledErr);
    EXPECT_EQ(folder.parID, 77);

    // The list starts with one marked entry, so clearing, appending and overwriting would each be
    // noticed.
    std::vector<FSSpec> files(1);
    files[0].parID = 78;
    user.cancelNextOpenPanel();
    EXPECT_EQ(NavChooseFiles(prompt("Select files:", true), &files), userCanceledErr);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parID, 78);
}

TEST_F(NavigationTest, ChooseFilesKeepsTheOrderAndRefusesWhatTheDialogDoesNotOffer) {
    // b comes before a on purpose: a result sorted by name would fail the checks below.
    user.answerNextOpenPanel({home() + "/b.qxp", home() + "/a.qxp"});
    std::vector<FSSpec> files;
    ASSERT_EQ(NavChooseFiles(prompt("Select files:", true), &files), noErr);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(pathOf(files[0]), home() + "/b.qxp");
    EXPECT_EQ(pathOf(files[1]), home() + "/a.qxp");

    // A file that is not there is offered, but cannot be chosen: no file
    // not found turns into a spec, and the result stays as it was.
    user.answerNextOpenPanel({home() + "/a.qxp", home() + "/missing.qxp"});
    EXPECT_EQ(NavChooseFiles(prompt("Select files:", true), &files), fnfErr);
    ASSERT_EQ(files.size(), 2u);
    // The refused answer began with a.qxp, which exists. Finding b.qxp here shows that the list
    // was not filled item by item before the missing file was met.
    EXPECT_EQ(pathOf(files[0]), home() + "/b.qxp");

    // Two files for a dialog that takes one, a folder among files, and a file
    // for a folder dialog.
    user.answerNextOpenPanel({home() + "/a.qxp", home() + "/b.qxp"});
    EXPECT_THROW(NavChooseFiles(prompt("Select a file:"), &files), automation::Error);
    user.answerNextOpenPanel({home() + "/a.qxp", home() + "/Out"});
    EXPECT_THROW(NavChooseFiles(prompt("Select files:", true), &files), automation::Error);
    // Both refusals above threw, and the earlier two-file result is still in place.
    ASSERT_EQ(files.size(), 2u);
    user.answerNextOpenPanel({home() + "/a.qxp"});
    FSSpec folder;
    EXPECT_THROW(NavChooseFolder(prompt("Select destination folder:"), &folder), automation::Error);
    // A chosen item that is gone answers the File Manager's error.
    user.answerNextFolderChoice(home() + "/Gone/Deeper");
    // Both the chosen folder and its parent are missing, so the test accepts whichever error
    // results.
    EXPECT_NE(NavChooseFolder(prompt("Select destination folder:"), &folder), noErr);
}

}  // namespace
}  // namespace carbon
