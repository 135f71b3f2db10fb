#include "engine/EngineProfiles.h"

#include "engine/LotvaneGlobals.h"
#include "engine/LotvanePrint.h"

namespace engine {

EngineProfiles lotvane9EngineProfiles() {
    return EngineProfiles{lotvaneSettingsProfile(kLotvane9Domain), lotvane9PanelProfile(), lotvane9PrintRunProfile(),
                          CustomSlugProfile{}, UserGuideLocation{}};
}

EngineProfiles lotvane8EngineProfiles() {
    // The same 83 settings in the build's own domain; the slug counts pages
    // without the master pages and shows its example in blue.
    return EngineProfiles{lotvaneSettingsProfile(kLotvane8Domain), lotvane8PanelProfile(), lotvane8PrintRunProfile(),
                          CustomSlugProfile{.masterPageOffset = false, .blueExample = true},
                          UserGuideLocation{kLotvane8Domain, "Lotvane81UserGuide.pdf"}};
}

void installEngineProfiles(const EngineProfiles& profiles) {
    LotvaneGlobals::setProfile(profiles.settings);
    setPanelProfile(profiles.panels);
    LotvanePrint::setProfile(profiles.printRun);
    setCustomSlugProfile(profiles.customSlug);
    setUserGuideLocation(profiles.userGuide);
}

}  // namespace engine
