// The preflight's host queries over the groups bound at setup. The groups
// were bound as plain tables; each is used only when the host's table is
// long enough for the calls made through it, so an older host answers
// "nothing" rather than being called through a table it does not have.

#include "xtension9/PreflightHostXT.h"

#include <algorithm>

#include "engine/run/OutputHost.h"
#include "engine/run/PreflightDriver.h"
#include "xdk/Kit.h"
#include "xtension9/SetupFuncGroups.h"
#include "xtshared/PreflightFactsXT.h"

namespace xtension9 {

namespace {

PreflightHostXT gPreflightHost;
xtshared::PreflightFactsXT gPreflightFacts(gPreflightHost);

template <class G>
const G* hostGroup(const xdk::PlainGroup* plain) {
    if (plain == nullptr || plain->header.groupID != G::kGroupID || plain->header.size < sizeof(G)) return nullptr;
    return reinterpret_cast<const G*>(plain);
}

}  // namespace

int PreflightHostXT::pageCount() {
    engine::OutputHost* host = engine::outputHost();
    return host ? std::max(0, host->pageCount()) : 0;
}

xtshared::PreflightGroups PreflightHostXT::groups() const {
    return {.box = hostGroup<xdk::XTBoxGroup>(gXTBoxFG),
            .textBox = hostGroup<xdk::XTTextBoxGroup>(gXTXTBoxFG),
            .picture = hostGroup<xdk::XTPictureGroup>(gXTPictureFG),
            .info = hostGroup<xdk::XTInfoGroup>(gXTInfoFG),
            .layers = xdk::extendedGroup<xdk::XTLayersGroup>(gOtherXTensions.layersFG),
            .dropShadow = xdk::extendedGroup<xdk::XTDropShadowGroup>(gOtherXTensions.dropShadowFG)};
}

void SetupPreflightHost() { engine::setPreflightFactsSource(&gPreflightFacts); }

void ReleasePreflightHost() {
    if (engine::preflightFactsSource() == &gPreflightFacts) engine::setPreflightFactsSource(nullptr);
}

}  // namespace xtension9
