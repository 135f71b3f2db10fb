#pragma once
// What the InDesign application chooses of the engine: its preference
// domain (its bundle identifier), its window's smallest size and the window
// behaviours of a stand-alone application.

#include "engine/panels/EngineProfiles.h"

namespace indesign9 {

inline constexpr const char* kLotvane9IDBundleIdentifier = "com.corvelsoftware.Lotvane9ID";

// The component pop-ups' items that the application's own code names.
inline constexpr long kComponentDocumentName = 2;
inline constexpr long kComponentSerialNumber = 6;
inline constexpr long kComponentCustomText = 12;
// The save-to-file output type that writes an IDML package.
inline constexpr long kIdmlOutputType = 2;

// Document name, sequence, page range, serial, user, extension, custom text
// at 2, 4, 5, 6, 8, 10 and 12; the other items are separator lines.
engine::NamingComponentTable lotvane9IDNamingComponents();
// The engine's settings with the application's defaults: the taller
// window, no menu shortcut, names of document name, "_", serial and
// extension, and IDML as a third output type.
engine::SettingsProfile lotvane9IDSettingsProfile();
engine::PanelProfile lotvane9IDPanelProfile();
engine::EngineProfiles lotvane9IDEngineProfiles();

}  // namespace indesign9
