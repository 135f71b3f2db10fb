#pragma once
// Running generated script text: the small window-control scripts the
// script-driven applications write and run at once against their own
// windows. The default scripting component here understands exactly the
// forms those scripts use:
//
// - nesting: tell window / box / tab view / tab view item / progress
//   indicator "name" ... end tell;
// - set <property> of <object> to <value>, for the contents of a text field,
//   data row or data cell; the state of a button; the title of a control or a
//   table column's header cell; visible and enabled of a control, box, scroll
//   view, progress indicator or menu item (also every menu item); the current
//   menu item of a popup button; the selected row or rows of a table view;
//   uses threaded animation;
// - set <variable> to <value or object>;
// - make new data row at end of data rows of <data source>; make new menu
//   item at the beginning / end of menu items of <menu> with properties
//   {title:..., enabled:...};
// - delete data row N / every data row of <data source>; delete every menu
//   item of <menu>;
// - start, stop (inside a progress indicator), update;
// - call method "<selector>" of object <x> / of <x> / of class "<name>" with
//   parameter <value> / with parameters {<values>}, alone or as the value of
//   a set.
//
// Objects are found by name: a window by identifier or title, the others
// by their view identifier anywhere inside the enclosing object (a tab view
// item by its identifier). "table view X of scroll view X" is the table X
// inside (or being) the view X. A table's data source must be a
// ScriptDataSource. Indexes of data rows, menu items and table columns count
// from 1, as scripts count.
//
// Contract: main thread only; the text is Mac Roman (names and texts are
// converted to UTF-8 before they meet the window). The whole text is read
// before any of it runs, so a text that does not compile changes nothing.
// A run that fails half-way keeps what its earlier statements did.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace osa {

using OSAStatus = std::int32_t;

inline constexpr OSAStatus kScriptNoErr = 0;
// No scripting component could be opened.
inline constexpr OSAStatus kNoScriptingComponent = -50;
// The text does not compile.
inline constexpr OSAStatus kScriptSyntaxError = -2741;
// An object the script names does not exist (or is of another kind).
inline constexpr OSAStatus kNoSuchObject = -1728;
// An index out of range (a data row, menu item or column that is not there).
inline constexpr OSAStatus kIllegalIndex = -1719;
// A value of the wrong kind (a text where a number was needed).
inline constexpr OSAStatus kCannotCoerce = -1700;
// A method the script calls is unknown, or failed.
inline constexpr OSAStatus kScriptCallFailed = -10000;

struct ScriptRun {
    OSAStatus status = kScriptNoErr;
    std::string error;  // what went wrong, with its line; empty on success
};

// Compiles and runs the text. Every text handed in is recorded (see
// scriptTextsRun), run or not.
ScriptRun runScriptText(std::string_view macRomanSource);

// Whether a scripting component can be opened (tests switch it off; a
// process reset switches it on again). Without one nothing runs and the
// status is kNoScriptingComponent.
void setScriptingComponentAvailable(bool available);
bool scriptingComponentAvailable();

// The texts handed to runScriptText since the last process reset, in order.
const std::vector<std::string>& scriptTextsRun();
void clearScriptTextsRun();

}  // namespace osa
