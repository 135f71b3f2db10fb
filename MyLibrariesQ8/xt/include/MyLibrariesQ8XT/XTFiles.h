#pragma once
// File helpers of the dialog-generation XTensions over the File Manager:
// FSSpec records in, Mac Roman names and paths out.

#include <string>

#include "carbon/Files.h"
#include "foundation/MacRoman.h"

namespace mylib {

// True when an item (file or folder alike) has that volume, parent folder
// and name.
bool FolderExists(const carbon::FSSpec& spec);
// Deletes the item; the File Manager's error (fnfErr when there is none).
carbon::OSErr DeleteFile(const carbon::FSSpec& spec);
// The item's whole name (also past the 63 characters an FSSpec holds), in
// Mac Roman; empty when the item cannot be found.
void GetLongFileNameFromFSSpec(const carbon::FSSpec& spec, foundation::Str255& out);
// The item's HFS path ("Macintosh HD:Users:..."), in Mac Roman cut to 255;
// the error of finding the item, with `out` untouched, when it is not there.
carbon::OSErr GetPathStringFromFileSpec(const carbon::FSSpec& spec, foundation::Str255& out);
// Reveals the file in a Finder window; false when nothing is there.
bool showFileInFinder(const std::string& posixPath);

}  // namespace mylib
