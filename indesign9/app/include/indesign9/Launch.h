#pragma once
// Starting the InDesign application from its bundle folder
// ("Lotvane9ID.app/Contents/{Info.plist, MacOS/, Resources/}").

#include <string>

#include "cocoa/ApplicationMain.h"

namespace indesign9 {

using Launch = cocoa::BundleLaunch;

// Takes the bundle as this process's application, makes its script's
// callbacks reachable, installs the engine's profiles, loads the interface
// file the bundle names (NSMainNibFile), which starts the shell, and
// finishes launching. Fails with a description for a missing bundle or a
// broken interface file.
Launch launchApplication(const std::string& bundlePath);

// The application's main: launches the bundle the running executable lies
// in and runs the main loop. Returns the process status.
int applicationMain(int argc, char** argv);

}  // namespace indesign9
