#pragma once
// The panels of the main window, and the order in which the engine loads
// them. A deliverable may load them in an order of its own (its panel
// profile's load order).

#include <array>

namespace engine {

enum class Panel {
    sourceDocuments,
    destinationFolder,
    pages,
    preflight,
    customSlug,
    renameAtPrint,
    saveToFile,
    preferences,
    output
};

// Every panel once, in the engine's order: the document list decides from
// the document state whether the current document takes part, and the
// slug's example is complete only after the naming panels have loaded.
inline constexpr std::array<Panel, 9> kPanelLoadOrder = {
    Panel::sourceDocuments, Panel::destinationFolder, Panel::pages,       Panel::preflight, Panel::customSlug,
    Panel::renameAtPrint,   Panel::saveToFile,        Panel::preferences, Panel::output};

}  // namespace engine
