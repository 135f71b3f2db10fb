#pragma once
// A drag the user drops on an XTension's dialog: the files dragged, in
// order. The host hands it to the dialog as an xdk::DragRef; the XTension
// walks its items through the data-exchange group (xdk/DataExchange.h).

#include <string>
#include <vector>

#include "xdk/DataExchange.h"

struct xdk::XTDrag {
    std::vector<std::string> paths;  // absolute POSIX paths
};

namespace qxphost {

inline xdk::DragRef dragRef(xdk::XTDrag& drag) { return &drag; }

}  // namespace qxphost
