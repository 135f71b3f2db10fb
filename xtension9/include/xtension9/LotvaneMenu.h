#pragma once
// The XTension's menu item "Corvel Lotvane..." at the end of the host's
// Utilities menu (the menu-bar item with tag 2), its function-key shortcut,
// and the action that opens the main window.

#include <cstdint>
#include <memory>

#include "cocoa/Menu.h"
#include "xtension9/LotvaneBaseMenu.h"

namespace xtension9 {

inline constexpr const char* kLotvaneMenuTitle = "Corvel Lotvane...";
inline constexpr long kUtilitiesMenuTag = 2;

// The inserted item, kept for the life of the process.
extern std::shared_ptr<cocoa::MenuItem> gMainMenuItem;

class LotvaneMenu : public LotvaneBaseMenu {
public:
    LotvaneMenu() = default;
    // Takes the shortcut hook away from the engine.
    ~LotvaneMenu() override;

    // Callback 6: registers the engine's interface classes, loads the
    // interface file and the settings, inserts the item, sets its shortcut
    // and lets the engine change it later. A missing interface file is
    // reported once and nothing is added. Answers 0.
    std::int32_t addMenuItems(void* cbParam) override;
    // Callback 7: nothing to update. Answers 0.
    std::int32_t updateMenuItems(void* cbParam) override;

    // The item's action: the main window runs as an application-modal
    // session until it closes.
    void lotvaneMenuAction(cocoa::Object* sender);

    // Applies the shortcut settings to gMainMenuItem (also after the user
    // changes them in the preferences).
    static void setLotvaneMenuKeystroke();
};

}  // namespace xtension9
