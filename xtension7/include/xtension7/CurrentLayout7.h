#pragma once
// What this XTension reads of the host's current layout: its name and its
// project's, its page count and the names its pages show (section numbering
// included). Each answer is asked afresh; with no document open, or a group
// the host did not give, the names are empty, the count is 0 and the list of
// page names is empty.

#include <cstdint>

#include "engine/core/PageRange.h"
#include "foundation/MacRoman.h"
#include "xdk/FuncGroups.h"

namespace xtension7 {

// 0 when there is none.
xdk::LayoutRefValue CurrentLayout();

// The names the host gives the current layout and its project, in Mac Roman
// (cut to 255); a project never saved has no name.
void GetCurrentLayoutAndProjectNames(foundation::Str255& layoutName, foundation::Str255& projectName);

// Whether the current layout can be printed: false only when the host says
// it is not a print layout (a web layout). A host that cannot tell, or no
// current layout, leaves the layout to the output, which reports its own
// failure.
bool IsCurrentLayoutAPrintLayout();

// The current layout's document pages (master pages not counted).
std::int32_t GetCurrentLayoutPageCount();

// The displayed name of each document page of the current layout, page 1
// first, in UTF-8 ("" for a page the host gives no name). The hosts of this
// interface list a layout's document pages alone, page i at index i.
engine::LayoutPageNames CurrentLayoutPageNames();

}  // namespace xtension7
