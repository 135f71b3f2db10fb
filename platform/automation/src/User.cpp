/*
 * Turns the scripted user's actions into calls on the toolkits that show the windows. An action
 * typically writes a log line, finds the toolkit, checks that the control is of the right kind and
 * can be reached, and only then calls the toolkit's primitive; a refusal is thrown as an Error.
 * Actions in a window search the toolkits from the newest, while menus and application-wide
 * actions go to the one running the application. Toolkits are kept as plain pointers outside the
 * State, so they outlast reset() and must be unregistered before they are destroyed.
 */
#include "automation/User.h"

#include "foundation/ProcessReset.h"

#include <algorithm>

#include "Text.h"
#include "UserState.h"

// The verbs, each written once over the primitives of the toolkit that shows
// the window acted in.

namespace automation {

using detail::joinTitles;
using detail::quoted;

namespace {

// The characters of a UTF-8 text one by one; a character outside the basic
// plane stays whole, as a key press gives it.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte tells the length: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives
        // 4. A continuation byte with no lead, 0x80 to 0xBF, is taken alone.
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Text cut off inside a character yields the bytes that are left, and i ends exactly at
        // the size.
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Leaves hidden items out, so the errors that list items name only those findItem() could have
// found.
std::vector<std::string> titles(const std::vector<Item>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (!item.hidden) out.push_back(item.title);
    return out;
}

// The index of the offered item with that title (or identifier when
// `byIdentifier`); npos when there is none.
std::size_t findItem(const std::vector<Item>& items, const std::string& name, bool byIdentifier) {
    // All titles are tried before any identifier, so a title further down wins over an identifier
    // nearer the top.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].hidden && items[i].title == name) return i;
    // Items without an identifier are skipped, or an empty name would match them.
    if (byIdentifier)
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i].hidden && !items[i].identifier.empty() && items[i].identifier == name) return i;
    // This is the largest size_t, so callers test for a miss with index >= items.size(), which
    // also covers an empty list.
    return static_cast<std::size_t>(-1);
}

// "File/Open" gives "File" and "Open". Empty parts are kept, so "File/" gives "File" and "", and
// an empty path gives one empty part; the result is never empty.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

}  // namespace

User::User() : state_(std::make_unique<State>()) {}

User& User::shared() {
    // Created on the first call and never deleted, so it stays usable while other static objects
    // are destroyed at exit.
    static User* user = new User();
    // Queued answers, steps and records never outlive a test or a session.
    static const foundation::ProcessResetRegistration reset{"automation.user", foundation::ResetLayer::Cocoa + 1,
                                                            [] { user->reset(); }};
    return *user;
}

// Replaces the whole State, and with it the queues, steps and records, so references handed out by
// the getters end here. The registered toolkits stay.
void User::reset() {
    // Keys held down are let go, so no toolkit keeps seeing them.
    const Modifiers held = state_->held;
    // The held keys were copied above because the old State, which knew them, is destroyed here.
    state_ = std::make_unique<State>();
    if (held != 0)
        for (Toolkit* t : toolkits_) t->setHeldModifiers(0);
}

void User::log(std::string line) { state_->log.push_back(std::move(line)); }

// ---- toolkits ----

void User::registerToolkit(Toolkit& toolkit) {
    // Removing it first keeps one entry per toolkit, and registering again moves it to the end,
    // where toolkitFor() looks first.
    unregisterToolkit(toolkit);
    toolkits_.push_back(&toolkit);
    // holdModifierKeys() told only the toolkits registered at the time, so a newcomer learns of
    // held keys here.
    if (state_->held != 0) toolkit.setHeldModifiers(state_->held);
}

void User::unregisterToolkit(Toolkit& toolkit) {
    // The others keep their order, which toolkitFor() and pressKey() depend on; a toolkit that was
    // not registered changes nothing.
    toolkits_.erase(std::remove(toolkits_.begin(), toolkits_.end(), &toolkit), toolkits_.end());
}

// The newest toolkit that knows the window wins. An empty name is passed on too, and what it
// stands for is the toolkit's decision; if none accepts it, the error says that no window is open.
Toolkit& User::toolkitFor(const std::string& window) {
    for (auto it = toolkits_.rbegin(); it != toolkits_.rend(); ++it)
        if ((*it)->hasWindow(window)) return **it;
    if (window.empty()) throw Error("No window is open for the scripted user to act in.");
    throw Error("There is no window " + quoted(window) + ".");
}

// Picks the first toolkit, from the oldest, that runs an application; unlike toolkitFor(), it
// looks at no window.
Toolkit& User::application() {
    for (Toolkit* t : toolkits_)
        if (t->runsApplication()) return *t;
    throw Error("No application is running for the scripted user to act in.");
}

// The result of checkReachable() is not tested, so it can stop an action only by throwing; the
// toolkit is returned only after that check.
Toolkit& User::reachable(const Target& control, const std::string& what) {
    Toolkit& t = toolkitFor(control.window);
    t.checkReachable(control, what);
    return t;
}

// Kind comes first, then reachability, then editability, so the error gives the most basic reason.
// The callers below start editing on the toolkit returned.
Toolkit& User::textField(const Target& field) {
    Toolkit& t = toolkitFor(field.window);
    if (t.kind(field) != ControlKind::textField)
        throw Error("The control " + quoted(field.name) + " is not a text field.");
    t.checkReachable(field, "text field");
    if (!t.isEditable(field)) throw Error("The text field " + quoted(field.name) + " is not editable.");
    return t;
}

// Passing this says nothing about rows; the callers check row numbers against rowCount()
// themselves.
Toolkit& User::table(const Target& table) {
    Toolkit& t = toolkitFor(table.window);
    if (t.kind(table) != ControlKind::table) throw Error("The control " + quoted(table.name) + " is not a table.");
    t.checkReachable(table, "table");
    return t;
}

// ---- controls ----

void User::click(const std::string& name, const std::string& window) {
    log("click " + quoted(name));
    const Target target{name, window};
    Toolkit& t = toolkitFor(window);
    // Asked before the reachability check so that its message can name a toolbar item as such.
    const ControlKind kind = t.kind(target);
    t.checkReachable(target, kind == ControlKind::toolbarItem ? "toolbar item" : "control");
    // A press that returns false set nothing off, and that counts as a failure of the script.
    if (!t.press(target)) throw Error("Clicking the control " + quoted(name) + " does nothing.");
}

void User::setCheckBox(const std::string& name, bool on, const std::string& window) {
    const Target target{name, window};
    Toolkit& t = toolkitFor(window);
    const ControlKind kind = t.kind(target);
    // Plain buttons are let through as well; other kinds are refused before anything is logged.
    if (kind != ControlKind::checkBox && kind != ControlKind::button)
        throw Error("The control " + quoted(name) + " is not a check box.");
    log(std::string("set check box ") + quoted(name) + (on ? " on" : " off"));
    // A mixed check box takes up to three clicks to come round.
    for (int i = 0; i < 3; ++i) {
        // Reading the state before each press means a box that is already right is not clicked at
        // all.
        const CheckState state = t.checkState(target);
        if (state == (on ? CheckState::on : CheckState::off)) return;
        // Checked again before every click, because the click before it may have changed the
        // window.
        t.checkReachable(target, "check box");
        t.press(target);
    }
}

// Serves pop-up buttons, radio groups and tab views alike. The kind of the control decides the
// wording of errors and whether identifiers count.
void User::choose(const std::string& name, const std::string& item, const std::string& window) {
    log("choose " + quoted(item) + " in " + quoted(name));
    const Target target{name, window};
    Toolkit& t = toolkitFor(window);
    const ControlKind kind = t.kind(target);
    const char* what = kind == ControlKind::radioGroup ? "radio group"
                       : kind == ControlKind::tabView  ? "tab view"
                                                       : "pop-up button";
    if (kind != ControlKind::popUp && kind != ControlKind::pullDown && kind != ControlKind::radioGroup &&
        kind != ControlKind::tabView)
        throw Error("The control " + quoted(name) + " has no items to choose from.");
    t.checkReachable(target, what);
    const std::vector<Item> items = t.items(target);
    // Only tabs may be named by identifier as well as by title. The index counts hidden items too,
    // so it fits the toolkit's full list.
    const std::size_t index = findItem(items, item, kind == ControlKind::tabView);
    if (index >= items.size())
        throw Error(std::string("The ") + what + " " + quoted(name) + " has no item " + quoted(item) +
                    " (items: " + joinTitles(titles(items)) + ").");
    if (!items[index].enabled) throw Error("The item " + quoted(item) + " of " + quoted(name) + " is disabled.");
    t.chooseItem(target, index);
}

// This and the two methods below differ in name only: choose() goes by the control's real kind, so
// each accepts any control with items to choose from.
void User::choosePopUpItem(const std::string& popUp, const std::string& item, const std::string& window) {
    choose(popUp, item, window);
}

void User::selectMatrixCell(const std::string& matrix, const std::string& cell, const std::string& window) {
    choose(matrix, cell, window);
}

void User::selectTab(const std::string& tabView, const std::string& item, const std::string& window) {
    choose(tabView, item, window);
}

// Chooses by number, not by title. No range is checked here, unlike for tables; chooseRow() gets
// the row as given.
void User::selectMatrixRow(const std::string& name, long row, const std::string& window) {
    log("select row " + std::to_string(row) + " in " + quoted(name));
    const Target target{name, window};
    Toolkit& t = toolkitFor(window);
    if (t.kind(target) != ControlKind::radioGroup)
        throw Error("The control " + quoted(name) + " is not a radio group.");
    t.checkReachable(target, "matrix");
    t.chooseRow(target, row);
}

// ---- text ----

void User::typeText(const std::string& name, const std::string& text, const std::string& window) {
    log("type " + quoted(text) + " into " + quoted(name));
    const Target field{name, window};
    Toolkit& t = textField(field);
    t.beginEditing(field, false);
    // One call for each character, as with real keys, so the field can react after each: "aé"
    // makes two calls, the second with both bytes of the é.
    for (const std::string& c : characters(text)) t.insertText(field, c);
}

void User::replaceText(const std::string& name, const std::string& text, const std::string& window) {
    log("replace the text of " + quoted(name) + " with " + quoted(text));
    const Target field{name, window};
    Toolkit& t = textField(field);
    // Relies on true selecting the whole text, so that the first character inserted below replaces
    // it.
    t.beginEditing(field, true);
    // With nothing to insert, the old text would stay, so one backward delete removes the
    // selection instead.
    if (text.empty()) {
        t.deleteBackward(field);
        return;
    }
    for (const std::string& c : characters(text)) t.insertText(field, c);
}

void User::pasteText(const std::string& name, const std::string& text, const std::string& window) {
    log("paste " + quoted(text) + " into " + quoted(name));
    const Target field{name, window};
    Toolkit& t = textField(field);
    // A field not yet being edited is entered as in replaceText(), so the paste replaces its text;
    // one already being edited is entered as in typeText().
    t.beginEditing(field, !t.isEditing(field));
    t.paste(field, text);
}

void User::deleteBackward(const std::string& name, int count, const std::string& window) {
    log("delete " + std::to_string(count) + " in " + quoted(name));
    const Target field{name, window};
    Toolkit& t = textField(field);
    t.beginEditing(field, false);
    // A count of zero or less deletes nothing, although editing has already begun.
    for (int i = 0; i < count; ++i) t.deleteBackward(field);
}

void User::endEditing(const std::string& window) {
    // The toolkit is needed first because it describes the window for the log, so an unknown
    // window throws without a log line. The window actions further down work the same way.
    Toolkit& t = toolkitFor(window);
    log("end editing in " + t.describeWindow(window));
    t.endEditing(window);
}

// ---- menus and keys ----

void User::chooseMenuItem(const std::string& path) {
    log("choose menu item " + quoted(path));
    Toolkit& t = application();
    const std::vector<std::string> parts = splitPath(path);
    std::vector<std::string> menu;
    std::string menuTitle;
    // The titles chosen so far are the path to the next menu. "File/Export/PDF" asks for the items
    // of the empty path, then of "File", then of "File" and "Export", and performs all three
    // titles together.
    for (std::size_t level = 0; level < parts.size(); ++level) {
        const std::vector<Item> items = t.menuItems(menu);
        const std::string& part = parts[level];
        const std::size_t index = findItem(items, part, false);
        if (index >= items.size())
            throw Error("The menu " + quoted(menuTitle) + " has no item " + quoted(part) + " (choosing " +
                        quoted(path) + ").");
        const Item& item = items[index];
        if (!item.enabled) throw Error("The menu item " + quoted(part) + " is disabled.");
        menu.push_back(part);
        // The last part must have an action and the earlier ones a submenu. As splitPath() returns
        // at least one part, the loop always ends by performing an item or throwing.
        if (level + 1 == parts.size()) {
            if (!item.hasAction) throw Error("The menu item " + quoted(path) + " does nothing.");
            t.performMenuItem(menu);
            return;
        }
        if (!item.hasSubmenu) throw Error("The menu item " + quoted(part) + " has no submenu.");
        menuTitle = part;
    }
}

bool User::pressKey(char16_t key, Modifiers modifiers) {
    log("press key U+" + std::to_string(static_cast<unsigned>(key)) + " with modifiers " + std::to_string(modifiers));
    // A toolkit in front of the application's (a host dialog's) takes the
    // key first when it has a use for it, as Return and Escape in a dialog.
    for (auto it = toolkits_.rbegin(); it != toolkits_.rend() && !(*it)->runsApplication(); ++it)
        if ((*it)->pressKey(key, modifiers)) return true;
    // Reached when no toolkit in front took the key. Those registered before the application's are
    // not asked, and with no application running this throws, though only after the front ones had
    // their chance.
    return application().pressKey(key, modifiers);
}

// Goes through postKey(), not pressKey(), so toolkits in front are not offered the key and no
// result comes back.
void User::pressCommandPeriod() {
    log("press Command-period");
    application().postKey(u'.', kCommandKey);
}

void User::holdModifierKeys(Modifiers modifiers) {
    log("hold modifier keys " + std::to_string(modifiers));
    // The new set replaces the old one, it does not add to it. It is stored for toolkits that
    // register later and for reset().
    state_->held = modifiers;
    for (Toolkit* t : toolkits_) t->setHeldModifiers(modifiers);
}

void User::releaseModifierKeys() {
    log("release modifier keys");
    state_->held = 0;
    for (Toolkit* t : toolkits_) t->setHeldModifiers(0);
}

Modifiers User::heldModifierKeys() const { return state_->held; }

// ---- tables ----

void User::selectTableRows(const std::string& name, const std::set<long>& rows, const std::string& window) {
    log("select rows of " + quoted(name));
    const Target target{name, window};
    Toolkit& t = table(target);
    // Every row is checked before anything is selected, so a wrong number leaves the selection
    // alone. A table of 5 rows takes 0 to 4; an empty set passes and goes to selectRows() as it
    // is.
    const long count = t.rowCount(target);
    for (long r : rows)
        if (r < 0 || r >= count)
            throw Error("The table " + quoted(name) + " has no row " + std::to_string(r) + " (" +
                        std::to_string(count) + " rows).");
    if (rows.size() > 1 && !t.allowsMultipleSelection(target))
        throw Error("The table " + quoted(name) + " does not allow several rows to be selected.");
    t.selectRows(target, rows);
}

void User::selectAllTableRows(const std::string& name, const std::string& window) {
    log("select all rows of " + quoted(name));
    const Target target{name, window};
    Toolkit& t = table(target);
    const long count = t.rowCount(target);
    // A table with one row or none can be selected whole even if it allows no multiple selection.
    if (count > 1 && !t.allowsMultipleSelection(target))
        throw Error("The table " + quoted(name) + " does not allow several rows to be selected.");
    std::set<long> rows;
    for (long r = 0; r < count; ++r) rows.insert(r);
    t.selectRows(target, rows);
}

// Looks from the top for a row whose text is exactly this, so the first of several equal rows is
// returned. A miss throws, so callers never get a -1 to handle.
long User::tableRowWithText(const std::string& name, const std::string& text, const std::string& window) {
    const Target target{name, window};
    Toolkit& t = table(target);
    const long count = t.rowCount(target);
    for (long r = 0; r < count; ++r)
        if (t.rowText(target, r) == text) return r;
    throw Error("No row of the table " + quoted(name) + " reads " + quoted(text) + ".");
}

// Returns the items as the toolkit gives them, hidden ones included, so that an index into the
// list can be handed back to the toolkit.
std::vector<Item> User::openContextMenu(const std::string& name, long row, const std::string& window) {
    log("context click on " + quoted(name) + " row " + std::to_string(row));
    const Target target{name, window};
    return reachable(target, "view").openContextMenu(target, row);
}

void User::chooseContextMenuItem(const std::string& name, const std::string& item, long row,
                                 const std::string& window) {
    // Opening comes first, since the index found below is a position in this menu's items. The log
    // therefore shows a context click and then a choice.
    const std::vector<Item> items = openContextMenu(name, row, window);
    log("choose " + quoted(item) + " in the context menu of " + quoted(name));
    const std::size_t index = findItem(items, item, false);
    if (index >= items.size())
        throw Error("The context menu of " + quoted(name) + " has no item " + quoted(item) +
                    " (items: " + joinTitles(titles(items)) + ").");
    if (!items[index].enabled) throw Error("The context menu item " + quoted(item) + " is disabled.");
    // Disabled items were refused above, so false here is reported as an item that has no effect.
    if (!toolkitFor(window).chooseContextMenuItem(Target{name, window}, index))
        throw Error("The context menu item " + quoted(item) + " does nothing.");
}

bool User::dropFiles(const std::string& name, const std::vector<std::string>& paths, const std::string& window) {
    log("drop " + std::to_string(paths.size()) + " file(s) on " + quoted(name));
    const Target target{name, window};
    // A refused drop is no error: it gives false and an event line. Only a missing window or a
    // target that cannot be reached throws, and then no event is added.
    const bool taken = reachable(target, "drop target").drop(target, paths);
    // The user sees whether the view took the drop (or the items slide back).
    state_->events.push_back("drop " + joinTitles(paths) + " on " + quoted(name) + (taken ? " taken" : " refused"));
    return taken;
}

bool User::dragTableRows(const std::string& name, const std::set<long>& rows, long toRow, const std::string& window) {
    log("drag rows of " + quoted(name) + " to row " + std::to_string(toRow));
    const Target target{name, window};
    Toolkit& t = table(target);
    const long count = t.rowCount(target);
    for (long r : rows)
        if (r < 0 || r >= count) throw Error("The table " + quoted(name) + " has no row " + std::to_string(r) + ".");
    // The target is a gap between rows, not a row, so the count itself is allowed: with 3 rows, 0
    // is above the first and 3 is below the last.
    if (toRow < 0 || toRow > count)
        throw Error("The table " + quoted(name) + " has no place " + std::to_string(toRow) + " to drop rows at.");
    return t.dragRows(target, rows, toRow);
}

void User::editTableCell(const std::string& name, const std::string& column, long row, const std::string& text,
                         const std::string& window) {
    log("edit " + quoted(column) + " of row " + std::to_string(row) + " in " + quoted(name));
    const Target target{name, window};
    Toolkit& t = table(target);
    // Only the row is checked here; the column goes to editCell() as given.
    if (row < 0 || row >= t.rowCount(target))
        throw Error("The table " + quoted(name) + " has no row " + std::to_string(row) + ".");
    t.editCell(target, column, row, text);
}

// ---- windows and the application ----

double User::dragDivider(const std::string& name, long divider, double position, const std::string& window) {
    log("drag divider " + std::to_string(divider) + " of " + quoted(name) + " to " + std::to_string(position));
    const Target target{name, window};
    Toolkit& t = toolkitFor(window);
    if (t.kind(target) != ControlKind::splitView) throw Error("The view " + quoted(name) + " is not a split view.");
    t.checkReachable(target, "split view");
    // Dividers count from zero, so a view with 2 of them takes 0 and 1.
    if (divider < 0 || divider >= t.dividerCount(target))
        throw Error("The split view " + quoted(name) + " has no divider " + std::to_string(divider) + ".");
    // Returns the position the toolkit reports, so use that one and not the position asked for.
    return t.dragDivider(target, divider, position);
}

void User::resizeWindow(const std::string& window, double width, double height) {
    Toolkit& t = toolkitFor(window);
    log("resize window " + t.describeWindow(window) + " to " + std::to_string(width) + " x " + std::to_string(height));
    // Written as a negated test so that NaN is refused along with zero and negative sizes, since
    // every comparison with NaN is false.
    if (!(width > 0) || !(height > 0)) throw Error("A window cannot be resized to nothing.");
    t.resizeWindow(window, width, height);
}

void User::closeWindow(const std::string& window) {
    Toolkit& t = toolkitFor(window);
    log("close window " + t.describeWindow(window));
    t.closeWindow(window);
}

void User::toggleFullScreen(const std::string& window) {
    Toolkit& t = toolkitFor(window);
    log("toggle full screen of " + t.describeWindow(window));
    t.toggleFullScreen(window);
}

void User::hideApplication() {
    log("hide the application");
    application().hideApplication();
}

void User::unhideApplication() {
    log("unhide the application");
    application().unhideApplication();
}

void User::switchToApplication(const std::string& app) {
    log("switch to " + quoted(app));
    // The toolkit answers false when it cannot switch, and that is turned into an error so the
    // script does not go on in the wrong application.
    if (!application().switchToApplication(app)) throw Error("No running application " + quoted(app) + ".");
}

void User::switchBack() {
    log("switch back to this application");
    application().switchBack();
}

void User::wait(double seconds) {
    log("wait " + std::to_string(seconds) + " s");
    // Zero is allowed. The negated test also stops NaN, which a plain seconds < 0 would let
    // through.
    if (!(seconds >= 0)) throw Error("A wait cannot be negative.");
    application().wait(seconds, {});
}

// Same as wait() except that it names the mode, where wait() passes a default value.
void User::waitInMode(double seconds, const std::string& mode) {
    log("wait " + std::to_string(seconds) + " s in mode " + quoted(mode));
    if (!(seconds >= 0)) throw Error("A wait cannot be negative.");
    application().wait(seconds, mode);
}

}  // namespace automation
