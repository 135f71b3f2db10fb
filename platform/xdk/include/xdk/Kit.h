#pragma once
// The kit's helpers on top of the records: binders that fill a function-group
// handle from the setup record, and host-string conversions.

#include <string>
#include <string_view>

#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"

namespace xdk {

// Binds the table of `group` into `out`. Fails (and leaves `out` alone) when
// the host has no such group or offers a table shorter than G.
template <class G>
XTError bindFuncGroup(const SetupRecord& setup, GroupID group, const G*& out) {
    const FuncGroupHeader* table = nullptr;
    XTError err = setup.getFuncGroup(group, &table);
    if (err != kNoErr) return err;
    if (table == nullptr || table->groupID != group || table->size < sizeof(G)) return kXTErrVersion;
    out = reinterpret_cast<const G*>(table);
    return kNoErr;
}

// The same for a host group with a fixed id.
template <class G>
XTError bindFuncGroup(const SetupRecord& setup, const G*& out) {
    return bindFuncGroup(setup, G::kGroupID, out);
}

// Host strings from and to platform (UTF-8) text, through a bound string group.
// A host string is made from exactly the characters of the view given: a
// name is never read past its end.
HostStringRef newHostString(const XTStringGroup& strings, std::string_view utf8);
std::string hostStringToUtf8(const XTStringGroup& strings, HostStringRef s);
std::u16string hostStringUnits(const XTStringGroup& strings, HostStringRef s);

// The same for Mac Roman text, as the older XTensions hold it in
// length-prefixed strings. Reading gives one Mac Roman byte per character,
// "?" for a character with no Mac Roman form, and stops after `maxBytes`
// characters, so a text is never cut inside a character.
HostStringRef newHostStringFromMacRoman(const XTStringGroup& strings, std::string_view macRoman);
std::string hostStringToMacRoman(const XTStringGroup& strings, HostStringRef s, std::size_t maxBytes = 255);

}  // namespace xdk
