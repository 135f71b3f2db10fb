#pragma once
// Readable state of windows and menus for the session scripts' "dump" verb.

#include <string>

namespace cocoa {
class Menu;
class Window;
}  // namespace cocoa

namespace session {

// The window's title, identifier and visibility, then one line per view that
// has an identifier: its kind, title, value and state.
std::string describeWindow(const cocoa::Window& window);

// One line per item, indented by depth: title, tag, key equivalent and
// modifier mask, enabled state.
std::string describeMenu(const cocoa::Menu& menu, int depth = 0);

}  // namespace session
