#pragma once
// Starting the generation-8 InDesign application from its bundle folder
// ("Lotvane8ID.app/Contents/{Info.plist, MacOS/, Resources/}").

#include <string>

#include "cocoa/ApplicationMain.h"

namespace indesign8 {

using Launch = cocoa::BundleLaunch;

// Takes the bundle as this process's application, makes the class methods
// "UserAction" calls reachable, loads the interface file the bundle names
// (which starts the main window) and finishes launching. Fails with a
// description for a missing bundle or a broken interface file.
Launch launchApplication(const std::string& bundlePath);

// The application's main: launches the bundle the running executable lies
// in and runs the main loop. Returns the process status.
int applicationMain(int argc, char** argv);

}  // namespace indesign8
