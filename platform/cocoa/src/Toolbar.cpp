/*
 * Holds toolbar items in the order they were added, finds them by identifier or label, and runs an
 * item's action on request.
 */
#include "cocoa/Toolbar.h"

namespace cocoa {

ToolbarItem::ToolbarItem(std::string identifier, std::string label)
    : identifier_(std::move(identifier)), label_(std::move(label)) {}

bool ToolbarItem::sendAction() {
    if (!action_) return false;
    // Running a copy keeps the callable alive if the handler replaces or clears this item's
    // action.
    Action a = action_;
    a(this);
    return true;
}

Toolbar::Toolbar(std::string identifier) : identifier_(std::move(identifier)) {}

ToolbarItem* Toolbar::addItem(std::shared_ptr<ToolbarItem> item) {
    if (!item) return nullptr;
    items_.push_back(std::move(item));
    return items_.back().get();
}

// If several items share an identifier, the one added first is found.
ToolbarItem* Toolbar::itemWithIdentifier(const std::string& identifier) const {
    for (const auto& i : items_)
        if (i->itemIdentifier() == identifier) return i.get();
    return nullptr;
}

ToolbarItem* Toolbar::itemWithLabel(const std::string& label) const {
    for (const auto& i : items_)
        if (i->label() == label) return i.get();
    return nullptr;
}

}  // namespace cocoa
