/*
 * Keeps an ordered list of items and the index of the selected one. Items are shared, so one may
 * outlive the tab view, while each holds only a plain pointer back to it. Selecting by identifier
 * or by index ends in the same stored index, which the selection getters read.
 */
#pragma once
// Tab views: items by identifier, one selected; the views of other items
// count as hidden.

#include <memory>
#include <string>
#include <vector>

#include "cocoa/View.h"

namespace cocoa {

class TabView;

class TabViewItem : public Object {
public:
    explicit TabViewItem(std::string identifier = {}, std::string label = {});
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    // The item's content; a plain view until one is set.
    View& view() const { return *view_; }
    const std::shared_ptr<View>& viewPtr() const { return view_; }
    TabView* tabView() const { return tabView_; }

private:
    friend class TabView;
    std::string identifier_;
    std::string label_;
    std::shared_ptr<View> view_;
    // Null until a tab view sets it through the friendship, as there is no public setter. It is a
    // raw pointer because a shared one would form an ownership cycle with items_.
    TabView* tabView_ = nullptr;
};

class TabView : public View {
public:
    TabView() = default;

    TabViewItem* addTabViewItem(std::shared_ptr<TabViewItem> item);
    const std::vector<std::shared_ptr<TabViewItem>>& tabViewItems() const { return items_; }
    long numberOfTabViewItems() const { return static_cast<long>(items_.size()); }
    TabViewItem* tabViewItemAtIndex(long index) const;
    long indexOfTabViewItemWithIdentifier(const std::string& identifier) const;
    long indexOfTabViewItem(const TabViewItem* item) const;

    // -1 when there are no items.
    long indexOfSelectedTabViewItem() const { return selected_; }
    // With no items this passes -1 on, so the lookup has to accept an index outside the list.
    TabViewItem* selectedTabViewItem() const { return tabViewItemAtIndex(selected_); }
    void selectTabViewItemAtIndex(long index);
    bool selectTabViewItemWithIdentifier(const std::string& identifier);

    bool hidesSubview(const View& child) const override;

private:
    std::vector<std::shared_ptr<TabViewItem>> items_;
    // A position in items_, not a pointer to an item: code that inserts or removes an item before
    // it must adjust it too.
    long selected_ = -1;
};

}  // namespace cocoa
