#pragma once
// The classes the engine's interface files (the main window; the
// deliverable names its file) make: every panel controller, the settings store and the shared helper
// object. A deliverable registers them before it loads the file.

#include "cocoa/Object.h"
#include "engine/core/LotvaneCommonMethods.h"
#include "engine/core/LotvaneGlobals.h"

namespace engine {

// The settings store as the interface file holds it (the window's and the
// engine's globalsOutlet). All instances share the one store.
class LotvaneGlobalsObject : public cocoa::Object, public LotvaneGlobals {};

// The shared helper object the naming panels get as their commonMethodsOutlet.
class LotvaneCommonMethodsObject : public cocoa::Object, public LotvaneCommonMethods {};

// Registers "LotvaneGlobals", "LotvaneCommonMethods" and every controller
// class of the main window with the interface loader.
void registerEngineInterfaceClasses();
// Takes those classes out of the loader again (a deliverable going away).
void unregisterEngineInterfaceClasses();

}  // namespace engine
