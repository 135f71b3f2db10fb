/*
 * Deletes or renames a duplicate file and removes a temporary folder, taking the paths from the
 * shared path slots, which must be filled beforehand. Each slot operation resolves its path to a
 * file reference and checks whether it is a folder before acting. Folder removal can also be
 * called with a reference; it tries a direct delete first and falls back to moving the folder to
 * its volume's Trash, under a numbered name if needed.
 */
#include "MyLibrariesQ8/FileOperations.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "MyLibrariesQ8/PathSlots.h"
#include "carbon/Folders.h"
#include "foundation/Path.h"

namespace mylib {
namespace {

constexpr std::size_t kMaxNewNameLength = 63;
constexpr int kTrashRenameAttempts = 30000;
constexpr std::size_t kMaxTrashNameLength = 249;

// The slot's item, never following a link at its end.
OSErr resolveSlot(int slot, FSRef* ref, carbon::FSCatalogInfo* info) {
    if (OSErr e = carbon::FSPathMakeRef(pathSlot(slot), ref)) return e;
    return carbon::FSGetCatalogInfo(*ref, info);
}

bool samePath(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (a == b) return true;
    // Device and inode together identify a file, so two spellings of one path match; a path that
    // cannot be examined matches only its own text.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The home folder and the Trash are never deleted or trashed.
bool isProtectedFolder(const std::string& path, std::int16_t vRefNum) {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/' && samePath(path, home)) return true;
    FSRef trash;
    if (carbon::FSFindFolder(vRefNum, carbon::FolderType::trash, false, &trash) == carbon::noErr &&
        samePath(path, trash.path))
        return true;
    return false;
}

bool isAcceptableNewName(const std::string& macRoman) {
    // The explicit length 3 keeps the NUL in the set of refused characters.
    return !macRoman.empty() && macRoman != "." && macRoman != ".." && macRoman.size() <= kMaxNewNameLength &&
           macRoman.find_first_of(std::string("/:\0", 3)) == std::string::npos;
}

}  // namespace

OSErr DeleteDuplicateFile() {
    FSRef ref;
    carbon::FSCatalogInfo info;
    if (OSErr e = resolveSlot(kFileToDeleteSlot, &ref, &info)) return e;
    // A folder in the slot is left alone, yet the status is success.
    if (info.isContainer) return carbon::noErr;
    return carbon::FSDeleteObject(ref);
}

OSErr HandleRenameDuplicateFile(const foundation::Str255& newName) {
    FSRef duplicate;
    carbon::FSCatalogInfo info;
    if (OSErr e = resolveSlot(kDupDocumentFullPathSlot, &duplicate, &info)) return e;
    if (info.isContainer) return carbon::noErr;
    const std::string macName = newName.macRoman();
    if (!isAcceptableNewName(macName)) return carbon::bdNamErr;
    const std::string posixName = foundation::utf8FromMacRoman(macName);
    const std::string target = foundation::joinPath(foundation::parentFolder(duplicate.path), posixName);
    // This must come before the deletion below: if the new name leads to the same file, clearing
    // the target would delete the duplicate itself.
    if (samePath(target, duplicate.path)) return carbon::noErr;
    FSRef existing;
    if (carbon::FSPathMakeRef(target, &existing) == carbon::noErr) {
        carbon::FSDeleteObject(existing);  // a failure shows in the rename's status
    }
    return carbon::FSRenameUnicode(duplicate, posixName);
}

OSErr HandleDeleteTempFolder(const char* trashBaseName) {
    FSRef ref;
    carbon::FSCatalogInfo info;
    if (OSErr e = resolveSlot(kFolderToDeleteSlot, &ref, &info)) return e;
    if (!info.isContainer) return carbon::noErr;
    return DeleteFolder(ref, foundation::Str255::fromMacRoman(trashBaseName));
}

OSErr DeleteFolder(const FSRef& folder, const foundation::Str255& baseName) {
    carbon::FSCatalogInfo info;
    if (carbon::FSGetCatalogInfo(folder, &info) != carbon::noErr || !info.isContainer || info.isPackage ||
        info.isVolume || isProtectedFolder(folder.path, info.vRefNum))
        return -1;
    if (carbon::FSDeleteObject(folder) == carbon::noErr) return carbon::noErr;
    FSRef trash;
    if (OSErr e = carbon::FSFindFolder(info.vRefNum, carbon::FolderType::trash, false, &trash)) return e;
    const OSErr moved = carbon::FSMoveObject(folder, trash);
    // Only a name clash in the Trash is worth a new name; success and other errors end here.
    if (moved != carbon::dupFNErr) return moved;

    FSRef current = folder;
    OSErr last = moved;
    const std::string base = foundation::utf8FromMacRoman(baseName.macRoman());
    // Renames in place, then moves. With base "Old", a clash on "Old0" in either folder leads to
    // "Old1". After a successful rename the next round starts from the renamed reference, because
    // the old one no longer names the folder.
    for (int n = 0; n < kTrashRenameAttempts; ++n) {
        std::string name = base + std::to_string(n);
        if (name.size() > 255) name.resize(255);
        if (name.size() > kMaxTrashNameLength) break;
        FSRef renamed;
        last = carbon::FSRenameUnicode(current, name, &renamed);
        if (last == carbon::noErr) {
            current = renamed;
            last = carbon::FSMoveObject(current, trash);
            if (last == carbon::noErr) return carbon::noErr;
        }
        if (last != carbon::dupFNErr) break;
    }
    return last;
}

}  // namespace mylib
