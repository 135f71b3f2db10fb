#pragma once
// The page facts of the host's current layout that the run reads texts
// against.

#include "engine/OutputHost.h"
#include "engine/PageRange.h"

namespace engine {

// The names of the current layout's document pages, as a page-range text
// names them. While the layout hides its master pages the host's page list
// still begins with them, so document page i sits at index masters + i;
// while it shows them the list is read from its start.
LayoutPageNames rangePageNames(OutputHost& host);

}  // namespace engine
