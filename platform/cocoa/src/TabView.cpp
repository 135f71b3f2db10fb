/*
 * Keeps a list of tab items whose views are all subviews of the tab view, and shows one by hiding
 * the rest. Selecting only changes an index; hidesSubview derives visibility from it whenever View
 * walks up its ancestors, so no view's own hidden flag is touched.
 */
#include "cocoa/TabView.h"

namespace cocoa {

TabViewItem::TabViewItem(std::string identifier, std::string label)
    : identifier_(std::move(identifier)), label_(std::move(label)), view_(std::make_shared<View>()) {}

TabViewItem* TabView::addTabViewItem(std::shared_ptr<TabViewItem> item) {
    if (!item) return nullptr;
    item->tabView_ = this;
    // The view is added before the item is moved into the list, since the moved-from pointer is
    // null afterwards.
    addSubview(item->view_);
    items_.push_back(std::move(item));
    // The first item added becomes the selected one; later additions leave the selection alone.
    if (selected_ < 0) selected_ = 0;
    return items_.back().get();
}

TabViewItem* TabView::tabViewItemAtIndex(long index) const {
    if (index < 0 || index >= numberOfTabViewItems()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

long TabView::indexOfTabViewItemWithIdentifier(const std::string& identifier) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->identifier() == identifier) return static_cast<long>(i);
    return -1;
}

long TabView::indexOfTabViewItem(const TabViewItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

// An index out of range is ignored and the current tab stays.
void TabView::selectTabViewItemAtIndex(long index) {
    if (index >= 0 && index < numberOfTabViewItems()) selected_ = index;
}

bool TabView::selectTabViewItemWithIdentifier(const std::string& identifier) {
    long i = indexOfTabViewItemWithIdentifier(identifier);
    if (i < 0) return false;
    selected_ = i;
    return true;
}

// A subview that belongs to no tab is never hidden by this rule.
bool TabView::hidesSubview(const View& child) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->view_.get() == &child) return static_cast<long>(i) != selected_;
    return false;
}

}  // namespace cocoa
