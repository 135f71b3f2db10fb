#pragma once
// The page facts of the host's current layout that the run reads texts
// against.

#include "engine/run/OutputHost.h"
#include "engine/core/PageRange.h"

namespace engine {

// The names of the current layout's document pages, as a page-range text
// names them. In a host whose page list begins with the master pages, while
// the layout hides them document page i sits at index masters + i, and while
// it shows them the list is read from its start. A host whose page list holds
// the document pages alone (`listBeginsWithMasterPages` false) is read from
// its start.
LayoutPageNames rangePageNames(OutputHost& host, bool listBeginsWithMasterPages = true);

}  // namespace engine
