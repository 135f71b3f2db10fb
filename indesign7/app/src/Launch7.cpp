/*
 * Builds the pair of set-up callbacks the generation-8 launcher runs, one installing script
 * methods and panel settings, the other registering interface classes, and passes them on with the
 * chosen generation. A generation with a working copy gets the same callbacks wrapped, so its
 * additions run after the generation-7 steps. The overloads without a generation supply
 * generation7() and take the same path.
 */
#include "indesign7/Launch7.h"

#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvaneSourceDocuments.h"

#include "indesign7/Generation7.h"
#include "indesign7/ScriptWindowMethods.h"
#include "indesign7/SourceDocuments.h"
#include "indesign7/WindowScript.h"
#include "indesign8/PanelDifferences.h"
#include "indesign8/Window.h"

namespace indesign7 {

indesign8::ApplicationSetUp generation7SetUp() {
    indesign8::ApplicationSetUp setUp;
    setUp.installCategory = [] {
        installGeneration7Category();
        indesign8::installPanelDifferences();
        // Goes last: it copies the panel profile as it stands, changes a few fields and stores it
        // back, so the generation's differences must already be in it.
        installRecordListPanel();
    };
    setUp.registerInterfaceClasses = [] {
        engine::LotvaneSourceDocuments::registerInterfaceClass();
        // The destination's drop area is the engine's view.
        engine::LotvaneDestinationFolder::registerInterfaceClass();
        DestinationFolder::registerInterfaceClass();
        indesign8::registerSharedInterfaceClasses();
        indesign8::setOwnDocumentControlsLoader([] {
            engine::LotvaneSourceDocuments::sourceDocumentsInstance().loadSourceDocumentsControls();
            DestinationFolder::sharedInstance().setDestFolderPathTextField();
        });
    };
    return setUp;
}

indesign8::Launch launchApplication(const std::string& bundlePath) {
    return indesign7::launchApplication(bundlePath, generation7());
}

int applicationMain(int argc, char** argv) { return indesign7::applicationMain(argc, argv, generation7()); }

// Generations 6 and 5 add the routines of their window scripts.
indesign8::ApplicationSetUp setUpFor(const indesign8::Generation& generation) {
    indesign8::ApplicationSetUp setUp = generation7SetUp();
    if (generation.workingCopySize == 0) return setUp;
    // The earlier callback is captured by value before the member is reassigned; calling
    // setUp.installCategory from inside would make the new callback call itself.
    setUp.installCategory = [install = setUp.installCategory] {
        install();
        installScriptWindowMethods();
        installWindowScriptRoutines();
    };
    // Their window is their window script's: its list replaces generation
    // 7's, and the script loads it when the window's controls are there.
    setUp.registerInterfaceClasses = [registerClasses = setUp.registerInterfaceClasses] {
        registerClasses();
        registerWindowScriptClasses();
        // Must follow registerClasses(), which sets generation 7's loader; this call puts the
        // window script's in its place.
        indesign8::setOwnDocumentControlsLoader(awakeWindowScript);
    };
    return setUp;
}

indesign8::Launch launchApplication(const std::string& bundlePath, const indesign8::Generation& generation) {
    return indesign8::launchApplication(bundlePath, generation, setUpFor(generation));
}

int applicationMain(int argc, char** argv, const indesign8::Generation& generation) {
    return indesign8::applicationMain(argc, argv, generation, setUpFor(generation));
}

}  // namespace indesign7
