/*
 * Splits one EngineProfiles value into its six parts and passes each to its own setter, so that a
 * single call installs them together.
 */
#include "engine/panels/EngineProfiles.h"

#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvanePrint.h"

namespace engine {

void installEngineProfiles(const EngineProfiles& profiles) {
    LotvaneGlobals::setProfile(profiles.settings);
    setPanelProfile(profiles.panels);
    LotvanePrint::setProfile(profiles.printRun);
    setCustomSlugProfile(profiles.customSlug);
    setUserGuideLocation(profiles.userGuide);
    setPreflightProfile(profiles.preflight);
}

}  // namespace engine
