#pragma once
// The generation-9 profile data that more than one deliverable starts from:
// the QuarkXPress 2015/2016 build's domain, texts, status table and
// behaviours, which the generation-9 XTension installs as they are and the
// generation-9 InDesign application takes as the base of its own. Data only:
// the engine defines the profile types, every value is here.

#include "engine/panels/EngineProfiles.h"

namespace profiles9 {

inline constexpr const char* kLotvane9Domain = "com.corvelsoftware.XTension.Lotvane9.Bundle";

// The host's name as the texts show it.
inline constexpr const char* kHostName = "QuarkXPress";

// The print log's status texts of the QuarkXPress builds.
engine::StatusTable quarkStatusTable();

// The preflight's rows as the QuarkXPress builds spell them; the checks of
// the older generations (duotone, indexed, compressed pictures) are off.
engine::PreflightRulesProfile quarkPreflightRules();
// The preflight as the QuarkXPress builds run it: the host's name, the rules
// above, the saved log's header and the units' headings and question.
engine::PreflightProfile quarkPreflightProfile();

// The QuarkXPress 2015/2016 build.
engine::PrintRunProfile lotvane9PrintRunProfile();
engine::PanelProfile lotvane9PanelProfile();
engine::EngineProfiles lotvane9EngineProfiles();

}  // namespace profiles9
