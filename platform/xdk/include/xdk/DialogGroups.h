#pragma once
// Host dialogs as the older XTensions make them: a dialog procedure answers
// numbered messages, and every control is named by its item number in the
// dialog. The function groups here (dialogs, dialog controls, lists, bundle
// resources, alerts) are bound like every other host group
// (xdk::bindFuncGroup).
//
// A dialog procedure is an ordinary callback registered for a dialog
// callback code (the hooks record hands such codes out). Running the code
// (runModal / openModeless) makes the host call the procedure with a
// DialogMessageRec for each message:
//
//   describe (0x80000000)  the procedure names the dialog resource: result
//                          := resource id, resources := the resource file
//   0x80000001             the dialog is about to be built; dialog id known
//   create (0x80000002)    the procedure creates its controls (createControl)
//   init (0)               controls exist; the procedure fills them
//   item hit (2)           item, subEvent (kSub*): a click, a change of a
//                          value or of a field's text, a held button
//   idle (22)              a modal dialog gets it (values 0) before each of
//                          the user's steps; sendMessage sends it with
//                          values (progress, custom)
//   validate (0x10000000)  the default button was pressed; result := 2
//                          keeps the dialog open
//   accept (0x08000001)    the dialog closes after the default button
//   cancel (0x08000004)    the dialog closes after the cancel button (or a
//                          button made to close like it)
//   drag (0x28000001-4)    entered, within, left, dropped on `item`; `drag`
//                          is the drag for the data-exchange group. While a
//                          drag is over a list the host draws its drop
//                          highlight there; the cursor returns to the arrow
//                          when the drag leaves or drops
//   closing (0x48000000)   the last message a dialog gets
//
// Controls, lists and menus are the host's; an XTension reaches them only
// through these calls. Item numbers that the dialog does not have answer
// kXTErrNotFound. Texts go in and out as host strings; a string the host
// hands out is the caller's to release (string group).

#include <cstdint>

#include "xdk/CallbackRecords.h"
#include "xdk/FuncGroups.h"
#include "xdk/HostString.h"
#include "xdk/Types.h"

namespace xdk {

namespace group {
inline constexpr GroupID kXTDialog = 0x1040;
inline constexpr GroupID kXTDialogControl = 0x1041;
inline constexpr GroupID kXTListControl = 0x1042;
inline constexpr GroupID kXTResourceFile = 0x1043;
inline constexpr GroupID kXTAlert = 0x1044;
}  // namespace group

struct XTDialog;
using DialogRef = XTDialog*;
// Calls on a dialog given as nullptr act on the current dialog: the one
// whose procedure is being called, or a dialog that procedure opened or
// brought to the front since (until the procedure returns); outside any
// procedure the one opened or brought to the front last, else the front one.
inline constexpr DialogRef kCurrentDialog = nullptr;

struct XTResFile;
using ResFileRef = XTResFile*;
struct XTNib;
using NibRef = XTNib*;
struct XTMenu;
using MenuRef = XTMenu*;
// What the user drags onto a dialog item (files from the Finder); read
// through the data-exchange group.
struct XTDrag;
using DragRef = XTDrag*;

using DialogItem = std::int32_t;

namespace dlgmsg {
inline constexpr std::int32_t kDescribe = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kPrepare = static_cast<std::int32_t>(0x80000001u);
inline constexpr std::int32_t kCreateControls = static_cast<std::int32_t>(0x80000002u);
inline constexpr std::int32_t kInit = 0;
inline constexpr std::int32_t kItemHit = 2;
inline constexpr std::int32_t kIdle = 22;
inline constexpr std::int32_t kValidate = 0x10000000;
inline constexpr std::int32_t kAccept = 0x08000001;
inline constexpr std::int32_t kCancel = 0x08000004;
inline constexpr std::int32_t kDragEnter = 0x28000001;
inline constexpr std::int32_t kDragWithin = 0x28000002;
inline constexpr std::int32_t kDragLeave = 0x28000003;
inline constexpr std::int32_t kDrop = 0x28000004;
inline constexpr std::int32_t kClosing = 0x48000000;
}  // namespace dlgmsg

// Sub-events of an item hit.
namespace dlgsub {
inline constexpr std::int32_t kChanged = 0;    // a value, a chosen item or a field's text changed
inline constexpr std::int32_t kClicked = 1;    // the click is complete: act on it
inline constexpr std::int32_t kMouseDown = 3;  // the button went down (show it pressed)
inline constexpr std::int32_t kStillDown = 4;  // the button is held (a picture button pops its menu)
// A column list's header was clicked and the host sorted the list by that
// column; sent twice for one click, as the host reports it.
inline constexpr std::int32_t kSortChanged = 5;
}  // namespace dlgsub

// The validate answer that keeps the dialog open.
inline constexpr std::int32_t kDialogKeepOpen = 2;

struct DialogMessageRec {
    CBHeader header;  // the dialog callback code
    DialogRef dialog = nullptr;
    std::int32_t dialogID = 0;  // the host's number of the open dialog
    std::int32_t message = 0;
    DialogItem item = 0;
    std::int32_t subEvent = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    DragRef drag = nullptr;
    // Answers: the describe message names the dialog resource; validate
    // answers kDialogKeepOpen to stay open.
    std::int32_t result = 0;
    ResFileRef resources = nullptr;
};

// Results of a modal run.
inline constexpr std::int32_t kDialogAccepted = 1;
inline constexpr std::int32_t kDialogCancelled = 0;

// ---- dialogs ------------------------------------------------------------
struct XTDialogGroup {
    static constexpr GroupID kGroupID = group::kXTDialog;
    FuncGroupHeader header;
    // Runs the dialog of the procedure registered for `dialogCode` until it
    // closes; `outResult` (may be nullptr) gets kDialogAccepted or
    // kDialogCancelled. kXTErrNotFound without an active procedure for the
    // code or when its dialog resource is missing.
    XTError (*runModal)(CBCode dialogCode, std::int32_t* outResult);
    // Opens the dialog and returns at once; it lives until closed.
    XTError (*openModeless)(CBCode dialogCode, DialogRef* out);
    // Closes a dialog (modal: as if cancelled, without the cancel message).
    XTError (*closeDialog)(DialogRef dialog);
    // The current dialog (see kCurrentDialog); nullptr when none is open.
    // Bringing a dialog to the front makes it current.
    DialogRef (*currentDialog)();
    XTError (*dialogNumber)(DialogRef dialog, std::int32_t* outID);
    // Sends the dialog's procedure a message (an idle/custom message with
    // two values, e.g. progress); answers the procedure's result.
    XTError (*sendMessage)(DialogRef dialog, std::int32_t message, std::int32_t value1, std::int32_t value2,
                           std::int32_t* outResult);
    XTError (*bringToFront)(DialogRef dialog);
    // Redraws one item (0: the whole dialog) now.
    XTError (*redraw)(DialogRef dialog, DialogItem item);
    // Lets one pending user event through (a scripted step): a long task
    // calls it to notice a Stop button. Answers whether an event was taken.
    bool (*takeOneEvent)();
};

// ---- dialog controls ----------------------------------------------------
enum class DialogControlKind : std::int32_t {
    staticText = 1,
    button = 2,
    defaultButton = 3,  // Return presses it: validate, accept, close
    cancelButton = 4,   // Escape presses it: cancel, close
    dismissButton = 5,  // its item hit, then it closes the dialog like Cancel
    checkBox = 6,
    radioButton = 7,
    popUp = 8,
    editText = 9,          // text; a numeric range makes it a number field
    pictureCheckBox = 10,  // a switch showing pictureOff / pictureOn
    pictureButton = 11,    // normal and pressed pictures; may pop a menu
    picture = 12,
    progressBar = 13,
    list = 14,        // rows drawn by the XTension (ListDrawProc), or cell text
    columnList = 15,  // rows of cells, one column per column item
};

// Control states.
inline constexpr std::int32_t kControlHidden = 1;
inline constexpr std::int32_t kControlDisabled = 2;  // shown dimmed
inline constexpr std::int32_t kControlEnabled = 4;

struct DialogControlSpec {
    DialogControlKind kind = DialogControlKind::staticText;
    // Number fields and progress bars: the range; min > max means none.
    std::int32_t minimum = 1;
    std::int32_t maximum = 0;
    std::int32_t maxLength = 255;  // edit fields: characters
    std::int32_t pictureOff = 0;   // picture ids (picture controls)
    std::int32_t pictureOn = 0;
    std::int32_t radioGroup = 0;  // radio buttons of one group exclude each other
    // Column lists: the column item numbers, in order.
    const DialogItem* columns = nullptr;
    std::int32_t columnCount = 0;
};

struct XTDialogControlGroup {
    static constexpr GroupID kGroupID = group::kXTDialogControl;
    FuncGroupHeader header;
    // Makes the item a control of that kind (answered during the create
    // message). The title comes from the dialog resource's item.
    XTError (*createControl)(DialogRef dialog, DialogItem item, const DialogControlSpec* spec);
    XTError (*getState)(DialogRef dialog, DialogItem item, std::int32_t* out);
    XTError (*setState)(DialogRef dialog, DialogItem item, std::int32_t state);
    // Check boxes and radio buttons 0/1; pop-ups the chosen index from 0;
    // progress bars the value; picture check boxes 0/1.
    XTError (*getValue)(DialogRef dialog, DialogItem item, std::int32_t* out);
    XTError (*setValue)(DialogRef dialog, DialogItem item, std::int32_t value);
    XTError (*setMaximum)(DialogRef dialog, DialogItem item, std::int32_t maximum);
    // Title of a button, text of a static text or edit field, chosen item's
    // text of a pop-up.
    XTError (*getText)(DialogRef dialog, DialogItem item, HostStringRef* out);
    XTError (*setText)(DialogRef dialog, DialogItem item, HostStringRef text);
    // Edit fields: text (nullptr: empty) with a flag passed on unchanged;
    // reading gives text (out may be nullptr), its number and whether the
    // number is valid (a number within the field's range).
    XTError (*editSet)(DialogRef dialog, DialogItem item, HostStringRef text, std::uint32_t flag);
    XTError (*editGet)(DialogRef dialog, DialogItem item, HostStringRef* outText, std::int32_t* outValue,
                       bool* outValid);
    XTError (*selectText)(DialogRef dialog, DialogItem item, std::int32_t start, std::int32_t end);
    XTError (*setHelpTag)(DialogRef dialog, DialogItem item, HostStringRef text);
    XTError (*setFont)(DialogRef dialog, DialogItem item, std::int32_t size, bool bold);
    // Picture controls: the picture shown (a picture check box's item list
    // holds one picture).
    XTError (*setPicture)(DialogRef dialog, DialogItem item, std::int32_t pictureID);
    XTError (*getPicture)(DialogRef dialog, DialogItem item, std::int32_t* out);
    // Pop-ups and picture buttons: the menu they show (copied; the caller
    // keeps and releases `menu`).
    XTError (*setMenu)(DialogRef dialog, DialogItem item, MenuRef menu);
    std::int32_t (*itemCount)(DialogRef dialog, DialogItem item);
    // Inserts before `index` (-1: at the end); a nullptr title inserts a
    // separator.
    XTError (*insertItem)(DialogRef dialog, DialogItem item, std::int32_t index, HostStringRef title);
    XTError (*deleteItem)(DialogRef dialog, DialogItem item, std::int32_t index);
    // A picture button's menu popped up below it: the index the user
    // chose, -1 when none.
    XTError (*popUpMenu)(DialogRef dialog, DialogItem item, std::int32_t* outIndex);
    // Every item of the dialog in item order (to style them all): the
    // number of items, and the item number and kind at an index from 0.
    std::int32_t (*controlCount)(DialogRef dialog);
    XTError (*controlAt)(DialogRef dialog, std::int32_t index, DialogItem* outItem, DialogControlKind* outKind);
    // Background and text colours as 0xRRGGBB.
    XTError (*setColors)(DialogRef dialog, DialogItem item, std::uint32_t background, std::uint32_t text);
};

// ---- lists and column lists ------------------------------------------
struct ListDrawRec {
    std::int32_t request = 0;  // kListMeasure or kListDraw
    DialogRef dialog = nullptr;
    DialogItem item = 0;
    std::int32_t row = 0;
    bool selected = false;
    const std::uint8_t* rowData = nullptr;  // the row's data (setRowData)
    std::uint32_t rowDataLength = 0;
    // Measure: the row's size in points.
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool handled = false;
    // The first data item of the row's item list (MetalistGroup.h), when
    // it has one.
    const std::uint8_t* itemData = nullptr;
    std::uint32_t itemDataLength = 0;
};
inline constexpr std::int32_t kListMeasure = 1;
inline constexpr std::int32_t kListDraw = 2;
using ListDrawProc = void (*)(ListDrawRec* rec);
// Column lists sorted by the host: negative, 0 or positive for rows a, b.
using ListCompareProc = std::int32_t (*)(DialogRef dialog, DialogItem item, std::int32_t rowA, std::int32_t rowB);

inline constexpr std::int32_t kSortAscending = 1;
inline constexpr std::int32_t kSortDescending = 2;

struct XTListControlGroup {
    static constexpr GroupID kGroupID = group::kXTListControl;
    FuncGroupHeader header;
    std::int32_t (*rowCount)(DialogRef dialog, DialogItem list);
    // Inserts an empty row before `row` (-1: at the end); its index in out.
    XTError (*addRow)(DialogRef dialog, DialogItem list, std::int32_t row, std::int32_t* outRow);
    XTError (*deleteRow)(DialogRef dialog, DialogItem list, std::int32_t row);
    XTError (*setRowData)(DialogRef dialog, DialogItem list, std::int32_t row, const void* data, std::uint32_t length);
    // Copies at most `capacity` bytes; the row's full length in outLength.
    XTError (*getRowData)(DialogRef dialog, DialogItem list, std::int32_t row, void* buffer, std::uint32_t capacity,
                          std::uint32_t* outLength);
    // Cells by row and column item (a plain list has one column: its own
    // column item, or the list's item number). Reading a cell never given a
    // text answers nullptr.
    XTError (*setCellText)(DialogRef dialog, DialogItem list, std::int32_t row, DialogItem column, HostStringRef text);
    XTError (*getCellText)(DialogRef dialog, DialogItem list, std::int32_t row, DialogItem column, HostStringRef* out);
    // Selection: the first selected row after `afterRow` (-1: from the
    // start) in row order; -1 in out when none.
    XTError (*nextSelectedRow)(DialogRef dialog, DialogItem list, std::int32_t afterRow, std::int32_t* outRow);
    XTError (*selectRow)(DialogRef dialog, DialogItem list, std::int32_t row, bool extend);
    XTError (*deselectAll)(DialogRef dialog, DialogItem list);
    XTError (*scrollToRow)(DialogRef dialog, DialogItem list, std::int32_t row);
    // Drawing off: changes are not drawn, and the host does not sort, until
    // it is turned on again.
    XTError (*setDrawing)(DialogRef dialog, DialogItem list, bool on);
    XTError (*setRowHeight)(DialogRef dialog, DialogItem list, std::int32_t points);
    XTError (*setCellInset)(DialogRef dialog, DialogItem list, Fixed inset);
    XTError (*setDrawProc)(DialogRef dialog, DialogItem list, ListDrawProc proc);
    // Inside a draw request: what the row shows, recorded by the host.
    XTError (*drawText)(ListDrawRec* rec, HostStringRef text, HostStringRef font, std::int32_t size, bool white);
    XTError (*drawIcon)(ListDrawRec* rec, HostStringRef posixPath);
    // Sorting of column lists: column item and order (0 none, kSort*).
    XTError (*getSort)(DialogRef dialog, DialogItem list, DialogItem* outColumn, std::int32_t* outOrder);
    XTError (*setSort)(DialogRef dialog, DialogItem list, DialogItem column, std::int32_t order);
    XTError (*setCompareProc)(DialogRef dialog, DialogItem list, ListCompareProc proc);
    // A drag over a list draws the host's drop highlight over it; this shows
    // the list's own highlight (its selection) again.
    XTError (*restoreHighlight)(DialogRef dialog, DialogItem list);
};

// ---- resources of an XTension's bundle ----------------------------------
// A resource file holds resources by type and id: string lists 'STR#'
// (entries from 1), alerts 'ALRT' (text with "^0" for the parameter,
// buttons), dialogs 'DLOG' (title and items), pictures 'PICT'. Menus come
// from the bundle's interface file (nib) by menu id. Both are JSON files in
// the bundle's Resources folder:
//
//   Lotvane7.rsrc  {"STR#": {"22500": ["first entry", "second"]},
//                   "ALRT": {"22990": {"kind": "caution", "text": "... ^0 ...",
//                                      "buttons": ["Cancel", "Print"]}},
//                   "DLOG": {"22650": {"title": "...", "items": [
//                              {"item": 1, "kind": "defaultButton", "title": "Print"},
//                              {"item": 100, "kind": "list"}, ...]}},
//                   "PICT": [22530, 22531]}
//   Lotvane7.nib   {"menus": {"22501": ["Document Name", "-", "Sequence"]}}
//
// Item kinds are the names of DialogControlKind; "-" is a separator.
struct XTResourceFileGroup {
    static constexpr GroupID kGroupID = group::kXTResourceFile;
    FuncGroupHeader header;
    // Opens "<fileName>" in the resources of the bundle with that identifier.
    XTError (*openResourceFile)(HostStringRef bundleID, HostStringRef fileName, ResFileRef* out);
    void (*closeResourceFile)(ResFileRef res);
    // The file resources are looked up in when none is named.
    ResFileRef (*currentResourceFile)();
    void (*useResourceFile)(ResFileRef res);
    // Entry `index` (from 1) of string list `listID`; kXTErrNotFound when the
    // list or the entry is missing.
    XTError (*getIndString)(ResFileRef res, std::int32_t listID, std::int32_t index, HostStringRef* out);
    bool (*hasResource)(ResFileRef res, OSType type, std::int32_t id);
    // "<name>.nib" beside the resource file.
    XTError (*loadNib)(ResFileRef res, HostStringRef name, NibRef* out);
    void (*releaseNib)(NibRef nib);
    XTError (*nibMenu)(NibRef nib, std::int32_t menuID, MenuRef* out);
    void (*releaseMenu)(MenuRef menu);
    std::int32_t (*menuItemCount)(MenuRef menu);
    XTError (*menuItemText)(MenuRef menu, std::int32_t index, HostStringRef* out);
    // Before `index` (-1: at the end); nullptr title: a separator.
    XTError (*insertMenuItem)(MenuRef menu, std::int32_t index, HostStringRef title);
    XTError (*deleteMenuItem)(MenuRef menu, std::int32_t index);
    // The checked item (-1 none).
    XTError (*setMenuValue)(MenuRef menu, std::int32_t index);
};

// ---- alerts ---------------------------------------------------------------
inline constexpr std::int16_t kAlertStop = 0;
inline constexpr std::int16_t kAlertNote = 1;
inline constexpr std::int16_t kAlertCaution = 2;

struct XTAlertGroup {
    static constexpr GroupID kGroupID = group::kXTAlert;
    FuncGroupHeader header;
    // The host's alert with an OK button (text and detail may be nullptr);
    // `param2` is passed on as given. The button pressed (1 for OK) in out.
    XTError (*showAlert)(std::int16_t kind, HostStringRef text, HostStringRef detail, std::int32_t param2,
                         std::int32_t* outButton);
    // Alert `alertID` of the resource file with "^0" replaced by `param`
    // (may be nullptr); the item number of the button pressed in out.
    XTError (*resourceAlert)(ResFileRef res, std::int32_t alertID, HostStringRef param, std::int32_t* outButton);
    void (*systemBeep)(std::int16_t duration);
};

}  // namespace xdk
