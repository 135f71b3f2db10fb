// The data-exchange group: the items of a dropped drag.

#include <filesystem>

#include "GroupTables.h"
#include "HostObjects.h"
#include "qxphost/HostDrag.h"

namespace qxphost {

namespace {

std::int32_t dragItemCount(xdk::DragRef drag) { return drag ? static_cast<std::int32_t>(drag->paths.size()) : 0; }

// Hands the items to proc one at a time in the order of the drag's paths. The first answer other
// than kNoErr ends the walk and becomes the result.
xdk::XTError forEachDragItem(xdk::DragRef drag, xdk::DragItemProc proc, void* context) {
    if (drag == nullptr || proc == nullptr) return xdk::kXTErrBadParameter;
    for (const std::string& path : drag->paths) {
        std::error_code ec;
        xdk::DragItem item;
        item.kind = xdk::kDragItemFile;
        // The error_code form does not throw, so a path that cannot be examined simply counts as
        // no alias.
        item.isAlias = std::filesystem::is_symlink(path, ec);
        item.file = makeFileSpec(path);
        const xdk::XTError answer = proc(context, &item);
        // Released before the answer is looked at, so stopping early releases it too.
        releaseFileSpec(item.file);
        if (answer != xdk::kNoErr) return answer;
    }
    return xdk::kNoErr;
}

}  // namespace

const xdk::XTDataExchangeGroup& dataExchangeGroup() {
    static const xdk::XTDataExchangeGroup table{
        {xdk::group::kXTDataExchange, sizeof(xdk::XTDataExchangeGroup)}, dragItemCount, forEachDragItem};
    return table;
}

}  // namespace qxphost
