#include "engine/ApplicationGlobals.h"

namespace engine {

// LoadApplicationCGlobals and SetNavigationDialogSizeDefaults belong to the
// preferences sheet's controller (LotvanePreferences.cpp).
std::int32_t gQuarkLayoutCount = 0;

}  // namespace engine
