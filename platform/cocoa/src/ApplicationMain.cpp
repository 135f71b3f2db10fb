/*
 * Starts a program from an application bundle on disk. runApplicationBundle() derives the bundle
 * folder from the running executable, passes it to the caller's launch function and enters the
 * shared application's run loop only when that reports success. launchApplicationBundle() does the
 * work such a function needs: it opens the bundle, gives the application its identity, loads the
 * interface and finishes launching, and it reports a failure as text in BundleLaunch.
 */
#include "cocoa/ApplicationMain.h"

#include <filesystem>
#include <iostream>

#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"

namespace cocoa {

namespace {

// A missing key and a value that is not a string both give an empty string, which the interface
// name below relies on to fall back to the default.
std::string infoString(const cf::Bundle& bundle, const std::string& key) {
    const auto value = bundle.infoValue(key);
    return value && value->isString() ? value->stringValue() : std::string();
}

}  // namespace

BundleLaunch launchApplicationBundle(const std::string& bundlePath, const std::string& defaultInterface,
                                     const std::function<void()>& setUp) {
    BundleLaunch launch;
    std::string error;
    const auto bundle = cf::Bundle::open(bundlePath, &error);
    if (!bundle) {
        launch.error = "cannot open the application bundle: " + error;
        return launch;
    }
    Application& app = Application::shared();
    app.setIdentity(infoString(*bundle, "CFBundleName"), bundle->identifier(), bundle->bundlePath());
    cf::Bundle::setMainBundle(bundle->bundlePath());
    // Runs after the identity and main bundle are set, so the callback can use both, and before
    // the interface is loaded, so whatever it prepares is in place by then.
    if (setUp) setUp();

    std::string interfaceName = infoString(*bundle, "NSMainNibFile");
    if (interfaceName.empty()) interfaceName = defaultInterface;
    const auto loaded = InterfaceLoader::loadNamed(interfaceName, bundle->resourcesPath(), &app);
    if (!loaded) {
        launch.error = "cannot load the interface: " + loaded.error;
        return launch;
    }
    app.finishLaunching();
    launch.ok = true;
    return launch;
}

int runApplicationBundle(int argc, char** argv, const std::string& name,
                         const std::function<BundleLaunch(const std::string& bundlePath)>& launch) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string executable = fs::read_symlink("/proc/self/exe", ec).string();
    // Without a readable /proc link the command name stands in. Either way three components are
    // dropped: /apps/Demo.app/Contents/MacOS/Demo gives /apps/Demo.app.
    if (ec && argc > 0) executable = argv[0];
    // <bundle>/Contents/MacOS/<name>
    const std::string bundle = fs::path(executable).parent_path().parent_path().parent_path().string();
    const BundleLaunch launched = launch(bundle);
    if (!launched.ok) {
        std::cerr << (argc > 0 ? argv[0] : name.c_str()) << ": " << launched.error << "\n";
        return 1;
    }
    Application::shared().run();
    return 0;
}

}  // namespace cocoa
