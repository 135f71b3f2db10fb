#pragma once
// What the generation-9 document-list and destination panels do
// differently in this application: the list's sort order is field 19 of the
// settings record (read when the list sorts, stored by every command that
// changes it), the list writes no key the small dictionary does not keep, a
// folder dropped on the destination is taken only when the drop point lies
// inside the dropping area, showing the folder's path touches nothing else
// (this window has no open-folder button and no slug), and the panels hold
// still while "printbuttonsaction" runs, as they do for the engine's own
// run.

#include "engine/panels/PanelProfile.h"

namespace indesign8 {

inline constexpr int kSortOrderId = 19;

engine::PanelProfile applicationPanelProfile();

// Installs the profile and tells the panels when the script's run is on.
void installPanelDifferences();

}  // namespace indesign8
