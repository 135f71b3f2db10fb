#pragma once
// The host's tables of the document groups (DocumentGroups.cpp) and of the
// output groups (OutputGroups.cpp).

#include "xdk/DataExchange.h"
#include "xdk/FuncGroups.h"

namespace qxphost {

// doc, getsetdoc, project, file, wap, page, master, docdisplay; nullptr for
// other ids.
const xdk::FuncGroupHeader* documentFuncGroup(xdk::GroupID id);
// print, xas, output style, font, colour, units, Unicode properties.
const xdk::FuncGroupHeader* outputFuncGroup(xdk::GroupID id);
// The data-exchange group of the older interface.
const xdk::XTDataExchangeGroup& dataExchangeGroup();
// dialog, dialog control, list, resource file, alert; nullptr for other ids.
const xdk::FuncGroupHeader* dialogFuncGroup(xdk::GroupID id);
// the item lists of dialog controls; nullptr for other ids.
const xdk::FuncGroupHeader* metalistFuncGroup(xdk::GroupID id);
// resource file and alert only.
const xdk::FuncGroupHeader* resourceFileFuncGroup(xdk::GroupID id);
// The bleed XTension's longer table for its group `id`; nullptr otherwise.
const xdk::FuncGroupHeader* bleedXTensionGroup(xdk::GroupID id);

}  // namespace qxphost
