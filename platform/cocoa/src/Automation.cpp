/*
 * Plays a scripted user against the running application through one shared Automation object.
 * Actions find a window and a view by name, many of them check that a user could reach it, and
 * then they drive it through clicks, edits, drags or menu choices; a script that cannot go on gets
 * an AutomationError. Steps queued with enqueue() run one at a time from performNextStep().
 * Answers to alerts and panels must be queued before the dialog asks, and are used in the order
 * they were queued. State records what was shown, played and done until reset().
 */
#include "cocoa/Automation.h"

#include <algorithm>
#include <deque>

#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Matrix.h"
#include "cocoa/Menu.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/RunLoop.h"
#include "cocoa/SplitView.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "foundation/Strings.h"
#include "AutomationText.h"
#include "CocoaReset.h"

namespace cocoa {

// Everything a script queues or leaves behind lives here, so reset() can clear it all by swapping
// in a fresh object.
struct Automation::State {
    struct Step {
        std::string description;
        std::function<void(Automation&)> fn;
    };
    struct AlertAnswer {
        std::string button;
        // Part of the message text the alert must contain; an empty string accepts any alert.
        std::string expectMessage;
    };
    std::deque<Step> steps;
    std::deque<AlertAnswer> alertAnswers;
    // Open and save panels have separate queues, so an answer meant for one kind is never used up
    // by the other.
    std::deque<PanelAnswer> openAnswers;
    std::deque<PanelAnswer> saveAnswers;
    // Also holds alerts that ended in an error, with no answer filled in by takeAlertAnswer().
    std::vector<AlertRecord> alerts;
    std::vector<PanelRecord> panels;
    std::vector<SoundRecord> sounds;
    std::vector<std::string> log;
};

namespace {

using detail::quoted;

std::string joinTitles(const std::vector<std::string>& titles) {
    std::string out;
    for (const auto& t : titles) out += (out.empty() ? "" : ", ") + quoted(t);
    return "[" + out + "]";
}

// The characters of a text one by one (a surrogate pair stays whole).
std::vector<std::string> characters(const std::string& text) {
    // Works in UTF-16 so that a high surrogate can be spotted and taken together with the unit
    // after it. The text "a", U+1F600, "b" has four units and gives three strings; a high
    // surrogate in last place is taken alone.
    std::u16string u = foundation::utf16FromUtf8(text);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < u.size(); ++i) {
        std::size_t n = (u[i] >= 0xD800 && u[i] <= 0xDBFF && i + 1 < u.size()) ? 2 : 1;
        out.push_back(foundation::utf8FromUtf16(u.substr(i, n)));
        // The loop adds one itself, so only the extra unit of a pair is skipped here.
        i += n - 1;
    }
    return out;
}

// Climbs the chain of sheet parents, so a sheet on a sheet of the parent counts too. A window is
// not a sheet of itself, and a null window gives false.
bool isSheetOf(const Window* w, const Window* parent) {
    for (const Window* p = w ? w->sheetParent() : nullptr; p != nullptr; p = p->sheetParent())
        if (p == parent) return true;
    return false;
}

// Follows attached sheets down to the last one, which is the only window of the chain that
// checkReachable() lets a user act in. Null is passed through.
Window* topSheet(Window* w) {
    while (w != nullptr && w->attachedSheet() != nullptr) w = w->attachedSheet();
    return w;
}

}  // namespace

Automation::Automation() : state_(std::make_unique<State>()) {}

Automation& Automation::shared() {
    // Allocated once and never deleted, so the object stays usable while other static objects are
    // being destroyed at exit.
    static Automation* automation = new Automation();
    registerCocoaReset();
    return *automation;
}

// Drops queued steps and answers as well as the records, so references handed out by
// alertsShown(), actionLog() and the like are dead afterwards.
void Automation::reset() { state_ = std::make_unique<State>(); }

void Automation::log(std::string line) { state_->log.push_back(std::move(line)); }

std::string Automation::wrongKind(const std::string& name) const {
    return "The control " + quoted(name) + " is not of the kind this action needs.";
}

// ---- finding things ----

Window* Automation::activeWindow() const {
    // The order decides which window an action without a window name goes to: the modal window,
    // then the key window, then the main window, and at last the visible window nearest the end of
    // the application's list. Each choice is moved on to its topmost sheet, since a window covered
    // by a sheet takes no input.
    Application& app = Application::shared();
    if (Window* m = app.modalWindow()) return topSheet(m);
    if (Window* k = app.keyWindow()) return topSheet(k);
    if (Window* m = app.mainWindow()) return topSheet(m);
    const auto& all = app.windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->isSheet()) return topSheet(*it);
    return nullptr;
}

// An empty name means the active window. A named window is returned even when it is not shown;
// checkReachable() is what turns that into an error.
Window& Automation::window(const std::string& name) {
    if (name.empty()) {
        Window* w = activeWindow();
        if (w == nullptr) throw AutomationError("No window is open for the scripted user to act in.");
        return *w;
    }
    Window* w = Application::shared().windowNamed(name);
    if (w == nullptr) throw AutomationError("There is no window " + quoted(name) + ".");
    return *w;
}

// An identifier wins over a title. Titles are compared only for controls, and the first match in
// the order of forEachView() is taken.
View& Automation::view(const std::string& name, const std::string& windowName) {
    Window& w = window(windowName);
    if (View* v = w.viewWithIdentifier(name)) return *v;
    View* found = nullptr;
    w.contentView().forEachView([&](View& v) {
        if (found != nullptr) return;
        // The test for an empty name keeps a lookup without a name from landing on the first
        // untitled control.
        if (auto* c = dynamic_cast<Control*>(&v); c != nullptr && !name.empty() && c->title() == name) found = &v;
    });
    if (found != nullptr) return *found;
    throw AutomationError("No control " + quoted(name) + " in window " + w.describe() + ".");
}

// Throws the first reason why a user could not act on the view, going from the view's own state
// out to its window and then the whole application. The parameter what only words the message.
void Automation::checkReachable(View& v, const std::string& name, const char* what) {
    Window* w = v.window();
    std::string label = std::string(what) + " " + quoted(name);
    if (w == nullptr) throw AutomationError("The " + label + " is in no window.");
    if (!w->isVisible())
        throw AutomationError("The " + label + " is in window " + w->describe() + ", which is not shown.");
    if (v.isHiddenOrHasHiddenAncestor()) throw AutomationError("The " + label + " is hidden.");
    if (auto* c = dynamic_cast<Control*>(&v); c != nullptr && !c->isEnabled())
        throw AutomationError("The " + label + " is disabled.");
    // A sheet blocks the window it hangs on, so a view in that window is refused while a view in
    // the sheet itself can pass.
    if (w->attachedSheet() != nullptr)
        throw AutomationError("The " + label + " is covered by the sheet " + w->attachedSheet()->describe() + ".");
    Window* modal = Application::shared().modalWindow();
    // While a modal window runs, only it and its sheets accept input. With a sheet S on the modal
    // window M, a control in S passes here because isSheetOf() climbs from S to M.
    if (modal != nullptr && w != modal && !isSheetOf(w, modal))
        throw AutomationError("The " + label + " is in window " + w->describe() +
                              ", which is blocked by the modal window " + modal->describe() + ".");
}

// Tests the kind before the reachability, so a wrong name is reported as such even when the view
// is also hidden or disabled.
Control& Automation::reachableControl(const std::string& name, const std::string& windowName, const char* what) {
    View& v = view(name, windowName);
    auto* c = dynamic_cast<Control*>(&v);
    if (c == nullptr) throw AutomationError(wrongKind(name));
    checkReachable(*c, name, what);
    return *c;
}

TableView& Automation::table(const std::string& name, const std::string& windowName) {
    TableView& t = control<TableView>(name, windowName);
    checkReachable(t, name, "table");
    return t;
}

// ---- acting now ----

void Automation::click(const std::string& name, const std::string& windowName) {
    log("click " + quoted(name));
    Window& w = window(windowName);
    View* v = w.viewWithIdentifier(name);
    ToolbarItem* item = nullptr;
    // Toolbar identifiers are tried before view() runs, so they take precedence over a control
    // that merely has this title.
    if (v == nullptr && w.toolbar() != nullptr) item = w.toolbar()->itemWithIdentifier(name);
    if (v == nullptr && item == nullptr) {
        try {
            v = &view(name, windowName);
        } catch (const AutomationError&) {
            // The label is the last resort. When it fails too, the original error from view() is
            // thrown on, as its message names the control and the window.
            if (w.toolbar() != nullptr) item = w.toolbar()->itemWithLabel(name);
            if (item == nullptr) throw;
        }
    }
    if (item != nullptr) {
        std::string label = "toolbar item " + quoted(name);
        if (!item->isEnabled()) throw AutomationError("The " + label + " is disabled.");
        // A toolbar item does not go through checkReachable(), so the sheet and modal rules are
        // repeated here for its window.
        Window* modal = Application::shared().modalWindow();
        if (w.attachedSheet() != nullptr || (modal != nullptr && &w != modal && !isSheetOf(&w, modal)))
            throw AutomationError("The " + label + " of window " + w.describe() + " cannot be reached now.");
        item->sendAction();
        return;
    }
    checkReachable(*v, name, "control");
    // Buttons come before the general case because performClick() acts as a press of the button,
    // while sendAction() only sends the control's action.
    if (auto* b = dynamic_cast<Button*>(v)) {
        b->performClick(nullptr);
        return;
    }
    if (auto* c = dynamic_cast<Control*>(v)) {
        // A control that sends no action is an error, so a script cannot pass by clicking
        // something without effect.
        if (!c->sendAction()) throw AutomationError("Clicking the control " + quoted(name) + " does nothing.");
        return;
    }
    throw AutomationError("The view " + quoted(name) + " cannot be clicked.");
}

void Automation::setCheckBox(const std::string& name, bool on, const std::string& windowName) {
    Button& b = control<Button>(name, windowName);
    log(std::string("set check box ") + quoted(name) + (on ? " on" : " off"));
    // A box already in the wanted state is not clicked, so its action does not run. The mixed
    // state needs its own test: when off is wanted, mixed is also "not on" and would otherwise
    // pass as done. The limit of three clicks keeps a box whose action resets its state from
    // looping for ever.
    for (int i = 0; i < 3 && ((b.state() == StateOn) != on || b.state() == StateMixed); ++i) {
        // Checked again before each click, because the action of the previous click may have
        // hidden or disabled the box or opened a sheet.
        checkReachable(b, name, "check box");
        b.performClick(nullptr);
    }
}

void Automation::choosePopUpItem(const std::string& name, const std::string& itemTitle, const std::string& windowName) {
    log("choose " + quoted(itemTitle) + " in " + quoted(name));
    PopUpButton& p = control<PopUpButton>(name, windowName);
    checkReachable(p, name, "pop-up button");
    // Brings the menu up to date before the item is looked up and its hidden and enabled states
    // are read.
    p.menu().update();
    long index = p.indexOfItemWithTitle(itemTitle);
    MenuItem* item = p.itemAtIndex(index);
    // In a pull-down button the item at index 0 serves as the button's title, so it cannot be
    // chosen.
    if (item == nullptr || item->isHidden() || (p.pullsDown() && index == 0))
        throw AutomationError("The pop-up button " + quoted(name) + " has no item " + quoted(itemTitle) +
                              " (items: " + joinTitles(p.itemTitles()) + ").");
    if (!item->isEnabled())
        throw AutomationError("The item " + quoted(itemTitle) + " of " + quoted(name) + " is disabled.");
    // The selection changes before any action is sent, so the action sees the new item. A
    // pull-down button keeps no selection.
    if (!p.pullsDown()) p.selectItem(item);
    // Holds the item while its action runs, since the action may rebuild the menu that owns it.
    std::shared_ptr<MenuItem> keep = p.menu().items()[static_cast<std::size_t>(index)];
    // An item with its own action takes the place of the button's action; the two are never both
    // sent from here.
    if (keep->hasAction())
        keep->performAction();
    else
        p.sendAction();
}

void Automation::selectMatrixCell(const std::string& name, const std::string& cellTitle,
                                  const std::string& windowName) {
    // Searches row by row and takes the first cell with this title. If that one is disabled the
    // call fails, even if a later cell has the same title.
    Matrix& m = control<Matrix>(name, windowName);
    for (long r = 0; r < m.numberOfRows(); ++r)
        for (long c = 0; c < m.numberOfColumns(); ++c)
            if (m.cellAtRow(r, c)->title == cellTitle) {
                log("select " + quoted(cellTitle) + " in " + quoted(name));
                checkReachable(m, name, "matrix");
                if (!m.cellAtRow(r, c)->enabled)
                    throw AutomationError("The cell " + quoted(cellTitle) + " of " + quoted(name) + " is disabled.");
                m.selectCellAtRow(r, c);
                m.sendAction();
                return;
            }
    throw AutomationError("The matrix " + quoted(name) + " has no cell " + quoted(cellTitle) + ".");
}

void Automation::selectMatrixRow(const std::string& name, long row, const std::string& windowName) {
    Matrix& m = control<Matrix>(name, windowName);
    log("select row " + std::to_string(row) + " in " + quoted(name));
    // The cell in column 0 stands for the whole row, and a null cell means that the row does not
    // exist.
    ButtonCell* cell = m.cellAtRow(row, 0);
    if (cell == nullptr)
        throw AutomationError("The matrix " + quoted(name) + " has no row " + std::to_string(row) + ".");
    checkReachable(m, name, "matrix");
    if (!cell->enabled) throw AutomationError("Row " + std::to_string(row) + " of " + quoted(name) + " is disabled.");
    m.selectCellAtRow(row, 0);
    m.sendAction();
}

void Automation::selectTab(const std::string& name, const std::string& item, const std::string& windowName) {
    TabView& t = control<TabView>(name, windowName);
    checkReachable(t, name, "tab view");
    log("select tab " + quoted(item) + " in " + quoted(name));
    long index = t.indexOfTabViewItemWithIdentifier(item);
    // Labels are tried only when no identifier matched; the test of index also ends the loop at
    // the first matching label.
    for (long i = 0; index < 0 && i < t.numberOfTabViewItems(); ++i)
        if (t.tabViewItemAtIndex(i)->label() == item) index = i;
    if (index < 0) throw AutomationError("The tab view " + quoted(name) + " has no item " + quoted(item) + ".");
    t.selectTabViewItemAtIndex(index);
}

namespace {
// Gives the field the keyboard focus and starts editing, as the text actions need before they
// insert or delete. A field that already has the focus is not made first responder again, and one
// without a window still begins editing. Returning the field allows a chained call.
TextField& focus(TextField& f) {
    if (Window* w = f.window(); w != nullptr && w->firstResponder() != &f) w->makeFirstResponder(&f);
    f.beginEditing();
    return f;
}
}  // namespace

void Automation::typeText(const std::string& name, const std::string& text, const std::string& windowName) {
    log("type " + quoted(text) + " into " + quoted(name));
    TextField& f = control<TextField>(name, windowName);
    checkReachable(f, name, "text field");
    if (!f.isEditable()) throw AutomationError("The text field " + quoted(name) + " is not editable.");
    focus(f);
    // Inserted one character at a time, as keystrokes would arrive, so the field handles each one
    // separately. The existing text is not selected first, unlike in replaceText().
    for (const std::string& c : characters(text)) f.insertText(c);
}

void Automation::replaceText(const std::string& name, const std::string& text, const std::string& windowName) {
    log("replace the text of " + quoted(name) + " with " + quoted(text));
    TextField& f = control<TextField>(name, windowName);
    checkReachable(f, name, "text field");
    if (!f.isEditable()) throw AutomationError("The text field " + quoted(name) + " is not editable.");
    focus(f).selectAll();
    // Inserting nothing would leave the old text in place and selected, so the selection is
    // deleted instead.
    if (text.empty()) {
        f.deleteBackward();
        return;
    }
    for (const std::string& c : characters(text)) f.insertText(c);
}

void Automation::pasteText(const std::string& name, const std::string& text, const std::string& windowName) {
    log("paste " + quoted(text) + " into " + quoted(name));
    TextField& f = control<TextField>(name, windowName);
    checkReachable(f, name, "text field");
    if (!f.isEditable()) throw AutomationError("The text field " + quoted(name) + " is not editable.");
    // Must be read before focus(), which itself starts editing.
    bool wasEditing = f.isEditing();
    focus(f);
    // Entering a field afresh selects its content, so the paste replaces it; during running
    // editing the paste goes to the current insertion point or selection.
    if (!wasEditing) f.selectAll();
    // The whole text goes in with one call, unlike typing, so the field sees a single change.
    f.insertText(text);
}

void Automation::deleteBackward(const std::string& name, int count, const std::string& windowName) {
    log("delete " + std::to_string(count) + " in " + quoted(name));
    TextField& f = control<TextField>(name, windowName);
    checkReachable(f, name, "text field");
    if (!f.isEditable()) throw AutomationError("The text field " + quoted(name) + " is not editable.");
    // The field gets the focus even when count is zero or negative and nothing is deleted.
    focus(f);
    for (int i = 0; i < count; ++i) f.deleteBackward();
}

void Automation::endEditing(const std::string& windowName) {
    Window& w = window(windowName);
    log("end editing in " + w.describe());
    // Taking the first responder away moves the focus out of the field being edited, without
    // naming that field.
    w.makeFirstResponder(nullptr);
}

void Automation::chooseMenuItem(const std::string& path) {
    log("choose menu item " + quoted(path));
    Menu* menu = Application::shared().mainMenu();
    if (menu == nullptr) throw AutomationError("There is no main menu to choose " + quoted(path) + " from.");
    // Holds the main menu through the walk and the action, which may install another main menu.
    std::shared_ptr<Menu> keepMenu = Application::shared().mainMenuPtr();
    menu->update();
    std::size_t start = 0;
    for (;;) {
        // Each slash separates two levels. For "File/Open Recent/Clear" the parts start at 0, 5
        // and 17; the last one has no slash after it, so its action is performed instead of
        // opening a submenu.
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        MenuItem* item = menu->itemWithTitle(part);
        if (item == nullptr || item->isHidden())
            throw AutomationError("The menu " + quoted(menu->title()) + " has no item " + quoted(part) + " (choosing " +
                                  quoted(path) + ").");
        if (!item->isEnabled()) throw AutomationError("The menu item " + quoted(part) + " is disabled.");
        if (slash == std::string::npos) {
            if (!item->hasAction()) throw AutomationError("The menu item " + quoted(path) + " does nothing.");
            // Keeps the item alive if its action changes the menu it belongs to.
            std::shared_ptr<MenuItem> keep = menu->items()[static_cast<std::size_t>(menu->indexOfItem(item))];
            keep->performAction();
            return;
        }
        if (item->submenu() == nullptr) throw AutomationError("The menu item " + quoted(part) + " has no submenu.");
        menu = item->submenu();
        // Each submenu is updated when it is entered, before its items are looked up, as the main
        // menu was before the loop.
        menu->update();
        start = slash + 1;
    }
}

// Offers the key to the buttons of the active window, then to its close button, then to the main
// menu. Returns true once one of them takes it; otherwise the key is posted as an event and the
// result is false, although the event may still be handled later.
bool Automation::pressKey(char16_t key, ModifierFlags modifiers) {
    log("press key U+" + std::to_string(static_cast<unsigned>(key)) + " with modifiers " + std::to_string(modifiers));
    Application& app = Application::shared();
    // Only these four modifiers are compared for buttons, so other flag bits neither prevent nor
    // cause a match.
    constexpr ModifierFlags mask = ShiftKeyMask | ControlKeyMask | OptionKeyMask | CommandKeyMask;
    if (Window* w = activeWindow()) {
        Button* hit = nullptr;
        w->contentView().forEachView([&](View& v) {
            auto* b = dynamic_cast<Button*>(&v);
            // The first enabled, visible button with this key wins; a hidden or disabled one is
            // passed over so that a later button or the menu can still take the key.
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
        // Keeps the menu alive while the matching item's action runs.
        std::shared_ptr<Menu> keep = app.mainMenuPtr();
        if (menu->performKeyEquivalent(key, modifiers) != nullptr) return true;
    }
    app.postEvent(Event::keyDown(key, modifiers));
    return false;
}

// Goes straight into the event queue, without the search through buttons and menus that pressKey()
// makes.
void Automation::pressCommandPeriod() {
    log("press Command-period");
    Application::shared().postEvent(Event::keyDown(u'.', CommandKeyMask));
}

// Replaces the current flags rather than adding to them, and they stay until another call or
// releaseModifierKeys() changes them. pressKey() does not read them; it uses its own argument.
void Automation::holdModifierKeys(ModifierFlags modifiers) {
    log("hold modifier keys " + std::to_string(modifiers));
    Application::shared().setCurrentModifierFlags(modifiers);
}

void Automation::releaseModifierKeys() {
    log("release modifier keys");
    Application::shared().setCurrentModifierFlags(0);
}

void Automation::selectTableRows(const std::string& name, const IndexSet& rows, const std::string& windowName) {
    log("select rows of " + quoted(name));
    TableView& t = table(name, windowName);
    long count = t.numberOfRows();
    // All rows are checked before anything is selected, so a bad index leaves the selection as it
    // was.
    for (long r : rows)
        if (r < 0 || r >= count)
            throw AutomationError("The table " + quoted(name) + " has no row " + std::to_string(r) + " (" +
                                  std::to_string(count) + " rows).");
    if (rows.size() > 1 && !t.allowsMultipleSelection())
        throw AutomationError("The table " + quoted(name) + " does not allow several rows to be selected.");
    // The false means that the rows replace the present selection instead of extending it.
    t.selectRowIndexes(rows, false);
}

Menu& Automation::openContextMenu(const std::string& name, long row, const std::string& windowName) {
    log("context click on " + quoted(name) + " row " + std::to_string(row));
    View& v = view(name, windowName);
    checkReachable(v, name, "view");
    Menu* menu = v.menu();
    if (menu == nullptr) throw AutomationError("The view " + quoted(name) + " has no context menu.");
    // The clicked row is set before the menu is updated, so code that validates the items can look
    // at it. A row outside the table becomes -1, meaning no row: with 5 rows, 4 is kept and 5
    // becomes -1.
    if (auto* t = dynamic_cast<TableView*>(&v)) t->setClickedRow(row >= 0 && row < t->numberOfRows() ? row : -1, 0);
    menu->update();
    return *menu;
}

void Automation::chooseContextMenuItem(const std::string& name, const std::string& itemTitle, long row,
                                       const std::string& windowName) {
    Menu& menu = openContextMenu(name, row, windowName);
    // Holds the menu as well as the item below, because the action may give the view a different
    // menu.
    std::shared_ptr<Menu> keepMenu = view(name, windowName).menuPtr();
    log("choose " + quoted(itemTitle) + " in the context menu of " + quoted(name));
    long index = menu.indexOfItemWithTitle(itemTitle);
    MenuItem* item = menu.itemAtIndex(index);
    if (item == nullptr || item->isHidden())
        throw AutomationError("The context menu of " + quoted(name) + " has no item " + quoted(itemTitle) + ".");
    if (!item->isEnabled()) throw AutomationError("The context menu item " + quoted(itemTitle) + " is disabled.");
    std::shared_ptr<MenuItem> keep = menu.items()[static_cast<std::size_t>(index)];
    // An item without effect is an error here, as in chooseMenuItem().
    if (!keep->performAction()) throw AutomationError("The context menu item " + quoted(itemTitle) + " does nothing.");
}

bool Automation::dropFiles(const std::string& target, const std::vector<std::string>& paths,
                           const std::string& windowName) {
    log("drop " + std::to_string(paths.size()) + " file(s) on " + quoted(target));
    View& v = view(target, windowName);
    checkReachable(v, target, "drop target");
    Pasteboard& pb = Pasteboard::drag();
    // The pasteboard is filled before the drag is described, as the target reads the file names
    // from it.
    pb.declareTypes({FilenamesPboardType});
    pb.setFileNames(paths);
    // The user lets go over the middle of the target, in window coordinates.
    Point location{v.frame().minX() + v.frame().size.width / 2, v.frame().minY() + v.frame().size.height / 2};
    // The frame is relative to the superview, so the origins of all ancestors are added. A view at
    // (10, 20) of size 100 by 40 has its middle at (60, 40); inside a superview at (5, 5) that
    // becomes (65, 45).
    for (const View* above = v.superview(); above != nullptr; above = above->superview()) {
        location.x += above->frame().minX();
        location.y += above->frame().minY();
    }
    // The null source marks a drag that comes from outside the application; dragTableRows() passes
    // the table instead.
    DraggingInfo info(pb, nullptr, DragOperationCopy | DragOperationLink | DragOperationGeneric, location);
    if (!v.acceptsDraggedType(FilenamesPboardType)) return false;
    if (auto* t = dynamic_cast<TableView*>(&v)) {
        TableViewDataSource* ds = t->dataSource();
        if (ds == nullptr) return false;
        // Files dropped on a table are proposed for the place after the last row: with 3 rows that
        // is row 3, "above".
        long proposed = t->numberOfRows();
        // Must come before validateDrop(), which may move the drop elsewhere through the table.
        // That is why acceptDrop() gets the row and operation read back from the table and not the
        // proposed ones.
        t->setDropRow(proposed, TableViewDropOperation::above);
        if (ds->validateDrop(*t, info, proposed, TableViewDropOperation::above) == DragOperationNone) return false;
        return ds->acceptDrop(*t, info, t->dropRow(), t->dropOperation());
    }
    if (v.draggingEntered(info) == DragOperationNone) {
        // A refused drag still leaves the view, so the view can undo what it did when the drag
        // entered.
        v.draggingExited(&info);
        return false;
    }
    // The view may refuse once more at this point, and then the drop is not performed.
    if (!v.prepareForDragOperation(info)) return false;
    return v.performDragOperation(info);
}

bool Automation::dragTableRows(const std::string& name, const IndexSet& rows, long toRow,
                               const std::string& windowName) {
    log("drag rows of " + quoted(name) + " to row " + std::to_string(toRow));
    TableView& t = table(name, windowName);
    TableViewDataSource* ds = t.dataSource();
    if (ds == nullptr || rows.empty()) return false;
    Pasteboard& pb = Pasteboard::drag();
    // Leftovers from an earlier drag would otherwise take part in the type check below.
    pb.clearContents();
    // The data source decides whether these rows may be dragged and writes the data that describes
    // them.
    if (!ds->writeRowsWithIndexes(t, rows, pb)) return false;
    bool accepts = false;
    // One type known to the table is enough for it to be a possible target.
    for (const auto& type : pb.types()) accepts = accepts || t.acceptsDraggedType(type);
    if (!accepts) return false;
    DraggingInfo info(pb, &t, DragOperationMove | DragOperationCopy | DragOperationGeneric);
    // Set first so that validateDrop() can redirect it; the final position is read back for
    // acceptDrop(), as in dropFiles().
    t.setDropRow(toRow, TableViewDropOperation::above);
    if (ds->validateDrop(t, info, toRow, TableViewDropOperation::above) == DragOperationNone) return false;
    return ds->acceptDrop(t, info, t.dropRow(), t.dropOperation());
}

void Automation::editTableCell(const std::string& name, const std::string& column, long row, const std::string& text,
                               const std::string& windowName) {
    log("edit " + quoted(column) + " of row " + std::to_string(row) + " in " + quoted(name));
    TableView& t = table(name, windowName);
    TableColumn* col = t.tableColumnWithIdentifier(column);
    if (col == nullptr) throw AutomationError("The table " + quoted(name) + " has no column " + quoted(column) + ".");
    // The checks stand in for what a user could do, since the value below goes directly to the
    // data source and not through an editing field.
    if (!col->isEditable()) throw AutomationError("The column " + quoted(column) + " is not editable.");
    if (row < 0 || row >= t.numberOfRows())
        throw AutomationError("The table " + quoted(name) + " has no row " + std::to_string(row) + ".");
    // The new value is handed over as text, whatever type the column shows. A table without a data
    // source stores nothing.
    if (t.dataSource() != nullptr) t.dataSource()->setObjectValue(t, CellValue(text), col, row);
}

double Automation::dragDivider(const std::string& name, long dividerIndex, double position,
                               const std::string& windowName) {
    log("drag divider " + std::to_string(dividerIndex) + " of " + quoted(name) + " to " + std::to_string(position));
    SplitView& s = control<SplitView>(name, windowName);
    checkReachable(s, name, "split view");
    // n subviews have n - 1 dividers between them. With three subviews the indexes 0 and 1 pass,
    // while 2 fails because 2 + 1 is not below 3.
    if (dividerIndex < 0 || static_cast<std::size_t>(dividerIndex) + 1 >= s.subviews().size())
        throw AutomationError("The split view " + quoted(name) + " has no divider " + std::to_string(dividerIndex) +
                              ".");
    return s.dragDivider(dividerIndex, position);
}

void Automation::resizeWindow(const std::string& windowName, Size size) {
    Window& w = window(windowName);
    log("resize window " + w.describe());
    // std::clamp needs a lower bound no greater than the upper one, so the maximum is raised to
    // the minimum if needed: with a minimum of 400 and a maximum of 300 the width becomes 400.
    size.width = std::clamp(size.width, w.minSize().width, std::max(w.minSize().width, w.maxSize().width));
    size.height = std::clamp(size.height, w.minSize().height, std::max(w.minSize().height, w.maxSize().height));
    // Only the size changes; the origin of the frame is kept.
    w.setFrame(Rect(w.frame().minX(), w.frame().minY(), size.width, size.height), true);
}

void Automation::closeWindow(const std::string& windowName) {
    Window& w = window(windowName);
    log("close window " + w.describe());
    // A user closes a window by its close button, so the button has to be shown and enabled. The
    // sheet and modal rules match those of checkReachable(), with messages about the window.
    Button& close = w.closeButton();
    if (!w.isVisible()) throw AutomationError("The window " + w.describe() + " is not shown.");
    if (close.isHidden()) throw AutomationError("The window " + w.describe() + " shows no close button.");
    if (!close.isEnabled()) throw AutomationError("The close button of window " + w.describe() + " is disabled.");
    if (w.attachedSheet() != nullptr)
        throw AutomationError("The window " + w.describe() + " is covered by the sheet " +
                              w.attachedSheet()->describe() + ".");
    Window* modal = Application::shared().modalWindow();
    if (modal != nullptr && &w != modal && !isSheetOf(&w, modal))
        throw AutomationError("The window " + w.describe() + " is blocked by the modal window " + modal->describe() +
                              ".");
    // Asks the window to close as if its button had been pressed, with the button as sender.
    w.performClose(&close);
}

void Automation::toggleFullScreen(const std::string& windowName) {
    Window& w = window(windowName);
    log("toggle full screen of " + w.describe());
    w.toggleFullScreen(nullptr);
}

void Automation::hideApplication() {
    log("hide the application");
    Application::shared().hide(nullptr);
}

void Automation::unhideApplication() {
    log("unhide the application");
    Application::shared().unhide(nullptr);
}

void Automation::switchToApplication(const std::string& app) {
    log("switch to " + quoted(app));
    // A false result means that no such application is running, so a script fails here instead of
    // carrying on in the wrong application.
    if (!Workspace::shared().activateApplication(app))
        throw AutomationError("No running application " + quoted(app) + ".");
}

void Automation::switchBack() {
    log("switch back to this application");
    Application::shared().activateIgnoringOtherApps(true);
}

void Automation::wait(double seconds) {
    // Uses the mode the loop is running in now, so a wait made during a modal loop stays in that
    // loop's mode.
    std::string mode = RunLoop::current().effectiveMode();
    log("wait " + std::to_string(seconds) + " s in mode " + quoted(mode));
    waitImpl(seconds, mode);
}

void Automation::waitInMode(double seconds, const std::string& mode) {
    log("wait " + std::to_string(seconds) + " s in mode " + quoted(mode));
    waitImpl(seconds, mode);
}

void Automation::waitImpl(double seconds, const std::string& mode) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative numbers. Zero is allowed.
    if (!(seconds >= 0)) throw AutomationError("A wait cannot be negative.");
    RunLoop& loop = RunLoop::current();
    Application& app = Application::shared();
    // Read before the wait starts: only a session that was already open can cut the wait short,
    // not one opened while waiting.
    bool inSession = app.isModalSessionOpen();
    // The deadline is counted on the loop's own clock. The wait ends early when the application
    // has terminated or the open session is asked to stop, as the script would otherwise hold up
    // the end of either.
    loop.runUntil(loop.now() + seconds, mode,
                  [&app, inSession] { return app.hasTerminated() || (inSession && app.modalStopRequested()); });
}

// ---- answers ----

void Automation::answerNextAlert(const std::string& buttonTitle, const std::string& expectMessage) {
    // Queued ahead of time; takeAlertAnswer() later checks the button title and the expected
    // message against the alert that really comes.
    state_->alertAnswers.push_back(State::AlertAnswer{buttonTitle, expectMessage});
}

void Automation::answerNextOpenPanel(std::vector<std::string> paths) {
    state_->openAnswers.push_back(PanelAnswer{false, std::move(paths)});
}

void Automation::cancelNextOpenPanel() { state_->openAnswers.push_back(PanelAnswer{true, {}}); }

void Automation::answerNextSavePanel(const std::string& path) {
    state_->saveAnswers.push_back(PanelAnswer{false, {path}});
}

void Automation::cancelNextSavePanel() { state_->saveAnswers.push_back(PanelAnswer{true, {}}); }

std::size_t Automation::pendingAlertAnswers() const { return state_->alertAnswers.size(); }

std::size_t Automation::pendingPanelAnswers() const { return state_->openAnswers.size() + state_->saveAnswers.size(); }

// Matches an alert with the oldest queued answer and returns the index of the chosen button. The
// alert is recorded on every path, also before an error is thrown, so alertsShown() includes the
// one that failed.
std::size_t Automation::takeAlertAnswer(AlertRecord shown) {
    State& s = *state_;
    std::string described = "the alert " + quoted(shown.messageText) +
                            (shown.informativeText.empty() ? "" : " (" + quoted(shown.informativeText) + ")") +
                            " with buttons " + joinTitles(shown.buttons);
    if (s.alertAnswers.empty()) {
        s.alerts.push_back(shown);
        throw AutomationError("No answer is queued for " + described + ".");
    }
    State::AlertAnswer answer = s.alertAnswers.front();
    // Removed before it is checked, so an answer that does not fit is used up and cannot hit a
    // later alert.
    s.alertAnswers.pop_front();
    if (!answer.expectMessage.empty() && shown.messageText.find(answer.expectMessage) == std::string::npos) {
        s.alerts.push_back(shown);
        throw AutomationError("The answer " + quoted(answer.button) + " was meant for an alert saying " +
                              quoted(answer.expectMessage) + ", but " + described + " came.");
    }
    for (std::size_t i = 0; i < shown.buttons.size(); ++i) {
        // The title must match exactly, and the first of several buttons with the same title is
        // taken.
        if (shown.buttons[i] != answer.button) continue;
        shown.answer = answer.button;
        // Responses count up from the first button, so the third button, index 2, gives
        // AlertFirstButtonReturn + 2.
        shown.response = AlertFirstButtonReturn + static_cast<ModalResponse>(i);
        log("answer " + described + " with " + quoted(answer.button));
        s.alerts.push_back(std::move(shown));
        return i;
    }
    s.alerts.push_back(shown);
    throw AutomationError("There is no button " + quoted(answer.button) + " in " + described + ".");
}

namespace {
// Shared by open and save panels, which differ only in the queue and in the word used for
// messages. As with alerts, the panel is recorded before any error is thrown.
PanelAnswer takePanel(std::deque<PanelAnswer>& queue, std::vector<PanelRecord>& records, PanelRecord shown,
                      const Automation::PanelCheck& check, const char* kind) {
    if (queue.empty()) {
        records.push_back(shown);
        throw AutomationError(std::string("No answer is queued for the ") + kind + " panel " + quoted(shown.message) +
                              (shown.title.empty() ? "" : " (" + quoted(shown.title) + ")") + ".");
    }
    PanelAnswer answer = std::move(queue.front());
    queue.pop_front();
    // A cancelled answer has no paths to examine, so the check is skipped. A text returned by the
    // check becomes the error message, and the answer is already used up by then.
    if (!answer.cancelled && check) {
        std::string error = check(answer);
        if (!error.empty()) {
            records.push_back(shown);
            throw AutomationError(error);
        }
    }
    // Filled in only after the check has passed, so a refused answer is not recorded as a result.
    shown.cancelled = answer.cancelled;
    shown.result = answer.paths;
    records.push_back(std::move(shown));
    return answer;
}
}  // namespace

PanelAnswer Automation::takeOpenPanelAnswer(PanelRecord shown, const PanelCheck& check) {
    log("answer the open panel " + quoted(shown.message));
    return takePanel(state_->openAnswers, state_->panels, std::move(shown), check, "open");
}

PanelAnswer Automation::takeSavePanelAnswer(PanelRecord shown, const PanelCheck& check) {
    log("answer the save panel " + quoted(shown.message));
    return takePanel(state_->saveAnswers, state_->panels, std::move(shown), check, "save");
}

void Automation::recordSound(SoundRecord sound) {
    log("play sound " + quoted(sound.name));
    state_->sounds.push_back(std::move(sound));
}

// ---- steps ----

void Automation::enqueue(std::string description, std::function<void(Automation&)> step) {
    // Steps run in the order they were added. An empty function is allowed; such a step only
    // leaves its description in the log.
    state_->steps.push_back(State::Step{std::move(description), std::move(step)});
}

std::size_t Automation::pendingStepCount() const { return state_->steps.size(); }

std::vector<std::string> Automation::pendingStepDescriptions() const {
    std::vector<std::string> out;
    for (const auto& s : state_->steps) out.push_back(s.description);
    return out;
}

// Runs one step and returns true, or returns false when none is left. An exception from the step
// passes through to the caller, and the step is not tried again.
bool Automation::performNextStep() {
    if (state_->steps.empty()) return false;
    // Taken out of the queue before it runs, so the step may enqueue more steps, call clearSteps()
    // or even reset() without destroying the function being executed.
    State::Step step = std::move(state_->steps.front());
    state_->steps.pop_front();
    log("step: " + step.description);
    if (step.fn) step.fn(*this);
    return true;
}

void Automation::clearSteps() { state_->steps.clear(); }

// ---- records ----

const std::vector<AlertRecord>& Automation::alertsShown() const { return state_->alerts; }
const std::vector<PanelRecord>& Automation::panelsShown() const { return state_->panels; }
const std::vector<SoundRecord>& Automation::soundsPlayed() const { return state_->sounds; }
// Beeps, opened files and addresses are counted by the application and the workspace, not in
// State, so reset() alone does not clear them.
long Automation::beepCount() const { return Application::shared().beepCount(); }
const std::vector<std::string>& Automation::filesOpened() const { return Workspace::shared().filesOpened(); }
const std::vector<std::string>& Automation::urlsOpened() const { return Workspace::shared().urlsOpened(); }
const std::vector<std::string>& Automation::filesRevealed() const { return Workspace::shared().filesRevealed(); }
const std::vector<std::string>& Automation::actionLog() const { return state_->log; }

}  // namespace cocoa
