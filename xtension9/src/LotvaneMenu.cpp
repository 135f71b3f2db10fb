#include "xtension9/LotvaneMenu.h"

#include "cf/Bundle.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"
#include "engine/LotvaneGlobals.h"
#include "xdk/CallbackRecords.h"
#include "xtension9/Generation.h"
#include "xtension9/MenuKeystroke.h"

namespace xtension9 {

std::shared_ptr<cocoa::MenuItem> gMainMenuItem;

namespace {

bool loadInterfaceFile(cocoa::Object* owner) {
    const GenerationTraits& gen = currentGeneration();
    auto bundle = cf::Bundle::withIdentifier(gen.bundleIdentifier);
    if (!bundle) return false;
    return cocoa::InterfaceLoader::loadNamed(gen.interfaceFile, bundle->resourcesPath(), owner).ok;
}

}  // namespace

std::int32_t LotvaneMenu::addMenuItems(void* cbParam) {
    if (!loadInterfaceFile(this)) {
        cocoa::Alert alert;
        alert.setMessageText("Error loading Lotvane nib file");
        alert.addButtonWithTitle("OK");
        alert.runModal();
        return xdk::kNoErr;
    }

    engine::LotvaneGlobals globals;
    globals.loadPreferencesGlobals();

    const auto* rec = static_cast<const xdk::MenuCBRec*>(cbParam);
    cocoa::Menu* mainMenu = rec ? rec->mainMenu : nullptr;
    cocoa::MenuItem* utilities = mainMenu ? mainMenu->itemWithTag(kUtilitiesMenuTag) : nullptr;
    if (utilities == nullptr || utilities->submenu() == nullptr) return xdk::kNoErr;

    gMainMenuItem = insertMenuItemTo(*utilities->submenu(), kLotvaneMenuTitle, 0, -1, true,
                                     [this](cocoa::Object* sender) { lotvaneMenuAction(sender); });
    setLotvaneMenuKeystroke();
    return xdk::kNoErr;
}

std::int32_t LotvaneMenu::updateMenuItems(void*) { return xdk::kNoErr; }

void LotvaneMenu::setLotvaneMenuKeystroke() {
    if (!gMainMenuItem) return;
    const MenuKeystroke k = menuKeystrokeFromSettings(engine::LotvaneGlobals::getPreferencesValue());
    gMainMenuItem->setKeyEquivalent(k.key);
    gMainMenuItem->setKeyEquivalentModifierMask(k.modifierMask);
    if (cocoa::Menu* menu = gMainMenuItem->menu()) menu->update();
}

void LotvaneMenu::lotvaneMenuAction(cocoa::Object*) {
    if (mainWindow_ == nullptr) return;
    // The delegate is set only while the session runs, so the window never
    // holds on to a menu object that has gone.
    struct DelegateWhileModal {
        cocoa::Window& window;
        cocoa::WindowDelegate* delegate;
        ~DelegateWhileModal() {
            if (window.delegate() == delegate) window.setDelegate(nullptr);
        }
    } scope{*mainWindow_, this};
    scope.window.setDelegate(this);
    cocoa::Application::shared().runModalForWindow(scope.window);
}

void LotvaneMenu::windowWillClose(const cocoa::Notification&) { cocoa::Application::shared().stopModal(); }

void LotvaneMenu::declareConnections(cocoa::Connections& connections) {
    connections.outlet("mainWindow", mainWindow_);
}

}  // namespace xtension9
