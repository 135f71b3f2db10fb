/*
 * Drives windows and their controls by writing short AppleScript texts and running them. A public
 * function checks its row or item number if it has one, then hands a statement builder to a common
 * runner, which wraps the statements in "tell" blocks for the window and an optional box or tab
 * view. The finished text runs only if it fits its length limit, and the status returned is the
 * script's own, an index error or a too-long error. Plain, box and tab view variants of an
 * operation mostly share one builder and differ in the nesting they pass.
 */
#include "MyLibrariesQ8/WindowScripts.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace mylib::windowscript {
namespace {

// Bounds the whole script, names and escapes included, not one string. A row added to table "List"
// in window "Main" takes 123 bytes; the control name counts twice because a table is addressed
// through its scroll view.
constexpr std::size_t kPascalLimit = 255;
// For the functions that take C strings, whose values may be far longer than a Pascal string.
constexpr std::size_t kTextLimit = 9999;
constexpr std::size_t kMultiSelectLimit = 999;

// A script being written; it runs only when it fits its buffer.
class Script {
public:
    explicit Script(std::size_t limit) : limit_(limit) {}

    // Appends text exactly as given, with no escaping; names and literal text from callers belong
    // in quoted().
    Script& piece(std::string_view text) {
        text_ += text;
        return *this;
    }
    // A name or text between quotes: a backslash or quote gets a backslash.
    Script& quoted(std::string_view text) {
        text_ += '"';
        for (const char c : text) {
            // The name a"b is written as "a\"b", so it cannot end the literal early. Each added
            // backslash counts toward the script's limit.
            if (c == '"' || c == '\\') text_ += '\\';
            text_ += c;
        }
        text_ += '"';
        return *this;
    }
    Script& number(std::int64_t n) { return piece(std::to_string(n)); }

    OSAStatus run() const {
        // The limit itself is still allowed. Pieces are collected without a check, so an oversized
        // script is refused here as a whole and none of it runs.
        if (text_.size() > limit_) return kWindowScriptTooLong;
        return SimpleRunAppleScript(text_.c_str());
    }

private:
    std::size_t limit_;
    std::string text_;
};

// Where the control sits: in the window itself, in a box, or in a tab view
// item of a tab view.
struct Nest {
    enum class Kind { plain, box, tabView };
    // The kind decides which of the strings below are used; the others stay empty.
    Kind kind = Kind::plain;
    std::string box;
    std::string tabView;
    std::string tabItem;

    static Nest plain() { return {}; }
    static Nest inBox(const Str255& box) { return {Kind::box, box.macRoman(), {}, {}}; }
    static Nest inTabView(const Str255& tabView, const Str255& tabItem) {
        return {Kind::tabView, {}, tabView.macRoman(), tabItem.macRoman()};
    }
};

using Statements = std::function<void(Script&)>;

// "tell window", the nesting, the statements, the closing lines, then
// `afterNest` inside the window, and the final "end tell".
OSAStatus runInWindow(std::size_t limit, std::string_view window, const Nest& nest, const Statements& statements,
                      std::string_view afterNest = {}) {
    // For box "B" in window "W" the lines are: tell window "W", tell box "B", the statements, end
    // tell, afterNest, end tell. A tab view opens two blocks inside the window and therefore
    // closes two.
    Script s(limit);
    s.piece("tell window ").quoted(window).piece("\n");
    if (nest.kind == Nest::Kind::box) s.piece("tell box ").quoted(nest.box).piece("\n");
    if (nest.kind == Nest::Kind::tabView) {
        s.piece("tell tab view ").quoted(nest.tabView).piece("\n");
        s.piece("tell tab view item ").quoted(nest.tabItem).piece("\n");
    }
    statements(s);
    if (nest.kind == Nest::Kind::box) s.piece("end tell\n");
    if (nest.kind == Nest::Kind::tabView) s.piece("end tell\nend tell\n");
    // Written after the inner blocks are closed, so these lines address the window rather than the
    // box or tab view item.
    s.piece(afterNest);
    s.piece("end tell");
    return s.run();
}

// The form for Pascal string arguments, held to the short limit. The statements run before it
// returns, so callers may pass lambdas that capture their arguments by reference.
OSAStatus run(const Str255& window, const Nest& nest, const Statements& statements, std::string_view afterNest = {}) {
    return runInWindow(kPascalLimit, window.macRoman(), nest, statements, afterNest);
}

// "table view X of scroll view X": a table is addressed through its scroll
// view of the same name.
void table(Script& s, std::string_view control) {
    s.piece("table view ").quoted(control).piece(" of scroll view ").quoted(control);
}

void popUp(Script& s, std::string_view control) { s.piece("popup button ").quoted(control); }

// One "set <property> of <class> X to <value>" line.
void setLine(Script& s, std::string_view property, std::string_view cls, std::string_view control,
             std::string_view value) {
    s.piece("set ")
        .piece(property)
        .piece(" of ")
        .piece(cls)
        .piece(" ")
        .quoted(control)
        .piece(" to ")
        .piece(value)
        .piece("\n");
}

const char* truth(bool on) { return on ? "true" : "false"; }

// Lets callers state their first valid number: 1 where the script counts rows, 0 where the
// argument is counted from zero. There is no upper check, as the number of rows is not known here.
bool rowRefused(std::int64_t row, std::int64_t lowest) { return row < lowest; }

// What the show, hide and enable members write for each object.
struct Visibility {
    const char* visible;  // "true", "false"
    const char* enabled;  // nullptr: the line is left out
};
// Enabling also shows the object, and disabling keeps it visible but inactive. Hiding writes no
// enabled line, so that state stays as it was.
constexpr Visibility kEnable{"true", "true"};
constexpr Visibility kDisable{"true", "false"};
constexpr Visibility kHide{"false", nullptr};

Statements visibilityLines(std::string_view cls, std::string control, Visibility v) {
    // The control name is copied into the closure, but the class name is kept as a view, so it
    // must outlive the call; the callers here pass literals.
    return [cls, control = std::move(control), v](Script& s) {
        setLine(s, "visible", cls, control, v.visible);
        if (v.enabled) setLine(s, "enabled", cls, control, v.enabled);
    };
}

OSAStatus visibility(const Str255& control, const Str255& window, const Nest& nest, Visibility v,
                     std::string_view cls = "control", std::string_view afterNest = {}) {
    return run(window, nest, visibilityLines(cls, control.macRoman(), v), afterNest);
}

Statements textFieldLine(std::string control, std::string text) {
    return [control = std::move(control), text = std::move(text)](Script& s) {
        s.piece("set contents of text field ").quoted(control).piece(" to ").quoted(text).piece("\n");
    };
}

Statements checkLine(std::string control, bool on) {
    return [control = std::move(control), on](Script& s) {
        s.piece("set state of button ").quoted(control).piece(on ? " to 1\n" : " to 0\n");
    };
}

Statements popUpSelectionLine(std::string control, std::int32_t item) {
    return [control = std::move(control), item](Script& s) {
        s.piece("set current menu item of ");
        popUp(s, control);
        // Items are counted from 0 by callers and from 1 in the script, so item 0 becomes "menu
        // item 1". Widening before adding keeps the largest 32-bit item from overflowing.
        s.piece(" to menu item ").number(std::int64_t{item} + 1).piece(" of menu of ");
        popUp(s, control);
        s.piece("\n");
    };
}

Statements emptyPopUpLine(std::string control) {
    return [control = std::move(control)](Script& s) {
        s.piece("delete every menu item of menu of ");
        popUp(s, control);
        s.piece("\n");
    };
}

Statements disablePopUpLine(std::string control) {
    return [control = std::move(control)](Script& s) {
        s.piece("set enabled of every menu item of ");
        popUp(s, control);
        s.piece(" to false\n");
    };
}

Statements separatorLines(std::string control) {
    return [control = std::move(control)](Script& s) {
        // The pop-up is put in a variable first so that it can be passed in the parameter list of
        // the method call. The class named there must be present in the running application.
        s.piece("set theMenu to ");
        popUp(s, control);
        s.piece("\ncall method \"createSeparatorItem:\" of class \"CorvelClass\" with parameters {theMenu}\n");
    };
}

Statements addPopUpItemLine(std::string control, std::string title, bool atBeginning) {
    return [control = std::move(control), title = std::move(title), atBeginning](Script& s) {
        s.piece(atBeginning ? "make new menu item at the beginning of menu items of menu of "
                            : "make new menu item at the end of menu items of menu of ");
        popUp(s, control);
        // Quoting applies to the title, so quotation marks in it survive as part of the item's
        // text.
        s.piece(" with properties {title:").quoted(title).piece(", enabled:true}\n");
    };
}

Statements addRowLine(std::string control) {
    return [control = std::move(control)](Script& s) {
        s.piece("make new data row at end of data rows of data source of ");
        table(s, control);
        s.piece("\n");
    };
}

Statements deleteAllRowsLine(std::string control) {
    return [control = std::move(control)](Script& s) {
        s.piece("delete every data row of data source of ");
        table(s, control);
        s.piece("\n");
    };
}

Statements deselectLine(std::string control) {
    return [control = std::move(control)](Script& s) {
        s.piece("set selected rows of ");
        table(s, control);
        // An empty list of rows clears the selection.
        s.piece(" to {}\n");
    };
}

Statements chasingArrowsLines(std::string control, bool start, bool threaded) {
    return [control = std::move(control), start, threaded](Script& s) {
        // The indicator gets its own "tell" block inside the nesting. The "update" after starting
        // follows that block's end, so it goes to the enclosing object; stopping writes no update.
        s.piece("tell progress indicator ").quoted(control).piece("\n");
        // Must come before "start" so that the setting is in place when the animation begins. Only
        // the tab view variant asks for it.
        if (threaded) s.piece("set uses threaded animation to true\n");
        s.piece(start ? "start\nend tell\nupdate\n" : "stop\nend tell\n");
    };
}

Statements rowTextLine(std::string control, std::int32_t row, std::string value) {
    return [control = std::move(control), row, value = std::move(value)](Script& s) {
        s.piece("set contents of data row ").number(row).piece(" of data source of ");
        table(s, control);
        // The value is written without quotes, as an AppleScript expression. A caller that wants
        // plain text passes it with its own quotation marks and escapes, unlike
        // SetListRowColumnText, which quotes its text.
        s.piece(" to ").piece(value).piece("\n");
    };
}

// A null pointer becomes an empty name or value instead of reaching the std::string constructor,
// which does not accept null.
std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

// Null is run as an empty script. Only the status is passed on; anything else the run produces is
// dropped.
OSAStatus SimpleRunAppleScript(const char* source) { return osa::runScriptText(source ? source : "").status; }

void CheckCStringForQuotes(std::string& text) {
    if (text.find_first_of("\"\\") == std::string::npos) return;
    // Replaces one byte by one, so the length stays the same: a"b\c becomes a b/c.
    std::replace(text.begin(), text.end(), '"', ' ');
    std::replace(text.begin(), text.end(), '\\', '/');
}

void CheckPascalStringForQuotes(Str255& text) {
    // Works on a copy and writes it back; since the length does not change, the result still fits.
    std::string plain = text.macRoman();
    CheckCStringForQuotes(plain);
    text = Str255::fromMacRoman(plain);
}

OSAStatus SetListRowText(const char* control, const char* window, std::int32_t row, const char* value) {
    // Data rows count from 1, so 0 and negative rows are refused before a script is built.
    if (rowRefused(row, 1)) return osa::kIllegalIndex;
    return runInWindow(kTextLimit, textOf(window), Nest::plain(), rowTextLine(textOf(control), row, textOf(value)));
}

OSAStatus SetListRowTextInTabView(const char* control, const char* window, const char* tabView, const char* tabItem,
                                  std::int32_t row, const char* value) {
    if (rowRefused(row, 1)) return osa::kIllegalIndex;
    // Built by hand because the inTabView helper takes Pascal strings, while these names are C
    // strings that may be longer.
    Nest nest{Nest::Kind::tabView, {}, textOf(tabView), textOf(tabItem)};
    return runInWindow(kTextLimit, textOf(window), nest, rowTextLine(textOf(control), row, textOf(value)));
}

OSAStatus UpdateWindow(const char* window) {
    return runInWindow(kTextLimit, textOf(window), Nest::plain(), [](Script& s) { s.piece("update\n"); });
}

OSAStatus SetListMultiSelectExtending(const char* control, const char* window, std::int32_t firstRow,
                                      std::int32_t count) {
    // Rows count from 0 here, unlike in SetListSelection, because the number goes to a Cocoa index
    // set. A count of 0 is accepted and gives an empty range.
    if (rowRefused(firstRow, 0) || count < 0) return osa::kIllegalIndex;
    Script s(kMultiSelectLimit);
    s.piece("set theTable to ");
    table(s, textOf(control));
    // There is no surrounding "tell window" in this script, so the table reference names its
    // window itself.
    s.piece(" of window ").quoted(textOf(window)).piece("\n");
    s.piece("set tIndexLocation to ").number(firstRow).piece("\n");
    s.piece("set tIndexLength to ").number(count).piece("\n");
    // The pair is a location and a length, not a first and last row: first row 2 with count 3
    // covers 2, 3 and 4, which are data rows 3 to 5.
    s.piece("set myRange to {tIndexLocation, tIndexLength}\n");
    s.piece(
        "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class \"NSIndexSet\" with parameter "
        "myRange\n");
    // The final true extends the selection, so rows already selected stay selected. To replace
    // them, call DeselectListRows first.
    s.piece("call method \"selectRowIndexes:byExtendingSelection:\" of theTable with parameters {myIndexSet, true}");
    return s.run();
}

OSAStatus SetListRowColumnText(const Str255& control, const Str255& window, std::int32_t row, const Str255& column,
                               const Str255& text) {
    if (rowRefused(row, 1)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), [&](Script& s) {
        // Addresses one cell by column name within a row, whereas SetListRowText sets the contents
        // of the row as a whole.
        s.piece("set contents of data cell ")
            .quoted(column.macRoman())
            .piece(" of data row ")
            .number(row)
            .piece(" of data source of ");
        table(s, control.macRoman());
        s.piece(" to ").quoted(text.macRoman()).piece("\n");
    });
}

OSAStatus AddListRow(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), addRowLine(control.macRoman()));
}
OSAStatus AddListRowInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                              const Str255& tabItem) {
    return run(window, Nest::inTabView(tabView, tabItem), addRowLine(control.macRoman()));
}

OSAStatus DeleteListRow(const Str255& control, const Str255& window, std::int32_t row) {
    if (rowRefused(row, 1)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), [&](Script& s) {
        s.piece("delete data row ").number(row).piece(" of data source of ");
        table(s, control.macRoman());
        s.piece("\n");
    });
}

OSAStatus DeleteAllListRows(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), deleteAllRowsLine(control.macRoman()));
}
OSAStatus DeleteAllListRowsInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                     const Str255& tabItem) {
    return run(window, Nest::inTabView(tabView, tabItem), deleteAllRowsLine(control.macRoman()));
}

OSAStatus SetListColumnHeaderTitle(const Str255& control, const Str255& window, std::int32_t column,
                                   const Str255& title) {
    // Columns count from 1, like data rows, so the row check serves for them too.
    if (rowRefused(column, 1)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), [&](Script& s) {
        s.piece("set title of header cell of table column ").number(column).piece(" of ");
        table(s, control.macRoman());
        // The "update" goes to the window, the innermost block here, so the new title is drawn.
        s.piece(" to ").quoted(title.macRoman()).piece("\nupdate\n");
    });
}

OSAStatus SetListSelection(const Str255& control, const Str255& window, std::int32_t row) {
    if (rowRefused(row, 1)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), [&](Script& s) {
        // Sets one selected row, counted from 1; SetListMultiSelectExtending is the way to add a
        // range.
        s.piece("set selected row of ");
        table(s, control.macRoman());
        s.piece(" to ").number(row).piece("\n");
    });
}

OSAStatus DeselectListRows(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), deselectLine(control.macRoman()));
}
OSAStatus DeselectListRowsInBox(const Str255& control, const Str255& window, const Str255& box) {
    return run(window, Nest::inBox(box), deselectLine(control.macRoman()));
}

OSAStatus ScrollListToRow(const Str255& control, const Str255& window, std::int32_t row) {
    // Row 0 is the first row here, since the number goes straight to the table's Cocoa method.
    // Data row 5 is scrolled to with 4.
    if (rowRefused(row, 0)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), [&](Script& s) {
        s.piece("set theTable to ");
        table(s, control.macRoman());
        s.piece("\ncall method \"scrollRowToVisible:\" of object theTable with parameter ").number(row).piece("\n");
    });
}

OSAStatus SetCheckButtonState(const Str255& control, const Str255& window, bool on) {
    return run(window, Nest::plain(), checkLine(control.macRoman(), on));
}
OSAStatus SetCheckButtonInBoxState(const Str255& control, const Str255& window, const Str255& box, bool on) {
    return run(window, Nest::inBox(box), checkLine(control.macRoman(), on));
}
OSAStatus SetCheckButtonInTabViewState(const Str255& control, const Str255& window, const Str255& tabView,
                                       const Str255& tabItem, bool on) {
    return run(window, Nest::inTabView(tabView, tabItem), checkLine(control.macRoman(), on));
}

OSAStatus SetTextField(const Str255& control, const Str255& window, const Str255& text) {
    Str255 cleaned = text;
    // Cleaning replaces quotes and backslashes in the copy, so quoted() then has nothing to escape
    // in the text and the script does not grow. The caller's string is unchanged.
    CheckPascalStringForQuotes(cleaned);
    return run(window, Nest::plain(), textFieldLine(control.macRoman(), cleaned.macRoman()));
}
OSAStatus SetTextFieldInBoxText(const Str255& control, const Str255& window, const Str255& box, const Str255& text) {
    Str255 cleaned = text;
    CheckPascalStringForQuotes(cleaned);
    return run(window, Nest::inBox(box), textFieldLine(control.macRoman(), cleaned.macRoman()));
}
OSAStatus SetTextFieldInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                const Str255& tabItem, const Str255& text) {
    // The text goes in uncleaned: quoted() escapes it, so quotes and backslashes reach the field,
    // at one extra script byte each.
    return run(window, Nest::inTabView(tabView, tabItem), textFieldLine(control.macRoman(), text.macRoman()));
}

OSAStatus SetControlTitleInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                   const Str255& tabItem, const Str255& title) {
    return run(window, Nest::inTabView(tabView, tabItem), [&](Script& s) {
        s.piece("set title of control ").quoted(control.macRoman()).piece(" to ").quoted(title.macRoman()).piece("\n");
    });
}

OSAStatus SetPopUpSelection(const Str255& control, const Str255& window, std::int32_t item) {
    // Checked before the builder adds 1, so -1 is refused here and does not turn into menu item 0.
    if (rowRefused(item, 0)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), popUpSelectionLine(control.macRoman(), item));
}
OSAStatus SetPopUpInBoxSelection(const Str255& control, const Str255& window, const Str255& box, std::int32_t item) {
    if (rowRefused(item, 0)) return osa::kIllegalIndex;
    return run(window, Nest::inBox(box), popUpSelectionLine(control.macRoman(), item));
}
OSAStatus SetPopUpInTabViewSelection(const Str255& control, const Str255& window, const Str255& tabView,
                                     const Str255& tabItem, std::int32_t item) {
    if (rowRefused(item, 0)) return osa::kIllegalIndex;
    return run(window, Nest::inTabView(tabView, tabItem), popUpSelectionLine(control.macRoman(), item));
}

OSAStatus SetPopUpRowEnabled(const Str255& control, const Str255& window, std::int32_t item, bool enabled) {
    if (rowRefused(item, 0)) return osa::kIllegalIndex;
    return run(window, Nest::plain(), [&](Script& s) {
        // The same shift from 0-based to 1-based as in popUpSelectionLine, again in 64 bits.
        s.piece("set enabled of menu item ").number(std::int64_t{item} + 1).piece(" of menu of ");
        popUp(s, control.macRoman());
        s.piece(" to ").piece(truth(enabled)).piece("\n");
    });
}

OSAStatus MyEmptyPopUp(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), emptyPopUpLine(control.macRoman()));
}
OSAStatus MyEmptyPopUpInBox(const Str255& control, const Str255& window, const Str255& box) {
    return run(window, Nest::inBox(box), emptyPopUpLine(control.macRoman()));
}
OSAStatus MyEmptyPopUpInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                const Str255& tabItem) {
    return run(window, Nest::inTabView(tabView, tabItem), emptyPopUpLine(control.macRoman()));
}

OSAStatus DisableAllPopUpRows(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), disablePopUpLine(control.macRoman()));
}
OSAStatus DisableAllPopUpInBoxRows(const Str255& control, const Str255& window, const Str255& box) {
    return run(window, Nest::inBox(box), disablePopUpLine(control.macRoman()));
}

OSAStatus AddSeparatorRow(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), separatorLines(control.macRoman()));
}
OSAStatus AddSeparatorRowInPopUpInBox(const Str255& control, const Str255& window, const Str255& box) {
    return run(window, Nest::inBox(box), separatorLines(control.macRoman()));
}
OSAStatus AddSeparatorRowInPopUpInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                          const Str255& tabItem) {
    return run(window, Nest::inTabView(tabView, tabItem), separatorLines(control.macRoman()));
}

OSAStatus AddRowToPopUpWithText(const Str255& control, const Str255& window, const Str255& title, bool atBeginning) {
    return run(window, Nest::plain(), addPopUpItemLine(control.macRoman(), title.macRoman(), atBeginning));
}
OSAStatus AddRowToPopUpInBoxWithText(const Str255& control, const Str255& window, const Str255& box,
                                     const Str255& title, bool atBeginning) {
    return run(window, Nest::inBox(box), addPopUpItemLine(control.macRoman(), title.macRoman(), atBeginning));
}
OSAStatus AddRowToPopUpInTabViewWithText(const Str255& control, const Str255& window, const Str255& tabView,
                                         const Str255& tabItem, const Str255& title, bool atBeginning) {
    return run(window, Nest::inTabView(tabView, tabItem),
               addPopUpItemLine(control.macRoman(), title.macRoman(), atBeginning));
}

OSAStatus StartChasingArrows(const Str255& control, const Str255& window) {
    // The two flags are start and threaded; the plain window variant leaves the indicator's
    // threading setting as it is.
    return run(window, Nest::plain(), chasingArrowsLines(control.macRoman(), true, false));
}
OSAStatus StartChasingArrowsInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                      const Str255& tabItem) {
    return run(window, Nest::inTabView(tabView, tabItem), chasingArrowsLines(control.macRoman(), true, true));
}
OSAStatus StopChasingArrows(const Str255& control, const Str255& window) {
    return run(window, Nest::plain(), chasingArrowsLines(control.macRoman(), false, false));
}
OSAStatus StopChasingArrowsInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                     const Str255& tabItem) {
    // The threaded flag is false because the setting matters only when starting.
    return run(window, Nest::inTabView(tabView, tabItem), chasingArrowsLines(control.macRoman(), false, false));
}

OSAStatus Enable1Control(const Str255& control, const Str255& window) {
    // The Enable, Disable and Hide functions differ only in the line set, nesting and class name
    // they pass to visibility().
    return visibility(control, window, Nest::plain(), kEnable);
}
OSAStatus Enable1ControlInBox(const Str255& control, const Str255& window, const Str255& box) {
    return visibility(control, window, Nest::inBox(box), kEnable);
}
OSAStatus Enable1ControlInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                  const Str255& tabItem, bool isBox) {
    // A box has to be addressed by its own class; other objects go by the general "control" class.
    return visibility(control, window, Nest::inTabView(tabView, tabItem), kEnable, isBox ? "box" : "control");
}
OSAStatus Disable1Control(const Str255& control, const Str255& window) {
    return visibility(control, window, Nest::plain(), kDisable);
}
OSAStatus Disable1ControlInBox(const Str255& control, const Str255& window, const Str255& box) {
    return visibility(control, window, Nest::inBox(box), kDisable);
}
OSAStatus Disable1ControlInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                   const Str255& tabItem, bool isBox) {
    // The "update" runs after the tab view blocks are closed, so the whole window is refreshed
    // once the object has been disabled.
    return visibility(control, window, Nest::inTabView(tabView, tabItem), kDisable, isBox ? "box" : "control",
                      "update\n");
}
OSAStatus Hide1Control(const Str255& control, const Str255& window) {
    return visibility(control, window, Nest::plain(), kHide);
}
OSAStatus Hide1ControlInBox(const Str255& control, const Str255& window, const Str255& box) {
    return visibility(control, window, Nest::inBox(box), kHide);
}
OSAStatus Hide1ControlInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                const Str255& tabItem, bool isBox) {
    return visibility(control, window, Nest::inTabView(tabView, tabItem), kHide, isBox ? "box" : "control");
}
OSAStatus Enable1ScrollViewControl(const Str255& control, const Str255& window) {
    // Names the scroll view itself, so a table inside it is shown or hidden along with it.
    return visibility(control, window, Nest::plain(), kEnable, "scroll view");
}
OSAStatus Hide1ScrollViewControl(const Str255& control, const Str255& window) {
    return visibility(control, window, Nest::plain(), kHide, "scroll view");
}
OSAStatus EnableProgressIndicator(const Str255& control, const Str255& window) {
    // Changes only the indicator's visible and enabled properties; its animation is controlled by
    // StartChasingArrows and StopChasingArrows.
    return visibility(control, window, Nest::plain(), kEnable, "progress indicator");
}
OSAStatus EnableProgressIndicatorInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                           const Str255& tabItem) {
    return visibility(control, window, Nest::inTabView(tabView, tabItem), kEnable, "progress indicator");
}
OSAStatus HideProgressIndicator(const Str255& control, const Str255& window) {
    return visibility(control, window, Nest::plain(), kHide, "progress indicator");
}
OSAStatus HideProgressIndicatorInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                         const Str255& tabItem) {
    return visibility(control, window, Nest::inTabView(tabView, tabItem), kHide, "progress indicator");
}

}  // namespace mylib::windowscript
