#include "xtshared/HostGroups.h"

#include "foundation/ProcessReset.h"

namespace xtshared {

namespace {

HostGroups& groups() {
    static HostGroups g;
    // The groups belong to the host that set the XTension up.
    static const foundation::ProcessResetRegistration reset{"xtshared.groups", foundation::ResetLayer::Product,
                                                            [] { groups() = HostGroups{}; }};
    return g;
}

}  // namespace

const HostGroups& hostGroups() { return groups(); }

void useHostGroups(const HostGroups& g) { groups() = g; }

void useBleedGroup(const xdk::OtherXTGroup* bleed) { groups().bleed = bleed; }

}  // namespace xtshared
