#pragma once
// Starting an InDesign application from its bundle folder
// ("<bundle name>.app/Contents/{Info.plist, MacOS/, Resources/}"): generation
// 8's, or an older generation's built from the same sources.

#include <functional>
#include <string>

#include "cocoa/ApplicationMain.h"
#include "indesign8/Generation.h"

namespace indesign8 {

using Launch = cocoa::BundleLaunch;

// What an application built on these sources installs at launch, after the
// generation is in force and before the interface file loads.
struct ApplicationSetUp {
    // The script category's application side and the panels' profile.
    std::function<void()> installCategory;
    // The classes the interface file names.
    std::function<void()> registerInterfaceClasses;
};

// Generation 8's: its category side, its panel differences, the
// generation-9 document list and destination folder panels and this
// folder's window classes.
ApplicationSetUp generation8SetUp();
// The window classes every generation shares: the window, pages,
// preferences, print and the naming boxes.
void registerSharedInterfaceClasses();

// Takes the bundle as this process's application, puts the generation in
// force, makes the class methods "UserAction" calls reachable, loads the
// interface file the bundle names (which starts the main window) and
// finishes launching. Fails with a description for a missing bundle or a
// broken interface file.
Launch launchApplication(const std::string& bundlePath, const Generation& generation = generation8(),
                         const ApplicationSetUp& setUp = generation8SetUp());

// The application's main: launches the bundle the running executable lies
// in and runs the main loop. Returns the process status.
int applicationMain(int argc, char** argv, const Generation& generation = generation8(),
                    const ApplicationSetUp& setUp = generation8SetUp());

}  // namespace indesign8
