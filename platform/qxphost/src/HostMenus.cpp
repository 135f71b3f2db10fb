/*
 * Builds the application's menu bar and keeps XTension items on it through callbacks. build() must
 * come first: until it has made bar_, the other operations do nothing or refuse. It fills the
 * host's menus, installs the bar and then runs the add and update callbacks. Later rounds of
 * updates start from the bar's delegate call or from update(), with updating_ blocking nested
 * rounds. Item numbers double as menu tags, which is how a choice is reported and how items are
 * found again for removal.
 */
#include "HostMenus.h"

#include <algorithm>

#include "cocoa/Application.h"
#include "xdk/CallbackRecords.h"

namespace qxphost {

namespace {

// Host menu ids of the menu-bar items. XTensions find the Utilities menu by
// its id 2.
constexpr long kApplicationMenu = 0;
constexpr long kFileMenu = 1;
constexpr long kUtilitiesMenu = 2;
constexpr long kEditMenu = 3;
constexpr long kStyleMenu = 4;
constexpr long kItemMenu = 5;
constexpr long kPageMenu = 6;
constexpr long kLayoutMenu = 7;
constexpr long kTableMenu = 8;
constexpr long kViewMenu = 9;
constexpr long kWindowMenu = 10;
constexpr long kHelpMenu = 11;

// Walks backwards because a removal shifts the later items down. With tags 1000, 1001, 1002 and
// the first two to go, a forward walk would remove 1000, find 1002 at index 1 and miss 1001. A
// removed item takes its submenu along, so that is not searched.
void removeTagged(cocoa::Menu& menu, const std::vector<std::int32_t>& tags) {
    for (long i = menu.numberOfItems() - 1; i >= 0; --i) {
        cocoa::MenuItem* item = menu.itemAtIndex(i);
        if (std::find(tags.begin(), tags.end(), item->tag()) != tags.end()) {
            menu.removeItemAtIndex(i);
            continue;
        }
        if (item->submenu()) removeTagged(*item->submenu(), tags);
    }
}

}  // namespace

// Item actions and the bar's delegate point back to this object, so the bar must not stay
// installed after it. A main menu that someone else has set since is left in place.
HostMenus::~HostMenus() {
    if (bar_ && cocoa::Application::shared().mainMenu() == bar_.get()) cocoa::Application::shared().setMainMenu(nullptr);
}

// Appends to bar_, so the order of calls in build() sets the order on screen; the tag has no say
// in it.
std::shared_ptr<cocoa::Menu> HostMenus::submenu(const std::string& title, long tag) {
    auto menu = std::make_shared<cocoa::Menu>(title);
    auto item = std::make_shared<cocoa::MenuItem>(title);
    item->setTag(tag);
    item->setSubmenu(menu);
    bar_->addItem(item);
    return menu;
}

void HostMenus::build() {
    bar_ = std::make_shared<cocoa::Menu>("Main Menu");
    // XTensions update their items once as the user goes to the menu bar
    // (a menu choice or a key equivalent), not once per menu.
    bar_->setDelegate(this);
    const std::string product = host_.profile->productName;

    auto app = submenu("QuarkXPress", kApplicationMenu);
    app->addItemWithTitle("About " + product);
    app->addItemWithTitle("Preferences...");
    app->addItem(cocoa::MenuItem::separatorItem());
    app->addItemWithTitle("Quit " + product, [](cocoa::Object*) { cocoa::Application::shared().terminate(); });

    auto file = submenu("File", kFileMenu);
    file_ = file;
    file->addItemWithTitle("New");
    file->addItemWithTitle("Open...");
    file->addItemWithTitle("Close");
    file->addItemWithTitle("Save");
    file->addItem(cocoa::MenuItem::separatorItem());
    file->addItemWithTitle("Export");
    cocoa::MenuItem* print = file->addItemWithTitle(
        "Print...", [this](cocoa::Object*) { host_.self.printFromMenu(); }, u"p");
    print->setKeyEquivalentModifierMask(cocoa::CommandKeyMask);

    submenu("Edit", kEditMenu);
    submenu("Style", kStyleMenu);
    submenu("Item", kItemMenu);
    submenu("Page", kPageMenu);
    submenu("Layout", kLayoutMenu);
    submenu("Table", kTableMenu);
    submenu("View", kViewMenu);
    // Tenth on the bar, yet tagged 2: look this menu up by tag, not by position.
    auto utilities = submenu("Utilities", kUtilitiesMenu);
    utilities->addItemWithTitle("Check Spelling");
    utilities->addItemWithTitle("Suggested Hyphenation...");
    utilities->addItem(cocoa::MenuItem::separatorItem());
    utilities->addItemWithTitle("Usage...");
    utilities->addItemWithTitle("XTensions Manager...");
    utilities->addItemWithTitle("Profile Manager...");
    submenu("Window", kWindowMenu);
    submenu("Help", kHelpMenu);

    // Installed before the callbacks run, so that an XTension asking the application for its main
    // menu gets this bar.
    cocoa::Application::shared().setMainMenu(bar_);
    addXTensionMenus(nullptr);
}

// Before build() this does nothing; build() then makes the call for all XTensions at once.
void HostMenus::addXTensionMenus(const XTensionSlot* slot) {
    if (!bar_) return;
    xdk::MenuCBRec add;
    add.mainMenu = bar_.get();
    add.fileMenu = file_.get();
    host_.callbacks.call(xdk::cbcode::kAddMenus, &add, slot);
    xdk::MenuCBRec update;
    update.header.cbCode = xdk::cbcode::kUpdateMenus;
    update.mainMenu = bar_.get();
    update.fileMenu = file_.get();
    updating_ = true;
    host_.callbacks.call(xdk::cbcode::kUpdateMenus, &update, slot);
    updating_ = false;
}

void HostMenus::update() {
    if (!bar_ || updating_) return;
    xdk::MenuCBRec rec;
    rec.header.cbCode = xdk::cbcode::kUpdateMenus;
    rec.mainMenu = bar_.get();
    rec.fileMenu = file_.get();
    // An XTension that asks its menu to update from inside the callback
    // does not start another round.
    updating_ = true;
    host_.callbacks.call(xdk::cbcode::kUpdateMenus, &rec);
    updating_ = false;
}

void HostMenus::menuNeedsUpdate(cocoa::Menu&) { update(); }

// Compares addresses only, so an unknown pointer is never dereferenced. The bar itself and menus
// nested deeper do not count.
bool HostMenus::isHostMenu(const cocoa::Menu* menu) const {
    if (!bar_ || menu == nullptr) return false;
    for (const auto& item : bar_->items())
        if (item->submenu() == menu) return true;
    return false;
}

// An empty title still makes an ordinary item; only a null one makes a divider.
xdk::XTError HostMenus::appendItem(cocoa::Menu* menu, std::int32_t itemNumber, const std::string* title) {
    if (!isHostMenu(menu)) return xdk::kXTErrBadParameter;
    std::shared_ptr<cocoa::MenuItem> item;
    if (title == nullptr) {
        item = cocoa::MenuItem::separatorItem();
    } else {
        item = std::make_shared<cocoa::MenuItem>(*title, [this, itemNumber](cocoa::Object*) {
            xdk::MenuCommandCBRec rec;
            rec.itemNumber = itemNumber;
            host_.callbacks.call(xdk::cbcode::kMenuCommand, &rec);
        });
    }
    // Dividers are tagged too, so removeItems() can find them.
    item->setTag(itemNumber);
    menu->addItem(item);
    // The item goes with the XTension whose callback appended it.
    for (const auto& slot : host_.slots)
        if (slot.get() == host_.callbacks.callingOwner()) slot->menuItems.push_back(itemNumber);
    return xdk::kNoErr;
}

// The search starts at the bar, whose own items carry tags 0 to 11: a number in that range would
// take out a whole menu.
void HostMenus::removeItems(const std::vector<std::int32_t>& tags) {
    if (bar_ && !tags.empty()) removeTagged(*bar_, tags);
}

}  // namespace qxphost
