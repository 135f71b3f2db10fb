#pragma once
// The menu object's base: it registers the host's menu callbacks (6, add
// menus; 7, update menus) through the host's callback object for as long as
// it lives, and inserts items and submenus into host menus, registering them
// with the host.

#include <cstdint>
#include <memory>
#include <string>

#include "cocoa/Menu.h"
#include "cocoa/Object.h"
#include "xdk/QXPXTCallback.h"

namespace xtension9 {

class LotvaneBaseMenu : public cocoa::Object {
public:
    LotvaneBaseMenu();
    ~LotvaneBaseMenu() override;

    // A new item at the end of `menu` (position -1) or at the position, with
    // the title and action and no key equivalent; its tag is a host
    // menu-item number, registered with the host when `shouldRegister`.
    std::shared_ptr<cocoa::MenuItem> insertMenuItemTo(cocoa::Menu& menu, const std::string& name, std::int32_t menuID,
                                                      long position, bool shouldRegister, cocoa::Action action);
    // A new submenu of the same title on a new item (no action); the
    // submenu does not enable its items automatically and shares the parent
    // menu's delegate. The item comes back through `createdMenuItem`.
    std::shared_ptr<cocoa::Menu> insertMenuTo(cocoa::Menu& menu, const std::string& name, std::int32_t menuID,
                                              long position, bool shouldRegister,
                                              std::shared_ptr<cocoa::MenuItem>* createdMenuItem);
    // The same with a given submenu.
    std::shared_ptr<cocoa::Menu> insertMenu(std::shared_ptr<cocoa::Menu> submenu, cocoa::Menu& parent,
                                            const std::string& name, std::int32_t menuID, long position,
                                            bool shouldRegister, std::shared_ptr<cocoa::MenuItem>* createdMenuItem);

    // Host callbacks 6 and 7; both answer 0.
    virtual std::int32_t addMenuItems(void* cbParam);
    virtual std::int32_t updateMenuItems(void* cbParam);

protected:
    std::shared_ptr<xdk::QXPXTCallbackRegistration> addMenuCBObj;
    std::shared_ptr<xdk::QXPXTCallbackRegistration> updateMenuCBObj;

private:
    std::shared_ptr<cocoa::MenuItem> makeItem(cocoa::Menu& menu, const std::string& name, std::int32_t menuID,
                                              long position, bool shouldRegister, cocoa::Action action);
};

}  // namespace xtension9
