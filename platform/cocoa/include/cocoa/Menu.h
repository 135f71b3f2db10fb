#pragma once
// Menus and menu items: titles, key equivalents with modifier masks, tags,
// submenus, states, enabling and target-action.

#include <memory>
#include <string>
#include <vector>

#include "cocoa/Object.h"
#include "cocoa/Types.h"
#include "foundation/Value.h"

namespace cocoa {

class Menu;

class MenuDelegate {
public:
    virtual ~MenuDelegate();
    // Sent before the menu is shown, so the delegate can check, enable or
    // retitle items.
    virtual void menuNeedsUpdate(Menu& menu);
};

class MenuItem : public Object {
public:
    explicit MenuItem(std::string title = {}, Action action = {}, std::u16string keyEquivalent = {});
    static std::shared_ptr<MenuItem> separatorItem();

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    bool isSeparatorItem() const { return separator_; }

    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // One UTF-16 character (a function key is U+F704 + n - 1), or empty.
    const std::u16string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::u16string key) { keyEquivalent_ = std::move(key); }
    void setKeyEquivalent(char16_t key) { keyEquivalent_ = std::u16string(1, key); }
    // Shift 0x20000, Control 0x40000, Option 0x80000, Command 0x100000.
    ModifierFlags keyEquivalentModifierMask() const { return keyMask_; }
    void setKeyEquivalentModifierMask(ModifierFlags mask) { keyMask_ = mask; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    ControlStateValue state() const { return state_; }
    void setState(ControlStateValue state) { state_ = state; }

    Menu* submenu() const { return submenu_.get(); }
    const std::shared_ptr<Menu>& submenuPtr() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    bool hasSubmenu() const { return submenu_ != nullptr; }
    // The menu that holds this item.
    Menu* menu() const { return menu_; }

    const foundation::Value& representedObject() const { return represented_; }
    void setRepresentedObject(foundation::Value value) { represented_ = std::move(value); }

    void setAction(Action action) { action_ = std::move(action); }
    template <class C>
    void setAction(C* target, void (C::*method)(Object*)) {
        action_ = [target, method](Object* sender) { (target->*method)(sender); };
    }
    bool hasAction() const { return static_cast<bool>(action_); }
    const Action& action() const { return action_; }
    // Sends the action with this item as the sender; false when none.
    bool performAction();

private:
    friend class Menu;
    std::string title_;
    bool separator_ = false;
    long tag_ = 0;
    std::u16string keyEquivalent_;
    ModifierFlags keyMask_ = 0;
    bool enabled_ = true;
    bool hidden_ = false;
    ControlStateValue state_ = StateOff;
    std::shared_ptr<Menu> submenu_;
    Menu* menu_ = nullptr;
    foundation::Value represented_;
    Action action_;
};

class Menu : public Object {
public:
    explicit Menu(std::string title = {});
    ~Menu() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    long numberOfItems() const { return static_cast<long>(items_.size()); }
    // nullptr when the index is out of range.
    MenuItem* itemAtIndex(long index) const;
    MenuItem* addItem(std::shared_ptr<MenuItem> item);
    MenuItem* addItemWithTitle(const std::string& title, Action action = {}, std::u16string keyEquivalent = {});
    // An index past the end appends; a negative index inserts at the start.
    MenuItem* insertItem(std::shared_ptr<MenuItem> item, long index);
    MenuItem* insertItemWithTitle(const std::string& title, Action action, std::u16string keyEquivalent, long index);
    void removeItem(MenuItem* item);
    void removeItemAtIndex(long index);
    void removeAllItems();

    MenuItem* itemWithTag(long tag) const;
    MenuItem* itemWithTitle(const std::string& title) const;
    long indexOfItem(const MenuItem* item) const;
    long indexOfItemWithTag(long tag) const;
    long indexOfItemWithTitle(const std::string& title) const;
    // Follows a path of titles through submenus ("File/Export/PDF").
    MenuItem* itemAtPath(const std::string& path) const;

    // Recorded only: the stand-in enables items by their own flag.
    bool autoenablesItems() const { return autoenables_; }
    void setAutoenablesItems(bool on) { autoenables_ = on; }

    MenuDelegate* delegate() const { return delegate_; }
    void setDelegate(MenuDelegate* delegate) { delegate_ = delegate; }
    Menu* supermenu() const { return supermenu_; }

    // Lets the delegate prepare the menu (as before showing it).
    void update();
    // Finds an enabled item, here or in a submenu, whose key equivalent and
    // modifier mask match, and performs it; returns it or nullptr.
    MenuItem* performKeyEquivalent(char16_t key, ModifierFlags modifiers);
    // The item (here or in a submenu) with that key equivalent, enabled or not.
    MenuItem* itemWithKeyEquivalent(char16_t key, ModifierFlags modifiers) const;

    void declareConnections(Connections& connections) override;

private:
    friend class MenuItem;
    std::string title_;
    std::vector<std::shared_ptr<MenuItem>> items_;
    bool autoenables_ = true;
    MenuDelegate* delegate_ = nullptr;
    Menu* supermenu_ = nullptr;
};

}  // namespace cocoa
