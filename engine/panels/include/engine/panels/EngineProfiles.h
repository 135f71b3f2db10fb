#pragma once
// Every choice a deliverable makes of the engine, in one record: the
// settings table and its domain, the window and panels, the output run, the
// custom slug, the user guide and the host the preflight log names. A
// deliverable installs its record once, before its interface file is loaded;
// nothing else in the engine asks which deliverable it serves. The records themselves belong to the deliverables.

#include "engine/core/CustomSlug.h"
#include "engine/panels/LotvanePreferences.h"
#include "engine/panels/PanelProfile.h"
#include "engine/run/PreflightDriver.h"
#include "engine/core/PrintRunProfile.h"
#include "engine/core/SettingsTable.h"

namespace engine {

struct EngineProfiles {
    SettingsProfile settings;
    PanelProfile panels;
    PrintRunProfile printRun;
    CustomSlugProfile customSlug;
    UserGuideLocation userGuide;
    PreflightProfile preflight;
};

// Makes every profile of the record the one in force.
void installEngineProfiles(const EngineProfiles& profiles);

}  // namespace engine
