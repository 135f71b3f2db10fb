#pragma once
// The file operations the scripts ask for around a run: delete the file in
// path slot 2, give the duplicate document in path slot 1 its new name, and
// remove the temporary folder in path slot 3 (to the Trash when it is not
// empty). Each answers a status (0 success).
//
// Deletions refuse what a wrong path could otherwise destroy: an empty slot,
// a volume, the home folder and the Trash itself; a symbolic link is an item
// of its own and is never followed.

#include "carbon/Files.h"
#include "foundation/MacRoman.h"

namespace mylib {

using carbon::FSRef;
using carbon::OSErr;

// The name a temporary folder gets when the Trash already holds its name:
// a base followed by 0, 1, 2, ...; each application names its own base
// (this one by default).
inline constexpr const char* kTempFolderTrashBaseName = "CorvelLotvaneID800";

// Deletes the file in path slot 2: its status on failure; a folder answers 0
// and stays.
OSErr DeleteDuplicateFile();

// Renames the duplicate document in path slot 1 to `newName`, replacing an
// item of that name in its folder. Its own name answers 0 and nothing
// changes; a name that is empty, ".", "..", longer than 63 characters or
// holds "/", ":" or NUL is refused with bdNamErr and nothing is deleted. A
// folder in the slot answers 0 and stays.
OSErr HandleRenameDuplicateFile(const foundation::Str255& newName);

// Removes the folder in path slot 3 through DeleteFolder with the base name
// given; a file answers 0 and stays.
OSErr HandleDeleteTempFolder(const char* trashBaseName = kTempFolderTrashBaseName);

// Deletes an empty folder, or moves a full one to the Trash of its disk,
// renaming it to the base name and a number while the Trash holds its name.
// -1 for anything that is no plain folder (a file, a link, a package, a
// volume) and for the home folder and the Trash; otherwise the status of the
// last step, stopping at the first failure other than dupFNErr.
OSErr DeleteFolder(const FSRef& folder, const foundation::Str255& baseName);

}  // namespace mylib
