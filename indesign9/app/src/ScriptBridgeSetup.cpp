#include "indesign9/ScriptBridgeSetup.h"

#include "indesign9/ScriptMethods.h"

namespace indesign9 {

void installScriptBridge() {
    // The panels' side keeps its defaults until the panel adaptations give
    // the pop-ups and the run their own answers.
    registerScriptCallableMethods();
}

}  // namespace indesign9
