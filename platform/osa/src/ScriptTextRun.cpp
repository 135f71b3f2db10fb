// Carrying out a compiled window-control script on the application's
// windows, and the runner's entry (ScriptText.h).

#include "ScriptTextSyntax.h"

#include "osa/ClassMethods.h"
#include "osa/ScriptDataSource.h"

#include "cocoa/Application.h"
#include "cocoa/Box.h"
#include "cocoa/Button.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "foundation/MacRoman.h"
#include "foundation/ProcessReset.h"

#include <algorithm>
#include <map>
#include <variant>

namespace osa::text {
namespace {

// An object the script reached.
struct Ref {
    enum class Kind {
        application,
        window,
        view,
        tabItem,
        dataSource,
        dataRow,
        dataCell,
        everyDataRow,
        menu,
        menuItem,
        everyMenuItem,
        tableColumn,
        headerCell
    };
    // The kind says which of the fields below are meaningful. A default Ref is the application,
    // with no window and no view.
    Kind kind = Kind::application;
    // Handed down from container to element, so an object found deep inside a window still knows
    // which one to redraw. The pointers here do not own what they point to.
    cocoa::Window* window = nullptr;
    cocoa::View* view = nullptr;  // the view; the table for data and column objects; the popup for menus
    cocoa::TabViewItem* item = nullptr;
    long index = 0;      // data row, menu item or column, from 0
    std::string column;  // data cell
};

// An index set as the script made it; rows past the table's end drop out
// only when it is used on a table.
struct RowRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
};

// Declared ahead because a list holds values and a value may hold a list; a vector may name its
// element type before that type is complete.
struct RValue;
using RList = std::vector<RValue>;
struct RValue {
    // The empty state is the result of a call that gave no usable answer; the conversions below
    // refuse it. Records are held as plain lists, without their labels.
    std::variant<std::monostate, std::string, std::int64_t, bool, RList, Ref, RowRange> v;
};

// Being noreturn, it can end a function that must return a value, as the conversions below do.
[[noreturn]] void fail(OSAStatus status, int line, const std::string& what) {
    throw ScriptFailure{status, "line " + std::to_string(line) + ": " + what};
}

template <class T>
T* viewNamed(cocoa::View& scope, const std::string& name) {
    T* found = nullptr;
    // The walk cannot be stopped early, so the test on found keeps the first match. A view with
    // the right name but another type leaves found null, so the search goes on: a box and a button
    // may share a name.
    scope.forEachView([&](cocoa::View& v) {
        if (!found && v.identifier() == name) found = dynamic_cast<T*>(&v);
    });
    return found;
}

// Executes one script. References are resolved against the innermost tell, and variables are
// shared by the whole script. A failure leaves by exception, and whatever earlier statements
// changed in the windows stays changed.
class Runner {
public:
    void block(const Block& statements) {
        for (const Statement& s : statements) statement(s);
    }

private:
    // The object that unqualified references start from: the innermost tell's, or the application
    // outside any tell. The reference points into tells_, so it must not be held while a tell is
    // opened or closed.
    const Ref& scope() const {
        static const Ref application;
        return tells_.empty() ? application : tells_.back();
    }

    // Gives the view in which named controls are searched. Only windows, views and tab view items
    // have one; asking a data row or a menu for a button fails here.
    cocoa::View& scopeView(const Ref& r, int line) const {
        switch (r.kind) {
            case Ref::Kind::window: return r.window->contentView();
            case Ref::Kind::view: return *r.view;
            case Ref::Kind::tabItem: return r.item->view();
            default: fail(kNoSuchObject, line, "this object holds no controls");
        }
    }

    // Takes one step of a path, from a container to an element in it. Each class checks the kind
    // of its container first. The casts in dataSource(), table() and popUp() rely on these checks,
    // so a new kind that uses those helpers must be verified here too.
    Ref elementIn(const Ref& container, const Element& e, int line) {
        const std::string what = e.cls + (e.selector == Element::Selector::name ? " \"" + e.name + "\"" : "");
        // Asks for the name only when a branch needs it, so classes picked by number, or having
        // just one instance, are not refused for lacking one.
        auto named = [&]() -> const std::string& {
            if (e.selector != Element::Selector::name) fail(kNoSuchObject, line, "a " + e.cls + " needs a name");
            return e.name;
        };
        Ref r;
        r.window = container.window;
        // Windows are looked up in the application whatever the container is, so a window named
        // inside another window's tell is still found.
        if (e.cls == "window") {
            r.kind = Ref::Kind::window;
            r.window = cocoa::Application::shared().windowNamed(named());
            if (!r.window) fail(kNoSuchObject, line, "no " + what);
            return r;
        }
        if (e.cls == "tab view item") {
            auto* tabs = container.kind == Ref::Kind::view ? dynamic_cast<cocoa::TabView*>(container.view) : nullptr;
            // A container that is not a tab view is treated like an unknown name, and both end in
            // the same failure.
            const long i = tabs ? tabs->indexOfTabViewItemWithIdentifier(named()) : -1;
            if (i < 0) fail(kNoSuchObject, line, "no " + what);
            r.kind = Ref::Kind::tabItem;
            r.item = tabs->tabViewItemAtIndex(i);
            return r;
        }
        if (e.cls == "data source") {
            auto* table = container.kind == Ref::Kind::view ? dynamic_cast<cocoa::TableView*>(container.view) : nullptr;
            // Tables served by another kind of data source are refused, because dataSource() later
            // casts without testing.
            if (!table || !dynamic_cast<ScriptDataSource*>(table->dataSource()))
                fail(kNoSuchObject, line, "the table has no data source");
            r.kind = Ref::Kind::dataSource;
            r.view = table;
            return r;
        }
        if (e.cls == "data row") {
            if (container.kind != Ref::Kind::dataSource) fail(kNoSuchObject, line, "data rows are in a data source");
            // Must be set before checkedIndex runs, since dataSource(r) reaches the rows through
            // r.view.
            r.view = container.view;
            if (e.selector == Element::Selector::every) {
                r.kind = Ref::Kind::everyDataRow;
                return r;
            }
            r.kind = Ref::Kind::dataRow;
            r.index = checkedIndex(e, static_cast<long>(dataSource(r).rows().size()), line);
            return r;
        }
        if (e.cls == "data cell") {
            if (container.kind != Ref::Kind::dataRow) fail(kNoSuchObject, line, "data cells are in a data row");
            // Copying the row's Ref keeps its window, table and row index; only the kind and
            // column are new.
            r = container;
            r.kind = Ref::Kind::dataCell;
            r.column = named();
            // The name is checked against the table's columns, not the row's map, so a cell that
            // has never been filled can still be addressed and set.
            if (!static_cast<cocoa::TableView*>(r.view)->tableColumnWithIdentifier(r.column))
                fail(kNoSuchObject, line, "no " + what);
            return r;
        }
        if (e.cls == "menu") {
            if (container.kind != Ref::Kind::view || !dynamic_cast<cocoa::PopUpButton*>(container.view))
                fail(kNoSuchObject, line, "a menu belongs to a popup button");
            // A menu has no view of its own, so the Ref keeps the popup button and changes only
            // its kind.
            r = container;
            r.kind = Ref::Kind::menu;
            return r;
        }
        if (e.cls == "menu item") {
            // Items can be reached through the menu or directly from the popup button; in both
            // cases view is the popup, so popUp() works the same.
            const bool ofPopUp = container.kind == Ref::Kind::view && dynamic_cast<cocoa::PopUpButton*>(container.view);
            if (container.kind != Ref::Kind::menu && !ofPopUp) fail(kNoSuchObject, line, "menu items are in a menu");
            r = container;
            if (e.selector == Element::Selector::every) {
                r.kind = Ref::Kind::everyMenuItem;
                return r;
            }
            r.kind = Ref::Kind::menuItem;
            r.index = checkedIndex(e, popUp(r).numberOfItems(), line);
            return r;
        }
        if (e.cls == "table column") {
            auto* table = container.kind == Ref::Kind::view ? dynamic_cast<cocoa::TableView*>(container.view) : nullptr;
            if (!table) fail(kNoSuchObject, line, "table columns are in a table view");
            r = container;
            r.kind = Ref::Kind::tableColumn;
            r.index = checkedIndex(e, static_cast<long>(table->tableColumns().size()), line);
            return r;
        }
        if (e.cls == "header cell") {
            if (container.kind != Ref::Kind::tableColumn) fail(kNoSuchObject, line, "a header cell is a column's");
            // The header cell keeps the column's index, by which setProperty finds the column
            // whose title it sets.
            r = container;
            r.kind = Ref::Kind::headerCell;
            return r;
        }
        // Views by name inside the container.
        cocoa::View& inside = scopeView(container, line);
        cocoa::View* v = nullptr;
        const std::string& name = named();
        // Each class name picks the C++ type that the view must have. For "scroll view" that is
        // the base class, so any view with the name is accepted. Class names without a branch,
        // such as "menu items", end in the last failure.
        if (e.cls == "box")
            v = viewNamed<cocoa::Box>(inside, name);
        else if (e.cls == "tab view")
            v = viewNamed<cocoa::TabView>(inside, name);
        else if (e.cls == "text field")
            v = viewNamed<cocoa::TextField>(inside, name);
        else if (e.cls == "button")
            v = viewNamed<cocoa::Button>(inside, name);
        else if (e.cls == "popup button")
            v = viewNamed<cocoa::PopUpButton>(inside, name);
        else if (e.cls == "control")
            v = viewNamed<cocoa::Control>(inside, name);
        else if (e.cls == "table view")
            v = viewNamed<cocoa::TableView>(inside, name);
        else if (e.cls == "scroll view")
            v = viewNamed<cocoa::View>(inside, name);
        else if (e.cls == "progress indicator")
            v = viewNamed<cocoa::ProgressIndicator>(inside, name);
        else
            fail(kNoSuchObject, line, "a " + e.cls + " cannot be named here");
        if (!v) fail(kNoSuchObject, line, "no " + what);
        r.kind = Ref::Kind::view;
        r.view = v;
        return r;
    }

    // Turns the script's number, counted from 1, into an index from 0. With 3 rows, 1 gives 0 and
    // 3 gives 2, while 0 and 4 fail. With no rows every number fails.
    static long checkedIndex(const Element& e, long count, int line) {
        if (e.selector != Element::Selector::index) fail(kNoSuchObject, line, "a " + e.cls + " needs a number");
        if (e.index < 1 || e.index > count)
            fail(kIllegalIndex, line,
                 e.cls + " " + std::to_string(e.index) + " is not there (" + std::to_string(count) + " in all)");
        return static_cast<long>(e.index - 1);
    }

    // Requires a Ref made by way of a "data source" element, whose table and source types
    // elementIn has checked; nothing is tested again here. The two helpers below likewise trust
    // the kind of the Ref.
    static ScriptDataSource& dataSource(const Ref& r) {
        return *static_cast<ScriptDataSource*>(static_cast<cocoa::TableView*>(r.view)->dataSource());
    }
    static cocoa::TableView& table(const Ref& r) { return *static_cast<cocoa::TableView*>(r.view); }
    static cocoa::PopUpButton& popUp(const Ref& r) { return *static_cast<cocoa::PopUpButton*>(r.view); }

    // Follows a path to its object. For button "ok" of box "main" the path holds the button at 0
    // and the box at 1, so the loop finds the box in the current scope and then the button in the
    // box.
    Ref resolve(const ObjectPath& path, int line) {
        // No path was written, so the object of the surrounding tell is meant.
        if (path.empty()) return scope();
        // The outermost element comes last; resolution runs outward in.
        const Element& outer = path.back();
        Ref r = scope();
        std::size_t start = path.size();
        // A variable replaces the tell's object as the starting point. Lowering start keeps the
        // loop from looking the variable up as an element; a path of one variable then runs no
        // step and returns the held object.
        if (outer.selector == Element::Selector::variable) {
            const RValue& v = variable(outer.cls, line);
            const Ref* held = std::get_if<Ref>(&v.v);
            if (!held) fail(kCannotCoerce, line, outer.cls + " is not an object");
            r = *held;
            --start;
        } else if (outer.cls == "window") {
            // A path that ends in a window starts afresh from the application, whatever tell
            // surrounds it.
            r = Ref();
        }
        for (std::size_t i = start; i-- > 0;) r = elementIn(r, path[i], line);
        return r;
    }

    // Reading a name that was never set is an error, which also catches misspelt class names,
    // since the parser takes those for variables.
    const RValue& variable(const std::string& name, int line) const {
        auto it = variables_.find(name);
        if (it == variables_.end()) fail(kNoSuchObject, line, "the variable " + name + " is not defined");
        return it->second;
    }

    // Works out a value, running any calls in it. Lists and records are evaluated item by item
    // from left to right, and a record loses its labels; code that needs them reads the Expr, as
    // makeMenuItem does.
    RValue evaluate(const Expr& e, int line) {
        RValue v;
        switch (e.kind) {
            case Expr::Kind::text: v.v = e.text; break;
            case Expr::Kind::integer: v.v = e.integer; break;
            case Expr::Kind::boolean: v.v = e.flag; break;
            case Expr::Kind::list:
            case Expr::Kind::record: {
                RList items;
                for (const Expr& item : *e.items) items.push_back(evaluate(item, line));
                v.v = std::move(items);
                break;
            }
            case Expr::Kind::object:
                // A lone variable may hold any kind of value, so it is returned as it is.
                // resolve() would insist on an object and refuse a number.
                if (e.object.size() == 1 && e.object[0].selector == Element::Selector::variable)
                    return variable(e.object[0].cls, line);
                v.v = resolve(e.object, line);
                break;
            case Expr::Kind::call: return call(*e.call, line);
        }
        return v;
    }

    // Numbers are accepted as text, so 5 becomes "5"; booleans, lists and objects are not. There
    // is no conversion the other way: asInteger refuses the text "5".
    static std::string asText(const RValue& v, int line) {
        if (const auto* s = std::get_if<std::string>(&v.v)) return *s;
        if (const auto* n = std::get_if<std::int64_t>(&v.v)) return std::to_string(*n);
        fail(kCannotCoerce, line, "the value is not a text");
    }
    static std::int64_t asInteger(const RValue& v, int line) {
        if (const auto* n = std::get_if<std::int64_t>(&v.v)) return *n;
        if (const auto* b = std::get_if<bool>(&v.v)) return *b ? 1 : 0;
        fail(kCannotCoerce, line, "the value is not a number");
    }
    // Any number but 0 counts as true, which lets scripts use 0 and 1 as flags.
    static bool asBool(const RValue& v, int line) {
        if (const auto* b = std::get_if<bool>(&v.v)) return *b;
        if (const auto* n = std::get_if<std::int64_t>(&v.v)) return *n != 0;
        fail(kCannotCoerce, line, "the value is not true or false");
    }
    // Returns a reference into the value, so the value has to outlive the loop over it. A single
    // value is not wrapped into a list of one.
    static const RList& asList(const RValue& v, int line) {
        if (const auto* l = std::get_if<RList>(&v.v)) return *l;
        fail(kCannotCoerce, line, "the value is not a list");
    }

    // Enables or disables every control inside a view that is no control
    // itself (a box, a scroll view).
    static void enableInside(cocoa::View& view, bool on) {
        view.forEachView([on](cocoa::View& v) {
            // Each control reached is set outright. Nothing remembers which were disabled one by
            // one, so turning a box back on enables those as well.
            if (auto* c = dynamic_cast<cocoa::Control*>(&v)) c->setEnabled(on);
        });
    }

    // An object kept in a variable may have gone since (its row or item
    // deleted); every use checks it is still there.
    static void checkStillThere(const Ref& r, int line) {
        // Stays at -1 for kinds without an index, which then pass. For the others the index must
        // be below the present count: index 2 needs at least 3 rows.
        long count = -1;
        if (r.kind == Ref::Kind::dataRow || r.kind == Ref::Kind::dataCell)
            count = static_cast<long>(dataSource(r).rows().size());
        else if (r.kind == Ref::Kind::menuItem)
            count = popUp(r).numberOfItems();
        else if (r.kind == Ref::Kind::tableColumn || r.kind == Ref::Kind::headerCell)
            count = static_cast<long>(table(r).tableColumns().size());
        if (count >= 0 && r.index >= count) fail(kIllegalIndex, line, "the object is no longer there");
    }

    // Picks the branch by property, then by the type of object. A new property needs a branch here
    // and an entry in the parser's kProperties. Each failure names the property, so the script's
    // author can see what the object lacks.
    void setProperty(const std::string& property, const Ref& r, const RValue& value, int line) {
        checkStillThere(r, line);
        // Always leaves by exception through fail(), which is why the branches below use their
        // pointers after it without a further test.
        auto mismatch = [&]() { fail(kNoSuchObject, line, "this object has no " + property + " to set"); };
        // Null for everything that is not a plain view, although rows, columns and menus also
        // carry one. A dynamic_cast of null gives null, so those kinds fall through to the tests
        // on r.kind.
        cocoa::View* view = r.kind == Ref::Kind::view ? r.view : nullptr;
        if (property == "contents") {
            if (auto* field = dynamic_cast<cocoa::TextField*>(view)) {
                field->setStringValue(asText(value, line));
            } else if (r.kind == Ref::Kind::dataCell) {
                // Writes to the rows directly, behind the table's back, so the reload after it is
                // needed for the new text to show.
                dataSource(r).rows()[static_cast<std::size_t>(r.index)][r.column] = asText(value, line);
                table(r).reloadData();
            } else if (r.kind == Ref::Kind::dataRow) {
                setRowContents(r, value, line);
            } else {
                mismatch();
            }
        } else if (property == "state") {
            auto* button = dynamic_cast<cocoa::Button*>(view);
            if (!button) mismatch();
            // Goes through asInteger, so true and false work as 1 and 0.
            button->setState(static_cast<cocoa::ControlStateValue>(asInteger(value, line)));
        } else if (property == "title") {
            if (auto* control = dynamic_cast<cocoa::Control*>(view))
                control->setTitle(asText(value, line));
            else if (auto* box = dynamic_cast<cocoa::Box*>(view))
                box->setTitle(asText(value, line));
            else if (r.kind == Ref::Kind::headerCell)
                table(r).tableColumns()[static_cast<std::size_t>(r.index)]->setTitle(asText(value, line));
            else
                mismatch();
        } else if (property == "visible") {
            if (!view) mismatch();
            view->setHidden(!asBool(value, line));
        } else if (property == "enabled") {
            const bool on = asBool(value, line);
            // The order matters: the branch for any view would also catch controls and progress
            // indicators, so it comes after them. Menu items are not views and are told apart by
            // kind.
            if (auto* control = dynamic_cast<cocoa::Control*>(view))
                control->setEnabled(on);
            else if (auto* indicator = dynamic_cast<cocoa::ProgressIndicator*>(view))
                indicator->setEnabled(on);
            else if (view)
                enableInside(*view, on);
            else if (r.kind == Ref::Kind::menuItem)
                popUp(r).itemAtIndex(r.index)->setEnabled(on);
            else if (r.kind == Ref::Kind::everyMenuItem)
                for (const auto& item : popUp(r).menu().items()) item->setEnabled(on);
            else
                mismatch();
        } else if (property == "current menu item") {
            auto* popup = dynamic_cast<cocoa::PopUpButton*>(view);
            const Ref* item = std::get_if<Ref>(&value.v);
            if (!popup) mismatch();
            // Comparing the views ensures that the item belongs to this very popup. An index from
            // another popup would select an unrelated item.
            if (!item || item->kind != Ref::Kind::menuItem || item->view != popup)
                fail(kCannotCoerce, line, "the current menu item must be one of the popup button's items");
            // The check at the top covered only the popup. The item is a second object, perhaps
            // held in a variable since before a deletion.
            checkStillThere(*item, line);
            popup->selectItemAtIndex(item->index);
        } else if (property == "selected row") {
            auto* t = dynamic_cast<cocoa::TableView*>(view);
            if (!t) mismatch();
            const std::int64_t row = asInteger(value, line);
            // Rows count from 1 and 0 means no selection, so on a table of 3 rows 0 to 3 are
            // accepted; 3 selects index 2.
            if (row < 0 || row > t->numberOfRows()) fail(kIllegalIndex, line, "no row " + std::to_string(row));
            if (row == 0)
                t->deselectAll();
            else
                t->selectRowIndexes({static_cast<long>(row - 1)}, false);
        } else if (property == "selected rows") {
            auto* t = dynamic_cast<cocoa::TableView*>(view);
            if (!t) mismatch();
            cocoa::IndexSet rows;
            // All numbers are checked before the selection is touched, so one bad row leaves it as
            // it was. Clearing is done with an empty list here; a 0 in the list is refused.
            for (const RValue& item : asList(value, line)) {
                const std::int64_t row = asInteger(item, line);
                if (row < 1 || row > t->numberOfRows()) fail(kIllegalIndex, line, "no row " + std::to_string(row));
                rows.insert(static_cast<long>(row - 1));
            }
            if (rows.empty())
                t->deselectAll();
            else
                t->selectRowIndexes(rows, false);
        } else if (property == "bounds") {
            // {left, top, right, bottom} in the window's points.
            if (!view) mismatch();
            const RList& corners = asList(value, line);
            if (corners.size() != 4) fail(kCannotCoerce, line, "bounds are {left, top, right, bottom}");
            const auto left = static_cast<double>(asInteger(corners[0], line));
            const auto top = static_cast<double>(asInteger(corners[1], line));
            const auto right = static_cast<double>(asInteger(corners[2], line));
            const auto bottom = static_cast<double>(asInteger(corners[3], line));
            // Equal edges are allowed and give an empty size. For {10, 20, 110, 70} the frame
            // becomes Rect(10, 20, 100, 50).
            if (right < left || bottom < top) fail(kCannotCoerce, line, "bounds cannot be turned inside out");
            view->setFrame(cocoa::Rect(left, top, right - left, bottom - top));
        } else if (property == "uses threaded animation") {
            auto* indicator = dynamic_cast<cocoa::ProgressIndicator*>(view);
            if (!indicator) mismatch();
            indicator->setUsesThreadedAnimation(asBool(value, line));
        } else {
            mismatch();
        }
    }

    // A list fills the row's cells in column order; a single value the first.
    void setRowContents(const Ref& r, const RValue& value, int line) {
        const auto& columns = table(r).tableColumns();
        // Needed before the single-value case below, which uses the first column without looking.
        if (columns.empty()) fail(kNoSuchObject, line, "the table has no columns");
        ScriptDataSource::Row& row = dataSource(r).rows()[static_cast<std::size_t>(r.index)];
        if (const auto* list = std::get_if<RList>(&value.v)) {
            // Stops at the shorter of the two: values beyond the last column are ignored, and
            // columns beyond the last value keep their text.
            for (std::size_t i = 0; i < list->size() && i < columns.size(); ++i)
                row[columns[i]->identifier()] = asText((*list)[i], line);
        } else {
            row[columns[0]->identifier()] = asText(value, line);
        }
        table(r).reloadData();
    }

    // Evaluates the parameters first, then handles the few methods built in here. Other class
    // methods go to the registered ones; other object methods fail.
    RValue call(const Call& c, int line) {
        std::vector<RValue> args;
        for (const Expr& p : *c.parameters) args.push_back(evaluate(p, line));
        // Turns a missing parameter into a script error that names the method, instead of reading
        // past the end of args.
        auto argument = [&](std::size_t i) -> const RValue& {
            if (i >= args.size()) fail(kScriptCallFailed, line, c.selector + " needs more parameters");
            return args[i];
        };
        RValue result;
        if (c.ofClass) {
            if (c.className == "NSIndexSet" && c.selector == "indexSetWithIndexesInRange:") {
                const RList& range = asList(argument(0), line);
                if (range.size() != 2) fail(kCannotCoerce, line, "a range is {location, length}");
                const std::int64_t location = asInteger(range[0], line);
                const std::int64_t length = asInteger(range[1], line);
                if (location < 0 || length < 0) fail(kIllegalIndex, line, "a range cannot be negative");
                // Kept as a range because the table is not known yet; the rows are worked out when
                // the set is used for a selection.
                result.v = RowRange{location, length};
                return result;
            }
            if (c.className == "CorvelClass" && c.selector == "createSeparatorItem:") {
                // Takes the popup button itself, which no registered method
                // could receive, so the component adds the separator.
                const Ref* menu = std::get_if<Ref>(&argument(0).v);
                // Menu and menu item references carry their popup button in view, so they are
                // accepted as well as the button itself.
                auto* popup = menu ? dynamic_cast<cocoa::PopUpButton*>(menu->view) : nullptr;
                if (!popup) fail(kCannotCoerce, line, "createSeparatorItem: takes a popup button");
                popup->menu().addItem(cocoa::MenuItem::separatorItem());
                return result;
            }
            return registeredMethod(c, args, line);
        }
        // Without a receiver in the script the path is empty, and this gives the object of the
        // surrounding tell.
        const Ref target = resolve(c.receiver, line);
        auto* t = target.kind == Ref::Kind::view ? dynamic_cast<cocoa::TableView*>(target.view) : nullptr;
        if (t && c.selector == "scrollRowToVisible:") {
            // The row is passed on unchanged and so counts from 0, unlike the "selected row"
            // property, which counts from 1.
            t->scrollRowToVisible(static_cast<long>(asInteger(argument(0), line)));
        } else if (t && c.selector == "selectRowIndexes:byExtendingSelection:") {
            const auto* range = std::get_if<RowRange>(&argument(0).v);
            if (!range) fail(kCannotCoerce, line, "selectRowIndexes: takes an index set");
            cocoa::IndexSet rows;
            // Cuts the range at the table's end. For {2, 5} on a table of 4 rows, end is the
            // smaller of 7 and 4, so rows 2 and 3 are selected, counted from 0. A range that
            // starts past the end gives an empty set.
            const std::int64_t end = std::min<std::int64_t>(range->location + range->length, t->numberOfRows());
            for (std::int64_t row = range->location; row < end; ++row) rows.insert(static_cast<long>(row));
            t->selectRowIndexes(rows, asBool(argument(1), line));
        } else {
            fail(kScriptCallFailed, line, "the object does not understand " + c.selector);
        }
        return result;
    }

    // Converts for methods outside the script, going into lists recursively. Object references,
    // index sets and empty results have no counterpart and are refused.
    static foundation::Value toValue(const RValue& v, int line) {
        if (const auto* s = std::get_if<std::string>(&v.v)) return foundation::Value(*s);
        if (const auto* n = std::get_if<std::int64_t>(&v.v)) return foundation::Value(static_cast<long long>(*n));
        if (const auto* b = std::get_if<bool>(&v.v)) return foundation::Value(*b);
        if (const auto* l = std::get_if<RList>(&v.v)) {
            foundation::Array items;
            for (const RValue& item : *l) items.push_back(toValue(item, line));
            return foundation::Value(std::move(items));
        }
        fail(kCannotCoerce, line, "an object cannot be passed to a method");
    }

    RValue registeredMethod(const Call& c, const std::vector<RValue>& args, int line) {
        Arguments values;
        for (const RValue& a : args) values.push_back(toValue(a, line));
        foundation::Value answer;
        // Only the method itself is inside the try. The parameters are converted before it, so a
        // value that cannot be passed keeps its own status and does not become a failed call.
        try {
            answer = callClassMethod(c.className, c.selector, values);
        } catch (const std::exception& e) {
            fail(kScriptCallFailed, line, e.what());
        }
        RValue result;
        // A boolean is asked for ahead of a number so that it reaches the script as a boolean.
        // Answers of other types leave the result empty, and using that as a text or number later
        // fails.
        if (answer.isString())
            result.v = answer.stringValue();
        else if (answer.isBool())
            result.v = answer.boolValue();
        else if (answer.isNumber())
            result.v = static_cast<std::int64_t>(answer.integerValue());
        return result;
    }

    void statement(const Statement& s) {
        switch (s.kind) {
            case Statement::Kind::tell: {
                // Resolved before it is pushed, so a nested tell is looked up inside the outer
                // one. If the body fails, the pop is skipped, but the Runner and its stack go away
                // with the exception.
                tells_.push_back(resolve(s.object, s.line));
                block(*s.body);
                tells_.pop_back();
                break;
            }
            case Statement::Kind::setProperty: {
                const Ref target = resolve(s.object, s.line);
                // The target is resolved before the value, and a call in the value could still
                // change rows or items. That is why setProperty checks the target itself, after
                // both are done.
                setProperty(s.name, target, evaluate(s.value, s.line), s.line);
                break;
            }
            // Variables belong to the script, not to the tell, so one set inside a tell can be
            // read after it. Setting it again replaces the value, whatever type it had.
            case Statement::Kind::setVariable: variables_[s.name] = evaluate(s.value, s.line); break;
            case Statement::Kind::makeDataRow: {
                const Ref source = resolve(s.object, s.line);
                if (source.kind != Ref::Kind::dataSource)
                    fail(kNoSuchObject, s.line, "data rows are made in a data source");
                // The row starts without cells, and the data source shows missing cells as empty.
                // References to other rows stay valid even if the vector moves, as they hold an
                // index and not a pointer.
                dataSource(source).rows().emplace_back();
                table(source).reloadData();
                break;
            }
            case Statement::Kind::makeMenuItem: makeMenuItem(s); break;
            case Statement::Kind::remove: remove(s); break;
            case Statement::Kind::start:
            case Statement::Kind::stop: {
                auto* indicator =
                    scope().kind == Ref::Kind::view ? dynamic_cast<cocoa::ProgressIndicator*>(scope().view) : nullptr;
                if (!indicator) fail(kNoSuchObject, s.line, "only a progress indicator starts and stops");
                if (s.kind == Statement::Kind::start)
                    indicator->startAnimation();
                else
                    indicator->stopAnimation();
                break;
            }
            case Statement::Kind::update:
                // Redraws the window around the current tell, also from within a box or table,
                // because elementIn hands the window down. Outside any window it does nothing.
                if (scope().window) scope().window->display();
                break;
            case Statement::Kind::call: call(*s.call, s.line); break;
        }
    }

    // Builds the item completely before adding it, so a wrong label or value leaves the menu
    // unchanged. The target must be the menu element itself; naming only the popup button is
    // refused.
    void makeMenuItem(const Statement& s) {
        const Ref menu = resolve(s.object, s.line);
        if (menu.kind != Ref::Kind::menu) fail(kNoSuchObject, s.line, "menu items are made in a menu");
        std::string title;
        bool enabled = true;
        // Labels and items have equal length, as the parser adds them in pairs. Without properties
        // both are empty, which gives an enabled item with an empty title. If a label is repeated,
        // the last one counts.
        for (std::size_t i = 0; i < s.value.labels.size(); ++i) {
            const RValue v = evaluate((*s.value.items)[i], s.line);
            if (s.value.labels[i] == "title")
                title = asText(v, s.line);
            else if (s.value.labels[i] == "enabled")
                enabled = asBool(v, s.line);
            else
                fail(kNoSuchObject, s.line, "a menu item has no " + s.value.labels[i]);
        }
        auto item = std::make_shared<cocoa::MenuItem>(title);
        item->setEnabled(enabled);
        if (s.atBeginning)
            popUp(menu).menu().insertItem(item, 0);
        else
            popUp(menu).menu().addItem(item);
    }

    void remove(const Statement& s) {
        const Ref r = resolve(s.object, s.line);
        // Makes the index valid for the erase and removal below; a stale reference from a variable
        // stops here.
        checkStillThere(r, s.line);
        switch (r.kind) {
            case Ref::Kind::dataRow:
                dataSource(r).rows().erase(dataSource(r).rows().begin() + r.index);
                table(r).reloadData();
                break;
            case Ref::Kind::everyDataRow:
                dataSource(r).rows().clear();
                // The table keeps no link to the rows vector, so each change to it is followed by
                // a reload.
                table(r).reloadData();
                break;
            case Ref::Kind::menuItem: popUp(r).removeItemAtIndex(r.index); break;
            case Ref::Kind::everyMenuItem: popUp(r).removeAllItems(); break;
            default: fail(kNoSuchObject, s.line, "this object cannot be deleted");
        }
    }

    // The objects of the open tells, outermost first, each pushed and popped by its own statement.
    std::vector<Ref> tells_;
    // Keys are in lower case, as the tokenizer made them.
    std::map<std::string, RValue> variables_;
};

// Shared by all runs in the process: whether scripting is switched on, and the source of each
// script handed in.
struct RunnerState {
    bool available = true;
    std::vector<std::string> texts;
};

RunnerState& state() {
    static RunnerState s;
    // Registered once, on the first use of the state. The reset assigns over the same object, so
    // references to it stay valid while the list is emptied and scripting is available again.
    static const foundation::ProcessResetRegistration reset{"osa.scriptText", foundation::ResetLayer::Host + 50,
                                                            [] { state() = RunnerState(); }};
    return s;
}

}  // namespace

// A new Runner for each script, so no variable or open tell carries over to the next one.
void runScript(const Block& script) { Runner().block(script); }

}  // namespace osa::text

namespace osa {

ScriptRun runScriptText(std::string_view macRomanSource) {
    text::RunnerState& s = text::state();
    // Recorded before anything can fail, so scripts that are refused or do not parse are listed
    // too, in the encoding they came in.
    s.texts.emplace_back(macRomanSource);
    if (!s.available) return {kNoScriptingComponent, "no scripting component"};
    try {
        // Parsing finishes before the first statement runs, so a syntax error on the last line
        // leaves the windows untouched. The conversion comes first because the parser takes UTF-8.
        const text::Block script = text::parseScript(foundation::utf8FromMacRoman(macRomanSource));
        text::runScript(script);
    } catch (const text::ScriptFailure& f) {
        // Only script failures become a status; other exceptions pass on to the caller.
        return {f.status, f.message};
    }
    return {};
}

void setScriptingComponentAvailable(bool available) { text::state().available = available; }
bool scriptingComponentAvailable() { return text::state().available; }
// Refers to the live list, which later runs extend and clearScriptTextsRun empties; copy it to
// keep a snapshot.
const std::vector<std::string>& scriptTextsRun() { return text::state().texts; }
void clearScriptTextsRun() { text::state().texts.clear(); }

}  // namespace osa
