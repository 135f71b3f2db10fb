#include "engine/InterfaceClasses.h"

#include <memory>

#include "cocoa/InterfaceLoader.h"
#include "engine/LotvaneCustomSlug.h"
#include "engine/LotvaneDestinationFolder.h"
#include "engine/LotvanePages.h"
#include "engine/LotvanePreferences.h"
#include "engine/LotvanePreflight.h"
#include "engine/LotvanePrint.h"
#include "engine/LotvaneRenameAtPrint.h"
#include "engine/LotvaneSaveToFile.h"
#include "engine/LotvaneSourceDocuments.h"
#include "engine/LotvaneWindow.h"

namespace engine {

void registerEngineInterfaceClasses() {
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
    for (const char* name : {"LotvaneGlobals", "LotvaneCommonMethods", "LotvaneWindow", "LotvaneSourceDocuments",
                             "LotvaneDestinationFolder", "LotvanePages", "LotvanePreflight", "LotvaneCustomSlug",
                             "LotvaneRenameAtPrint", "LotvaneSaveToFile", "LotvanePreferences", "LotvanePrint"})
        cocoa::InterfaceLoader::unregisterClass(name);
}

}  // namespace engine
