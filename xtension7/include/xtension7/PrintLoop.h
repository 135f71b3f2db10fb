#pragma once
// The batch: when the user accepts the main dialog with Print or Simulate,
// every document of the run is output synchronously, inside that one call,
// while the print-log window shows its progress.

namespace xtension7 {

// The whole run, all settings read from G_USERPREFS.
void PrintLoop();

}  // namespace xtension7
