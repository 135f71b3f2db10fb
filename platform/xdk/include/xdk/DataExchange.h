#pragma once
// The host's data-exchange group: the items of a drag that the user drops on
// one of an XTension's dialogs. The drag is the host's and lives for the
// dialog message that carries it.

#include <cstdint>

#include "xdk/FuncGroups.h"

namespace xdk {

struct XTDrag;
using DragRef = XTDrag*;

// Kinds of dragged items.
inline constexpr std::int32_t kDragItemFile = 3;

struct DragItem {
    std::int32_t kind = 0;
    FileSpecRef file = nullptr;  // the host's, valid during the call only
    bool isAlias = false;        // the item is a link to another
};

// Answers 0 to go on; anything else ends the walk with that answer.
using DragItemProc = XTError (*)(void* context, const DragItem* item);

struct XTDataExchangeGroup {
    static constexpr GroupID kGroupID = group::kXTDataExchange;
    FuncGroupHeader header;
    std::int32_t (*dragItemCount)(DragRef drag);
    // Calls `proc` for each item in order; answers the first non-zero answer.
    XTError (*forEachDragItem)(DragRef drag, DragItemProc proc, void* context);
};

}  // namespace xdk
