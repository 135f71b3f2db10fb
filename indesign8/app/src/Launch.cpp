#include "indesign8/Launch.h"

#include <filesystem>
#include <iostream>

#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"
#include "engine/LotvaneDestinationFolder.h"
#include "engine/LotvaneSourceDocuments.h"
#include "indesign8/AppCategory.h"
#include "indesign8/Pages.h"
#include "indesign8/Preferences.h"
#include "indesign8/Print.h"
#include "indesign8/Window.h"

namespace indesign8 {

namespace {

std::string infoString(const cf::Bundle& bundle, const std::string& key) {
    const auto value = bundle.infoValue(key);
    return value && value->isString() ? value->stringValue() : std::string();
}

}  // namespace

Launch launchApplication(const std::string& bundlePath) {
    Launch launch;
    std::string error;
    const auto bundle = cf::Bundle::open(bundlePath, &error);
    if (!bundle) {
        launch.error = "cannot open the application bundle: " + error;
        return launch;
    }
    cocoa::Application& app = cocoa::Application::shared();
    app.setIdentity(infoString(*bundle, "CFBundleName"), bundle->identifier(), bundle->bundlePath());
    cf::Bundle::setMainBundle(bundle->bundlePath());

    // The window's start already runs handlers whose script calls back.
    installApplicationCategory();

    engine::LotvaneSourceDocuments::registerInterfaceClass();
    engine::LotvaneDestinationFolder::registerInterfaceClass();
    Window::registerInterfaceClass();
    Pages::registerInterfaceClass();
    Preferences::registerInterfaceClass();
    Print::registerInterfaceClass();

    std::string interfaceName = infoString(*bundle, "NSMainNibFile");
    if (interfaceName.empty()) interfaceName = "Lotvane8ID";
    const auto loaded = cocoa::InterfaceLoader::loadNamed(interfaceName, bundle->resourcesPath(), &app);
    if (!loaded) {
        launch.error = "cannot load the interface: " + loaded.error;
        return launch;
    }
    app.finishLaunching();
    launch.ok = true;
    return launch;
}

int applicationMain(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string executable = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec && argc > 0) executable = argv[0];
    // <bundle>/Contents/MacOS/<name>
    const std::string bundle = fs::path(executable).parent_path().parent_path().parent_path().string();
    const Launch launch = launchApplication(bundle);
    if (!launch.ok) {
        std::cerr << (argc > 0 ? argv[0] : "Lotvane8ID") << ": " << launch.error << "\n";
        return 1;
    }
    cocoa::Application::shared().run();
    return 0;
}

}  // namespace indesign8
