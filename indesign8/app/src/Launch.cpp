/*
 * Starts the application for one generation. A set-up object carries two hooks, and
 * launchApplication runs them inside the callback it gives to the bundle launcher, after the
 * generation has been made active. applicationMain leaves the command line to the toolkit and ends
 * in the same launch.
 */
#include "indesign8/Launch.h"

#include "cocoa/ApplicationMain.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "indesign8/AppCategory.h"
#include "indesign8/NamingBox.h"
#include "indesign8/Pages.h"
#include "indesign8/PanelDifferences.h"
#include "indesign8/Preferences.h"
#include "indesign8/Print.h"
#include "indesign8/Window.h"

namespace indesign8 {

// Leaves out the document list and destination folder classes, which the generation 8 set-up
// registers itself.
void registerSharedInterfaceClasses() {
    Window::registerInterfaceClass();
    Pages::registerInterfaceClass();
    Preferences::registerInterfaceClass();
    Print::registerInterfaceClass();
    NamingBox::registerInterfaceClasses();
}

ApplicationSetUp generation8SetUp() {
    ApplicationSetUp setUp;
    setUp.installCategory = [] {
        installApplicationCategory();
        installPanelDifferences();
    };
    setUp.registerInterfaceClasses = [] {
        engine::LotvaneSourceDocuments::registerInterfaceClass();
        engine::LotvaneDestinationFolder::registerInterfaceClass();
        registerSharedInterfaceClasses();
    };
    return setUp;
}

Launch launchApplication(const std::string& bundlePath, const Generation& generation, const ApplicationSetUp& setUp) {
    // Both are captured by reference, so they must live until the callback has run.
    return cocoa::launchApplicationBundle(bundlePath, std::string(generation.bundleName), [&generation, &setUp] {
        // Must come first: installPanelDifferences reads the active generation for the bundle
        // identifier and the list limits.
        setActiveGeneration(generation);
        // The window's start already runs handlers whose script calls back.
        if (setUp.installCategory) setUp.installCategory();
        if (setUp.registerInterfaceClasses) setUp.registerInterfaceClasses();
    });
}

int applicationMain(int argc, char** argv, const Generation& generation, const ApplicationSetUp& setUp) {
    return cocoa::runApplicationBundle(argc, argv, std::string(generation.bundleName),
                                       [&generation, &setUp](const std::string& bundlePath) {
                                           return launchApplication(bundlePath, generation, setUp);
                                       });
}

}  // namespace indesign8
