/*
 * Turns the path of the running executable into a started installer. installerMain finds the
 * enclosing bundle, and launchInstaller reads the bundle's name, picks the profile for it, loads
 * the interface and finishes launching the application. Failures come back as text in the launch
 * result, and installerMain prints that and exits with 1. The event loop runs only after a launch
 * marked ok.
 */
#include "installers/InstallerApplication.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "QuarkInstaller/AppDelegate.h"
#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Window.h"
#include "installers/Installer.h"
#include "installers/InstallerProfile.h"

namespace installers {

namespace {

// A missing key and a value that is no string both give "", so a bundle without a usable name
// simply matches no profile below.
std::string infoString(const cf::Bundle& bundle, const std::string& key) {
    const auto value = bundle.infoValue(key);
    return value && value->isString() ? value->stringValue() : std::string();
}

}  // namespace

InstallerLaunch launchInstaller(const std::string& bundlePath) {
    InstallerLaunch launch;
    std::string error;
    const auto bundle = cf::Bundle::open(bundlePath, &error);
    if (!bundle) {
        launch.error = "cannot open the installer bundle: " + error;
        return launch;
    }
    const std::string buildName = infoString(*bundle, "CFBundleName");
    launch.profile = findInstallerProfile(buildName);
    if (!launch.profile) {
        launch.error = "\"" + bundle->bundlePath() + "\" is no installer (CFBundleName \"" + buildName + "\")";
        return launch;
    }

    cocoa::Application& app = cocoa::Application::shared();
    // Identity and main bundle are set ahead of the interface load, so objects made while loading
    // already find them.
    app.setIdentity(buildName, infoString(*bundle, "CFBundleIdentifier"), bundle->bundlePath());
    cf::Bundle::setMainBundle(bundle->bundlePath());

    const InstallerProfile& profile = *launch.profile;
    std::shared_ptr<Installer> made;
    // The factory keeps a second reference in `made`, the way to reach the object the loader
    // creates. It captures locals by reference, so it must be unregistered before this function
    // returns, on failure too.
    cocoa::InterfaceLoader::registerClass("Installer", [&profile, &made] {
        made = std::make_shared<Installer>(profile);
        return made;
    });
    cocoa::InterfaceLoader::registerClass("AppDelegate", [] { return std::make_shared<AppDelegate>(); });
    const auto loaded = cocoa::InterfaceLoader::loadNamed("MainMenu", bundle->resourcesPath(), &app);
    cocoa::InterfaceLoader::unregisterClass("Installer");
    cocoa::InterfaceLoader::unregisterClass("AppDelegate");
    if (!loaded) {
        launch.error = "cannot load the interface: " + loaded.error;
        return launch;
    }
    if (!made) {
        launch.error = "the interface makes no Installer";
        return launch;
    }
    // A plain pointer: the launch result does not own the installer.
    launch.installer = made.get();

    app.finishLaunching();
    launch.ok = true;
    return launch;
}

std::string bundlePathOfExecutable(const std::string& executablePath) {
    namespace fs = std::filesystem;
    // <bundle>/Contents/MacOS/<name>
    return fs::path(executablePath).parent_path().parent_path().parent_path().string();
}

int installerMain(int argc, char** argv) {
    std::error_code ec;
    std::string executable = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    // argv[0] is only the fallback, since it may be relative or a bare name: "X" has no parent
    // folders and gives an empty bundle path.
    if (ec && argc > 0) executable = argv[0];
    const auto launch = launchInstaller(bundlePathOfExecutable(executable));
    if (!launch.ok) {
        std::cerr << (argc > 0 ? argv[0] : "installer") << ": " << launch.error << "\n";
        return 1;
    }
    cocoa::Application::shared().run();
    return 0;
}

}  // namespace installers
