#pragma once
// Start-up operations of the main window: the reset of the document
// information before each loading of the panels, and the open-panel defaults
// written once into the host application's own preference domain.

#include <cstdint>

namespace engine {

// The layout count of the current project (0 when no document is open).
extern std::int32_t gQuarkLayoutCount;

// gQuarkLayoutCount := 0; the document information back to "[Layout]" /
// "[Project]".
void LoadApplicationCGlobals();

// In the running host application's domain, sets the open-panel size and
// root folder where they have no value yet, then synchronises that domain.
void SetNavigationDialogSizeDefaults();

}  // namespace engine
