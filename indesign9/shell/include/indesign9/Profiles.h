#pragma once
// What the InDesign application chooses of the engine: its preference
// domain (its bundle identifier), its window's smallest size and the window
// behaviours of a stand-alone application.

#include "engine/EngineProfiles.h"

namespace indesign9 {

inline constexpr const char* kLotvane9IDBundleIdentifier = "com.corvelsoftware.Lotvane9ID";

engine::PanelProfile lotvane9IDPanelProfile();
engine::EngineProfiles lotvane9IDEngineProfiles();

}  // namespace indesign9
