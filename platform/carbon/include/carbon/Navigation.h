#pragma once
// Navigation Services: the system's choose-folder and choose-files dialogs.
// The scripted user answers them from its open-panel queue
// (automation::User::answerNextFolderChoice / answerNextOpenPanel /
// cancelNextOpenPanel); a dialog with no queued answer fails loudly with its
// message.

#include <string>
#include <vector>

#include "carbon/Files.h"
#include "foundation/FourCharCode.h"

namespace carbon {

struct NavDialogOptions {
    std::string message;  // the prompt above the file list (UTF-8)
    std::string actionButtonLabel = "Choose";
    std::string windowTitle;
    bool allowsMultipleSelection = false;
    // The file types the dialog offers; empty offers every file.
    std::vector<foundation::FourCharCode> typeList;
};

// A file's type as the dialogs see it. A Linux file keeps no type of its
// own, so the type comes from its extension, as the system types a file
// that has none: "indd" is 'IDd5', "qxp" 'XPRJ', "pdf" 'PDF ', "txt"
// 'TEXT'; 0 for anything else (and for folders).
foundation::FourCharCode fileTypeOfPath(std::string_view path);

// The folder the user chose. userCanceledErr (the user closed the dialog
// without choosing) leaves `folder` untouched; a
// chosen path with no FSSpec (an item that is not a folder, a folder that
// went away) answers the File Manager's error.
OSErr NavChooseFolder(const NavDialogOptions& options, FSSpec* folder);
// The files the user chose, in order (one unless the options allow more),
// each of a type the options list (when they list any).
// userCanceledErr leaves `files` untouched; the first file that has no
// FSSpec ends the call with its error.
OSErr NavChooseFiles(const NavDialogOptions& options, std::vector<FSSpec>* files);

}  // namespace carbon
