#pragma once
// The kit's helpers on top of the records: binders that fill a function-group
// handle from the setup record, and host-string conversions.

#include <string>
#include <string_view>
#include <tuple>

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

// Whether the host offers `group` at all, for a group the XTension needs to
// be there but calls nothing of.
inline bool offersFuncGroup(const SetupRecord& setup, GroupID group) {
    const FuncGroupHeader* table = nullptr;
    return setup.getFuncGroup(group, &table) == kNoErr && table != nullptr && table->groupID == group;
}

// Binds the first group of another XTension, named by its four-character id:
// `base` receives the id the host numbers that XTension's groups from (its
// later groups are base + 1, ...). Fails when the XTension is not loaded or
// its table is shorter than G.
template <class G>
XTError bindOtherXTensionGroup(const SetupRecord& setup, OSType xtension, GroupID& base, const G*& out) {
    const XTError err = setup.getXTBaseFuncGroup(xtension, &base);
    return err != kNoErr ? err : bindFuncGroup(setup, base, out);
}

// One entry of an XTension's list of host groups: the group's id and the
// handle its table goes into.
template <class G>
struct GroupSlot {
    GroupID id;
    const G*& handle;
};

// A group with a fixed id, or one named by its host id.
template <class G>
constexpr GroupSlot<G> slot(const G*& handle) {
    return {G::kGroupID, handle};
}
template <class G>
constexpr GroupSlot<G> slot(GroupID id, const G*& handle) {
    return {id, handle};
}

// The host groups an XTension binds at setup, as one list: binding and
// forgetting go through the same entries, so a handle is never bound without
// being forgotten again.
template <class... G>
class FuncGroupList {
public:
    constexpr explicit FuncGroupList(GroupSlot<G>... slots) : slots_(slots...) {}

    // Binds the groups in order; false at the first the host cannot fill
    // (that handle and the later ones are left alone).
    bool bind(const SetupRecord& setup) const {
        return std::apply([&](const auto&... s) { return ((bindFuncGroup(setup, s.id, s.handle) == kNoErr) && ...); },
                          slots_);
    }
    void forget() const {
        std::apply([](const auto&... s) { ((s.handle = nullptr), ...); }, slots_);
    }

private:
    std::tuple<GroupSlot<G>...> slots_;
};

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
