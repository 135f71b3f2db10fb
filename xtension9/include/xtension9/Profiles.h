#pragma once
// What the QuarkXPress builds of the XTension choose of the engine: the
// generation-9 build's profile (profiles9/Profiles.h, shared with the InDesign
// application) and the QuarkXPress 10 build's, which is that one with its own
// domain and the older window's behaviours.

#include "engine/panels/EngineProfiles.h"
#include "profiles9/Profiles.h"

namespace xtension9 {

// The generation-9 build installs the shared generation-9 profile as it is.
using profiles9::lotvane9EngineProfiles;

inline constexpr const char* kLotvane8Domain = "com.corvelsoftware.XTension.Lotvane8.Bundle";

// The QuarkXPress 10 build.
engine::PrintRunProfile lotvane8PrintRunProfile();
engine::PanelProfile lotvane8PanelProfile();
engine::EngineProfiles lotvane8EngineProfiles();

}  // namespace xtension9
