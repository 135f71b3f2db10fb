#pragma once
// FSSpec records, file-system references and paths: conversions that
// answer a status, an empty text or nothing instead of failing loudly.

#include <cstdint>
#include <optional>
#include <string>

#include "carbon/Files.h"
#include "foundation/MacRoman.h"

namespace mylib {

using carbon::FSRef;
using carbon::FSSpec;
using carbon::OSErr;

// The FSSpec of the item at a POSIX path and whether it is a folder;
// the first failing status otherwise.
OSErr FSPathMakeFSSpec(const char* posixPath, FSSpec* spec, bool* isFolder);
// Resolves "<folder's POSIX path>/<name>", for names an FSSpec alone
// cannot reach. A folder path past 1,000 bytes fails with bdNamErr.
OSErr GetFSSpecFromFolderAndFileName(std::int16_t vRefNum, std::int32_t dirID, const foundation::Str255& name,
                                     FSSpec* spec);
// "Macintosh HD:Users:a:b"; nothing when the item cannot be resolved. A
// FSSpec that does not resolve and has a name of 32 or more
// characters is first rebuilt through its folder's path.
std::optional<std::string> CopyMacHFSPath(const FSSpec& spec);
// "" when any step fails.
std::string CopyPOSIXPathStringFromFileSpec(const FSSpec& spec);
std::optional<std::string> CopyPOSIXPath(const FSSpec& spec);
// The POSIX path in Mac Roman, at most 4,999 bytes; `out` is emptied on
// failure, and -1 answers an FSSpec that gives no path.
OSErr GetPOSIXPathFromFileSpecAsCString(const FSSpec& spec, std::string* out);
// The name the Finder shows, in Mac Roman; empty when the item cannot be found.
void GetFileNameFromFileFSSpec(const FSSpec& spec, foundation::Str255& name);
// False, without asking the file system, for volume 0, folder 0, empty name.
bool FileExists(const FSSpec& spec);
// A folder that is neither a package nor a volume.
bool IsFolder(const FSRef& ref);

}  // namespace mylib
