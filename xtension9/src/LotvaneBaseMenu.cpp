/*
 * Routes the host's two menu callbacks to virtual methods and builds menu items tagged with
 * numbers the host allocates. The constructor registers lambdas that hold `this` and the
 * destructor unregisters them, so the object must not move or be copied while it is registered.
 * Every insertion ends in makeItem; insertMenuTo creates its submenu and leaves the attaching to
 * insertMenu.
 */
#include "xtension9/LotvaneBaseMenu.h"

#include "xtension9/Generation.h"
#include "xtension9/SetupFuncGroups.h"

namespace xtension9 {

LotvaneBaseMenu::LotvaneBaseMenu() {
    xdk::QXPXTCallback* callbacks = xdk::QXPXTCallback::shared();
    // Without a callback object both registration pointers stay null, and the destructor then has
    // nothing to unregister.
    if (callbacks == nullptr) return;
    // The lambda calls a virtual method, so once a derived object is fully built its own override
    // answers the callback.
    addMenuCBObj = callbacks->registerCallback(kLotvaneXTID, xdk::cbcode::kAddMenus, xdk::kCBSetupFlags,
                                               xdk::kPriorityNormal,
                                               [this](void* param) { return addMenuItems(param); });
    updateMenuCBObj = callbacks->registerCallback(kLotvaneXTID, xdk::cbcode::kUpdateMenus, xdk::kCBActive,
                                                  xdk::kPriorityNormal,
                                                  [this](void* param) { return updateMenuItems(param); });
}

LotvaneBaseMenu::~LotvaneBaseMenu() {
    // The host may already be gone when the process ends.
    if (xdk::QXPXTCallback* callbacks = xdk::QXPXTCallback::shared()) {
        if (addMenuCBObj) callbacks->unregisterCallback(addMenuCBObj);
        if (updateMenuCBObj) callbacks->unregisterCallback(updateMenuCBObj);
    }
    addMenuCBObj.reset();
    updateMenuCBObj.reset();
}

std::int32_t LotvaneBaseMenu::addMenuItems(void*) { return xdk::kNoErr; }

std::int32_t LotvaneBaseMenu::updateMenuItems(void*) { return xdk::kNoErr; }

std::shared_ptr<cocoa::MenuItem> LotvaneBaseMenu::makeItem(cocoa::Menu& menu, const std::string& name,
                                                           std::int32_t menuID, long position, bool shouldRegister,
                                                           cocoa::Action action) {
    // Without the menu group the number is 0: the item is still inserted, but with tag 0 and
    // without registration.
    const std::int32_t number = gXTXMenuFG ? gXTXMenuFG->allocateMenuItemNumber() : 0;
    auto item = std::make_shared<cocoa::MenuItem>(name, std::move(action));
    // Any negative position appends, not just -1; zero and above go to insertItem unchanged.
    if (position < 0)
        menu.addItem(item);
    else
        menu.insertItem(item, position);
    item->setTag(number);
    // The host is given the same number the item carries as its tag, so the two must not be
    // changed apart.
    if (shouldRegister && gXTXMenuFG) gXTXMenuFG->registerMenuItem(kLotvaneXTID, menuID, 0, number);
    return item;
}

std::shared_ptr<cocoa::MenuItem> LotvaneBaseMenu::insertMenuItemTo(cocoa::Menu& menu, const std::string& name,
                                                                   std::int32_t menuID, long position,
                                                                   bool shouldRegister, cocoa::Action action) {
    return makeItem(menu, name, menuID, position, shouldRegister, std::move(action));
}

std::shared_ptr<cocoa::Menu> LotvaneBaseMenu::insertMenuTo(cocoa::Menu& menu, const std::string& name,
                                                           std::int32_t menuID, long position, bool shouldRegister,
                                                           std::shared_ptr<cocoa::MenuItem>* createdMenuItem) {
    auto submenu = std::make_shared<cocoa::Menu>(name);
    submenu->setAutoenablesItems(false);
    submenu->setDelegate(menu.delegate());
    return insertMenu(std::move(submenu), menu, name, menuID, position, shouldRegister, createdMenuItem);
}

std::shared_ptr<cocoa::Menu> LotvaneBaseMenu::insertMenu(std::shared_ptr<cocoa::Menu> submenu, cocoa::Menu& parent,
                                                         const std::string& name, std::int32_t menuID,
                                                         long position, bool shouldRegister,
                                                         std::shared_ptr<cocoa::MenuItem>* createdMenuItem) {
    // The empty action is deliberate: this item serves to hold the submenu.
    auto item = makeItem(parent, name, menuID, position, shouldRegister, {});
    item->setSubmenu(submenu);
    // Callers that don't need the item may pass nullptr; the returned submenu is the one given,
    // now shared with the item.
    if (createdMenuItem) *createdMenuItem = item;
    return submenu;
}

}  // namespace xtension9
