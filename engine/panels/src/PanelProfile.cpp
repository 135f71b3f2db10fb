#include "engine/PanelProfile.h"

namespace engine {

namespace {
PanelProfile& current() {
    static PanelProfile profile;
    return profile;
}
}  // namespace

const PanelProfile& panelProfile() { return current(); }
void setPanelProfile(const PanelProfile& profile) { current() = profile; }

}  // namespace engine
