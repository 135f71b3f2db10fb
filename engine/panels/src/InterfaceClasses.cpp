/*
 * Adds the engine's interface classes to the interface loader and takes them out again by name.
 * Two classes get their factories here, while the others register through their own static
 * functions.
 */
#include "engine/panels/InterfaceClasses.h"

#include <memory>

#include "cocoa/InterfaceLoader.h"
#include "engine/panels/LotvaneCustomSlug.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/LotvanePreferences.h"
#include "engine/panels/LotvanePreflight.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/LotvaneWindow.h"

namespace engine {

void registerEngineInterfaceClasses() {
    // make_shared runs inside the factory, so each call of it gives a new object instead of one
    // made at registration time.
    cocoa::InterfaceLoader::registerClass("LotvaneGlobals", [] { return std::make_shared<LotvaneGlobalsObject>(); });
    cocoa::InterfaceLoader::registerClass("LotvaneCommonMethods",
                                          [] { return std::make_shared<LotvaneCommonMethodsObject>(); });
    LotvaneWindow::registerInterfaceClass();
    LotvaneSourceDocuments::registerInterfaceClass();
    LotvaneDestinationFolder::registerInterfaceClass();
    LotvanePages::registerInterfaceClass();
    LotvanePreflight::registerInterfaceClass();
    LotvaneCustomSlug::registerInterfaceClass();
    LotvaneRenameAtPrint::registerInterfaceClass();
    LotvaneSaveToFile::registerInterfaceClass();
    LotvanePreferences::registerInterfaceClass();
    LotvanePrint::registerInterfaceClass();
}

void unregisterEngineInterfaceClasses() {
    // Removal goes by the name string alone. A class registered above under another name, or added
    // there, needs the same string in this list, or its factory stays in the loader.
    for (const char* name : {"LotvaneGlobals", "LotvaneCommonMethods", "LotvaneWindow", "LotvaneSourceDocuments",
                             "LotvaneDestinationFolder", "LotvanePages", "LotvanePreflight", "LotvaneCustomSlug",
                             "LotvaneRenameAtPrint", "LotvaneSaveToFile", "LotvanePreferences", "LotvanePrint"})
        cocoa::InterfaceLoader::unregisterClass(name);
}

}  // namespace engine
