#pragma once
// The host's function groups that the shared host layer calls. Each
// generation binds its groups at setup (its own table of groups, in its own
// order) and hands these over; every entry is nullptr until then and after a
// process reset, and a call that needs a missing group does nothing.

#include "xdk/FuncGroups.h"

namespace xtshared {

struct HostGroups {
    const xdk::XTStringGroup* string = nullptr;
    const xdk::XTXTensionGroup* xtension = nullptr;
};

const HostGroups& hostGroups();
void useHostGroups(const HostGroups& groups);

}  // namespace xtshared
