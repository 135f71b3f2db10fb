/*
 * Keeps the shell's activity flags and copies the front document's state from the script side into
 * the engine's status. A process reset sets the flags back to false.
 */
#include "indesign9/ShellState.h"

#include "engine/core/DocumentStatus.h"
#include "foundation/ProcessReset.h"
#include "scriptbridge/ScriptState.h"

namespace indesign9 {

bool gApplicationInBackground = false;
// True from the window's awakening until the first activation, which is then skipped.
bool gIsFirstTimeOpening = false;
bool updateLotvaneInProgress = false;

namespace {
const foundation::ProcessResetRegistration gShellStateReset{"indesign9.shellstate", foundation::ResetLayer::Product,
                                                            [] {
                                                                gApplicationInBackground = false;
                                                                gIsFirstTimeOpening = false;
                                                                updateLotvaneInProgress = false;
                                                            }};
}  // namespace

void LoadApplicationGlobals() {
    // The reset comes first, so the mirror passes the cleared state on to the engine.
    scriptbridge::resetInDesignState();
    mirrorFrontDocumentIntoEngine();
}

void mirrorFrontDocumentIntoEngine() {
    engine::G_DOCSTATUS.documentOpen = scriptbridge::G_OPENDOCUMENTSTATUS.hasCurrentDocument ? 1 : 0;
    engine::G_DOCSTATUS.projectName = scriptbridge::G_OPENDOCUMENTSTATUS.name;
    // The document has one name here, so it fills both the project and the layout name.
    engine::G_DOCSTATUS.layoutName = scriptbridge::G_OPENDOCUMENTSTATUS.name;
}

}  // namespace indesign9
