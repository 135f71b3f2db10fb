#include "indesign9/Launch.h"

#include <filesystem>
#include <iostream>

#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"
#include "engine/EngineProfiles.h"
#include "engine/InterfaceClasses.h"
#include "engine/LotvaneWindow.h"
#include "indesign9/PreflightLogController.h"
#include "indesign9/PrintController.h"
#include "indesign9/Profiles.h"
#include "indesign9/ScriptBridgeSetup.h"
#include "indesign9/Window.h"

namespace indesign9 {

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

    // The compiled script calls back into the application: its class
    // methods must be reachable before anything runs a handler.
    installScriptBridge();

    engine::installEngineProfiles(lotvane9IDEngineProfiles());
    engine::registerEngineInterfaceClasses();
    engine::LotvaneWindow::registerInterfaceClass();
    Window::registerInterfaceClass();
    PrintController::registerInterfaceClass();
    PreflightLogController::registerInterfaceClass();

    std::string interfaceName = infoString(*bundle, "NSMainNibFile");
    if (interfaceName.empty()) interfaceName = "Lotvane9ID";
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
        std::cerr << (argc > 0 ? argv[0] : "Lotvane9ID") << ": " << launch.error << "\n";
        return 1;
    }
    cocoa::Application::shared().run();
    return 0;
}

}  // namespace indesign9
