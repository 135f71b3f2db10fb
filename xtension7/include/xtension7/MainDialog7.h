#pragma once
// The main dialog (resource 22650, procedure LotvaneInterface): the whole
// user interface of this XTension, run modally from its File-menu item. It
// edits the dialog copy G_CURDLGSETTINGS and leaves in one of four ways:
// Print (validate, store, run the batch inside the accept message),
// Simulate (store and run the batch without output, inside the cancel
// message), Save Settings (store) or Cancel (discard).

#include <cstdint>

#include "xdk/DialogGroups.h"
#include "xdk/Types.h"

namespace xtension7 {

// Set by Save Settings and Simulate; both are cleared when the dialog opens.
extern std::uint8_t G_ISCAPTURESETTING;
// The open main dialog's host number (0 when closed).
extern std::int32_t G_LOTVANEINTERFACE_DLGID;

// The dialog's validation texts.
inline constexpr const char* kNoDestinationFolderMessage = "Please choose a destination folder for Save to File.";
inline constexpr const char* kNoDocumentsMessage = "There are no documents to print.";
inline constexpr const char* kNoDestinationFolderText = "Not Specified";
inline constexpr const char* kChooseFolderPrompt = "Select destination folder:";
// The host alert shown before PostScript output to a printer without it.
inline constexpr std::int32_t kNoPostScriptAlert = 22990;

xdk::XTError LotvaneInterface(void* dialogMessage);

// Item 602 and the output-style pop-up for the dialog copy's output.
void UpdatePrintSettingsArea();
// Item 423: the chosen folder's path, or "Not Specified" (and the chosen
// flag cleared) when there is none or it is gone.
void SetDestFolderPathTextField();
void HandleClickOnSpecifyDestFolderButton();

}  // namespace xtension7
