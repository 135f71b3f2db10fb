#pragma once
// The host's menu bar and the XTensions' items in it: the host builds its
// menus, then lets each XTension add items (callback 6) and update them
// (callback 7, also whenever the user goes to the menu bar).

#include <cstdint>
#include <memory>
#include <vector>

#include "HostImpl.h"
#include "cocoa/Menu.h"

namespace qxphost {

class HostMenus : public cocoa::MenuDelegate {
public:
    explicit HostMenus(Host::Impl& host) : host_(host) {}
    ~HostMenus() override;

    // Builds the bar, makes it the application's main menu and calls the
    // XTensions' menu callbacks.
    void build();
    bool built() const { return bar_ != nullptr; }
    // Callback 6 then 7 for one XTension (all when nullptr).
    void addXTensionMenus(const XTensionSlot* slot);
    void update();
    // Takes out the items with these tags, wherever they are.
    void removeItems(const std::vector<std::int32_t>& tags);
    cocoa::Menu* menuBar() const { return bar_.get(); }
    cocoa::Menu* fileMenu() const { return file_.get(); }
    // Appends an item of the older interface to one of the host's menus: a
    // divider without a title, else an item whose choice calls 618.
    xdk::XTError appendItem(cocoa::Menu* menu, std::int32_t itemNumber, const std::string* title);

    void menuNeedsUpdate(cocoa::Menu& menu) override;

private:
    std::shared_ptr<cocoa::Menu> submenu(const std::string& title, long tag);

    Host::Impl& host_;
    bool isHostMenu(const cocoa::Menu* menu) const;
    std::shared_ptr<cocoa::Menu> bar_;
    std::shared_ptr<cocoa::Menu> file_;
    bool updating_ = false;
};

}  // namespace qxphost
