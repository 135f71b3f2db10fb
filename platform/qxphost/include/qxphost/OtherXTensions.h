#pragma once
// The XTensions that ship with the host and that other XTensions build on:
// tables, drop shadow, layers, colour management, PDF and bleed. Each offers
// function groups numbered from a base group id and callback codes numbered
// from a base code, found by four-character identifier. Some are known by one
// identifier for their groups and another for their callbacks (layers:
// 'QLYI' and 'Q','L','Y',0; colour management: 'XCLU' and 'XCLR').
//
// Any of them can be withheld, as if it were disabled in the host; then none
// of its identifiers is known.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "xdk/FuncGroups.h"
#include "xdk/Types.h"

namespace qxphost {

struct OtherXTension {
    std::string name;         // "tables", "drop-shadow", "layers", "colour-management", "pdf", "bleed"
    xdk::OSType groupsID;     // identifier of its function groups
    xdk::OSType callbacksID;  // identifier of its callback codes
    int groupCount;           // consecutive groups from the base
    xdk::GroupID baseGroup;
    xdk::CBCode baseCode;
};

// The six, in a fixed order.
const std::vector<OtherXTension>& otherXTensions();

// The entry a user's name refers to: its name, or any of its identifiers
// written as four characters ("XPTA", "QLYI", "XCLR", ...). nullptr when none.
const OtherXTension* findOtherXTension(std::string_view nameOrID);

class OtherXTensionTable {
public:
    explicit OtherXTensionTable(const std::set<std::string>& withheldNames = {});

    bool isWithheld(const OtherXTension& xt) const;
    std::optional<xdk::GroupID> baseGroup(xdk::OSType id) const;
    std::optional<xdk::CBCode> baseCode(xdk::OSType id) const;
    // The table of one of their groups; nullptr when the group is not theirs
    // or its XTension is withheld.
    const xdk::FuncGroupHeader* group(xdk::GroupID id) const;

private:
    std::set<std::string> withheld_;  // canonical names
    std::vector<xdk::OtherXTGroup> tables_;
};

}  // namespace qxphost
