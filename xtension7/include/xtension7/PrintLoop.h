#pragma once
// The batch: when the user accepts the main dialog with Print or Simulate,
// every document of the run is output synchronously, inside that one call,
// while the print-log window shows its progress.

namespace engine {
class OutputHost;
}

namespace xtension7 {

// The whole run, all settings read from G_USERPREFS when it starts; a
// simulation writes the rows but outputs, deletes and stores nothing.
void PrintLoop(bool simulation = false);

// The host the batch outputs through: the shared adapter over the XTension
// interface (xtshared/XTOutputHost.h) unless another one was set (tests:
// a fake host behind the real dialogs); nullptr goes back to the adapter.
void useBatchOutputHost(engine::OutputHost* host);
engine::OutputHost& batchOutputHost();

}  // namespace xtension7
