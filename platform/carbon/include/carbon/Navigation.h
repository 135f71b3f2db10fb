#pragma once
// Navigation Services: the system's choose-folder and choose-files dialogs.
// The scripted user answers them from its open-panel queue
// (automation::User::answerNextFolderChoice / answerNextOpenPanel /
// cancelNextOpenPanel); a dialog with no queued answer fails loudly with its
// message.

#include <string>
#include <vector>

#include "carbon/Files.h"

namespace carbon {

struct NavDialogOptions {
    std::string message;                  // the prompt above the file list (UTF-8)
    std::string actionButtonLabel = "Choose";
    std::string windowTitle;
    bool allowsMultipleSelection = false;
};

// The folder the user chose. userCanceledErr (the user closed the dialog
// without choosing) leaves `folder` untouched; a
// chosen path with no FSSpec (an item that is not a folder, a folder that
// went away) answers the File Manager's error.
OSErr NavChooseFolder(const NavDialogOptions& options, FSSpec* folder);
// The files the user chose, in order (one unless the options allow more).
// userCanceledErr leaves `files` untouched; the first file that has no
// FSSpec ends the call with its error.
OSErr NavChooseFiles(const NavDialogOptions& options, std::vector<FSSpec>* files);

}  // namespace carbon
