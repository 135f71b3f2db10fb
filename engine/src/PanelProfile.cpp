/*
 * Holds one current panel profile that starts as the lotvane9 one and can be replaced as a whole.
 */
#include "engine/PanelProfile.h"

namespace engine {

namespace {
PanelProfile& current() {
    static PanelProfile profile = lotvane9PanelProfile();
    return profile;
}
}  // namespace

PanelProfile lotvane9PanelProfile() { return PanelProfile{}; }

PanelProfile lotvane8PanelProfile() {
    // Begins with the same defaults lotvane9PanelProfile returns, so a field not assigned below is
    // equal in both.
    PanelProfile p;
    p.bundleIdentifier = "com.corvelsoftware.XTension.Lotvane8.Bundle";
    p.usesWindowClosedTimer = false;
    p.limitsSplitView = false;
    p.storesSizeOnResize = false;
    p.setsStandardButtons = false;
    p.handlesFullScreen = false;
    p.loadsOutputPanel = false;
    p.activeExampleColor = cocoa::Color::blue;
    p.pageNamesAfterMasterPages = false;
    return p;
}

const PanelProfile& panelProfile() { return current(); }
void setPanelProfile(const PanelProfile& profile) { current() = profile; }

}  // namespace engine
