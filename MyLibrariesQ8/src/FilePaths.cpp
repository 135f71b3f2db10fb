/*
 * Translates between Carbon file specifications, POSIX paths and HFS paths, and answers simple
 * questions about the items they name. Most conversions go through a file reference, so they
 * succeed only for items that can be found on disk. Failures come back as an error code, an empty
 * optional or an empty string, depending on the function.
 */
#include "MyLibrariesQ8/FilePaths.h"

#include "foundation/Path.h"

namespace mylib {
namespace {

constexpr std::size_t kFolderPathCapacity = 1000;
constexpr std::size_t kCPathCapacity = 5000;
// In bytes: CopyMacHFSPath looks a failed specification up again only when its name is at least
// this long.
constexpr std::size_t kRebuildNameLength = 32;

OSErr resolve(const FSSpec& spec, std::string* path) {
    FSRef ref;
    if (OSErr e = carbon::FSpMakeFSRef(spec, &ref)) return e;
    return carbon::FSRefMakePath(ref, path);
}

}  // namespace

OSErr FSPathMakeFSSpec(const char* posixPath, FSSpec* spec, bool* isFolder) {
    if (posixPath == nullptr) return carbon::paramErr;
    FSRef ref;
    bool folder = false;
    if (OSErr e = carbon::FSPathMakeRef(posixPath, &ref, &folder)) return e;
    FSSpec made;
    if (OSErr e = carbon::FSGetCatalogInfo(ref, nullptr, &made)) return e;
    // Both outputs are optional and are written only after every lookup has succeeded, so an error
    // leaves them unchanged.
    if (spec) *spec = made;
    if (isFolder) *isFolder = folder;
    return carbon::noErr;
}

OSErr GetFSSpecFromFolderAndFileName(std::int16_t vRefNum, std::int32_t dirID, const foundation::Str255& name,
                                     FSSpec* spec) {
    FSSpec folderSpec;
    // The empty name makes the specification describe the directory itself, whose path is then
    // resolved.
    if (OSErr e = carbon::FSMakeFSSpec(vRefNum, dirID, foundation::Str63{}, &folderSpec)) return e;
    std::string folder;
    if (OSErr e = resolve(folderSpec, &folder)) return e;
    if (folder.size() > kFolderPathCapacity) return carbon::bdNamErr;
    const std::string posixName = foundation::posixNameFromHfsName(name.utf8());
    // The root already ends in a slash: "/" and "a" give "/a", while "/b" and "a" give "/b/a".
    const std::string path = folder == "/" ? "/" + posixName : folder + "/" + posixName;
    return FSPathMakeFSSpec(path.c_str(), spec, nullptr);
}

std::optional<std::string> CopyMacHFSPath(const FSSpec& spec) {
    FSSpec resolved = spec;
    FSRef ref;
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr) {
        if (spec.name.length() < kRebuildNameLength) return std::nullopt;
        // Second try: builds the path from the parent folder and the name, and takes the
        // specification made from that path. The HFS path below must then use this one, not the
        // argument that failed.
        if (GetFSSpecFromFolderAndFileName(spec.vRefNum, spec.parID,
                                           foundation::Str255::fromMacRoman(spec.name.macRoman()),
                                           &resolved) != carbon::noErr)
            return std::nullopt;
        if (carbon::FSpMakeFSRef(resolved, &ref) != carbon::noErr) return std::nullopt;
    }
    std::string hfs;
    if (carbon::FSpMakeHFSPath(resolved, &hfs) != carbon::noErr) return std::nullopt;
    return hfs;
}

std::optional<std::string> CopyPOSIXPath(const FSSpec& spec) {
    std::string path;
    if (resolve(spec, &path) != carbon::noErr) return std::nullopt;
    return path;
}

std::string CopyPOSIXPathStringFromFileSpec(const FSSpec& spec) { return CopyPOSIXPath(spec).value_or(""); }

OSErr GetPOSIXPathFromFileSpecAsCString(const FSSpec& spec, std::string* out) {
    if (out) out->clear();
    std::string path;
    if (resolve(spec, &path) != carbon::noErr || path.empty()) return -1;
    std::string macRoman = foundation::macRomanFromUtf8(path);
    // Leaves one byte of the capacity for a terminator, so at most 4999 Mac Roman bytes remain;
    // longer paths are cut and still return success.
    if (macRoman.size() > kCPathCapacity - 1) macRoman.resize(kCPathCapacity - 1);
    if (out) *out = std::move(macRoman);
    return carbon::noErr;
}

void GetFileNameFromFileFSSpec(const FSSpec& spec, foundation::Str255& name) {
    name = foundation::Str255{};
    FSRef ref;
    std::string display;
    // The name was emptied first, so a failed lookup leaves it empty. A display name may differ
    // from the name on disk, for example by a hidden extension.
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr ||
        carbon::LSCopyDisplayNameForRef(ref, &display) != carbon::noErr)
        return;
    name = foundation::Str255::fromUtf8(display);
}

bool FileExists(const FSSpec& spec) {
    // A wholly blank specification counts as no file and is not looked up.
    if (spec.vRefNum == 0 && spec.parID == 0 && spec.name.empty()) return false;
    FSRef ref;
    return carbon::FSpMakeFSRef(spec, &ref) == carbon::noErr;
}

bool IsFolder(const FSRef& ref) {
    carbon::FSCatalogInfo info;
    if (carbon::FSGetCatalogInfo(ref, &info) != carbon::noErr) return false;
    return info.isContainer && !info.isPackage && !info.isVolume;
}

}  // namespace mylib
