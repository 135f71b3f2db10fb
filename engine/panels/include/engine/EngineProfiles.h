#pragma once
// Every choice a deliverable makes of the engine, in one record: the
// settings table and its domain, the window and panels, the output run, the
// custom slug and the user guide. A deliverable installs its record once,
// before its interface file is loaded; nothing else in the engine asks which
// deliverable it serves. The records themselves belong to the deliverables.

#include "engine/CustomSlug.h"
#include "engine/LotvanePreferences.h"
#include "engine/PanelProfile.h"
#include "engine/PrintRunProfile.h"
#include "engine/SettingsTable.h"

namespace engine {

struct EngineProfiles {
    SettingsProfile settings;
    PanelProfile panels;
    PrintRunProfile printRun;
    CustomSlugProfile customSlug;
    UserGuideLocation userGuide;
};

// Makes every profile of the record the one in force.
void installEngineProfiles(const EngineProfiles& profiles);

}  // namespace engine
