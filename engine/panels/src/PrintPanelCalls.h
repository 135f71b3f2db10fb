#pragma once
// What the engine's run asks of the main window and the naming panels, and
// the bundle image look-up its controls and cells share. Internal to the
// engine's print files.

#include <memory>
#include <string>

#include "engine/panels/LotvaneWindow.h"
#include "engine/panels/OutputNaming.h"

namespace cocoa {
class Image;
}

namespace engine {

// Reload the naming panels after their serial start changed.
void reloadRenameAtPrintControls();
void reloadSaveToFileControls();

// An image of the deliverable's bundle by name, with or without one of the
// usual image extensions; nullptr when there is none.
std::shared_ptr<cocoa::Image> bundleImage(const std::string& bundleIdentifier, const std::string& name);

}  // namespace engine
