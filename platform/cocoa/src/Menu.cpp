/*
 * Builds menu trees, looks items up in them and runs the action that belongs to a key press. A
 * menu shares ownership of its items and an item of its submenu, while the links back up (menu_,
 * supermenu_) are plain pointers that inserting, removing and destroying must keep in step. The
 * adding methods all end in insertItem, and lookups by tag or title go through an index where -1
 * means not found. Key presses are matched depth first through the submenus.
 */
#include "cocoa/Menu.h"

#include <algorithm>

namespace cocoa {

MenuDelegate::~MenuDelegate() = default;
void MenuDelegate::menuNeedsUpdate(Menu&) {}

// ---- MenuItem ----

MenuItem::MenuItem(std::string title, Action action, std::u16string keyEquivalent)
    : title_(std::move(title)), keyEquivalent_(std::move(keyEquivalent)), action_(std::move(action)) {}

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>();
    item->separator_ = true;
    item->enabled_ = false;
    return item;
}

// The old submenu's upward link is cleared before it is let go, since others may still hold that
// menu. The new one gets menu_, which is null while this item is in no menu; insertItem fills the
// link in later.
void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu) {
    if (submenu_) submenu_->supermenu_ = nullptr;
    submenu_ = std::move(submenu);
    if (submenu_) submenu_->supermenu_ = menu_;
}

bool MenuItem::performAction() {
    if (!action_) return false;
    // The action runs from a copy, so it may replace the item's own action while running.
    Action a = action_;
    a(this);
    return true;
}

// ---- Menu ----

Menu::Menu(std::string title) : title_(std::move(title)) {}

// Items and submenus may be held elsewhere and outlive this menu, so their plain pointers to it
// are cleared here.
Menu::~Menu() {
    for (auto& item : items_) {
        item->menu_ = nullptr;
        if (item->submenu_) item->submenu_->supermenu_ = nullptr;
    }
}

MenuItem* Menu::itemAtIndex(long index) const {
    if (index < 0 || index >= numberOfItems()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

MenuItem* Menu::addItem(std::shared_ptr<MenuItem> item) { return insertItem(std::move(item), numberOfItems()); }

MenuItem* Menu::addItemWithTitle(const std::string& title, Action action, std::u16string keyEquivalent) {
    return addItem(std::make_shared<MenuItem>(title, std::move(action), std::move(keyEquivalent)));
}

MenuItem* Menu::insertItem(std::shared_ptr<MenuItem> item, long index) {
    if (!item) return nullptr;
    // An item belongs to one menu at a time, so it leaves its former menu first. The by-value
    // shared pointer keeps it alive through that removal.
    if (item->menu_ != nullptr && item->menu_ != this) item->menu_->removeItem(item.get());
    // Out-of-range positions are pulled to the nearest end: with 3 items, 10 becomes 3 and -1
    // becomes 0.
    index = std::clamp<long>(index, 0, numberOfItems());
    item->menu_ = this;
    if (item->submenu_) item->submenu_->supermenu_ = this;
    MenuItem* raw = item.get();
    items_.insert(items_.begin() + index, std::move(item));
    return raw;
}

MenuItem* Menu::insertItemWithTitle(const std::string& title, Action action, std::u16string keyEquivalent, long index) {
    return insertItem(std::make_shared<MenuItem>(title, std::move(action), std::move(keyEquivalent)), index);
}

// An item that is not in this menu gives index -1, which removeItemAtIndex ignores.
void Menu::removeItem(MenuItem* item) { removeItemAtIndex(indexOfItem(item)); }

void Menu::removeItemAtIndex(long index) {
    if (index < 0 || index >= numberOfItems()) return;
    auto it = items_.begin() + index;
    (*it)->menu_ = nullptr;
    items_.erase(it);
}

void Menu::removeAllItems() {
    for (auto& item : items_) item->menu_ = nullptr;
    items_.clear();
}

MenuItem* Menu::itemWithTag(long tag) const { return itemAtIndex(indexOfItemWithTag(tag)); }

MenuItem* Menu::itemWithTitle(const std::string& title) const { return itemAtIndex(indexOfItemWithTitle(title)); }

long Menu::indexOfItem(const MenuItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

// Separators are passed over, so a separator's tag can't hide a real item with the same one.
long Menu::indexOfItemWithTag(long tag) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->separator_ && items_[i]->tag_ == tag) return static_cast<long>(i);
    return -1;
}

long Menu::indexOfItemWithTitle(const std::string& title) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->separator_ && items_[i]->title_ == title) return static_cast<long>(i);
    return -1;
}

// Each part of the path is a title looked up one level deeper: "File/Open" finds "File" here, then
// "Open" in its submenu. A part that isn't found, or a missing submenu with parts left, gives
// null. An empty part is looked up as an empty title.
MenuItem* Menu::itemAtPath(const std::string& path) const {
    const Menu* menu = this;
    MenuItem* item = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (menu == nullptr) return nullptr;
        item = menu->itemWithTitle(part);
        if (item == nullptr) return nullptr;
        if (slash == std::string::npos) break;
        menu = item->submenu();
        start = slash + 1;
    }
    return item;
}

void Menu::update() {
    if (delegate_ != nullptr) delegate_->menuNeedsUpdate(*this);
}

namespace {
constexpr ModifierFlags kDeviceIndependent = ShiftKeyMask | ControlKeyMask | OptionKeyMask | CommandKeyMask;

char16_t lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool matches(const MenuItem& item, char16_t key, ModifierFlags modifiers) {
    if (item.isSeparatorItem() || item.keyEquivalent().size() != 1) return false;
    char16_t k = item.keyEquivalent()[0];
    // Modifiers outside these four are masked off on both sides, so they can't spoil a match.
    ModifierFlags want = item.keyEquivalentModifierMask() & kDeviceIndependent;
    // An upper-case letter as key equivalent implies Shift, as on the platform.
    if (k >= u'A' && k <= u'Z') want |= ShiftKeyMask;
    // Letter case is ignored in the key itself; Shift is compared through the flags. An item with
    // "Z" and Command therefore needs Command and Shift, whether key arrives as 'z' or 'Z'.
    return lower(k) == lower(key) && want == (modifiers & kDeviceIndependent);
}
}  // namespace

// A pure lookup: delegates are not asked to update, and disabled or hidden items are found too.
MenuItem* Menu::itemWithKeyEquivalent(char16_t key, ModifierFlags modifiers) const {
    for (const auto& item : items_) {
        if (matches(*item, key, modifiers)) return item.get();
        if (item->submenu_)
            if (MenuItem* found = item->submenu_->itemWithKeyEquivalent(key, modifiers)) return found;
    }
    return nullptr;
}

MenuItem* Menu::performKeyEquivalent(char16_t key, ModifierFlags modifiers) {
    // The delegate may change the items, so it must run before the loop starts.
    update();
    for (const auto& item : items_) {
        if (matches(*item, key, modifiers)) {
            // A disabled or hidden match ends the search in this menu, but a calling parent menu
            // sees only null and goes on with its next items.
            if (!item->enabled_ || item->hidden_) return nullptr;
            // The action may remove this item from the menu; the extra reference keeps it alive
            // until the action returns.
            std::shared_ptr<MenuItem> keep = item;
            keep->performAction();
            return keep.get();
        }
        if (item->submenu_) {
            std::shared_ptr<Menu> sub = item->submenu_;
            if (MenuItem* found = sub->performKeyEquivalent(key, modifiers)) return found;
        }
    }
    return nullptr;
}

void Menu::declareConnections(Connections& c) {
    c.outlet<MenuDelegate>("delegate", [this](MenuDelegate* d) { delegate_ = d; });
}

}  // namespace cocoa
