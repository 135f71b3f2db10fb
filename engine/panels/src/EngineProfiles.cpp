#include "engine/EngineProfiles.h"

#include "engine/LotvaneGlobals.h"
#include "engine/LotvanePrint.h"

namespace engine {

void installEngineProfiles(const EngineProfiles& profiles) {
    LotvaneGlobals::setProfile(profiles.settings);
    setPanelProfile(profiles.panels);
    LotvanePrint::setProfile(profiles.printRun);
    setCustomSlugProfile(profiles.customSlug);
    setUserGuideLocation(profiles.userGuide);
}

}  // namespace engine
