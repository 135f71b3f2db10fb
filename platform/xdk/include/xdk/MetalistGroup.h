#pragma once
// Item lists ("metalists"): what a host dialog control shows beside its
// title, as a list of tagged items. A picture control shows the first
// picture item of its list. The XTension makes or copies a list, changes it
// and gives it back to the control; the control keeps a copy.
//
// Lists are the caller's: every list made by newMetalist or handed out by
// getControlMetalist is released with disposeMetalist.

#include <cstdint>

#include "xdk/DialogGroups.h"
#include "xdk/FuncGroups.h"
#include "xdk/Types.h"

namespace xdk {

namespace group {
inline constexpr GroupID kXTMetalist = 0x1045;
}  // namespace group

struct XTMetalist;
using MetalistRef = XTMetalist*;

// Item tags. A picture item's data is the picture's resource id as a 32-bit
// little-endian number (4 bytes); a data item's bytes are its owner's.
inline constexpr std::uint32_t kMetalistPicture = 0x10000000;
inline constexpr std::uint32_t kMetalistData = 0x30000000;
inline constexpr std::uint32_t kMetalistPictureDataSize = 4;

struct XTMetalistGroup {
    static constexpr GroupID kGroupID = group::kXTMetalist;
    FuncGroupHeader header;
    // An empty list.
    XTError (*newMetalist)(MetalistRef* out);
    void (*disposeMetalist)(MetalistRef list);
    std::int32_t (*itemCount)(MetalistRef list);
    // Appends an item with a copy of `length` bytes (a picture item must be
    // kMetalistPictureDataSize long).
    XTError (*addItem)(MetalistRef list, std::uint32_t tag, OSType owner, const void* data, std::uint32_t length);
    // The item at an index from 0: its tag, owner (either out may be
    // nullptr) and at most `capacity` bytes; its whole length in outLength.
    XTError (*getItem)(MetalistRef list, std::int32_t index, std::uint32_t* outTag, OSType* outOwner, void* buffer,
                       std::uint32_t capacity, std::uint32_t* outLength);
    XTError (*deleteItem)(MetalistRef list, std::int32_t index);
    // A copy of the control's list; nullptr in out when it has none.
    XTError (*getControlMetalist)(DialogRef dialog, DialogItem item, MetalistRef* out);
    // Gives the control a copy of the list (nullptr: takes its list away).
    XTError (*setControlMetalist)(DialogRef dialog, DialogItem item, MetalistRef list);
    // The same for a row of a list control. The host hands the row's first
    // data item to the list's draw procedure (ListDrawRec::itemData).
    XTError (*getRowMetalist)(DialogRef dialog, DialogItem list, std::int32_t row, MetalistRef* out);
    XTError (*setRowMetalist)(DialogRef dialog, DialogItem list, std::int32_t row, MetalistRef metalist);
};

}  // namespace xdk
