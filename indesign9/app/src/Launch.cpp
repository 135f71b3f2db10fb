/*
 * Starts the application by handing the shared bundle launcher a setup step that installs the
 * script bridge, then the engine profiles, then the interface classes. applicationMain passes
 * launchApplication on as the way to launch, so both entry points go through the same setup.
 */
#include "indesign9/Launch.h"

#include "cocoa/ApplicationMain.h"
#include "engine/panels/EngineProfiles.h"
#include "engine/panels/InterfaceClasses.h"
#include "engine/panels/LotvaneWindow.h"
#include "indesign9/PreflightLogController.h"
#include "indesign9/PrintController.h"
#include "indesign9/Profiles.h"
#include "indesign9/ScriptBridgeSetup.h"
#include "indesign9/Window.h"

namespace indesign9 {

Launch launchApplication(const std::string& bundlePath) {
    return cocoa::launchApplicationBundle(bundlePath, "Lotvane9ID", [] {
        // The compiled script calls back into the application: its class
        // methods must be reachable before anything runs a handler.
        installScriptBridge();

        engine::installEngineProfiles(lotvane9IDEngineProfiles());
        // The interface classes are registered before the interface file is loaded; a further
        // class used there needs its registration here.
        engine::registerEngineInterfaceClasses();
        engine::LotvaneWindow::registerInterfaceClass();
        Window::registerInterfaceClass();
        PrintController::registerInterfaceClass();
        PreflightLogController::registerInterfaceClass();
    });
}

int applicationMain(int argc, char** argv) {
    return cocoa::runApplicationBundle(argc, argv, "Lotvane9ID", launchApplication);
}

}  // namespace indesign9
