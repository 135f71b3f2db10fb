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

Launch launchApplication(const std::string& bundlePath) {
    return cocoa::launchApplicationBundle(bundlePath, "Lotvane8ID", [] {
        // The window's start already runs handlers whose script calls back.
        installApplicationCategory();
        installPanelDifferences();

        engine::LotvaneSourceDocuments::registerInterfaceClass();
        engine::LotvaneDestinationFolder::registerInterfaceClass();
        Window::registerInterfaceClass();
        Pages::registerInterfaceClass();
        Preferences::registerInterfaceClass();
        Print::registerInterfaceClass();
        NamingBox::registerInterfaceClasses();
    });
}

int applicationMain(int argc, char** argv) {
    return cocoa::runApplicationBundle(argc, argv, "Lotvane8ID", launchApplication);
}

}  // namespace indesign8
