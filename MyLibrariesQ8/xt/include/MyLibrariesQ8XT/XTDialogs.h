#pragma once
// The dialog members of the dialog-generation XTensions: length-prefixed Mac
// Roman text into and out of the host's dialog controls, control states,
// alerts, the XTension's string list, nib menus and the choose-folder
// dialog. Controls are named by their item number in the current host
// dialog (the one whose procedure is being called). Each member hands its
// text to the host as a host string made from the text's real length and
// releases it after the call; text the host hands out is converted
// (GetLocalStringFromQXStringRef) and released. Results are the host's or the
// system's error codes; with the needed group not installed a member answers
// kXTErrUnavailable and changes nothing.

#include <cstdint>

#include "carbon/Files.h"
#include "foundation/MacRoman.h"
#include "xdk/DialogGroups.h"
#include "xdk/MetalistGroup.h"

namespace mylib {

using foundation::Str255;

// The host groups the members use, bound by the XTension at setup, and its
// own resource file (the one holding string list 22500).
struct XTDialogHost {
    const xdk::XTDialogGroup* dialogs = nullptr;
    const xdk::XTDialogControlGroup* controls = nullptr;
    const xdk::XTListControlGroup* lists = nullptr;
    const xdk::XTResourceFileGroup* resources = nullptr;
    const xdk::XTAlertGroup* alerts = nullptr;
    const xdk::XTXTensionGroup* xtensions = nullptr;
    xdk::ResFileRef ownResources = nullptr;
    const xdk::XTMetalistGroup* metalists = nullptr;
};
void setXTDialogHost(const XTDialogHost& host);
const XTDialogHost& xtDialogHost();

inline constexpr std::int32_t kXTStringList = 22500;

// ---- text of controls ----
xdk::XTError xd_txt_settext(xdk::DialogItem item, const Str255& text);
xdk::XTError xd_btn_settext(xdk::DialogItem item, const Str255& text);
// An empty field when `text` is nullptr; `flag` goes to the host unchanged.
xdk::XTError xd_edt_set(xdk::DialogItem item, const Str255* text, std::uint32_t flag);
// The field's text (emptied first, left empty when the host gives none), its
// number and whether the number is valid; with `text` nullptr only the
// number and validity are read.
xdk::XTError xd_edt_get(xdk::DialogItem item, Str255* text, std::int32_t* value, bool* valid);
xdk::XTError xd_clst_setrowcoltext(xdk::DialogItem list, std::int32_t row, std::int16_t column, const Str255& text);
// `text` is left untouched when the host gives no text.
xdk::XTError xd_clst_getrowcoltext(xdk::DialogItem list, std::int32_t row, std::int16_t column, Str255& text);
// A zero-ended Mac Roman text as the control's help tag.
xdk::XTError SetControlToolTip(xdk::DialogItem item, const char* macRoman);

// ---- states and shortcuts ----
xdk::XTError Enable1Control(xdk::DialogItem item);   // state 4
xdk::XTError Disable1Control(xdk::DialogItem item);  // state 2, shown dimmed
xdk::XTError Hide1Control(xdk::DialogItem item);     // state 1
// Selects the whole text of an edit field (characters 0 to 32767).
xdk::XTError SelectField(xdk::DialogItem item);
// Lets the host draw the current dialog now, then the window's buffer (the
// host draws a dialog's window in the same call).
xdk::XTError RedrawDialog(xdk::DialogRef window = xdk::kCurrentDialog);
// Deletes every item of a pop-up (or every row of a list), the last first.
void MyEmptyPopUp(xdk::DialogItem item);
// True when the list has a selected row after its first selected row.
bool IsMultipleSelection(xdk::DialogItem list);
// The picture a picture check box shows: the control's item list (or a new
// one) holds one picture item with that id afterwards, its other items kept.
xdk::XTError SetOnePCBItemPictureMetalist(xdk::DialogItem item, std::int32_t pictureID);

// True unless the host reports the XTension's state as 0 (present, not
// running) or -1 (unknown); false without the XTension group.
bool IsXTensionRunning(std::uint32_t xtID);

// ---- resources ----
// Entry `index` of string list 22500 of the XTension's own resource file
// (read with it current, the previous file current again after); empty when
// there is no such entry.
void GETSTRING(Str255& out, std::int32_t index);
// Gives the pop-up the menu with that id of the interface file.
xdk::XTError LoadMenuFromNib(xdk::DialogItem popUp, std::int32_t menuID, xdk::NibRef nib);

// ---- alerts ----
// Beeps (duration 5) when asked, then shows the host's alert of that kind
// with the two texts (either may be nullptr); the button pressed, or 0 when
// no alert could be shown.
std::int32_t ShowMessage(const Str255* text, const Str255* detail, bool beep, std::int16_t kind,
                         std::int32_t param2);

// ---- folders ----
// The system's choose-folder dialog ("Choose", the prompt as its message).
// userCanceledErr (-128) with `folder` untouched when none was chosen.
carbon::OSErr NavPickFolder(carbon::FSSpec* folder, const Str255& prompt);

}  // namespace mylib
