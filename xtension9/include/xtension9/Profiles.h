#pragma once
// What the QuarkXPress builds of the XTension choose of the engine: their
// preference domains, texts, status table and behaviours. The engine defines
// the profile types only; every value a build shows or chooses is here.

#include "engine/panels/EngineProfiles.h"

namespace xtension9 {

inline constexpr const char* kLotvane9Domain = "com.corvelsoftware.XTension.Lotvane9.Bundle";
inline constexpr const char* kLotvane8Domain = "com.corvelsoftware.XTension.Lotvane8.Bundle";

// The host's name as the texts show it.
inline constexpr const char* kHostName = "QuarkXPress";

// The print log's status texts of the QuarkXPress builds.
engine::StatusTable quarkStatusTable();

// The preflight's rows as the QuarkXPress builds spell them; the checks of
// the older generations (duotone, indexed, compressed pictures) are off.
engine::PreflightRulesProfile quarkPreflightRules();

// The QuarkXPress 2015/2016 build.
engine::PrintRunProfile lotvane9PrintRunProfile();
engine::PanelProfile lotvane9PanelProfile();
engine::EngineProfiles lotvane9EngineProfiles();

// The QuarkXPress 10 build.
engine::PrintRunProfile lotvane8PrintRunProfile();
engine::PanelProfile lotvane8PanelProfile();
engine::EngineProfiles lotvane8EngineProfiles();

}  // namespace xtension9
