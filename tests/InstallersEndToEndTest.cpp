// The built installer applications driven by session scripts, as a person
// would run them, and the simulated QuarkXPress started on the folder the
// generation-9 installer installed into.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "TempTree.h"
#include "cf/PropertyList.h"
#include "installer/Session.h"
#include "qxp/Runner.h"
#include "testsupport/ProcessTest.h"

namespace {

using installers::testing::describeTree;
using installers::testing::exists;
using installers::testing::TempTree;

// What one runner call left behind: its return value and the full text of its two streams. Both
// runner helpers fill it, so a test can check the status first and print err as the reason when
// that check fails.
struct RunResult {
    int status = 0;
    std::string out;
    std::string err;
};

// Both programs run inside the test process and share one temporary tree, which holds the host
// folders and the home folder. A test builds a host, runs an installer script against it, then
// inspects the files and the dumped text, or starts the simulated host on the same folder.
class InstallersEndToEnd : public testsupport::ProcessTest {
protected:
    // A host application with its version, in its own folder with the
    // plug-in folder beside it (none when empty).
    std::string makeHost(const std::string& folder, const std::string& name, const std::string& version,
                         const std::string& pluginFolder) {
        // The folder argument is relative to the tree, but the returned path comes from tree.path,
        // so it can go straight into a script's choose line.
        const std::string app = folder + "/" + name + ".app";
        tree.folder(app + "/Contents");
        // The installer shows this version behind the application's name: name QuarkXPress 2016
        // with version 12.1 appears as "QuarkXPress 2016 12.1" in the first test.
        cf::writePropertyListFile(tree.path(app + "/Contents/Info.plist"),
                                  foundation::Value(foundation::Dictionary{{"CFBundleShortVersionString", version}}));
        if (!pluginFolder.empty()) tree.folder(folder + "/" + pluginFolder);
        return tree.path(app);
    }

    // Builds the argument list in a fixed order: home, the extra options, the build name, then "-"
    // so that the script is read from the in stream. With {"--running", app} the list becomes
    // --home, the home path, --running, app, build, "-".
    RunResult install(const std::string& build, const std::string& script, std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"--home", tree.folder("home")});
        options.push_back(build);
        options.emplace_back("-");
        std::istringstream in(script);
        std::ostringstream out, err;
        RunResult run;
        run.status = installer::runInstallerRunner(options, in, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Takes the folder that holds the application, not the .app path that makeHost returns. The
    // home folder is the one install uses, so the host runs with whatever the installer left
    // there.
    RunResult startQuarkXPress(const std::string& applicationFolder, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        RunResult run;
        run.status = qxp::runQxp(
            {"--version", "2016", "--home", tree.folder("home"), "--app-folder", applicationFolder, "-"}, in, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Path of an item inside the built installer, the source side of the tree comparisons.
    // LOTVANE_BUNDLE_DIR is set by the build, so these tests need the installers built beforehand.
    static std::string carried(const std::string& build, const std::string& item) {
        return std::string(LOTVANE_BUNDLE_DIR) + "/" + build + ".app/Contents/Resources/CorvelProduct/" + item;
    }

    // Script arguments with spaces need the quotes. Nothing inside the string is escaped, so a
    // path passed here must not contain a double quote.
    static std::string q(const std::string& s) { return "\"" + s + "\""; }

    // GoogleTest makes a new fixture object for each test, so hosts and installed files from one
    // test are not in another's tree.
    TempTree tree;
};

TEST_F(InstallersEndToEnd, TheHostLoadsWhatTheGenerationNineInstallerInstalled) {
    const auto app = makeHost("QuarkXPress 2016", "QuarkXPress 2016", "12.1", "XTensions");
    // The choose line comes before the click because it supplies the answer for the panel which
    // that click opens. The dumps follow the installation and read the window's final state and
    // the sounds played.
    const auto run = install("Lotvane9XTInstaller", "choose " + q(app) +
                                                        "\n"
                                                        "click Choose...\n"
                                                        "click Install\n"
                                                        "dump\n"
                                                        "dump sounds\n"
                                                        "close\n");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("field \"applicationName\" value \"QuarkXPress 2016 12.1\"")) << run.out;
    EXPECT_NE(std::string::npos,
              run.out.find("field \"afterInstallationMessage\" value \"The XTension was successfully installed.\"\n"))
        << run.out;
    EXPECT_NE(std::string::npos, run.out.find("button \"installButton\" title \"Install\" disabled")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("sound \"completed.aiff\"")) << run.out;
    const std::string installed = tree.path("QuarkXPress 2016/XTensions/Corvel Lotvane 9.xnt");
    // Compares the descriptions of the carried and the installed bundle, so a difference that
    // describeTree reports anywhere in the tree fails the test, not just a missing top folder.
    EXPECT_EQ(describeTree(carried("Lotvane9XTInstaller", "Corvel Lotvane 9.xnt")), describeTree(installed));

    const auto host = startQuarkXPress(tree.path("QuarkXPress 2016"), "dump menu Utilities\n");
    ASSERT_EQ(0, host.status) << host.err;
    EXPECT_EQ("", host.err);
    // The menu item is the proof of loading: it is looked for in the Utilities menu of a host that
    // was given nothing but the folder installed into.
    EXPECT_NE(std::string::npos, host.out.find("\"Corvel Lotvane...\"")) << host.out;
}

TEST_F(InstallersEndToEnd, AnUpdateReplacesADisabledCopyAndTheHostStillLoadsIt) {
    const auto app = makeHost("QuarkXPress 2016", "QuarkXPress 2016", "12.1", "XTensions");
    // One stub file is enough to make a disabled copy. Its presence turns the button the script
    // presses from Install into Update, and its content is no real property list, so the host
    // could not use it by mistake.
    tree.file("QuarkXPress 2016/XTensions Disabled/Corvel Lotvane 9.xnt/Contents/Info.plist", "old");
    const auto run = install("Lotvane9XTInstaller", "choose " + q(app) + "\nclick Choose...\nclick Update\ndump\n");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("value \"The XTension was successfully updated.\"")) << run.out;
    // The old copy has to be gone from the disabled folder; the new one must then be where the
    // host finds it, which the menu check below confirms.
    EXPECT_FALSE(exists(tree.path("QuarkXPress 2016/XTensions Disabled/Corvel Lotvane 9.xnt")));

    const auto host = startQuarkXPress(tree.path("QuarkXPress 2016"), "dump menu Utilities\n");
    ASSERT_EQ(0, host.status) << host.err;
    EXPECT_NE(std::string::npos, host.out.find("\"Corvel Lotvane...\"")) << host.out;
}

TEST_F(InstallersEndToEnd, QuestionsAreAnsweredFromTheScript) {
    const auto quark10 = makeHost("QuarkXPress 10", "QuarkXPress 10", "10.2", "XTensions");
    const auto bare = makeHost("Bare", "QuarkXPress 2016", "12.1", "");
    // One script covers two refusals. Version 10.2 is outside what this installer accepts, and
    // Cancel drops that choice so that another can be made. The second host is accepted but has no
    // XTensions folder, which comes up only at Install. Each answer stands before the click that
    // raises its question.
    const auto run = install("Lotvane9XTInstaller",
                             "answer Cancel required\n"
                             "choose " +
                                 q(quark10) +
                                 "\nclick Choose...\n"
                                 "choose " +
                                 q(bare) +
                                 "\nclick Choose...\n"
                                 "answer OK\nclick Install\n"
                                 "dump alerts\ndump finder\n");
    ASSERT_EQ(0, run.status) << run.err;
    // The whole output is compared, so an extra alert or a second opened folder would fail too.
    // The doubled backslashes are intended: the dump prints a carriage return as the two
    // characters \r, keeping each alert on one line.
    const std::string expected =
        "alert \"QuarkXPress 2015/2016 required.\" \"You selected: QuarkXPress 10\" buttons [\"Cancel\", "
        "\"Continue Anyway\"] answered \"Cancel\"\n"
        "alert \"Cannot find the 'XTensions' folder inside your QuarkXPress folder.\" \"\\rManual "
        "Installation:\\r\\r- The folder with the product will open in the Finder.\\r\\r- Please copy 'Corvel "
        "Lotvane 9.xnt' to the XTensions folder inside your QuarkXPress folder.\\r\" buttons [\"OK\"] answered "
        "\"OK\"\n"
        "opened \"" +
        std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane9XTInstaller.app/Contents/Resources/CorvelProduct\"\n";
    EXPECT_EQ(expected, run.out);
}

TEST_F(InstallersEndToEnd, ARelativeHomeAndTheFolderOpenedForAManualInstallation) {
    const auto bare = makeHost("Bare", "QuarkXPress 2016", "12.1", "");
    const std::filesystem::path before = std::filesystem::current_path();
    // The relative home is resolved against the current folder, so the test moves into the tree
    // first. The install helper cannot be used here because it passes an absolute home.
    std::filesystem::current_path(tree.root());
    std::istringstream in("choose " + q(bare) + "\nclick Choose...\nanswer OK\nclick Install\ndump events\n");
    std::ostringstream out, err;
    const int status = installer::runInstallerRunner({"--home", "relative", "Lotvane9XTInstaller", "-"}, in, out, err);
    const char* set = std::getenv("HOME");
    // Copied into a string at once, because the pointer from getenv may become invalid when the
    // environment changes. An unset HOME becomes an empty string and fails the comparison below.
    const std::string homeSet = set != nullptr ? set : "";
    // Restored before the first ASSERT, since a failing ASSERT leaves the test at once and later
    // tests in the process would run in the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_EQ(0, status) << err.str();
    EXPECT_EQ(tree.path("relative"), homeSet);
    // The workspace's open is an event among the alerts and panels.
    const std::string opened =
        "open \"" + std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane9XTInstaller.app/Contents/Resources/CorvelProduct\"\n";
    // Checking the end of the output pins the order: the folder is opened directly after the alert
    // is answered, and no event follows it.
    EXPECT_TRUE(out.str().ends_with("answered \"OK\"\n" + opened)) << out.str();
}

TEST_F(InstallersEndToEnd, ARunningHostIsRefused) {
    const auto app = makeHost("QuarkXPress 10", "QuarkXPress 10", "10.2", "XTensions");
    // The --running option names the chosen application itself as running. The window dump comes
    // after the alert, so it shows what the refusal left in the field.
    const auto run =
        install("Lotvane8XTInstaller", "answer OK\nchoose " + q(app) + "\nclick Choose...\ndump alerts\ndump\n",
                {"--running", app});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos,
              run.out.find("alert \"QuarkXPress 10 is running.\" \"Please quit QuarkXPress before running this "
                           "installer.\""))
        << run.out;
    // The field still holds its prompt, not the application's name, which shows that the refused
    // choice was not taken over.
    EXPECT_NE(std::string::npos, run.out.find("value \"Please choose your QuarkXPress 10 Application:\"")) << run.out;
}

TEST_F(InstallersEndToEnd, TheInDesignInstallerAsksForTheScriptsFolder) {
    const auto app = makeHost("Adobe InDesign CC 2015", "Adobe InDesign CC 2015", "11.0.0", "");
    const auto picked = tree.folder("Picked Scripts");
    // Two replies are needed: answer presses a button of the question, and the folder line then
    // supplies the path for the open panel. The button's name is quoted because it contains a
    // space.
    const auto run = install("Lotvane9IDInstaller", "choose " + q(app) +
                                                        "\nclick Choose...\n"
                                                        "answer \"Choose Folder...\"\n"
                                                        "folder " +
                                                        q(picked) +
                                                        "\nclick Install\n"
                                                        "dump panels\ndump\n");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(
        std::string::npos,
        run.out.find("open panel \"Choose the 'Scripts' folder inside your InDesign CC 2015 folder:\" answered [" +
                     q(picked) + "]"))
        << run.out;
    EXPECT_NE(std::string::npos, run.out.find("value \"Installation completed successfully.\"")) << run.out;
    // The plug-in lands directly in the picked folder, without a subfolder of its own.
    EXPECT_EQ(describeTree(carried("Lotvane9IDInstaller", "Lotvane 9 Menu Plug-In")),
              describeTree(picked + "/Lotvane 9 Menu Plug-In"));
}

TEST_F(InstallersEndToEnd, AnUnansweredQuestionFailsTheLineThatRaisedIt) {
    const auto other = makeHost("Other", "TextEdit", "1.0", "");
    const auto run = install("Lotvane9XTInstaller", "choose " + q(other) + "\nclick Choose...\ndump\n");
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(run.err.starts_with("-:2: ")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("Application does not seem to be QuarkXPress.")) << run.err;
    EXPECT_EQ("", run.out);
}

}  // namespace
