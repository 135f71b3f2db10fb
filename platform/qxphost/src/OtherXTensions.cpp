/*
 * Keeps one fixed table of XTensions and answers lookups on it by name or four-character
 * identifier. An OtherXTensionTable is built from a set of withheld names and prepares a bare
 * group header for each group number in the table. Its queries walk the same fixed table and pass
 * over withheld entries, so a withheld XTension looks the same to a caller as an unknown one.
 */
#include "qxphost/OtherXTensions.h"

#include "GroupTables.h"
#include "ItemGroups.h"
#include "foundation/FourCharCode.h"

namespace qxphost {

namespace {
constexpr xdk::OSType kLayersCallbacks = xdk::fourCC("QLY\0");
}

const std::vector<OtherXTension>& otherXTensions() {
    static const std::vector<OtherXTension> table = {
        {"tables", xdk::fourCC("XPTA"), xdk::fourCC("XPTA"), 1, 0x8000, 0x10000},
        {"drop-shadow", xdk::fourCC("QFAU"), xdk::fourCC("QFAU"), 1, 0x8100, 0x10100},
        {"layers", xdk::fourCC("QLYI"), kLayersCallbacks, 1, 0x8200, 0x10200},
        {"colour-management", xdk::fourCC("XCLU"), xdk::fourCC("XCLR"), 4, 0x8300, 0x10300},
        {"pdf", xdk::fourCC("XPDF"), xdk::fourCC("XPDF"), 1, 0x8400, 0x10400},
        {"bleed", xdk::fourCC("XABL"), xdk::fourCC("XABL"), 1, 0x8500, 0x10500},
    };
    return table;
}

const OtherXTension* findOtherXTension(std::string_view nameOrID) {
    for (const auto& xt : otherXTensions()) {
        if (xt.name == nameOrID) return &xt;
        const std::string groups = foundation::fourCCToString(xt.groupsID);
        const std::string callbacks = foundation::fourCCToString(xt.callbacksID);
        // The layers' callback identifier ends in a zero byte; "QLY" names it too.
        const std::string shortCallbacks = callbacks.substr(0, callbacks.find('\0'));
        // Without a zero byte, find gives npos and substr keeps the whole text, so shortCallbacks
        // then equals callbacks.
        if (nameOrID == groups || nameOrID == callbacks || nameOrID == shortCallbacks) return &xt;
    }
    return nullptr;
}

// Names go through findOtherXTension, so "XCLU" or "XCLR" withholds colour-management just as its
// name does; an unknown name is dropped silently.
OtherXTensionTable::OtherXTensionTable(const std::set<std::string>& withheldNames) {
    for (const auto& n : withheldNames)
        if (const OtherXTension* xt = findOtherXTension(n)) withheld_.insert(xt->name);
    // Withheld entries get their headers too, because withholding is decided at lookup. A
    // groupCount of 4 gives baseGroup to baseGroup + 3.
    for (const auto& xt : otherXTensions())
        for (int i = 0; i < xt.groupCount; ++i)
            tables_.push_back({{xt.baseGroup + static_cast<xdk::GroupID>(i), sizeof(xdk::OtherXTGroup)}, xt.groupsID});
}

bool OtherXTensionTable::isWithheld(const OtherXTension& xt) const { return withheld_.count(xt.name) != 0; }

// Matches groupsID, while baseCode matches callbacksID. For layers and colour-management the two
// differ, so they can't be swapped.
std::optional<xdk::GroupID> OtherXTensionTable::baseGroup(xdk::OSType id) const {
    for (const auto& xt : otherXTensions())
        if (xt.groupsID == id && !isWithheld(xt)) return xt.baseGroup;
    return std::nullopt;
}

std::optional<xdk::CBCode> OtherXTensionTable::baseCode(xdk::OSType id) const {
    for (const auto& xt : otherXTensions())
        if (xt.callbacksID == id && !isWithheld(xt)) return xt.baseCode;
    return std::nullopt;
}

const xdk::FuncGroupHeader* OtherXTensionTable::group(xdk::GroupID id) const {
    for (const auto& t : tables_) {
        if (t.header.groupID != id) continue;
        for (const auto& xt : otherXTensions())
            if (xt.groupsID == t.owner && !isWithheld(xt)) {
                // Layers, drop shadow and bleed serve calls beyond the common header.
                const xdk::FuncGroupHeader* longer = itemXTensionGroup(id);
                // The fallback header lies in tables_, so that pointer is good only while this
                // object lives.
                if (longer == nullptr) longer = bleedXTensionGroup(id);
                return longer ? longer : &t.header;
            }
    }
    return nullptr;
}

}  // namespace qxphost
