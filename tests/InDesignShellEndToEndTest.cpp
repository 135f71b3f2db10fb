// The InDesign application as its user meets it: the indesign runner starts
// Lotvane9ID beside the simulated InDesign and plays session scripts that
// launch, block, quit and bring InDesign to the front; each test reads what
// the application shows (its message line, the document list's current
// document) and what it knows of InDesign ("dump state").

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cf/Preferences.h"
#include "foundation/ProcessReset.h"
#include "InDesignRunnerFixture.h"
#include "indesignrunner/Session.h"
#include "testsupport/ProcessTest.h"

namespace {

using e2e::Played;

namespace fs = std::filesystem;

// The preferences domain the tests write to and read from. packages() spells the same identifier
// out in its path, so the two must change together.
constexpr const char* kDomain = "com.corvelsoftware.Lotvane9ID";

// Adds to the shared runner fixture a shorthand for plain documents and the path of the package
// folder.
class InDesignShell : public e2e::InDesignRunnerTest {
protected:
    // A document of `pages` pages at HOME/<name>.
    std::string document(const std::string& name, int pages) {
        // This overload hides the base class's document(name, json), so the call has to be
        // qualified. For 2 pages the text written is {"type": "indesign", "pages": 2}.
        return InDesignRunnerTest::document(name, R"({"type": "indesign", "pages": )" + std::to_string(pages) + "}");
    }

    // Lies under the test's own HOME, so the tests can fill it, replace it by a link and inspect
    // it freely.
    std::string packages() const { return home() + "/Library/Caches/com.corvelsoftware.Lotvane9ID/Packages"; }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each "dump state" block, in order.
std::vector<std::string> states(const std::string& out) {
    // A block runs from the lowercase "indesign " up to, but not including, the next "package
    // folder". The search is case-sensitive, so "InDesign" within a message does not start a
    // block.
    std::vector<std::string> blocks;
    std::size_t at = 0;
    while ((at = out.find("indesign ", at)) != std::string::npos) {
        // If no "package folder" follows, end is npos: substr then takes the rest of the text, and
        // the next find starts at npos and ends the loop.
        const std::size_t end = out.find("package folder", at);
        blocks.push_back(out.substr(at, end - at));
        at = end;
    }
    return blocks;
}

TEST_F(InDesignShell, WithoutInDesignTheMessageSaysItIsNotRunning) {
    // The script never launches InDesign, so the state shown is the one the application starts
    // with.
    const Played p = play("dump state\ndump window mainWindow\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(has(p.out,
                    "indesign none\ndocuments 0\nfront document none\nmodal dialog none\n"
                    "message \"Adobe InDesign CC 2015 not running\"\n"))
        << p.out;
    EXPECT_TRUE(has(p.out, "field \"currentDocumentNameTextField\" value \"[None]\"")) << p.out;
}

TEST_F(InDesignShell, OnlyVersion11IsInDesignCC2015) {
    // Another release running is as good as none; CC 2015 is found when the
    // application next comes to the front.
    const Played p = play(
        "launch-indesign 10.2\n"
        "dump state\n"
        "launch-indesign 11.0.1\n"
        "front indesign\n"
        "front application\n"
        "dump state\n");
    ASSERT_EQ(p.status, 0) << p.err;
    // One block per "dump state" in the script. The count is asserted before any indexing, here
    // and in the tests below, because blocks[1] would otherwise read past the end of a short
    // vector.
    const auto blocks = states(p.out);
    ASSERT_EQ(blocks.size(), 2u) << p.out;
    EXPECT_TRUE(has(blocks[0], "indesign none\n")) << blocks[0];
    EXPECT_TRUE(has(blocks[0], "message \"Adobe InDesign CC 2015 not running\"")) << blocks[0];
    // Only the end of the bundle's path is checked, so the folder it lies in does not matter.
    EXPECT_TRUE(has(blocks[1], "Adobe InDesign CC 2015.app\"\n")) << blocks[1];
    EXPECT_TRUE(has(blocks[1], "message hidden")) << blocks[1];
}

TEST_F(InDesignShell, InDesign11WithoutDocuments) {
    // Running with no documents differs from not running in the message alone: it is hidden here,
    // while the count is 0 and the name field reads [None] in both.
    const Played p = play("launch-indesign\ndump state\ndump window mainWindow\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(has(p.out, "documents 0\nfront document none\nmodal dialog none\nmessage hidden\n")) << p.out;
    EXPECT_TRUE(has(p.out, "field \"currentDocumentNameTextField\" value \"[None]\"")) << p.out;
}

TEST_F(InDesignShell, InDesign11WithDocumentsShowsTheFrontOne) {
    const std::string flyer = document("Flyer.indd", 2);
    const std::string brochure = document("Brochure.indd", 6);
    // Untitled-1 is opened last and closed again, so the count must drop from 3 to 2 and the front
    // place must fall back to Brochure, with its 6 pages rather than Flyer's 2.
    const Played p = play(
        "launch-indesign\n"
        "open-document " +
        flyer +
        "\n"
        "open-document " +
        brochure +
        "\n"
        "new-document Untitled-1 3\n"
        "close-document Untitled-1\n"
        "dump state\n"
        "dump window mainWindow\n");
    ASSERT_EQ(p.status, 0) << p.err;
    // HOME is a POSIX path on the boot volume.
    const std::string hfs = "Macintosh HD" + [&] {
        // The leading slash becomes the colon after the volume name: /Users/x/Brochure.indd gives
        // Macintosh HD:Users:x:Brochure.indd.
        std::string path = home() + "/Brochure.indd";
        std::replace(path.begin(), path.end(), '/', ':');
        return path;
    }();
    EXPECT_TRUE(has(p.out, "documents 2\nfront document \"Brochure.indd\" path \"" + hfs + "\" pages 6\n")) << p.out;
    EXPECT_TRUE(has(p.out, "field \"currentDocumentNameTextField\" value \"Brochure.indd\"")) << p.out;
}

TEST_F(InDesignShell, AnUnsavedFrontDocumentHasNoPath) {
    const Played p = play("launch-indesign\nnew-document Untitled-4 2\ndump state\n");
    ASSERT_EQ(p.status, 0) << p.err;
    // The placeholder stands where a saved document has its colon-separated path; name and page
    // count are still reported.
    EXPECT_TRUE(has(p.out, "front document \"Untitled-4\" path \"<<Unsaved>>\" pages 2\n")) << p.out;
}

TEST_F(InDesignShell, AModalDialogKeepsTheMessageUntilItCloses) {
    const std::string flyer = document("Flyer.indd", 2);
    const Played p = play(
        "launch-indesign\n"
        "open-document " +
        flyer +
        "\n"
        "modal-dialog show\n"
        "dump state\n"
        "wait 0.35\n"
        "dump state\n"
        "modal-dialog hide\n"
        "wait 0.1\n"
        "dump state\n"
        "dump handlers\n");
    ASSERT_EQ(p.status, 0) << p.err;
    const auto blocks = states(p.out);
    ASSERT_EQ(blocks.size(), 3u) << p.out;
    // The first block is taken as soon as the dialog is up, the second 0.35 seconds later. Both
    // must match, so the waiting neither drops the message nor loads Flyer, although it is open.
    for (int i : {0, 1}) {
        EXPECT_TRUE(has(blocks[i], "modal dialog open\nmessage \"A modal dialog is open in InDesign CC 2015\"\n"))
            << blocks[i];
        EXPECT_TRUE(has(blocks[i], "front document none")) << blocks[i];
    }
    // The first check after the dialog closed hides the message and loads
    // what InDesign shows.
    EXPECT_TRUE(has(blocks[2], "documents 1\nfront document \"Flyer.indd\"")) << blocks[2];
    EXPECT_TRUE(has(blocks[2], "modal dialog none\nmessage hidden\n")) << blocks[2];

    // Checked at start, then once every 0.1 seconds while the dialog stayed
    // (three times in 0.35 s), then once more to find it gone.
    const std::string handlers = p.out.substr(p.out.rfind("package folder"));
    std::size_t checks = 0;
    // Stepping one character past each match keeps find from returning the same position forever.
    for (std::size_t at = 0; (at = handlers.find("ismodaldialogopen 0 0", at)) != std::string::npos; ++at) ++checks;
    // A lower bound, not an exact count: the checks run on a timer, and one more of them is no
    // failure.
    EXPECT_GE(checks, 5u) << handlers;
}

TEST_F(InDesignShell, TheModalMessageGoesWhenInDesignQuitsDuringTheWait) {
    // The dialog is never hidden by the script, so only InDesign's quitting can end the wait. The
    // last 0.1 seconds leave room for one more check before the state is read.
    const Played p = play(
        "launch-indesign\n"
        "modal-dialog show\n"
        "wait 0.2\n"
        "front indesign\n"
        "quit-indesign\n"
        "wait 0.1\n"
        "dump state\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(has(p.out, "indesign none\n")) << p.out;
    // The only dump comes after the quit, so the whole output can be searched for the message.
    EXPECT_FALSE(has(p.out, "A modal dialog is open")) << p.out;
}

TEST_F(InDesignShell, InDesignQuittingResetsTheState) {
    const std::string flyer = document("Flyer.indd", 2);
    const Played p = play(
        "launch-indesign\n"
        "open-document " +
        flyer +
        "\n"
        "dump state\n"
        "quit-indesign\n"
        "dump state\n"
        "dump window mainWindow\n");
    ASSERT_EQ(p.status, 0) << p.err;
    const auto blocks = states(p.out);
    ASSERT_EQ(blocks.size(), 2u) << p.out;
    EXPECT_TRUE(has(blocks[0], "documents 1\nfront document \"Flyer.indd\"")) << blocks[0];
    EXPECT_TRUE(has(blocks[1], "indesign none\ndocuments 0\nfront document none\n")) << blocks[1];
    EXPECT_TRUE(has(blocks[1], "message \"Adobe InDesign CC 2015 not running\"")) << blocks[1];
    // The window is dumped once, after InDesign has quit, so this value cannot stem from the time
    // when Flyer was in front.
    EXPECT_TRUE(has(p.out, "field \"currentDocumentNameTextField\" value \"[None]\"")) << p.out;
}

TEST_F(InDesignShell, RefreshesOnlyWhenComingBackToTheFront) {
    // Launching counts as the first activation: it loads nothing again. In
    // the background nothing is loaded; coming back loads once.
    const std::string flyer = document("Flyer.indd", 2);
    // The document is opened while InDesign is in front. The first dump must therefore miss it,
    // and the second, after the switch back, must show it.
    const Played p = play(
        "launch-indesign\n"
        "front indesign\n"
        "open-document " +
        flyer +
        "\n"
        "dump state\n"
        "front application\n"
        "dump state\n"
        "dump handlers\n");
    ASSERT_EQ(p.status, 0) << p.err;
    const auto blocks = states(p.out);
    ASSERT_EQ(blocks.size(), 2u) << p.out;
    EXPECT_TRUE(has(blocks[0], "front document none")) << blocks[0];
    EXPECT_TRUE(has(blocks[1], "front document \"Flyer.indd\"")) << blocks[1];
    // Cuts the output at the last state's "package folder" line, which leaves the handler calls
    // listed by the final command.
    const std::string handlers = p.out.substr(p.out.rfind("package folder"));
    std::size_t loads = 0;
    for (std::size_t at = 0; (at = handlers.find("loadindesigndocumentglobals", at)) != std::string::npos; ++at)
        ++loads;
    // Exact on purpose: one load for the launch and one for the return. A third would mean loading
    // in the background or twice on one activation.
    EXPECT_EQ(loads, 2u) << handlers;
}

TEST_F(InDesignShell, AHandlerThatFailsLeavesNothingKnownUntilItWorksAgain) {
    const std::string flyer = document("Flyer.indd", 2);
    // The failure is set after the document is open and cleared before the application returns to
    // the front. The switch away and back is needed because only coming to the front loads again.
    const Played p = play(
        "launch-indesign\n"
        "open-document " +
        flyer +
        "\n"
        "fail loadindesigndocumentglobals 30486 \"A modal dialog is open.\"\n"
        "dump state\n"
        "fail loadindesigndocumentglobals clear\n"
        "front indesign\n"
        "front application\n"
        "dump state\n");
    ASSERT_EQ(p.status, 0) << p.err;
    const auto blocks = states(p.out);
    ASSERT_EQ(blocks.size(), 2u) << p.out;
    // The count still says 1 although the front document is unknown: a failed load of the
    // document's details does not reset the number of documents.
    EXPECT_TRUE(has(blocks[0], "documents 1\nfront document none\n")) << blocks[0];
    EXPECT_TRUE(has(blocks[1], "documents 1\nfront document \"Flyer.indd\"")) << blocks[1];
}

TEST_F(InDesignShell, TheExampleSessionPlaysEveryStartCase) {
    // Its document paths are relative to the repository's top folder.
    char previous[4096] = {};
    // The working directory belongs to the whole process, so it is remembered here and put back
    // after the run.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(LOTVANE_SOURCE_DIR), 0);
    std::istringstream in;
    std::ostringstream out, err;
    const int status =
        indesignrunner::runIndesignRunner({"--home", home(), "examples/indesign-start.session"}, in, out, err);
    // Restored before the status is asserted: a failing ASSERT leaves the test at once, and later
    // tests would then run in the wrong directory.
    EXPECT_EQ(chdir(previous), 0);
    ASSERT_EQ(status, 0) << err.str();

    const auto blocks = states(out.str());
    ASSERT_EQ(blocks.size(), 5u) << out.str();
    const std::vector<std::vector<std::string>> expected = {
        {"indesign none\n", "message \"Adobe InDesign CC 2015 not running\""},
        {"front document \"Business Card.indd\"", "pages 1\n", "message hidden"},
        {"front document none", "message \"A modal dialog is open in InDesign CC 2015\""},
        {"front document \"Business Card.indd\"", "message hidden"},
        {"indesign none\ndocuments 0\nfront document none", "message \"Adobe InDesign CC 2015 not running\""},
    };
    // Safe to index blocks by i because its size was asserted to be 5, the number of expected
    // rows. Each fragment may stand anywhere in its block.
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (const std::string& line : expected[i]) EXPECT_TRUE(has(blocks[i], line)) << i << ": " << blocks[i];
}

TEST_F(InDesignShell, StoredWindowHeightBelowTheMinimumOpensAtTheMinimum) {
    // Only the height is too small. The window must open at 827 instead of 700, while the stored
    // width of 1200 is kept.
    cf::Preferences::setAppValue("Preferences",
                                 foundation::Value(foundation::Dictionary{{"windowHeight", foundation::Value(700)},
                                                                          {"windowWidth", foundation::Value(1200)}}),
                                 kDomain);
    // The values must be written out before the session starts, since the application reads them
    // as it opens its window.
    ASSERT_TRUE(cf::Preferences::appSynchronize(kDomain));
    const Played p = play("dump window mainWindow\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(has(p.out, "size 1200 x 827\n")) << p.out;
}

TEST_F(InDesignShell, QuittingAndClosingTheWindowSaveTheSettings) {
    for (const std::string ending : {"quit\n", "close in mainWindow\n"}) {
        // Without this, settings saved by the first ending would still be there and let the second
        // pass without saving anything.
        fs::remove_all(home() + "/Library/Preferences");
        const Played p = play("set printAllLayoutsButton off\n" + ending + "dump state\n");
        // The application is gone before the last line.
        EXPECT_EQ(p.status, 1) << ending;
        EXPECT_TRUE(has(p.err, "the application quit before line 3")) << p.err;
        // The runner plays inside this process, so its state is reset before the settings are read
        // back.
        foundation::resetProcess();
        const auto stored = cf::Preferences::copyAppValue("Preferences", kDomain);
        ASSERT_TRUE(stored && stored->isDictionary()) << ending;
        // The script never sets a window height, so finding one shows that the application itself
        // stored its settings.
        EXPECT_TRUE(stored->find("windowHeight")) << ending;
    }
}

TEST_F(InDesignShell, ThePackageFolderIsEmptiedAtEachStart) {
    // A folder with a file in it, so that emptying has to reach below the top level.
    fs::create_directories(packages() + "/Old Package");
    std::ofstream(packages() + "/Old Package/Old.indd") << "{}";
    const Played p = play("dump state\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(has(p.out, "package folder \"" + packages() + "\"")) << p.out;
    // The folder itself must still exist: it is emptied, not merely removed.
    EXPECT_TRUE(fs::is_directory(packages()));
    EXPECT_TRUE(fs::is_empty(packages()));
}

TEST_F(InDesignShell, APackageFolderThatIsALinkIsRefusedWithTheAlert) {
    // Removing through the link would empty a folder elsewhere.
    const std::string elsewhere = home() + "/Elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere + "/Keep.txt") << "kept";
    // Only the parent is created, because the link itself has to take the name Packages and cannot
    // be made where a folder already stands.
    fs::create_directories(fs::path(packages()).parent_path());
    fs::create_directory_symlink(elsewhere, packages());

    const Played p = play("answer OK \"Cache folder may be corrupt.\"\ndump state\ndump alerts\ndump beeps\n");
    ASSERT_EQ(p.status, 0) << p.err;
    // With the link refused the application goes on without a package folder, and the session
    // still ends with status 0.
    EXPECT_TRUE(has(p.out, "package folder none\n")) << p.out;
    EXPECT_TRUE(has(p.out, "Please contact Corvel Software for more information (https://www.corvelsoftware.com)"))
        << p.out;
    // The file behind the link is the real proof that nothing was removed through it.
    EXPECT_TRUE(fs::exists(elsewhere + "/Keep.txt"));
}

TEST_F(InDesignShell, AboutShowsTheApplicationsStandardPanel) {
    // The About button is clicked only after the preferences have been opened.
    const Played p = play("click openPreferencesButton\nclick aboutButton\ndump window aboutPanel\n");
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(has(p.out, "window \"About Lotvane9ID\" (aboutPanel) visible")) << p.out;
    EXPECT_TRUE(has(p.out, "field \"aboutApplicationVersion\" value \"Version 9.0\"")) << p.out;
}

}  // namespace
