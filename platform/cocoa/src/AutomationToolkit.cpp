/*
 * Carries out the scripted user's gestures on AppKit windows and reports what the controls show.
 * Targets are names that are looked up afresh on each call, so the toolkit keeps no pointers
 * between gestures; lasting state sits in the views, the application, the run loop and the
 * pasteboards. Reachability is a separate question: the gestures on controls do not repeat those
 * tests, so a caller who wants them must ask first. Item lists and the methods that choose by
 * index share one numbering. A static object offers the toolkit to the scripted user at load and
 * withdraws it at unload.
 */
#include <algorithm>
#include <memory>

#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Button.h"
#include "cocoa/Event.h"
#include "cocoa/Find.h"
#include "cocoa/Matrix.h"
#include "cocoa/Menu.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/RunLoop.h"
#include "cocoa/SplitView.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Toolbar.h"
#include "cocoa/ViewCoordinates.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"

// The scripted user's primitives for AppKit windows: finding a control,
// reading its state and making the gesture the verbs ask for. Registered
// with the scripted user when the library loads.

namespace cocoa {

namespace {

using automation::CheckState;
using automation::ControlKind;
using automation::Error;
using automation::Item;
using automation::Target;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Climbs the chain of sheet parents, so a sheet on a sheet of the parent counts too. A window is
// not its own sheet, and a null window gives false.
bool isSheetOf(const Window* w, const Window* parent) {
    for (const Window* p = w ? w->sheetParent() : nullptr; p != nullptr; p = p->sheetParent())
        if (p == parent) return true;
    return false;
}

// A window the modal window keeps the user from.
bool blockedByModal(const Window& w) {
    // The modal window itself and the sheets above it, at whatever depth, stay within reach. With
    // no modal window nothing is blocked.
    Window* modal = Application::shared().modalWindow();
    return modal != nullptr && &w != modal && !isSheetOf(&w, modal);
}

// What a name stands for in a window: a view, or a toolbar item.
struct Found {
    // resolve always fills in the window and exactly one of the other two pointers, so testing
    // item for null is enough to know that view is set.
    Window* window = nullptr;
    View* view = nullptr;
    ToolbarItem* item = nullptr;
};

// Identifiers win over labels: first a view's identifier, then a toolbar item's identifier, then
// findView's own search, and last a toolbar item's label. The label is tried only once findView
// has thrown, and if that fails too, findView's error is passed on unchanged.
Found resolve(const Target& target) {
    Window& w = findWindow(target.window);
    if (View* v = w.viewWithIdentifier(target.name)) return {&w, v, nullptr};
    if (w.toolbar() != nullptr)
        if (ToolbarItem* item = w.toolbar()->itemWithIdentifier(target.name)) return {&w, nullptr, item};
    try {
        return {&w, &findView(target.name, target.window), nullptr};
    } catch (const Error&) {
        if (w.toolbar() != nullptr)
            if (ToolbarItem* item = w.toolbar()->itemWithLabel(target.name)) return {&w, nullptr, item};
        throw;
    }
}

template <class T>
T& as(const Target& target) {
    return findControl<T>(target.name, target.window);
}

// Gives the field the focus only if it does not have it yet, so a field being edited is not made
// first responder a second time. A field in no window skips that step but still begins editing.
TextField& focus(TextField& f) {
    if (Window* w = f.window(); w != nullptr && w->firstResponder() != &f) w->makeFirstResponder(&f);
    f.beginEditing();
    return f;
}

Item menuItem(const MenuItem& m) {
    Item item;
    item.title = m.title();
    item.enabled = m.isEnabled();
    // A separator is no item the user can choose.
    item.hidden = m.isHidden() || m.isSeparatorItem();
    // A visible separator is thus reported as hidden and separator both, while a hidden separator
    // is only hidden. Readers can draw the dividing line without offering it as a choice.
    item.separator = m.isSeparatorItem() && !m.isHidden();
    item.hasAction = m.hasAction();
    item.hasSubmenu = m.submenu() != nullptr;
    return item;
}

// Keeps hidden items and separators in the list, so position n here is position n in menu.items().
// chooseItem and chooseContextMenuItem index the menu directly and depend on this; filtering here
// would make them pick the wrong item.
std::vector<Item> itemsOf(const Menu& menu) {
    std::vector<Item> out;
    for (const auto& m : menu.items()) out.push_back(menuItem(*m));
    return out;
}

class CocoaToolkit final : public automation::Toolkit {
public:
    // ---- windows ----
    bool hasWindow(const std::string& window) const override {
        // An empty name stands for the active window. This only asks, so a window that does not
        // exist gives false.
        return window.empty() ? activeWindow() != nullptr : Application::shared().windowNamed(window) != nullptr;
    }

    std::string describeWindow(const std::string& window) override { return findWindow(window).describe(); }

    void resizeWindow(const std::string& window, double width, double height) override {
        Window& w = findWindow(window);
        // The upper bound is raised to the minimum where needed, because std::clamp is undefined
        // when its bounds are reversed; the minimum then wins. With a minimum of 200 and a maximum
        // of 500, a request for 600 gives 500; with a maximum of 100, a request for 150 gives 200.
        // The frame's origin stays put.
        width = std::clamp(width, w.minSize().width, std::max(w.minSize().width, w.maxSize().width));
        height = std::clamp(height, w.minSize().height, std::max(w.minSize().height, w.maxSize().height));
        w.setFrame(Rect(w.frame().minX(), w.frame().minY(), width, height), true);
    }

    // Tests what would stop a user from clicking the close button and throws for the first
    // obstacle found, before anything has changed. Closing then goes through performClose with the
    // button as sender, as a click would.
    void closeWindow(const std::string& window) override {
        Window& w = findWindow(window);
        Button& close = w.closeButton();
        if (!w.isVisible()) throw Error("The window " + w.describe() + " is not shown.");
        if (close.isHidden()) throw Error("The window " + w.describe() + " shows no close button.");
        if (!close.isEnabled()) throw Error("The close button of window " + w.describe() + " is disabled.");
        if (w.attachedSheet() != nullptr)
            throw Error("The window " + w.describe() + " is covered by the sheet " + w.attachedSheet()->describe() +
                        ".");
        if (blockedByModal(w))
            throw Error("The window " + w.describe() + " is blocked by the modal window " +
                        Application::shared().modalWindow()->describe() + ".");
        w.performClose(&close);
    }

    void toggleFullScreen(const std::string& window) override { findWindow(window).toggleFullScreen(nullptr); }

    // ---- controls ----
    ControlKind kind(const Target& target) override {
        Found f = resolve(target);
        if (f.item != nullptr) return ControlKind::toolbarItem;
        View* v = f.view;
        // The order of the casts matters: in AppKit a pop-up button is itself a button, so it has
        // to be recognised before the Button test further down.
        if (auto* p = dynamic_cast<PopUpButton*>(v)) return p->pullsDown() ? ControlKind::pullDown : ControlKind::popUp;
        if (dynamic_cast<Matrix*>(v) != nullptr) return ControlKind::radioGroup;
        if (dynamic_cast<TabView*>(v) != nullptr) return ControlKind::tabView;
        if (dynamic_cast<TextField*>(v) != nullptr) return ControlKind::textField;
        if (dynamic_cast<TableView*>(v) != nullptr) return ControlKind::table;
        if (dynamic_cast<SplitView*>(v) != nullptr) return ControlKind::splitView;
        // Only the check box type is singled out; a button of another type is reported as a plain
        // button.
        if (auto* b = dynamic_cast<Button*>(v))
            return b->buttonType() == ButtonType::checkBox ? ControlKind::checkBox : ControlKind::button;
        return ControlKind::other;
    }

    // Returns quietly when the user could reach the target and otherwise throws an Error naming
    // the first obstacle. It changes nothing, so it can be called before a gesture.
    void checkReachable(const Target& target, const std::string& what) override {
        Found f = resolve(target);
        const std::string label = what + " " + quoted(target.name);
        if (f.item != nullptr) {
            if (!f.item->isEnabled()) throw Error("The " + label + " is disabled.");
            if (f.window->attachedSheet() != nullptr || blockedByModal(*f.window))
                throw Error("The " + label + " of window " + f.window->describe() + " cannot be reached now.");
            return;
        }
        View& v = *f.view;
        Window* w = v.window();
        // This test must come first, since the ones below dereference the window.
        if (w == nullptr) throw Error("The " + label + " is in no window.");
        if (!w->isVisible()) throw Error("The " + label + " is in window " + w->describe() + ", which is not shown.");
        if (v.isHiddenOrHasHiddenAncestor()) throw Error("The " + label + " is hidden.");
        // Only controls have an enabled state here, so a view that is not a Control passes this
        // test.
        if (auto* c = dynamic_cast<Control*>(&v); c != nullptr && !c->isEnabled())
            throw Error("The " + label + " is disabled.");
        if (w->attachedSheet() != nullptr)
            throw Error("The " + label + " is covered by the sheet " + w->attachedSheet()->describe() + ".");
        if (blockedByModal(*w))
            throw Error("The " + label + " is in window " + w->describe() + ", which is blocked by the modal window " +
                        Application::shared().modalWindow()->describe() + ".");
    }

    // For toolbar items and buttons, true means that the press was made, not that an action ran.
    // For another control the result is that of sendAction, and a view that is no control gives
    // false. Buttons are tried before controls in general so that they get a full click and not
    // just their action.
    bool press(const Target& target) override {
        Found f = resolve(target);
        if (f.item != nullptr) {
            f.item->sendAction();
            return true;
        }
        if (auto* b = dynamic_cast<Button*>(f.view)) {
            b->performClick(nullptr);
            return true;
        }
        if (auto* c = dynamic_cast<Control*>(f.view)) return c->sendAction();
        return false;
    }

    CheckState checkState(const Target& target) override {
        const Button& b = as<Button>(target);
        return b.state() == StateMixed ? CheckState::mixed : b.state() == StateOn ? CheckState::on : CheckState::off;
    }

    // Lists the choices in the order chooseItem counts them. A view that is no pop-up, matrix or
    // tab view gives an empty list.
    std::vector<Item> items(const Target& target) override {
        View& v = findView(target.name, target.window);
        std::vector<Item> out;
        if (auto* p = dynamic_cast<PopUpButton*>(&v)) {
            // Updating first brings the items' state up to date before it is copied.
            p->menu().update();
            out = itemsOf(p->menu());
            // The first item of a pull-down is the title shown on the button, not a choice. It is
            // marked hidden rather than removed, so that the later indexes do not shift.
            if (p->pullsDown() && !out.empty()) out[0].hidden = true;
        } else if (auto* m = dynamic_cast<Matrix*>(&v)) {
            // Cells are listed row by row: with 3 columns, the cell at row 1, column 2 gets index
            // 1 * 3 + 2 = 5.
            for (long r = 0; r < m->numberOfRows(); ++r)
                for (long c = 0; c < m->numberOfColumns(); ++c) {
                    Item item;
                    item.title = m->cellAtRow(r, c)->title;
                    item.enabled = m->cellAtRow(r, c)->enabled;
                    out.push_back(item);
                }
        } else if (auto* t = dynamic_cast<TabView*>(&v)) {
            for (long i = 0; i < t->numberOfTabViewItems(); ++i) {
                Item item;
                item.title = t->tabViewItemAtIndex(i)->label();
                item.identifier = t->tabViewItemAtIndex(i)->identifier();
                out.push_back(item);
            }
        }
        return out;
    }

    // Takes an index from items(). In a pop-up, at() throws std::out_of_range for an index past
    // the end; a view of another kind than the three below is left alone.
    void chooseItem(const Target& target, std::size_t index) override {
        View& v = findView(target.name, target.window);
        if (auto* p = dynamic_cast<PopUpButton*>(&v)) {
            // The item is kept alive through its action, which may rebuild
            // the menu.
            std::shared_ptr<MenuItem> keep = p->menu().items().at(index);
            // A pull-down runs a command and keeps no selection. The item's own action takes
            // precedence, and the button's action is sent only when the item has none.
            if (!p->pullsDown()) p->selectItem(keep.get());
            if (keep->hasAction())
                keep->performAction();
            else
                p->sendAction();
        } else if (auto* m = dynamic_cast<Matrix*>(&v)) {
            // Undoes the row-by-row numbering of items(): with 3 columns, index 5 gives row 5 / 3
            // = 1 and column 5 % 3 = 2. The lower limit of 1 prevents a division by zero in a
            // matrix without columns.
            const long columns = std::max(1L, m->numberOfColumns());
            m->selectCellAtRow(static_cast<long>(index) / columns, static_cast<long>(index) % columns);
            m->sendAction();
        } else if (auto* t = dynamic_cast<TabView*>(&v)) {
            t->selectTabViewItemAtIndex(static_cast<long>(index));
        }
    }

    // Addresses a matrix by row and looks at column 0 alone. A missing or disabled cell throws
    // before the selection changes, so a failed choice sends no action.
    void chooseRow(const Target& target, long row) override {
        Matrix& m = as<Matrix>(target);
        ButtonCell* cell = m.cellAtRow(row, 0);
        if (cell == nullptr)
            throw Error("The matrix " + quoted(target.name) + " has no row " + std::to_string(row) + ".");
        if (!cell->enabled) throw Error("Row " + std::to_string(row) + " of " + quoted(target.name) + " is disabled.");
        m.selectCellAtRow(row, 0);
        m.sendAction();
    }

    // ---- text ----
    bool isEditable(const Target& field) override { return as<TextField>(field).isEditable(); }
    bool isEditing(const Target& field) override { return as<TextField>(field).isEditing(); }

    void beginEditing(const Target& field, bool selectAll) override {
        TextField& f = focus(as<TextField>(field));
        if (selectAll) f.selectAll();
    }

    void insertText(const Target& field, const std::string& text) override { as<TextField>(field).insertText(text); }

    // Goes through the general pasteboard as a real paste does, so its earlier contents are
    // replaced and the text stays there afterwards. The type has to be declared before a string
    // can be set for it.
    void paste(const Target& field, const std::string& text) override {
        Pasteboard& pb = Pasteboard::general();
        pb.declareTypes({StringPboardType});
        pb.setString(text, StringPboardType);
        as<TextField>(field).insertText(pb.stringForType(StringPboardType));
    }

    void deleteBackward(const Target& field) override { as<TextField>(field).deleteBackward(); }

    // Works on the window and needs no field name: taking the first responder away ends the
    // editing of whichever field had it.
    void endEditing(const std::string& window) override { findWindow(window).makeFirstResponder(nullptr); }

    // ---- tables ----
    long rowCount(const Target& table) override { return as<TableView>(table).numberOfRows(); }

    // The text of the first column that shows text in the row: a column of
    // icons shows only their attachment characters, which say nothing.
    std::string rowText(const Target& table, long row) override {
        TableView& t = as<TableView>(table);
        for (const auto& column : t.tableColumns()) {
            std::string text = t.displayedString(column->identifier(), row);
            const std::string attachment = AttachmentCharacter;
            // Removes each attachment marker at its full length in the string, which may be more
            // than one byte. The search ends because the text gets shorter with each pass.
            for (std::size_t at; (at = text.find(attachment)) != std::string::npos;) text.erase(at, attachment.size());
            // Spaces alone do not count as text, so such a column is passed over. Text that does
            // count is returned with its outer spaces intact.
            if (text.find_first_not_of(' ') != std::string::npos) return text;
        }
        return {};
    }

    bool allowsMultipleSelection(const Target& table) override {
        return as<TableView>(table).allowsMultipleSelection();
    }

    void selectRows(const Target& table, const std::set<long>& rows) override {
        // The false means that the selection is not extended: the given rows replace the current
        // ones, and an empty set asks for no selection.
        as<TableView>(table).selectRowIndexes(rows, false);
    }

    // Plays both ends of a drag within one table: the data source writes the rows, the table must
    // accept at least one of the written types, and the data source then validates and accepts the
    // drop. False means that one of them refused or that there was nothing to drag.
    bool dragRows(const Target& table, const std::set<long>& rows, long toRow) override {
        TableView& t = as<TableView>(table);
        TableViewDataSource* ds = t.dataSource();
        if (ds == nullptr || rows.empty()) return false;
        Pasteboard& pb = Pasteboard::drag();
        // Clears what an earlier drag left, so that its types cannot make the table accept this
        // one.
        pb.clearContents();
        if (!ds->writeRowsWithIndexes(t, rows, pb)) return false;
        bool accepts = false;
        for (const auto& type : pb.types()) accepts = accepts || t.acceptsDraggedType(type);
        if (!accepts) return false;
        DraggingInfo info(pb, &t, DragOperationMove | DragOperationCopy | DragOperationGeneric);
        // The proposal is stored before validateDrop because a data source may retarget the drop
        // there through setDropRow. acceptDrop therefore reads the row back from the table: if 3
        // was proposed and validation moved it to 5, the drop lands at 5.
        t.setDropRow(toRow, TableViewDropOperation::above);
        if (ds->validateDrop(t, info, toRow, TableViewDropOperation::above) == DragOperationNone) return false;
        return ds->acceptDrop(t, info, t.dropRow(), t.dropOperation());
    }

    // Hands the new value straight to the data source, without opening an editor in the cell. The
    // column is checked first, so an unknown or read-only one throws and nothing is written.
    void editCell(const Target& table, const std::string& column, long row, const std::string& text) override {
        TableView& t = as<TableView>(table);
        TableColumn* col = t.tableColumnWithIdentifier(column);
        if (col == nullptr) throw Error("The table " + quoted(table.name) + " has no column " + quoted(column) + ".");
        if (!col->isEditable()) throw Error("The column " + quoted(column) + " is not editable.");
        if (t.dataSource() != nullptr) t.dataSource()->setObjectValue(t, CellValue(text), col, row);
    }

    // ---- context menus, drops, dividers ----
    std::vector<Item> openContextMenu(const Target& target, long row) override {
        View& v = findView(target.name, target.window);
        Menu* menu = v.menu();
        if (menu == nullptr) throw Error("The view " + quoted(target.name) + " has no context menu.");
        // Set before the update, so that code which adjusts the menu can already see the clicked
        // row. A row outside the table becomes -1, meaning none: with 10 rows, 9 is kept and 10
        // turns into -1.
        if (auto* t = dynamic_cast<TableView*>(&v)) t->setClickedRow(row >= 0 && row < t->numberOfRows() ? row : -1, 0);
        menu->update();
        return itemsOf(*menu);
    }

    // The index counts as in openContextMenu, hidden items included. That method should be called
    // first, since it sets the clicked row and updates the menu, and neither is done here.
    bool chooseContextMenuItem(const Target& target, std::size_t index) override {
        View& v = findView(target.name, target.window);
        // The menu and the item stay alive through the action.
        std::shared_ptr<Menu> keepMenu = v.menuPtr();
        if (keepMenu == nullptr) throw Error("The view " + quoted(target.name) + " has no context menu.");
        std::shared_ptr<MenuItem> keep = keepMenu->items().at(index);
        return keep->performAction();
    }

    // Follows the order of an AppKit drop and returns false as soon as the target refuses. The
    // dragging source is null because the files come from outside the application.
    bool drop(const Target& target, const std::vector<std::string>& paths) override {
        View& v = findView(target.name, target.window);
        Pasteboard& pb = Pasteboard::drag();
        pb.declareTypes({FilenamesPboardType});
        pb.setFileNames(paths);
        // The user lets go over the middle of the target, in window coordinates.
        const Point location = centreInWindow(v);
        DraggingInfo info(pb, nullptr, DragOperationCopy | DragOperationLink | DragOperationGeneric, location);
        if (!v.acceptsDraggedType(FilenamesPboardType)) return false;
        if (auto* t = dynamic_cast<TableView*>(&v)) {
            TableViewDataSource* ds = t->dataSource();
            if (ds == nullptr) return false;
            // Proposes the place after the last row: in a table of 4 rows, "above row 4" is the
            // end. As in dragRows, validation may move it, so the final row is read back from the
            // table.
            const long proposed = t->numberOfRows();
            t->setDropRow(proposed, TableViewDropOperation::above);
            if (ds->validateDrop(*t, info, proposed, TableViewDropOperation::above) == DragOperationNone) return false;
            return ds->acceptDrop(*t, info, t->dropRow(), t->dropOperation());
        }
        if (v.draggingEntered(info) == DragOperationNone) {
            // A refused drag still leaves the view, which gives it the chance to undo what it did
            // on entry.
            v.draggingExited(&info);
            return false;
        }
        if (!v.prepareForDragOperation(info)) return false;
        return v.performDragOperation(info);
    }

    long dividerCount(const Target& splitView) override {
        const auto panes = as<SplitView>(splitView).subviews().size();
        // Dividers lie between panes, so 3 panes have 2. Without the test, an empty split view
        // would report -1.
        return panes > 1 ? static_cast<long>(panes) - 1 : 0;
    }

    double dragDivider(const Target& splitView, long divider, double position) override {
        return as<SplitView>(splitView).dragDivider(divider, position);
    }

    // ---- the application ----
    bool runsApplication() const override { return true; }

    // An empty path lists the main menu itself; otherwise each title leads one submenu deeper.
    std::vector<Item> menuItems(const std::vector<std::string>& path) override {
        Menu* menu = menuAt(path);
        menu->update();
        return itemsOf(*menu);
    }

    void performMenuItem(const std::vector<std::string>& path) override {
        // Holds on to the menu bar while the action runs, since the action may install another
        // one.
        std::shared_ptr<Menu> keepBar = Application::shared().mainMenuPtr();
        // The last element names the item and those before it the submenus, so "File", "Open"
        // looks for "Open" in the menu "File". The path must not be empty, as end() - 1 would then
        // be invalid.
        Menu* menu = menuAt({path.begin(), path.end() - 1});
        MenuItem* item = menu->itemWithTitle(path.back());
        if (item == nullptr)
            throw Error("The menu " + quoted(menu->title()) + " has no item " + quoted(path.back()) + ".");
        // Trades the raw pointer for the menu's shared one, so the item outlives an action that
        // rebuilds its menu.
        std::shared_ptr<MenuItem> keep = menu->items()[static_cast<std::size_t>(menu->indexOfItem(item))];
        keep->performAction();
    }

    // Offers the key as a shortcut to the active window's buttons, then to its close button, then
    // to the main menu. Only if none of them takes it is it posted as an ordinary key event, and
    // the result is then false.
    bool pressKey(char16_t key, automation::Modifiers modifiers) override {
        Application& app = Application::shared();
        // Buttons are compared on these four modifiers alone, so other flag bits do not spoil a
        // match. The menu below receives the modifiers unmasked.
        constexpr ModifierFlags mask = ShiftKeyMask | ControlKeyMask | OptionKeyMask | CommandKeyMask;
        if (Window* w = activeWindow()) {
            Button* hit = nullptr;
            // The first matching button wins; the test for null keeps later ones from replacing
            // it. The click waits until the walk is over, because an action may change the views
            // being walked.
            w->contentView().forEachView([&](View& v) {
                auto* b = dynamic_cast<Button*>(&v);
                if (hit == nullptr && b != nullptr && b->keyEquivalent() == std::u16string(1, key) &&
                    (b->keyEquivalentModifierMask() & mask) == (modifiers & mask) && b->isEnabled() &&
                    !b->isHiddenOrHasHiddenAncestor())
                    hit = b;
            });
            if (hit != nullptr) {
                hit->performClick(nullptr);
                return true;
            }
            Button& close = w->closeButton();
            if (close.keyEquivalent() == std::u16string(1, key) &&
                (close.keyEquivalentModifierMask() & mask) == (modifiers & mask)) {
                w->performClose(&close);
                return true;
            }
        }
        if (Menu* menu = app.mainMenu()) {
            std::shared_ptr<Menu> keep = app.mainMenuPtr();
            if (menu->performKeyEquivalent(key, modifiers) != nullptr) return true;
        }
        app.postEvent(Event::keyDown(key, modifiers));
        return false;
    }

    void postKey(char16_t key, automation::Modifiers modifiers) override {
        // Skips the shortcut search of pressKey and puts the key straight into the event queue.
        Application::shared().postEvent(Event::keyDown(key, modifiers));
    }

    void setHeldModifiers(automation::Modifiers modifiers) override {
        Application::shared().setCurrentModifierFlags(modifiers);
    }

    void wait(double seconds, const std::string& mode) override {
        RunLoop& loop = RunLoop::current();
        Application& app = Application::shared();
        // Noted before the loop runs: a wait begun inside a modal session ends early when that
        // session is asked to stop, while a session opened during the wait does not shorten it.
        // Termination ends the wait in either case.
        const bool inSession = app.isModalSessionOpen();
        // The deadline is on the run loop's own clock: at 10.0, a wait of 2.5 runs until 12.5. An
        // empty mode means the mode now in effect.
        loop.runUntil(loop.now() + seconds, mode.empty() ? loop.effectiveMode() : mode,
                      [&app, inSession] { return app.hasTerminated() || (inSession && app.modalStopRequested()); });
    }

    void hideApplication() override { Application::shared().hide(nullptr); }
    void unhideApplication() override { Application::shared().unhide(nullptr); }
    bool switchToApplication(const std::string& app) override { return Workspace::shared().activateApplication(app); }
    void switchBack() override { Application::shared().activateIgnoringOtherApps(true); }

private:
    // Walks down from the main menu one title at a time; an empty path gives the main menu. The
    // pointer returned owns nothing, so a caller that runs an action must keep the menus alive
    // itself. The error names the menu in which the search stopped.
    static Menu* menuAt(const std::vector<std::string>& path) {
        Menu* menu = Application::shared().mainMenu();
        if (menu == nullptr) throw Error("There is no main menu to choose from.");
        for (const auto& title : path) {
            MenuItem* item = menu->itemWithTitle(title);
            if (item == nullptr || item->submenu() == nullptr)
                throw Error("The menu " + quoted(menu->title()) + " has no submenu " + quoted(title) + ".");
            menu = item->submenu();
        }
        return menu;
    }
};

// The toolkit lives as long as the library and is the scripted user's from
// the moment the library loads.
struct Registration {
    // As a member, the toolkit is complete before the constructor body registers it and is
    // destroyed only after the destructor body has withdrawn it, so the scripted user is not left
    // with a dead toolkit.
    CocoaToolkit toolkit;
    Registration() { automation::User::shared().registerToolkit(toolkit); }
    ~Registration() { automation::User::shared().unregisterToolkit(toolkit); }
};
const Registration registration;

}  // namespace

}  // namespace cocoa
