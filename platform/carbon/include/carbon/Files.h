#pragma once
// The File Manager over the POSIX file system.
//
// An FSSpec names an item by volume reference number,
// parent folder id and a Str63 name, as older settings files store it. The ids
// come from a catalogue (Catalogue.h) that keeps them stable across runs, so a
// stored FSSpec still finds its item in a later process:
//   - the start-up volume is -100 and is mounted at "/"; a volume mounted at
//     /Volumes/<name> gets -101, -102, ... in the order first seen;
//   - a volume's root folder is id 2 and its parent id 1, as on the Mac; every
//     other folder gets an id from 100 up the first time it is met.
// Names are Mac Roman HFS names: a ":" in a POSIX name is a "/" in the HFS
// name. A name longer than 63 characters, or with a character Mac Roman
// lacks, is shortened to its start, "#", the item's catalogue id in
// hexadecimal and its extension, and resolves back through that id.
//
// A file-system reference (FSRef) names an existing item by its POSIX path.
// None of these calls follows a symbolic link at the end of a path: a link is
// an item of its own, never a folder.
//
// Every call answers a status (MacErrors.h); a test can make any call fail
// with a given status (CallFailures.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "carbon/MacErrors.h"
#include "foundation/MacRoman.h"

namespace carbon {

inline constexpr std::int16_t kBootVolumeRefNum = -100;
inline constexpr std::int32_t fsRtParID = 1;
inline constexpr std::int32_t fsRtDirID = 2;

struct FSSpec {
    std::int16_t vRefNum = 0;
    std::int32_t parID = 0;
    foundation::Str63 name;

    bool operator==(const FSSpec&) const = default;
};

struct FSRef {
    std::string path;  // absolute POSIX path, empty when unset
    bool operator==(const FSRef&) const = default;
};

struct FSCatalogInfo {
    bool isContainer = false;  // a folder (packages and volumes included)
    bool isPackage = false;    // a folder the Finder shows as one item
    bool isVolume = false;     // the root of a volume
    bool isSymbolicLink = false;
    std::int16_t vRefNum = 0;
    std::int32_t parentDirID = 0;
    std::int32_t nodeID = 0;  // the folder's id; 0 for files
    std::string nodeName;     // UTF-8 HFS name
    std::uint64_t dataLogicalSize = 0;
};

// ---- FSSpecs and references ----

// The FSSpec of `name` inside folder `dirID` of volume `vRefNum`
// (an empty name: the folder itself). fnfErr, with `spec` filled, when the
// folder exists but the item does not; dirNFErr for an unknown folder, nsvErr
// for an unknown volume, bdNamErr for a name holding ":" or longer than 63.
OSErr FSMakeFSSpec(std::int16_t vRefNum, std::int32_t dirID, const foundation::Str63& name, FSSpec* spec);
OSErr FSPathMakeRef(std::string_view posixPath, FSRef* ref, bool* isDirectory = nullptr);
OSErr FSpMakeFSRef(const FSSpec& spec, FSRef* ref);
OSErr FSGetCatalogInfo(const FSRef& ref, FSCatalogInfo* info, FSSpec* spec = nullptr, FSRef* parent = nullptr);
// The item's POSIX path (the reference is checked to exist).
OSErr FSRefMakePath(const FSRef& ref, std::string* posixPath);
// The HFS path of an FSSpec's item (it need not exist, its folder
// must): "Macintosh HD:Users:a:b".
OSErr FSpMakeHFSPath(const FSSpec& spec, std::string* hfsPath);
// The name the Finder shows for the item (UTF-8).
OSErr LSCopyDisplayNameForRef(const FSRef& ref, std::string* displayName);
// A file's Finder type and creator. This file system keeps none, so the
// type is the one its extension stands for (".tif" 'TIFF', ".eps" 'EPSF',
// ".jpg" 'JPEG', ".psd" '8BPS', ".qxp" 'XPRJ', ...), 0 for an extension
// without one; the creator is 0. fnfErr for a missing file, and a folder
// has neither (both 0).
OSErr FSGetFileTypeAndCreator(const FSRef& ref, std::uint32_t* type, std::uint32_t* creator);

// ---- changes ----

// Deletes a file, a symbolic link or an empty folder; fBsyErr for a folder
// that holds anything.
OSErr FSDeleteObject(const FSRef& ref);
OSErr FSpDelete(const FSSpec& spec);
// Renames in place; dupFNErr when the folder holds that name already,
// bdNamErr for an empty name or one holding "/" or NUL.
OSErr FSRenameUnicode(const FSRef& ref, std::string_view newName, FSRef* newRef = nullptr);
// Moves the item into `destinationFolder` under its own name; dupFNErr when
// an item of that name is there already.
OSErr FSMoveObject(const FSRef& ref, const FSRef& destinationFolder, FSRef* newRef = nullptr);
OSErr FSCreateDirectoryUnicode(const FSRef& parent, std::string_view name, FSRef* newRef = nullptr);
// An empty file; dupFNErr when the name is taken.
OSErr FSCreateFileUnicode(const FSRef& parent, std::string_view name, FSRef* newRef = nullptr);
// The safe save: `replacement` takes the place of `name` in `folder` in one
// step, replacing any item of that name; readers meet the old file or the
// new one, never a half-written one.
OSErr FSReplaceObject(const FSRef& replacement, const FSRef& folder, std::string_view name, FSRef* result = nullptr);

// ---- forks (the data of a file) ----

using FSIORefNum = std::int16_t;
enum class ForkPermission { read, readWrite };

OSErr FSOpenFork(const FSRef& ref, ForkPermission permission, FSIORefNum* fork);
// Reads from the fork's position; eofErr when fewer than `count` bytes were
// there (`actual` says how many).
OSErr FSReadFork(FSIORefNum fork, std::size_t count, void* buffer, std::size_t* actual);
OSErr FSWriteFork(FSIORefNum fork, std::size_t count, const void* buffer, std::size_t* actual);
OSErr FSSetForkPosition(FSIORefNum fork, std::uint64_t position);
OSErr FSSetForkSize(FSIORefNum fork, std::uint64_t size);
OSErr FSCloseFork(FSIORefNum fork);

// The status the File Manager gives for an errno value.
OSErr statusFromErrno(int error);

}  // namespace carbon
