#pragma once
// The few things a toolkit does for the scripted user. The verbs (click,
// choose, type, select rows, drop ...) are written once in User over these
// primitives; a toolkit only finds its controls and windows, reports their
// state and performs the elementary gesture. A toolkit registers itself with
// User::shared() when it starts, so a script cannot tell which one it drives.
//
// Controls are named by identifier, then by title, in a window named by
// identifier or title ("" the active window). A primitive that cannot find
// what it is given throws automation::Error naming it.

#include <set>
#include <string>
#include <vector>

#include "automation/Records.h"

namespace automation {

// What a control is, as far as the verbs need to know.
enum class ControlKind {
    button,      // pressed by a click
    checkBox,    // a click toggles its state
    popUp,       // items; choosing one selects it
    pullDown,    // items; choosing one acts without selecting
    radioGroup,  // cells chosen by title or row
    tabView,     // items chosen by label or identifier
    textField,
    table,
    splitView,
    toolbarItem,
    other,  // a plain view (a drop target, a view with a context menu)
};

struct Target {
    std::string name;
    std::string window;
};

// An item of a pop-up, a radio group, a tab view or a menu.
struct Item {
    std::string title;
    std::string identifier;
    bool enabled = true;
    bool hidden = false;     // not offered to the user (a pull-down's title, a separator)
    bool separator = false;  // a divider line between items: seen, never chosen
    bool hasAction = true;   // a menu item that would do something
    bool hasSubmenu = false;
};

enum class CheckState { off, on, mixed };

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // ---- Windows ----
    // Whether the window ("" the active one) is one of this toolkit's.
    virtual bool hasWindow(const std::string& window) const = 0;
    // A window's name for messages (title and identifier).
    virtual std::string describeWindow(const std::string& window) = 0;
    virtual void resizeWindow(const std::string& window, double width, double height) = 0;
    virtual void closeWindow(const std::string& window) = 0;
    virtual void toggleFullScreen(const std::string& window) = 0;

    // ---- Controls ----
    virtual ControlKind kind(const Target& control) = 0;
    // Throws Error (naming `what` and the control) when the user cannot act
    // on it: hidden, disabled, covered by a sheet, blocked by a modal window.
    virtual void checkReachable(const Target& control, const std::string& what) = 0;
    // A click; false when clicking it does nothing.
    virtual bool press(const Target& control) = 0;
    virtual CheckState checkState(const Target& control) = 0;
    // Items as the user sees them when opening the control (a menu's
    // delegate updates it first).
    virtual std::vector<Item> items(const Target& control) = 0;
    virtual void chooseItem(const Target& control, std::size_t index) = 0;
    // The radio group's cell in the first column of a row.
    virtual void chooseRow(const Target& control, long row) = 0;

    // ---- Text ----
    virtual bool isEditable(const Target& field) = 0;
    virtual bool isEditing(const Target& field) = 0;
    // The field becomes the one being edited; with `selectAll` its whole text
    // is selected.
    virtual void beginEditing(const Target& field, bool selectAll) = 0;
    // One edit at the insertion point (over the selection).
    virtual void insertText(const Target& field, const std::string& text) = 0;
    // Puts the text on the general pasteboard and pastes it as the toolkit's
    // Paste command does.
    virtual void paste(const Target& field, const std::string& text) = 0;
    virtual void deleteBackward(const Target& field) = 0;
    virtual void endEditing(const std::string& window) = 0;

    // ---- Tables ----
    virtual long rowCount(const Target& table) = 0;
    // The text of the row's first column that shows text.
    virtual std::string rowText(const Target& table, long row) = 0;
    virtual bool allowsMultipleSelection(const Target& table) = 0;
    virtual void selectRows(const Target& table, const std::set<long>& rows) = 0;
    virtual bool dragRows(const Target& table, const std::set<long>& rows, long toRow) = 0;
    virtual void editCell(const Target& table, const std::string& column, long row, const std::string& text) = 0;

    // ---- Context menus, drops, dividers ----
    // A context click on the view (on a table: on `row`, -1 below the rows):
    // the menu's items after its delegate updated them. Throws Error when the
    // view has no context menu.
    virtual std::vector<Item> openContextMenu(const Target& view, long row) = 0;
    // Chooses an item of the menu opened last on that view; false when it
    // does nothing.
    virtual bool chooseContextMenuItem(const Target& view, std::size_t index) = 0;
    // Files (or a folder) let go over the view, through its drag types,
    // validation and acceptance. Whether the view took them.
    virtual bool drop(const Target& view, const std::vector<std::string>& paths) = 0;
    virtual long dividerCount(const Target& splitView) = 0;
    // Where the divider ended up, within the limits the split view sets.
    virtual double dragDivider(const Target& splitView, long divider, double position) = 0;

    // ---- The application: menus, keys, time ----
    // Whether this toolkit runs the application's menu bar and event loop.
    virtual bool runsApplication() const { return false; }
    // The items of the menu at `path` (titles from the menu bar; empty: the
    // menu bar itself), updated as when the user opens it.
    virtual std::vector<Item> menuItems(const std::vector<std::string>& path) = 0;
    virtual void performMenuItem(const std::vector<std::string>& path) = 0;
    // A key press: true when a control or menu item took it; otherwise the key
    // went to the event queue.
    virtual bool pressKey(char16_t key, Modifiers modifiers) = 0;
    // Posts a key to the event queue (Command-period).
    virtual void postKey(char16_t key, Modifiers modifiers) = 0;
    virtual void setHeldModifiers(Modifiers modifiers) = 0;
    // Time passes in the mode ("" the mode being run).
    virtual void wait(double seconds, const std::string& mode) = 0;
    virtual void hideApplication() = 0;
    virtual void unhideApplication() = 0;
    // Another application comes to the front; false when none is running
    // under that name.
    virtual bool switchToApplication(const std::string& bundlePathOrIdentifier) = 0;
    virtual void switchBack() = 0;
};

}  // namespace automation
