#pragma once
// The menu item that opens the main window belongs to the XTension's menu
// object; the engine reaches it only through this hook, which the XTension
// registers once its menu item exists. The preferences sheet calls it after
// every shortcut change so the item's shortcut follows at once.

#include <functional>

namespace engine {

// Replaces the handler; an empty function removes it.
void setMenuKeystrokeHandler(std::function<void()> handler);
// Applies the stored shortcut to the existing menu item; false when no
// handler is registered (no menu item yet).
bool applyMenuKeystroke();

}  // namespace engine
