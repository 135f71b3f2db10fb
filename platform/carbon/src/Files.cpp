/*
 * Carries out the file calls on the POSIX file system by translating between an item's absolute
 * path, which an FSRef holds, and the volume, parent id and name of an FSSpec. Incoming references
 * pass through checkRef and incoming specs through pathOfSpec; specOfPath builds the specs that go
 * out, with ids from the catalogue. FSRenameUnicode and FSMoveObject report the new path to the
 * catalogue once the file system has accepted it, so ids already given out go on naming the item.
 * The FS calls first ask injectedFailure, and those built on other calls can also fail at the
 * inner one.
 */
#include "carbon/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Catalogue.h"
#include "carbon/CallFailures.h"
#include "foundation/FourCharCode.h"
#include "foundation/Path.h"

namespace carbon {
namespace {

using foundation::Str63;

// Counted in Mac Roman, where each character takes one byte.
constexpr std::size_t kMaxSpecName = 63;

// lstat looks at a link itself, so a link whose target is gone still exists here. Any failure of
// the look, such as a folder that may not be searched, counts as absent.
bool itemExists(const std::string& path, struct stat* st = nullptr) {
    struct stat local {};
    return ::lstat(path.c_str(), st ? st : &local) == 0;
}

// Compares text, so the path has to be in the form cleanPath gives.
bool isVolumeRootPath(const std::string& path) { return detail::volumeRootOf(path) == path; }

// The paths a reference or a caller gives are absolute, without a NUL byte;
// trailing and repeated slashes do not count, and "." and ".." are resolved
// by name, so one item has one path in the catalogue.
std::optional<std::string> cleanPath(std::string_view path) {
    // "/a//b/./../c/" becomes "/a/c": the empty parts and "." are skipped and ".." takes "b" away
    // again. At the root ".." has nothing to take away and is dropped.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t start = 1;
    // After a trailing slash `start` equals the size; that last round yields an empty part and
    // ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string clean;
    for (const auto& part : parts) clean.append("/").append(part);
    return clean.empty() ? "/" : clean;
}

// Expects the path of a folder: a plain file named "x.pkg" would also pass by its extension. The
// extension is tried first because it needs no look at the disk.
bool isPackageFolder(const std::string& path) {
    static const std::set<std::string> extensions = {"app",  "bundle", "framework", "plugin", "xnt",
                                                     "kext", "pkg",    "rtfd",      "mpkg"};
    if (extensions.contains(foundation::pathExtension(path))) return true;
    return itemExists(foundation::joinPath(path, "Contents/Info.plist"));
}

// A POSIX name the file system can take as one component.
bool isValidPosixName(std::string_view name) {
    // The limit of 255 counts bytes, so a name with accented letters reaches it with fewer
    // characters.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.size() <= 255;
}

// Capital digits without padding, the form idInShortenedName reads back: 300 gives "12C". A 32-bit
// value needs at most 8 digits.
std::string hexText(std::uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", v);
    return buffer;
}

// The Str63 name of an item: its HFS name, or for a longer one, or one with
// characters that Mac Roman lacks (whose converted form would name another
// item or none), its start, "#", its id and its extension.
Str63 specName(const std::string& path) {
    // The length has to be measured after conversion to Mac Roman, since the same name can take
    // more bytes in UTF-8.
    const std::string name = foundation::hfsNameFromPosixName(foundation::lastPathComponent(path));
    const std::string hfs = foundation::macRomanFromUtf8(name);
    if (hfs.size() <= kMaxSpecName && foundation::hasMacRomanForm(name)) return Str63::fromMacRoman(hfs);
    // Built by appending: "literal" + temporary trips a false -Wrestrict in
    // optimised GCC 12 builds.
    std::string tag = "#";
    // Asking for the id stores one for the item if it has none yet, so files with shortened names
    // enter the catalogue here.
    tag += hexText(static_cast<std::uint32_t>(detail::nodeId(path)));
    std::string extension = foundation::macRomanFromUtf8(foundation::pathExtension(path));
    // An extension of more than 8 bytes is left out. Together with at most 9 bytes of tag this
    // leaves at least 45 for the start of the name, so the subtraction below cannot go under zero.
    extension = extension.empty() || extension.size() > 8 ? "" : "." + extension;
    // The id goes before the extension, which the name then carries once.
    const std::string_view stem =
        std::string_view(hfs).substr(0, hfs.size() - (hfs.ends_with(extension) ? extension.size() : 0));
    // For a 70-character name ending in ".tiff" with id 300, the tag "#12C" takes 4 bytes and the
    // extension 5, so 54 bytes of the start are kept and the result is exactly 63 long.
    const std::size_t keep = kMaxSpecName - tag.size() - extension.size();
    return Str63::fromMacRoman(std::string(stem.substr(0, keep)) + tag + extension);
}

// The id a shortened name carries, when it has the form.
std::optional<std::int32_t> idInShortenedName(const std::string& name) {
    // The last "#" is taken because the kept start of the name may contain one of its own.
    // "Report#12C.tiff" gives 300, but an ordinary name such as "Plan #12" fits the form as well,
    // so the caller has to check what the id leads to.
    const auto hash = name.rfind('#');
    if (hash == std::string::npos) return std::nullopt;
    std::size_t end = name.find('.', hash);
    if (end == std::string::npos) end = name.size();
    const std::string digits = name.substr(hash + 1, end - hash - 1);
    // With at most 8 digits, all of them hexadecimal, stoul cannot throw and the value fits in 32
    // bits.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return std::nullopt;
    return static_cast<std::int32_t>(std::stoul(digits, nullptr, 16));
}

// Takes a clean path. A volume root has no parent folder, so it is described by fsRtParID and the
// volume's name.
FSSpec specOfPath(const std::string& path) {
    FSSpec spec;
    const std::string root = detail::volumeRootOf(path);
    spec.vRefNum = detail::volumeRefNum(root);
    if (path == root) {
        spec.parID = fsRtParID;
        spec.name = Str63::fromUtf8(detail::volumeName(root));
        return spec;
    }
    // This may store a new id for the parent folder, so that the spec can be resolved later.
    spec.parID = detail::nodeId(foundation::parentFolder(path));
    spec.name = specName(path);
    return spec;
}

// The path an FSSpec names (the item need not exist); dirNFErr or
// nsvErr when its folder is unknown. `exists`, when given, says whether the
// item was there when its name was looked up (nothing when it was not
// looked up), so a caller that needs it does not ask again.
OSErr pathOfSpec(const FSSpec& spec, std::string* path, std::optional<bool>* exists = nullptr) {
    if (!detail::volumeRoot(spec.vRefNum)) return nsvErr;
    // The name is not compared in this case: the volume number alone decides the result.
    if (spec.parID == fsRtParID) {
        *path = *detail::volumeRoot(spec.vRefNum);
        return noErr;
    }
    auto folder = detail::nodePath(spec.vRefNum, spec.parID);
    if (!folder) return dirNFErr;
    // A folder id with an empty name stands for that folder itself.
    if (spec.name.empty()) {
        *path = *folder;
        return noErr;
    }
    const std::string macName = spec.name.macRoman();
    // The colon separates the parts of an HFS path, so a partial path in place of a name is
    // refused.
    if (macName.find(':') != std::string::npos) return bdNamErr;
    const std::string posixName = foundation::posixNameFromHfsName(foundation::utf8FromMacRoman(macName));
    if (!isValidPosixName(posixName)) return bdNamErr;
    // The literal name is tried before the shortened form, so a file really called "Plan #12" is
    // found as itself.
    std::string candidate = foundation::joinPath(*folder, posixName);
    bool found = itemExists(candidate);
    if (!found) {
        if (auto id = idInShortenedName(macName)) {
            // The id is believed only if its item still exists and lies directly in the folder the
            // spec names; otherwise the literal path stands.
            auto full = detail::nodePath(spec.vRefNum, *id);
            if (full && foundation::parentFolder(*full) == *folder && itemExists(*full)) {
                candidate = *full;
                found = true;
            }
        }
    }
    // A missing item is no error here. The caller gets the path where it would be and decides what
    // its absence means.
    if (exists) *exists = found;
    *path = candidate;
    return noErr;
}

OSErr refOfExisting(const std::string& path, FSRef* ref) {
    if (!itemExists(path)) return fnfErr;
    if (ref) ref->path = path;
    return noErr;
}

// `st`, when given, receives what the look at the item found, so that a
// caller needing the item's facts does not look a second time.
OSErr checkRef(const FSRef& ref, std::string* path, struct stat* st = nullptr) {
    // A malformed path gives paramErr and a well-formed path to nothing gives fnfErr. `path` is
    // written only on success.
    auto clean = cleanPath(ref.path);
    if (!clean) return paramErr;
    if (!itemExists(*clean, st)) return fnfErr;
    *path = *clean;
    return noErr;
}

}  // namespace

// An error that is not listed becomes ioErr, so that a failure is not taken for success.
OSErr statusFromErrno(int error) {
    switch (error) {
        case 0: return noErr;
        case ENOENT: return fnfErr;
        case ENOTDIR: return dirNFErr;
        case EEXIST: return dupFNErr;
        case ENOTEMPTY: return fBsyErr;
        case EACCES:
        case EPERM: return permErr;
        case EROFS: return wPrErr;
        case ENOSPC:
        case EDQUOT: return dskFulErr;
        case ENAMETOOLONG: return bdNamErr;
        case EINVAL: return paramErr;
        case EBADF: return rfNumErr;
        default: return ioErr;
    }
}

OSErr FSMakeFSSpec(std::int16_t vRefNum, std::int32_t dirID, const Str63& name, FSSpec* spec) {
    if (OSErr e = injectedFailure("FSMakeFSSpec")) return e;
    if (spec == nullptr) return paramErr;
    // Tested here as well because pathOfSpec returns before its own colon test when the parent is
    // fsRtParID.
    if (name.macRoman().find(':') != std::string::npos) return bdNamErr;
    FSSpec made;
    made.vRefNum = vRefNum;
    made.parID = dirID;
    made.name = name;
    std::string path;
    if (OSErr e = pathOfSpec(made, &path)) return e;
    // With fnfErr the spec is still filled in, so the caller can use it for an item yet to be
    // made; other errors leave it untouched. For an existing item the spec is rebuilt from the
    // path, so a folder id with an empty name comes back as the parent's id and the folder's name.
    if (!itemExists(path)) {
        *spec = made;
        return fnfErr;
    }
    *spec = specOfPath(path);
    return noErr;
}

OSErr FSPathMakeRef(std::string_view posixPath, FSRef* ref, bool* isDirectory) {
    if (OSErr e = injectedFailure("FSPathMakeRef")) return e;
    auto path = cleanPath(posixPath);
    if (!path) return paramErr;
    struct stat st {};
    if (!itemExists(*path, &st)) return fnfErr;
    if (ref) ref->path = *path;  // the clean form, so ids and comparisons agree
    // A link to a folder reports false, since the look does not follow links.
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
    return noErr;
}

OSErr FSpMakeFSRef(const FSSpec& spec, FSRef* ref) {
    if (OSErr e = injectedFailure("FSpMakeFSRef")) return e;
    std::string path;
    std::optional<bool> exists;
    if (OSErr e = pathOfSpec(spec, &path, &exists)) return e;
    // pathOfSpec leaves `exists` empty for a volume root or a folder given by id alone, so those
    // still need a look at the disk.
    if (!exists) return refOfExisting(path, ref);
    if (!*exists) return fnfErr;
    if (ref) ref->path = path;
    return noErr;
}

// `info`, `spec` and `parent` may each be null. Filling `info` or `spec` can store new ids in the
// catalogue.
OSErr FSGetCatalogInfo(const FSRef& ref, FSCatalogInfo* info, FSSpec* spec, FSRef* parent) {
    if (OSErr e = injectedFailure("FSGetCatalogInfo")) return e;
    std::string path;
    struct stat st {};
    if (OSErr e = checkRef(ref, &path, &st)) return e;
    const bool root = isVolumeRootPath(path);
    if (info) {
        *info = FSCatalogInfo{};
        info->isContainer = S_ISDIR(st.st_mode);
        info->isSymbolicLink = S_ISLNK(st.st_mode);
        info->isVolume = root && info->isContainer;
        info->isPackage = info->isContainer && !root && isPackageFolder(path);
        info->vRefNum = detail::volumeRefNum(detail::volumeRootOf(path));
        info->parentDirID = root ? fsRtParID : detail::nodeId(foundation::parentFolder(path));
        // Files and links show 0 here, even when specName has given them an id.
        info->nodeID = info->isContainer ? detail::nodeId(path) : 0;
        info->nodeName =
            root ? detail::volumeName(path) : foundation::hfsNameFromPosixName(foundation::lastPathComponent(path));
        info->dataLogicalSize = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    }
    if (spec) *spec = specOfPath(path);
    // A root's parent is an empty path, which checkRef answers with paramErr, so a walk up the
    // folders ends there.
    if (parent) parent->path = root ? std::string() : foundation::parentFolder(path);
    return noErr;
}

OSErr FSRefMakePath(const FSRef& ref, std::string* posixPath) {
    if (OSErr e = injectedFailure("FSRefMakePath")) return e;
    std::string path;
    if (OSErr e = checkRef(ref, &path)) return e;
    if (posixPath) *posixPath = path;
    return noErr;
}

// The item need not exist. A folder that does gets a closing colon, unless the path has one
// already, as the sign that it is a folder.
OSErr FSpMakeHFSPath(const FSSpec& spec, std::string* hfsPath) {
    if (OSErr e = injectedFailure("FSpMakeHFSPath")) return e;
    std::string path;
    if (OSErr e = pathOfSpec(spec, &path)) return e;
    auto hfs = foundation::hfsPathFromPosixPath(path);
    if (!hfs) return paramErr;
    struct stat st {};
    if (itemExists(path, &st) && S_ISDIR(st.st_mode) && hfs->back() != ':') *hfs += ':';
    if (hfsPath) *hfsPath = *hfs;
    return noErr;
}

OSErr LSCopyDisplayNameForRef(const FSRef& ref, std::string* displayName) {
    if (OSErr e = injectedFailure("LSCopyDisplayNameForRef")) return e;
    FSCatalogInfo info;
    if (OSErr e = FSGetCatalogInfo(ref, &info)) return e;
    // The Finder shows the HFS name; a package keeps its extension hidden.
    std::string name = info.nodeName;
    // A folder can be a package through its Contents/Info.plist alone, without an extension; its
    // name then stays whole.
    if (info.isPackage && !foundation::pathExtension(name).empty()) name = foundation::withoutPathExtension(name);
    if (displayName) *displayName = name;
    return noErr;
}

OSErr FSGetFileTypeAndCreator(const FSRef& ref, std::uint32_t* type, std::uint32_t* creator) {
    if (OSErr e = injectedFailure("FSGetFileTypeAndCreator")) return e;
    // Cleared before anything can fail, so an error, a folder or an unknown extension leaves 0.
    // The creator is given no other value.
    if (type) *type = 0;
    if (creator) *creator = 0;
    FSCatalogInfo info;
    if (OSErr e = FSGetCatalogInfo(ref, &info)) return e;
    if (info.isContainer) return noErr;
    struct Entry {
        std::string_view extension;
        std::uint32_t type;
    };
    // The keys are lower case and without a dot, to match the extension prepared below.
    static constexpr Entry kTypes[] = {
        {"tif", foundation::fourCC("TIFF")},  {"tiff", foundation::fourCC("TIFF")},
        {"eps", foundation::fourCC("EPSF")},  {"epsf", foundation::fourCC("EPSF")},
        {"jpg", foundation::fourCC("JPEG")},  {"jpeg", foundation::fourCC("JPEG")},
        {"psd", foundation::fourCC("8BPS")},  {"gif", foundation::fourCC("GIFf")},
        {"png", foundation::fourCC("PNGf")},  {"pct", foundation::fourCC("PICT")},
        {"pict", foundation::fourCC("PICT")}, {"pcd", foundation::fourCC("pcd!")},
        {"ct", foundation::fourCC("..CT")},   {"pdf", foundation::fourCC("PDF ")},
        {"txt", foundation::fourCC("TEXT")},  {"qxp", foundation::fourCC("XPRJ")},
        {"qxd", foundation::fourCC("XDOC")},  {"qxl", foundation::fourCC("XLIB")},
        {"qxb", foundation::fourCC("XBOK")},
    };
    std::string extension = foundation::pathExtension(info.nodeName);
    // tolower is undefined for negative values, so the bytes of non-ASCII characters go in as
    // unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Entry& e : kTypes)
        if (e.extension == extension) {
            if (type) *type = e.type;
            break;
        }
    return noErr;
}

OSErr FSDeleteObject(const FSRef& ref) {
    if (OSErr e = injectedFailure("FSDeleteObject")) return e;
    std::string path;
    if (OSErr e = checkRef(ref, &path)) return e;
    if (isVolumeRootPath(path)) return permErr;
    struct stat st {};
    itemExists(path, &st);
    // rmdir takes only an empty folder, so contents are not deleted along with it. A link is
    // unlinked itself and its target stays.
    const int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
    // POSIX lets rmdir report a folder with contents as EEXIST. Without the swap that would come
    // out as dupFNErr instead of fBsyErr.
    return rc == 0 ? noErr : statusFromErrno(errno == EEXIST ? ENOTEMPTY : errno);
}

// A failure can be injected at three points: under this name, in FSpMakeFSRef and in
// FSDeleteObject.
OSErr FSpDelete(const FSSpec& spec) {
    if (OSErr e = injectedFailure("FSpDelete")) return e;
    FSRef ref;
    if (OSErr e = FSpMakeFSRef(spec, &ref)) return e;
    return FSDeleteObject(ref);
}

OSErr FSRenameUnicode(const FSRef& ref, std::string_view newName, FSRef* newRef) {
    if (OSErr e = injectedFailure("FSRenameUnicode")) return e;
    std::string path;
    if (OSErr e = checkRef(ref, &path)) return e;
    if (!isValidPosixName(newName)) return bdNamErr;
    if (isVolumeRootPath(path)) return permErr;
    const std::string target = foundation::joinPath(foundation::parentFolder(path), newName);
    // Renaming an item to its present name succeeds without touching the disk or the catalogue.
    if (target != path) {
        // rename would silently replace a file of that name, so the target is looked up first.
        if (itemExists(target)) return dupFNErr;
        if (::rename(path.c_str(), target.c_str()) != 0) return statusFromErrno(errno);
        // Must follow the successful rename: after a failure the old path is still the right one
        // for the ids.
        detail::nodeMoved(path, target);
    }
    if (newRef) newRef->path = target;
    return noErr;
}

OSErr FSMoveObject(const FSRef& ref, const FSRef& destinationFolder, FSRef* newRef) {
    if (OSErr e = injectedFailure("FSMoveObject")) return e;
    std::string path, folder;
    if (OSErr e = checkRef(ref, &path)) return e;
    if (OSErr e = checkRef(destinationFolder, &folder)) return e;
    struct stat st {};
    // A link to a folder is refused as a destination, because the look does not follow it.
    if (!itemExists(folder, &st) || !S_ISDIR(st.st_mode)) return dirNFErr;
    if (isVolumeRootPath(path)) return permErr;
    if (foundation::isInsideFolder(folder, path)) return paramErr;  // into itself
    const std::string target = foundation::joinPath(folder, foundation::lastPathComponent(path));
    if (target != path) {
        if (itemExists(target)) return dupFNErr;
        // rename works within one file system. A move to another one fails with EXDEV, which
        // statusFromErrno turns into ioErr.
        if (::rename(path.c_str(), target.c_str()) != 0) return statusFromErrno(errno);
        detail::nodeMoved(path, target);
    }
    if (newRef) newRef->path = target;
    return noErr;
}

OSErr FSCreateDirectoryUnicode(const FSRef& parent, std::string_view name, FSRef* newRef) {
    if (OSErr e = injectedFailure("FSCreateDirectoryUnicode")) return e;
    std::string folder;
    if (OSErr e = checkRef(parent, &folder)) return e;
    if (!isValidPosixName(name)) return bdNamErr;
    const std::string target = foundation::joinPath(folder, name);
    // mkdir fails by itself if the name is taken, which gives dupFNErr, so no earlier look is
    // needed. The process's umask can narrow the mode.
    if (::mkdir(target.c_str(), 0755) != 0) return statusFromErrno(errno);
    if (newRef) newRef->path = target;
    return noErr;
}

OSErr FSCreateFileUnicode(const FSRef& parent, std::string_view name, FSRef* newRef) {
    if (OSErr e = injectedFailure("FSCreateFileUnicode")) return e;
    std::string folder;
    if (OSErr e = checkRef(parent, &folder)) return e;
    if (!isValidPosixName(name)) return bdNamErr;
    const std::string target = foundation::joinPath(folder, name);
    // The "x" makes fopen fail when the file exists, instead of emptying it.
    FILE* f = std::fopen(target.c_str(), "wx");
    if (f == nullptr) return statusFromErrno(errno);
    std::fclose(f);
    if (newRef) newRef->path = target;
    return noErr;
}

OSErr FSReplaceObject(const FSRef& replacement, const FSRef& folder, std::string_view name, FSRef* result) {
    if (OSErr e = injectedFailure("FSReplaceObject")) return e;
    std::string from, dir;
    if (OSErr e = checkRef(replacement, &from)) return e;
    if (OSErr e = checkRef(folder, &dir)) return e;
    if (!isValidPosixName(name)) return bdNamErr;
    const std::string target = foundation::joinPath(dir, name);
    // A missing target is fine: the call is then a plain move to the new name.
    struct stat st {};
    if (itemExists(target, &st) && S_ISDIR(st.st_mode)) return dupFNErr;  // never replaces a folder
    // rename swaps the file in one step, so another process that opens the target finds either the
    // old file or the new one.
    if (::rename(from.c_str(), target.c_str()) != 0) return statusFromErrno(errno);
    if (result) result->path = target;
    return noErr;
}

}  // namespace carbon
