/*
 * Holds the one panel profile of the process: default values until setPanelProfile copies another
 * one in, and default values again after a process reset.
 */
#include "engine/panels/PanelProfile.h"

#include "foundation/ProcessReset.h"

namespace engine {

namespace {
PanelProfile& current() {
    static PanelProfile profile;
    static const foundation::ProcessResetRegistration reset{"engine.panelprofile", foundation::ResetLayer::Product,
                                                            [] { profile = PanelProfile{}; }};
    return profile;
}
}  // namespace

const PanelProfile& panelProfile() { return current(); }
void setPanelProfile(const PanelProfile& profile) { current() = profile; }

}  // namespace engine
