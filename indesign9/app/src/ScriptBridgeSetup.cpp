#include "indesign9/ScriptBridgeSetup.h"

#include "indesign9/PanelsScriptApplication.h"
#include "scriptbridge/ScriptMethods.h"

namespace indesign9 {

void installScriptBridge() {
    scriptbridge::registerScriptCallableMethods();
    // The panels answer the scripts; a process reset puts the defaults back,
    // so this runs at every start.
    scriptbridge::setScriptApplication(&panelsScriptApplication());
}

}  // namespace indesign9
