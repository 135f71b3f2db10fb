/*
 * Builds installer bundles and host applications on disk, starts the real launch code on them and
 * lets tests act through the interface. A test usually lays out a host with makeHost, calls
 * launch, picks the host with choose and then reads controls, alerts and files. Paths handed to
 * the helpers that build things are relative to the tree, while those they return are full paths.
 * The application, the workspace and the scripted user are shared objects, not members of the
 * fixture.
 */
#pragma once
// A started installer in a temporary world: the installer's bundle (its
// real interface file and resources, with a fixture product), host
// installations to choose from, and the scripted user.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "TempTree.h"
#include "automation/User.h"
#include "cf/Bundle.h"
#include "cf/PropertyList.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Find.h"
#include "cocoa/ImageView.h"
#include "cocoa/PathControl.h"
#include "cocoa/TextField.h"
#include "cocoa/Workspace.h"
#include "installers/Installer.h"
#include "installers/InstallerApplication.h"
#include "installers/InstallerProfile.h"
#include "testsupport/ProcessTest.h"

namespace installers::testing {

class InstallerFixture : public testsupport::ProcessTest {
protected:
    // HOME inside the tree, beside the applications the tests install into.
    void SetUp() override { ::setenv("HOME", tree.folder("home").c_str(), 1); }

    // The installer bundle of a build, carrying a product with nested
    // folders, an executable, links and a read-only folder.
    std::string makeInstallerBundle(const std::string& build) {
        // `build` must be a name from installerProfiles(), because the profile is used right away.
        const auto* profile = findInstallerProfile(build);
        const std::string kind = profile->host == HostKind::QuarkXPress ? "QuarkInstaller" : "InDesignInstaller";
        const std::string app = "Installers/" + build + ".app";
        // launchInstaller looks up its profile by CFBundleName, so this has to be the build name
        // itself.
        writeInfo(app, {{"CFBundleName", build}, {"CFBundleIdentifier", "com.corvel." + build}});
        const std::string resources = tree.folder(app + "/Contents/Resources");
        const std::string source = LOTVANE_SOURCE_DIR "/installers/";
        // copy_file throws when the target already exists, so a test can make the bundle of a
        // given build only once.
        std::filesystem::copy_file(source + kind + "/Resources/MainMenu.json", resources + "/MainMenu.json");
        for (const char* name : {"stop.tiff", "installed.tiff", "completed.aiff"})
            std::filesystem::copy_file(source + "resources/" + name, resources + "/" + name);
        const std::string item = app + "/Contents/Resources/CorvelProduct/" + profile->productItem;
        tree.file(item + "/Contents/Info.plist", "<plist/>");
        tree.file(item + "/Contents/MacOS/module.so", "new module", 0755);
        // The target is relative to the link's own folder and leads to Contents/MacOS inside the
        // product, so a copy placed elsewhere points into itself.
        tree.link(item + "/Contents/Resources/Current", "../MacOS");
        // The file has to be written before its folder becomes read-only on the next line. A copy
        // then has to fill such a folder first and set its mode afterwards.
        tree.file(item + "/Contents/Locked/readme", "locked", 0444);
        ::chmod(tree.path(item + "/Contents/Locked").c_str(), 0555);
        productPath = tree.path(item);
        return tree.path(app);
    }

    // "<folder>/<name>.app" with a CFBundleShortVersionString (none when
    // empty) and, when given, the plug-in folder beside it.
    std::string makeHost(const std::string& folder, const std::string& name, const std::string& version,
                         const std::string& pluginFolder, cf::PlistFormat format = cf::PlistFormat::Binary) {
        const std::string app = folder + "/" + name + ".app";
        foundation::Dictionary info{{"CFBundleName", name}};
        // With an empty version the key is left out altogether, which gives a host whose version
        // cannot be determined.
        if (!version.empty()) info["CFBundleShortVersionString"] = version;
        writeInfo(app, info, format);
        if (!pluginFolder.empty()) tree.folder(folder + "/" + pluginFolder);
        return tree.path(app);
    }

    // Throws with the launch error, so a failed start ends the test at once. The installer is not
    // owned by the caller. `productPath` is set along the way.
    Installer& launch(const std::string& build) {
        const auto started = launchInstaller(makeInstallerBundle(build));
        if (!started.ok) throw std::runtime_error(started.error);
        return *started.installer;
    }

    // The user picks an application in the Choose... panel.
    void choose(const std::string& applicationPath) {
        // The answer is queued before the click, since the click opens the panel that consumes it.
        // The button exists only after launch has loaded the interface.
        automation().answerNextOpenPanel({applicationPath});
        automation().click("chooseApplicationButton");
    }

    // No process is started; the application is only entered in the shared workspace. The path
    // must have no trailing slash, or the name taken from it would be empty: "/A/QuarkXPress
    // 10.1.app" gives "QuarkXPress 10.1".
    static void markRunning(const std::string& applicationPath) {
        cocoa::RunningApplication app;
        app.bundlePath = applicationPath;
        app.localizedName = std::filesystem::path(applicationPath).stem().string();
        cocoa::Workspace::shared().launchApplication(app);
    }

    static automation::User& automation() { return automation::User::shared(); }
    template <class T>
    static T& control(const std::string& id) {
        return cocoa::findControl<T>(id);
    }
    static cocoa::Button& button(const std::string& id) { return control<cocoa::Button>(id); }
    static std::string field(const std::string& id) { return control<cocoa::TextField>(id).stringValue(); }
    static bool hidden(const std::string& id) { return cocoa::findView(id).isHidden(); }
    static std::string imageName(const std::string& id) { return control<cocoa::ImageView>(id).imageName(); }
    const automation::AlertRecord& lastAlert() const {
        // Calling back() on an empty list is undefined, so a missing alert becomes a readable test
        // failure instead.
        if (automation().alertsShown().empty()) throw std::runtime_error("no alert was shown");
        return automation().alertsShown().back();
    }

    TempTree tree;
    // The product inside the installer bundle, to compare an installed copy with. Empty until
    // makeInstallerBundle has run, and replaced by each further call.
    std::string productPath;

private:
    void writeInfo(const std::string& bundle, const foundation::Dictionary& info,
                   cf::PlistFormat format = cf::PlistFormat::Xml) {
        tree.folder(bundle + "/Contents");
        if (!cf::writePropertyListFile(tree.path(bundle + "/Contents/Info.plist"), foundation::Value(info), format))
            throw std::runtime_error("cannot write the Info.plist of " + bundle);
    }
};

}  // namespace installers::testing
