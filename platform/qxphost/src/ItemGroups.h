#pragma once
// The host's tables of the item groups (box, text box, picture, info) and
// of the layers and drop-shadow XTensions' groups (ItemGroups.cpp).

#include "xdk/FuncGroups.h"

namespace qxphost {

// The table of a host item group; nullptr for other ids.
const xdk::FuncGroupHeader* itemFuncGroup(xdk::GroupID id);
// The longer table an other XTension offers for its group `id`, when it has
// one (layers, drop shadow); nullptr otherwise.
const xdk::FuncGroupHeader* itemXTensionGroup(xdk::GroupID id);

}  // namespace qxphost
