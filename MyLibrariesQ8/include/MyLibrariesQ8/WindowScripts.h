#pragma once
// Changing controls of the application's own window by generating a small
// script and running it at once (osa/ScriptText.h). Each builder writes the
// script text for one change, addressing the window, an optional box or tab
// view and tab view item, and the control by name, and runs it.
//
// Argument order: the control's name, the window's name, then the box's name
// (InBox members) or the tab view's and tab view item's names (InTabView
// members), then the member's own values. Table rows and columns count from
// 1; pop-up item indexes are given from 0 and written from 1.
//
// Contract (main thread only; texts are Mac Roman):
// - A name or text written between quotes is escaped (a backslash or double
//   quote gets a backslash in front), so a quote in a name can never end the
//   text early; names and texts without either are written unchanged. The
//   two text-field members that clean quotes (SetTextField,
//   SetTextFieldInBoxText) still turn each double quote into a space and
//   each backslash into a slash before writing.
// - The length-prefixed members build within 255 characters, the text
//   members within 9,999 (999 for SetListMultiSelectExtending). A script that
//   does not fit is not run and the member answers kWindowScriptTooLong.
// - A row or column below 1, a pop-up index below 0 and, for the members
//   that pass rows on as the table counts them (from 0: ScrollListToRow,
//   SetListMultiSelectExtending), a row below 0 are refused with
//   osa::kIllegalIndex; nothing runs.
// - Otherwise the member answers the status of the run (osa::kScriptNoErr
//   when the control changed). A script that fails leaves the window as it
//   was before the failing statement.

#include <cstdint>
#include <string>

#include "foundation/MacRoman.h"
#include "osa/ScriptText.h"

namespace mylib::windowscript {

using foundation::Str255;
using osa::OSAStatus;

// The script does not fit the member's buffer (memFullErr).
inline constexpr OSAStatus kWindowScriptTooLong = -108;

// Compiles and runs the script text; the status of the first step that
// failed, 0 when all succeeded, -50 without a scripting component.
OSAStatus SimpleRunAppleScript(const char* source);

// When the text holds a double quote or a backslash, every double quote
// becomes a space and every backslash a slash.
void CheckCStringForQuotes(std::string& text);
void CheckPascalStringForQuotes(Str255& text);

// Text members (zero-ended Mac Roman). `value` is written as a script
// expression, not between quotes (a quoted text, a number or a list).
OSAStatus SetListRowText(const char* control, const char* window, std::int32_t row, const char* value);
OSAStatus SetListRowTextInTabView(const char* control, const char* window, const char* tabView, const char* tabItem,
                                  std::int32_t row, const char* value);
OSAStatus UpdateWindow(const char* window);
// Selects rows first..first+count-1 (counted from 0) besides those selected.
OSAStatus SetListMultiSelectExtending(const char* control, const char* window, std::int32_t firstRow,
                                      std::int32_t count);

// Tables.
OSAStatus SetListRowColumnText(const Str255& control, const Str255& window, std::int32_t row, const Str255& column,
                               const Str255& text);
OSAStatus AddListRow(const Str255& control, const Str255& window);
OSAStatus AddListRowInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                              const Str255& tabItem);
OSAStatus DeleteListRow(const Str255& control, const Str255& window, std::int32_t row);
OSAStatus DeleteAllListRows(const Str255& control, const Str255& window);
OSAStatus DeleteAllListRowsInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                     const Str255& tabItem);
OSAStatus SetListColumnHeaderTitle(const Str255& control, const Str255& window, std::int32_t column,
                                   const Str255& title);
OSAStatus SetListSelection(const Str255& control, const Str255& window, std::int32_t row);
OSAStatus DeselectListRows(const Str255& control, const Str255& window);
OSAStatus DeselectListRowsInBox(const Str255& control, const Str255& window, const Str255& box);
// The row as the table counts it (from 0).
OSAStatus ScrollListToRow(const Str255& control, const Str255& window, std::int32_t row);

// Check boxes, text fields, titles.
OSAStatus SetCheckButtonState(const Str255& control, const Str255& window, bool on);
OSAStatus SetCheckButtonInBoxState(const Str255& control, const Str255& window, const Str255& box, bool on);
OSAStatus SetCheckButtonInTabViewState(const Str255& control, const Str255& window, const Str255& tabView,
                                       const Str255& tabItem, bool on);
// The two members that clean quotes (CheckPascalStringForQuotes) on a copy.
OSAStatus SetTextField(const Str255& control, const Str255& window, const Str255& text);
OSAStatus SetTextFieldInBoxText(const Str255& control, const Str255& window, const Str255& box, const Str255& text);
OSAStatus SetTextFieldInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                const Str255& tabItem, const Str255& text);
OSAStatus SetControlTitleInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                   const Str255& tabItem, const Str255& title);

// Pop-up buttons (item indexes from 0).
OSAStatus SetPopUpSelection(const Str255& control, const Str255& window, std::int32_t item);
OSAStatus SetPopUpInBoxSelection(const Str255& control, const Str255& window, const Str255& box, std::int32_t item);
OSAStatus SetPopUpInTabViewSelection(const Str255& control, const Str255& window, const Str255& tabView,
                                     const Str255& tabItem, std::int32_t item);
OSAStatus SetPopUpRowEnabled(const Str255& control, const Str255& window, std::int32_t item, bool enabled);
OSAStatus MyEmptyPopUp(const Str255& control, const Str255& window);
OSAStatus MyEmptyPopUpInBox(const Str255& control, const Str255& window, const Str255& box);
OSAStatus MyEmptyPopUpInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                const Str255& tabItem);
OSAStatus DisableAllPopUpRows(const Str255& control, const Str255& window);
OSAStatus DisableAllPopUpInBoxRows(const Str255& control, const Str255& window, const Str255& box);
OSAStatus AddSeparatorRow(const Str255& control, const Str255& window);
OSAStatus AddSeparatorRowInPopUpInBox(const Str255& control, const Str255& window, const Str255& box);
OSAStatus AddSeparatorRowInPopUpInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                          const Str255& tabItem);
// atBeginning: the new item goes first, else last.
OSAStatus AddRowToPopUpWithText(const Str255& control, const Str255& window, const Str255& title, bool atBeginning);
OSAStatus AddRowToPopUpInBoxWithText(const Str255& control, const Str255& window, const Str255& box,
                                     const Str255& title, bool atBeginning);
OSAStatus AddRowToPopUpInTabViewWithText(const Str255& control, const Str255& window, const Str255& tabView,
                                         const Str255& tabItem, const Str255& title, bool atBeginning);

// Spinning indicators.
OSAStatus StartChasingArrows(const Str255& control, const Str255& window);
OSAStatus StartChasingArrowsInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                      const Str255& tabItem);
OSAStatus StopChasingArrows(const Str255& control, const Str255& window);
OSAStatus StopChasingArrowsInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                     const Str255& tabItem);

// Showing, hiding, enabling. The InTabView members' last value says the
// named object is a box rather than a control.
OSAStatus Enable1Control(const Str255& control, const Str255& window);
OSAStatus Enable1ControlInBox(const Str255& control, const Str255& window, const Str255& box);
OSAStatus Enable1ControlInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                  const Str255& tabItem, bool isBox);
OSAStatus Disable1Control(const Str255& control, const Str255& window);
OSAStatus Disable1ControlInBox(const Str255& control, const Str255& window, const Str255& box);
OSAStatus Disable1ControlInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                   const Str255& tabItem, bool isBox);
OSAStatus Hide1Control(const Str255& control, const Str255& window);
OSAStatus Hide1ControlInBox(const Str255& control, const Str255& window, const Str255& box);
OSAStatus Hide1ControlInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                const Str255& tabItem, bool isBox);
OSAStatus Enable1ScrollViewControl(const Str255& control, const Str255& window);
OSAStatus Hide1ScrollViewControl(const Str255& control, const Str255& window);
OSAStatus EnableProgressIndicator(const Str255& control, const Str255& window);
OSAStatus EnableProgressIndicatorInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                           const Str255& tabItem);
OSAStatus HideProgressIndicator(const Str255& control, const Str255& window);
OSAStatus HideProgressIndicatorInTabView(const Str255& control, const Str255& window, const Str255& tabView,
                                         const Str255& tabItem);

}  // namespace mylib::windowscript
