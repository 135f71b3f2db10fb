#pragma once
// The naming panels and the destination folder refresh the slug's example,
// because the slug can show the names and the folder. The slug panel installs
// the refresh when it is made; until then the call does nothing.
// (The output-style refresh, UpdatePrinterStylesControls, is the pages
// panel's: "engine/panels/LotvanePages.h".)

#include <functional>

namespace engine {

// Shows the custom slug's example again.
void UpdateCustomSlugExampleField();
void setCustomSlugExampleRefresh(std::function<void()> refresh);

}  // namespace engine
