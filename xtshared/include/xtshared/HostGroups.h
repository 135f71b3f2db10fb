#pragma once
// The host's function groups that the shared host layer calls. Every
// generation fills them the same way at setup (bindHostGroups), beside the
// groups it binds for itself; every entry is nullptr until then and after a
// process reset, and a call that needs a missing group does nothing or
// answers the host's "unavailable" error.

#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"

namespace xtshared {

struct HostGroups {
    const xdk::XTStringGroup* string = nullptr;
    const xdk::XTXTensionGroup* xtension = nullptr;

    // What the output adapter (XTOutputHost.h) and the slug call.
    const xdk::XTDocGroup* doc = nullptr;
    const xdk::XTGetSetDocGroup* getSetDoc = nullptr;
    const xdk::XTProjectGroup* project = nullptr;
    const xdk::XTFileGroup* file = nullptr;
    const xdk::XTPrintGroup* print = nullptr;
    const xdk::XTOutputStyleGroup* outputStyle = nullptr;
    const xdk::XASGroup* xas = nullptr;
    const xdk::XTPageGroup* page = nullptr;
    const xdk::XTMasterGroup* master = nullptr;
    const xdk::XTDocDisplayGroup* docDisplay = nullptr;
    const xdk::XTFontGroup* font = nullptr;
    const xdk::XTColorGroup* color = nullptr;
    const xdk::XTUnitsGroup* units = nullptr;
    const xdk::XTUnicodePropertiesGroup* unicodeProperties = nullptr;
    const xdk::XTCursorGroup* cursor = nullptr;
    const xdk::XTWAPGroup* wap = nullptr;
    // The bleed XTension's first group, when that XTension is there.
    const xdk::OtherXTGroup* bleed = nullptr;
};

const HostGroups& hostGroups();
// Binds every group of the record (but the bleed XTension's) from the host
// that sets the XTension up, each on its own: a group the host lacks, or
// offers too short, stays nullptr and the others are still bound. True when
// all were bound. The bleed group is forgotten until useBleedGroup.
bool bindHostGroups(const xdk::SetupRecord& setup);
// Puts a record in place as it is (tests: a host with only some groups).
void useHostGroups(const HostGroups& groups);
// The bleed XTension's group, bound after the host's own groups.
void useBleedGroup(const xdk::OtherXTGroup* bleed);

}  // namespace xtshared
