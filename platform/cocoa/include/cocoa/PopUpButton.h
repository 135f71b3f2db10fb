#pragma once
// Pop-up buttons (one item selected, shown as the title) and pull-down
// buttons (item 0 is the title; choosing an item runs its command).

#include <memory>
#include <string>
#include <vector>

#include "cocoa/Control.h"
#include "cocoa/Menu.h"

namespace cocoa {

class PopUpButton : public Control {
public:
    explicit PopUpButton(bool pullsDown = false);

    bool pullsDown() const { return pullsDown_; }
    void setPullsDown(bool pullsDown) { pullsDown_ = pullsDown; }

    Menu& menu() const { return *menu_; }
    const std::shared_ptr<Menu>& menuPtr() const { return menu_; }
    void setMenu(std::shared_ptr<Menu> menu);
    bool autoenablesItems() const { return menu_->autoenablesItems(); }
    void setAutoenablesItems(bool on) { menu_->setAutoenablesItems(on); }

    MenuItem* addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    MenuItem* insertItemWithTitle(const std::string& title, long index);
    void removeItemWithTitle(const std::string& title);
    void removeItemAtIndex(long index);
    void removeAllItems();

    long numberOfItems() const { return menu_->numberOfItems(); }
    MenuItem* itemAtIndex(long index) const { return menu_->itemAtIndex(index); }
    MenuItem* itemWithTitle(const std::string& title) const { return menu_->itemWithTitle(title); }
    MenuItem* lastItem() const;
    std::vector<std::string> itemTitles() const;
    long indexOfItem(const MenuItem* item) const { return menu_->indexOfItem(item); }
    long indexOfItemWithTitle(const std::string& title) const { return menu_->indexOfItemWithTitle(title); }
    long indexOfItemWithTag(long tag) const { return menu_->indexOfItemWithTag(tag); }

    // -1 when nothing is selected.
    long indexOfSelectedItem() const;
    MenuItem* selectedItem() const;
    std::string titleOfSelectedItem() const;
    // An index out of range (or -1) leaves nothing selected.
    void selectItemAtIndex(long index);
    void selectItem(const MenuItem* item);
    bool selectItemWithTitle(const std::string& title);
    bool selectItemWithTag(long tag);

    // The selected index as text, like the platform's value.
    std::string stringValue() const override;
    void setStringValue(const std::string& value) override;

    void declareConnections(Connections& connections) override;

private:
    bool pullsDown_;
    std::shared_ptr<Menu> menu_;
    std::weak_ptr<MenuItem> selected_;
};

}  // namespace cocoa
