#include "engine/core/ApplicationGlobals.h"

#include "foundation/ProcessReset.h"

namespace engine {

// LoadApplicationCGlobals and SetNavigationDialogSizeDefaults belong to the
// preferences sheet's controller (LotvanePreferences.cpp).
std::int32_t gQuarkLayoutCount = 0;

namespace {
const foundation::ProcessResetRegistration gLayoutCountReset{"engine.layoutcount", foundation::ResetLayer::Product,
                                                             [] { gQuarkLayoutCount = 0; }};
}  // namespace

}  // namespace engine
