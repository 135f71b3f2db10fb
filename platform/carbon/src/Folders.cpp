/*
 * Finds the preferences, trash and temporary folders, and creates them on request. folderPath
 * works out the path from HOME and the volume, FSFindFolder checks or makes the folder, and
 * FindFolder turns the reference into a volume number and folder id.
 */
#include "carbon/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "Catalogue.h"
#include "carbon/CallFailures.h"
#include "foundation/Path.h"

namespace carbon {
namespace {

// An unset, empty or relative HOME gives nothing, so no path depends on the current folder.
std::optional<std::string> home() {
    const char* h = std::getenv("HOME");
    if (h == nullptr || *h != '/') return std::nullopt;
    return foundation::withoutTrailingSlashes(h);
}

// Just the trash varies with the volume. For the other types the volume number must be known, but
// the path still lies under HOME.
OSErr folderPath(std::int16_t vRefNum, FolderType type, std::string* path) {
    std::string volume = "/";
    if (vRefNum != kUserDomain && vRefNum != kOnSystemDisk) {
        auto root = detail::volumeRoot(vRefNum);
        if (!root) return nsvErr;
        volume = *root;
    }
    if (type == FolderType::trash && volume != "/") {
        *path = foundation::joinPath(volume, ".Trashes");
        return noErr;
    }
    auto h = home();
    if (!h) return fnfErr;
    switch (type) {
        case FolderType::preferences: *path = foundation::joinPath(*h, "Library/Preferences"); break;
        case FolderType::trash: *path = foundation::joinPath(*h, ".Trash"); break;
        case FolderType::temporaryItems: *path = foundation::joinPath(*h, "Library/Caches/TemporaryItems"); break;
    }
    return noErr;
}

}  // namespace

OSErr FSFindFolder(std::int16_t vRefNum, FolderType type, bool create, FSRef* folder) {
    if (OSErr e = injectedFailure("FindFolder")) return e;
    std::string path;
    if (OSErr e = folderPath(vRefNum, type, &path)) return e;
    struct stat st {};
    // A link in the folder's place is not followed and ends in dirNFErr.
    if (::lstat(path.c_str(), &st) != 0) {
        if (!create) return fnfErr;
        std::error_code ec;
        // Missing parent folders are created too.
        std::filesystem::create_directories(path, ec);
        if (ec) return statusFromErrno(ec.value());
    } else if (!S_ISDIR(st.st_mode)) {
        return dirNFErr;
    }
    if (folder) folder->path = path;
    return noErr;
}

OSErr FindFolder(std::int16_t vRefNum, FolderType type, bool create, std::int16_t* foundVRefNum,
                 std::int32_t* foundDirID) {
    FSRef ref;
    if (OSErr e = FSFindFolder(vRefNum, type, create, &ref)) return e;
    FSCatalogInfo info;
    if (OSErr e = FSGetCatalogInfo(ref, &info)) return e;
    if (foundVRefNum) *foundVRefNum = info.vRefNum;
    if (foundDirID) *foundDirID = info.nodeID;
    return noErr;
}

}  // namespace carbon
