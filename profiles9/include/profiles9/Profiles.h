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

// What a component of a name holds in the QuarkXPress builds' pop-up: the
// index of its item. Indexes 1, 5, 9, 11 and 13 are separator lines of the
// pop-up and hold nothing.
enum NamingComponent : long {
    kComponentNone = 0,
    kComponentProject = 2,
    kComponentLayout = 3,
    kComponentProjectAndLayout = 4,
    kComponentFileSequence = 6,
    kComponentPageRange = 7,
    kComponentSerialNumber = 8,
    kComponentUserName = 10,
    kComponentExtension = 12,
    kComponentCustomText = 14,
};

// The QuarkXPress builds' component pop-up as the naming panels read it.
engine::NamingComponentTable quarkNamingComponents();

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
