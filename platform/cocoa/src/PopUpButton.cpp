/*
 * Presents a menu as a choice of one item, or as a pull-down that selects nothing by itself. The
 * selection is a weak pointer to an item rather than an index, so it follows the item when others
 * are inserted or removed. Selecting goes through selectItemAtIndex, which also sets the button's
 * title unless it is a pull-down. menu_ is replaced by an empty menu when null is set, so the
 * methods use it unchecked.
 */
#include "cocoa/PopUpButton.h"

#include "foundation/NumberFormat.h"

namespace cocoa {

PopUpButton::PopUpButton(bool pullsDown) : pullsDown_(pullsDown), menu_(std::make_shared<Menu>()) {}

void PopUpButton::setMenu(std::shared_ptr<Menu> menu) {
    menu_ = menu ? std::move(menu) : std::make_shared<Menu>();
    selected_.reset();
    if (!pullsDown_ && numberOfItems() > 0) selectItemAtIndex(0);
}

// Moving the selected title counts as a removal first: with A and B and A selected, adding A again
// selects B and leaves the order B, A. If A was the only item, the new A is selected.
MenuItem* PopUpButton::addItemWithTitle(const std::string& title) {
    // As on the platform, a title already present is moved to the end.
    removeItemWithTitle(title);
    MenuItem* item = menu_->addItemWithTitle(title);
    if (!pullsDown_ && selectedItem() == nullptr) selectItemAtIndex(indexOfItem(item));
    return item;
}

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& titles) {
    for (const auto& t : titles) addItemWithTitle(t);
}

// The index applies after any item with the same title is gone: inserting A at 2 into A, B, C
// gives B, C, A.
MenuItem* PopUpButton::insertItemWithTitle(const std::string& title, long index) {
    removeItemWithTitle(title);
    MenuItem* item = menu_->insertItemWithTitle(title, {}, {}, index);
    if (!pullsDown_ && selectedItem() == nullptr) selectItemAtIndex(indexOfItem(item));
    return item;
}

void PopUpButton::removeItemWithTitle(const std::string& title) { removeItemAtIndex(indexOfItemWithTitle(title)); }

void PopUpButton::removeItemAtIndex(long index) {
    MenuItem* item = itemAtIndex(index);
    if (item == nullptr) return;
    // This must be settled before the removal, since selectedItem reports only items still in the
    // menu.
    bool wasSelected = selectedItem() == item;
    menu_->removeItemAtIndex(index);
    if (wasSelected) {
        selected_.reset();
        if (!pullsDown_ && numberOfItems() > 0) selectItemAtIndex(0);
    }
}

void PopUpButton::removeAllItems() {
    menu_->removeAllItems();
    selected_.reset();
}

// An empty menu asks for index -1, which yields null.
MenuItem* PopUpButton::lastItem() const { return itemAtIndex(numberOfItems() - 1); }

std::vector<std::string> PopUpButton::itemTitles() const {
    std::vector<std::string> out;
    for (const auto& item : menu_->items()) out.push_back(item->title());
    return out;
}

long PopUpButton::indexOfSelectedItem() const {
    auto item = selected_.lock();
    return item ? indexOfItem(item.get()) : -1;
}

// The weak pointer alone is not enough: an item taken out of the menu may be kept alive by someone
// else, so its membership is checked too.
MenuItem* PopUpButton::selectedItem() const {
    auto item = selected_.lock();
    return item && indexOfItem(item.get()) >= 0 ? item.get() : nullptr;
}

std::string PopUpButton::titleOfSelectedItem() const {
    MenuItem* item = selectedItem();
    return item ? item->title() : std::string();
}

void PopUpButton::selectItemAtIndex(long index) {
    // An index outside the menu clears the selection. The select methods below rely on this, as a
    // failed lookup passes -1.
    if (index < 0 || index >= numberOfItems()) {
        selected_.reset();
        return;
    }
    selected_ = menu_->items()[static_cast<std::size_t>(index)];
    if (!pullsDown_) setTitle(selected_.lock()->title());
}

void PopUpButton::selectItem(const MenuItem* item) { selectItemAtIndex(indexOfItem(item)); }

bool PopUpButton::selectItemWithTitle(const std::string& title) {
    long i = indexOfItemWithTitle(title);
    selectItemAtIndex(i);
    return i >= 0;
}

bool PopUpButton::selectItemWithTag(long tag) {
    long i = indexOfItemWithTag(tag);
    selectItemAtIndex(i);
    return i >= 0;
}

// The value is the index as text, so no selection reads as "-1" and setting "-1" clears it.
std::string PopUpButton::stringValue() const { return foundation::formatInteger(indexOfSelectedItem()); }

void PopUpButton::setStringValue(const std::string& value) {
    selectItemAtIndex(static_cast<long>(foundation::integerValueOfString(value)));
}

void PopUpButton::declareConnections(Connections& c) {
    Control::declareConnections(c);
    // The delegate goes to the menu held when the outlet is connected, not to one set later.
    c.outlet<MenuDelegate>("menuDelegate", [this](MenuDelegate* d) { menu_->setDelegate(d); });
}

}  // namespace cocoa
