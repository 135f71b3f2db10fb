#include "engine/PanelProfile.h"

#include "engine/SettingsTable.h"

namespace engine {

namespace {
PanelProfile& current() {
    static PanelProfile profile = lotvane9PanelProfile();
    return profile;
}
}  // namespace

PanelProfile lotvane9PanelProfile() { return PanelProfile{}; }

PanelProfile lotvane8PanelProfile() {
    PanelProfile p;
    p.bundleIdentifier = kLotvane8Domain;
    p.usesWindowClosedTimer = false;
    p.limitsSplitView = false;
    p.storesSizeOnResize = false;
    p.setsStandardButtons = false;
    p.handlesFullScreen = false;
    p.loadsOutputPanel = false;
    p.currentDocumentNameColor = cocoa::Color::blue;
    p.dropNeedsPointInsideArea = true;
    p.activeExampleColor = cocoa::Color::blue;
    p.pageNamesAfterMasterPages = false;
    return p;
}

const PanelProfile& panelProfile() { return current(); }
void setPanelProfile(const PanelProfile& profile) { current() = profile; }

}  // namespace engine
