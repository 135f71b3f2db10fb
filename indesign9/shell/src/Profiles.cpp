#include "indesign9/Profiles.h"

#include "indesign9/Window.h"
#include "xtension9/Profiles.h"

namespace indesign9 {

engine::PanelProfile lotvane9IDPanelProfile() {
    engine::PanelProfile p = xtension9::lotvane9PanelProfile();
    p.bundleIdentifier = kLotvane9IDBundleIdentifier;
    p.minimumWidth = kMinimumWindowWidth;
    p.minimumHeight = kMinimumWindowHeight;
    // The window is the application's own: closing it quits, no modal
    // session has to be ended.
    p.usesWindowClosedTimer = false;
    p.showsStandardAboutPanel = true;
    return p;
}

engine::EngineProfiles lotvane9IDEngineProfiles() {
    // Until the application's own defaults, texts and status table are
    // made, the run and the panels speak as the generation-9 build does, in
    // the application's own domain.
    engine::EngineProfiles profiles = xtension9::lotvane9EngineProfiles();
    profiles.settings = engine::lotvaneSettingsProfile(kLotvane9IDBundleIdentifier);
    profiles.panels = lotvane9IDPanelProfile();
    profiles.printRun.bundleIdentifier = kLotvane9IDBundleIdentifier;
    profiles.userGuide.bundleIdentifier = kLotvane9IDBundleIdentifier;
    profiles.preflight = engine::PreflightProfile{"InDesign"};
    return profiles;
}

}  // namespace indesign9
