#pragma once
// The custom slug's example line in the main dialog (text item 501): the
// dialog copy's slug with its placeholders and the example names, shown
// whenever the main dialog or one of the names it shows changes.

namespace xtension7 {

inline constexpr int kCustomSlugExampleItem = 501;

void SetCustomSlugExampleTextField();

// Makes the main dialog refresh the example through the names' hook
// (OutputNames7.h); setup calls it.
void installCustomSlugExample();

}  // namespace xtension7
