/*
 * Gives XTensions numbered access to settings files in one folder. Opening a file reads it whole
 * into memory, reads and writes then work on that copy, and closing writes it back if it was
 * changed, so nothing reaches the disk before close. Names are turned into paths in one place,
 * which confines them to the folder, and files that are open can't be replaced or removed. The
 * free functions at the end forward the group tables' calls to the current host's PrefsFiles and
 * answer kXTErrUnavailable when there is none.
 */
#include "PrefsFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "HostImpl.h"
#include "HostObjects.h"
#include "foundation/FileIO.h"

namespace qxphost {

namespace {

// Larger than any settings file an XTension keeps; a bigger file is refused
// rather than read whole.
constexpr std::size_t kMaxPrefsFileSize = 64u * 1024u * 1024u;

bool mayWrite(std::int16_t permission) { return (permission & xdk::kPrefsWritePermission) != 0; }

}  // namespace

// Closing saves changed files, but a failed save goes unnoticed here. Each pass starts again from
// begin() because close erases the entry.
PrefsFiles::~PrefsFiles() {
    while (!open_.empty()) close(open_.begin()->first);
}

// Returns an empty string for a name that isn't a single path component, which callers answer with
// kXTErrBadParameter. "Prefs" becomes folder_ + "/Prefs", while "../Prefs" is refused for its
// slash. An embedded NUL is refused because the C calls would stop there and act on a shorter
// name.
std::string PrefsFiles::pathOf(const std::string& name) const {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return folder_ + "/" + name;
}

// Comparing strings is enough because the paths on both sides are built by pathOf.
bool PrefsFiles::isOpen(const std::string& path) const {
    for (const auto& [ref, file] : open_)
        if (file.path == path) return true;
    return false;
}

// Tells a missing file from one that can't be used: directories, links and devices give kIOErr, so
// replace can let a missing target pass.
xdk::XTError PrefsFiles::plainFile(const std::string& path) {
    struct stat st {};
    // A link is not followed: the settings file is a plain file of the folder.
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? xdk::kFileNotFoundErr : xdk::kIOErr;
    return S_ISREG(st.st_mode) ? xdk::kNoErr : xdk::kIOErr;
}

// The file must already exist; create makes it. *refNum is set only on success.
xdk::XTError PrefsFiles::open(const std::string& name, std::int16_t permission, std::int16_t* refNum) {
    if (refNum == nullptr || permission < xdk::kPrefsReadPermission || permission > xdk::kPrefsReadWritePermission)
        return xdk::kXTErrBadParameter;
    const std::string path = pathOf(name);
    if (path.empty()) return xdk::kXTErrBadParameter;
    if (const xdk::XTError err = plainFile(path); err != xdk::kNoErr) return err;
    auto data = foundation::readWholeFile(path, kMaxPrefsFileSize);
    if (!data) return xdk::kIOErr;
    // Leaves at least one of the 32767 positive numbers free, so the search below must end.
    if (open_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) return xdk::kIOErr;
    // Steps past numbers in use and back to 1 after 32767. With 1 and 2 open and the counter at 2,
    // the new file gets 3. The test for zero and below catches the counter after it has run past
    // the top.
    while (open_.count(nextRefNum_) || nextRefNum_ <= 0)
        nextRefNum_ = nextRefNum_ >= std::numeric_limits<std::int16_t>::max() ? 1 : nextRefNum_ + 1;
    const std::int16_t ref = nextRefNum_++;
    // The file starts unchanged, so one that is only read isn't rewritten on close.
    open_[ref] = OpenFile{path, permission, std::move(*data), false};
    *refNum = ref;
    return xdk::kNoErr;
}

// Makes an empty file, and the folder if needed, but doesn't open it. An error from making the
// folder is ignored because the write then fails and gives kIOErr.
xdk::XTError PrefsFiles::create(const std::string& name) {
    const std::string path = pathOf(name);
    if (path.empty()) return xdk::kXTErrBadParameter;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The link is tested separately because exists() follows it and would report a dangling link
    // as absent.
    if (std::filesystem::is_symlink(path, ec) || std::filesystem::exists(path, ec)) return xdk::kDuplicateFileErr;
    if (!foundation::writeFileAtomically(path, std::string_view())) return xdk::kIOErr;
    return xdk::kNoErr;
}

// The cast can't overflow, as open, setLength and write all keep the size within
// kMaxPrefsFileSize.
xdk::XTError PrefsFiles::length(std::int16_t refNum, std::int32_t* out) const {
    auto it = open_.find(refNum);
    if (it == open_.end()) return xdk::kBadRefNumErr;
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = static_cast<std::int32_t>(it->second.bytes.size());
    return xdk::kNoErr;
}

xdk::XTError PrefsFiles::setLength(std::int16_t refNum, std::int32_t length) {
    auto it = open_.find(refNum);
    if (it == open_.end()) return xdk::kBadRefNumErr;
    if (!mayWrite(it->second.permission)) return xdk::kIOErr;
    if (length < 0 || static_cast<std::size_t>(length) > kMaxPrefsFileSize) return xdk::kXTErrBadParameter;
    // Shrinking drops the tail and growing fills with zeros. The file is marked changed even if
    // the length stays the same.
    it->second.bytes.resize(static_cast<std::size_t>(length), 0);
    it->second.changed = true;
    return xdk::kNoErr;
}

// On return *count is the number of bytes copied. Reading 4 bytes at offset 8 of a 10-byte file
// copies 2 and returns kEndOfFileErr.
xdk::XTError PrefsFiles::read(std::int16_t refNum, std::int32_t offset, std::int32_t* count, void* buffer) const {
    auto it = open_.find(refNum);
    if (it == open_.end()) return xdk::kBadRefNumErr;
    if (count == nullptr || offset < 0 || *count < 0 || (buffer == nullptr && *count > 0))
        return xdk::kXTErrBadParameter;
    const auto& bytes = it->second.bytes;
    // Clamped to the size so that the subtraction below can't wrap; an offset past the end simply
    // leaves 0 bytes to copy.
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(offset), bytes.size());
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(*count), bytes.size() - start);
    if (n > 0) std::memcpy(buffer, bytes.data() + start, n);
    const bool shortRead = n < static_cast<std::size_t>(*count);
    *count = static_cast<std::int32_t>(n);
    return shortRead ? xdk::kEndOfFileErr : xdk::kNoErr;
}

// Writes all of the bytes or none. A refusal for permission or size sets *count to 0, while bad
// parameters leave it alone.
xdk::XTError PrefsFiles::write(std::int16_t refNum, std::int32_t offset, std::int32_t* count, const void* buffer) {
    auto it = open_.find(refNum);
    if (it == open_.end()) return xdk::kBadRefNumErr;
    if (count == nullptr || offset < 0 || *count < 0 || (buffer == nullptr && *count > 0))
        return xdk::kXTErrBadParameter;
    if (!mayWrite(it->second.permission)) {
        *count = 0;
        return xdk::kIOErr;
    }
    const auto start = static_cast<std::size_t>(offset);
    const auto n = static_cast<std::size_t>(*count);
    if (start + n > kMaxPrefsFileSize) {
        *count = 0;
        return xdk::kIOErr;
    }
    auto& bytes = it->second.bytes;
    // A gap is filled with zeros: 4 bytes at offset 12 of a 10-byte file make it 16 long, with
    // bytes 10 and 11 zero. A count of 0 past the end also extends the file.
    if (bytes.size() < start + n) bytes.resize(start + n, 0);
    if (n > 0) std::memcpy(bytes.data() + start, buffer, n);
    it->second.changed = true;
    return xdk::kNoErr;
}

xdk::XTError PrefsFiles::close(std::int16_t refNum) {
    auto it = open_.find(refNum);
    if (it == open_.end()) return xdk::kBadRefNumErr;
    // Taken out of the table before saving, so the number is no longer valid even when the save
    // fails.
    OpenFile file = std::move(it->second);
    open_.erase(it);
    if (!file.changed) return xdk::kNoErr;
    return foundation::writeFileAtomically(file.path, file.bytes) ? xdk::kNoErr : xdk::kIOErr;
}

xdk::XTError PrefsFiles::replace(const std::string& from, const std::string& to) {
    const std::string source = pathOf(from);
    const std::string target = pathOf(to);
    if (source.empty() || target.empty()) return xdk::kXTErrBadParameter;
    // An open file that was changed is written to its path on close, which would bring back the
    // moved source or overwrite the new target.
    if (isOpen(source) || isOpen(target)) return xdk::kFileBusyErr;
    if (const xdk::XTError err = plainFile(source); err != xdk::kNoErr) return err;
    // The target may be missing, but if it exists it must be a plain file.
    if (const xdk::XTError err = plainFile(target); err != xdk::kNoErr && err != xdk::kFileNotFoundErr) return err;
    return ::rename(source.c_str(), target.c_str()) == 0 ? xdk::kNoErr : xdk::kIOErr;
}

xdk::XTError PrefsFiles::remove(const std::string& name) {
    const std::string path = pathOf(name);
    if (path.empty()) return xdk::kXTErrBadParameter;
    // Closing a changed file later would create it again.
    if (isOpen(path)) return xdk::kFileBusyErr;
    if (const xdk::XTError err = plainFile(path); err != xdk::kNoErr) return err;
    return ::unlink(path.c_str()) == 0 ? xdk::kNoErr : xdk::kIOErr;
}

// ---- the group tables --------------------------------------------------------

namespace {

// Looked up on every call, since the table functions receive no context of their own.
PrefsFiles* files() {
    Host* h = Host::current();
    return h ? h->impl().prefsFiles.get() : nullptr;
}

xdk::XTError openPrefsFile(xdk::HostStringRef name, std::int16_t permission, std::int16_t* refNum) {
    PrefsFiles* f = files();
    return f ? f->open(utf8Of(name), permission, refNum) : xdk::kXTErrUnavailable;
}
xdk::XTError createPrefsFile(xdk::HostStringRef name) {
    PrefsFiles* f = files();
    return f ? f->create(utf8Of(name)) : xdk::kXTErrUnavailable;
}
xdk::XTError getLength(std::int16_t refNum, std::int32_t* length) {
    PrefsFiles* f = files();
    return f ? f->length(refNum, length) : xdk::kXTErrUnavailable;
}
xdk::XTError setLength(std::int16_t refNum, std::int32_t length) {
    PrefsFiles* f = files();
    return f ? f->setLength(refNum, length) : xdk::kXTErrUnavailable;
}
xdk::XTError readFile(std::int16_t refNum, std::int32_t offset, std::int32_t* count, void* buffer) {
    PrefsFiles* f = files();
    return f ? f->read(refNum, offset, count, buffer) : xdk::kXTErrUnavailable;
}
xdk::XTError writeFile(std::int16_t refNum, std::int32_t offset, std::int32_t* count, const void* buffer) {
    PrefsFiles* f = files();
    return f ? f->write(refNum, offset, count, buffer) : xdk::kXTErrUnavailable;
}
xdk::XTError closeFile(std::int16_t refNum) {
    PrefsFiles* f = files();
    return f ? f->close(refNum) : xdk::kXTErrUnavailable;
}

xdk::XTError replacePrefsFile(xdk::HostStringRef from, xdk::HostStringRef to) {
    PrefsFiles* f = files();
    return f ? f->replace(utf8Of(from), utf8Of(to)) : xdk::kXTErrUnavailable;
}
xdk::XTError deletePrefsFile(xdk::HostStringRef name) {
    PrefsFiles* f = files();
    return f ? f->remove(utf8Of(name)) : xdk::kXTErrUnavailable;
}

// Has no result to return, so without a current host the error is dropped.
void reportError(xdk::XTError error) {
    Host* h = Host::current();
    if (h == nullptr) return;
    h->impl().reportedErrors.push_back(error);
    TraceEntry e;
    e.kind = TraceEntry::Kind::ReportError;
    e.result = error;
    h->trace().add(e);
}

}  // namespace

// The entries are matched to the group's fields by position. createPrefsFile and deletePrefsFile
// have the same signature, so swapping them would still compile. The table is static, so its
// address stays valid after it is handed out.
const xdk::XTPrefsFileGroup& prefsFileGroup() {
    static const xdk::XTPrefsFileGroup table{{xdk::group::kXTPrefsFile, sizeof(xdk::XTPrefsFileGroup)},
                                             openPrefsFile,
                                             createPrefsFile,
                                             getLength,
                                             setLength,
                                             readFile,
                                             writeFile,
                                             closeFile,
                                             replacePrefsFile,
                                             deletePrefsFile};
    return table;
}

const xdk::XTErrorGroup& errorGroup() {
    static const xdk::XTErrorGroup table{{xdk::group::kXTError, sizeof(xdk::XTErrorGroup)}, reportError};
    return table;
}

}  // namespace qxphost
