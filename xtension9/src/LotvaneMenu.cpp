/*
 * Puts the XTension's item into the host's Utilities menu on callback 6 and opens the engine's
 * window when it is chosen. The inserted item stays in gMainMenuItem, which
 * setLotvaneMenuKeystroke updates both at insertion and whenever the engine calls the handler
 * installed here. The order matters: the item must exist before its shortcut can be set.
 */
#include "xtension9/LotvaneMenu.h"

#include "cf/Bundle.h"
#include "cocoa/Alert.h"
#include "cocoa/InterfaceLoader.h"
#include "engine/panels/InterfaceClasses.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneWindow.h"
#include "engine/core/MenuKeystroke.h"
#include "foundation/ProcessReset.h"
#include "xdk/CallbackRecords.h"
#include "xtension9/Generation.h"
#include "xtension9/MenuKeystroke.h"

namespace xtension9 {

std::shared_ptr<cocoa::MenuItem> gMainMenuItem;

namespace {
const foundation::ProcessResetRegistration gMenuItemReset{"xtension9.menuitem", foundation::ResetLayer::Product,
                                                          [] { gMainMenuItem.reset(); }};
}  // namespace

namespace {

bool loadInterfaceFile(cocoa::Object* owner) {
    const GenerationTraits& gen = currentGeneration();
    auto bundle = cf::Bundle::withIdentifier(gen.bundleIdentifier);
    // A bundle that is not found counts as a failed load, so the caller shows the same alert for
    // both.
    if (!bundle) return false;
    // The file makes the engine's controllers by their class names.
    engine::registerEngineInterfaceClasses();
    return cocoa::InterfaceLoader::loadNamed(gen.interfaceFile, bundle->resourcesPath(), owner).ok;
}

}  // namespace

// An empty handler replaces the one addMenuItems installed.
LotvaneMenu::~LotvaneMenu() { engine::setMenuKeystrokeHandler({}); }

std::int32_t LotvaneMenu::addMenuItems(void* cbParam) {
    if (!loadInterfaceFile(this)) {
        cocoa::Alert alert;
        alert.setMessageText("Error loading Lotvane nib file");
        alert.addButtonWithTitle("OK");
        alert.runModal();
        // The host still gets kNoErr; the settings, the item and the shortcut handler are all
        // skipped.
        return xdk::kNoErr;
    }

    // Done before the menu lookup, so the settings are loaded even if no item can be added.
    engine::LotvaneGlobals globals;
    globals.loadPreferencesGlobals();

    const auto* rec = static_cast<const xdk::MenuCBRec*>(cbParam);
    cocoa::Menu* mainMenu = rec ? rec->mainMenu : nullptr;
    cocoa::MenuItem* utilities = mainMenu ? mainMenu->itemWithTag(kUtilitiesMenuTag) : nullptr;
    // A null record, no main menu, no item with tag 2 or one without a submenu all end here
    // quietly, with no item inserted and no handler installed.
    if (utilities == nullptr || utilities->submenu() == nullptr) return xdk::kNoErr;

    gMainMenuItem = insertMenuItemTo(*utilities->submenu(), kLotvaneMenuTitle, 0, -1, true,
                                     [this](cocoa::Object* sender) { lotvaneMenuAction(sender); });
    setLotvaneMenuKeystroke();
    // The preferences sheet changes the shortcut while the item exists.
    engine::setMenuKeystrokeHandler([] { setLotvaneMenuKeystroke(); });
    return xdk::kNoErr;
}

std::int32_t LotvaneMenu::updateMenuItems(void*) { return xdk::kNoErr; }

void LotvaneMenu::setLotvaneMenuKeystroke() {
    // Without an inserted item there is nothing to update, so a call before insertion or after a
    // process reset is harmless.
    if (!gMainMenuItem) return;
    const MenuKeystroke k = menuKeystrokeFromSettings();
    gMainMenuItem->setKeyEquivalent(k.key);
    gMainMenuItem->setKeyEquivalentModifierMask(k.modifierMask);
    if (cocoa::Menu* menu = gMainMenuItem->menu()) menu->update();
}

void LotvaneMenu::lotvaneMenuAction(cocoa::Object*) { engine::LotvaneWindow::sharedWindowInstance().invokeLotvane(); }

}  // namespace xtension9
