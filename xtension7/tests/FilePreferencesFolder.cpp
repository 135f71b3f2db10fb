/*
 * Maps the preferences-folder calls onto POSIX file calls in one real directory. open hands out a
 * reference number and files_ ties it to the descriptor, so length, read, write, setLength and
 * close look the number up first and answer rfNumErr when it is unknown. Where failure is
 * consulted, an error planted in failures takes the place of the result, and a failed system call
 * is turned into a Carbon code by fromErrno. create leaves the new file closed, so a caller has to
 * open it before using it.
 */
#include "FilePreferencesFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace xtension7::testing {
namespace {

// Reads the global errno, so it has to run straight after the failed call, before another call can
// overwrite it.
carbon::OSErr fromErrno() {
    switch (errno) {
        case ENOENT: return carbon::fnfErr;
        case EEXIST: return carbon::dupFNErr;
        case EACCES:
        case EPERM: return carbon::permErr;
        case ENOSPC: return carbon::dskFulErr;
        default: return carbon::ioErr;
    }
}

}  // namespace

// HOME must be set when the object is built; a test that wants its own folder has to change it
// before that.
FilePreferencesFolder::FilePreferencesFolder() : folder_(std::string(std::getenv("HOME")) + "/Library/Preferences") {
    std::filesystem::create_directories(folder_);
}

FilePreferencesFolder::~FilePreferencesFolder() {
    for (const auto& [ref, fd] : files_) ::close(fd);
}

std::string FilePreferencesFolder::path(std::string_view name) const { return folder_ + "/" + std::string(name); }

// A kind of call with no planted error yields noErr, which is zero, so the callers' if falls
// through to the real work.
carbon::OSErr FilePreferencesFolder::failure(const std::string& call) const {
    const auto it = failures.find(call);
    return it == failures.end() ? carbon::noErr : it->second;
}

carbon::OSErr FilePreferencesFolder::open(std::string_view name, PrefsRefNum* refNum) {
    if (carbon::OSErr e = failure("open")) return e;
    // O_NOFOLLOW refuses a symbolic link as the file itself; that error has no case in fromErrno
    // and comes out as ioErr.
    const int fd = ::open(path(name).c_str(), O_RDWR | O_NOFOLLOW);
    if (fd < 0) return fromErrno();
    *refNum = next_++;
    files_[*refNum] = fd;
    return carbon::noErr;
}

carbon::OSErr FilePreferencesFolder::create(std::string_view name) {
    if (carbon::OSErr e = failure("create")) return e;
    // O_EXCL makes an existing file an error, dupFNErr, instead of opening it.
    const int fd = ::open(path(name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return fromErrno();
    ::close(fd);
    return carbon::noErr;
}

carbon::OSErr FilePreferencesFolder::length(PrefsRefNum refNum, std::uint64_t* length) {
    if (carbon::OSErr e = failure("length")) return e;
    const auto it = files_.find(refNum);
    if (it == files_.end()) return carbon::rfNumErr;
    struct stat st {};
    if (::fstat(it->second, &st) != 0) return fromErrno();
    *length = static_cast<std::uint64_t>(st.st_size);
    return carbon::noErr;
}

carbon::OSErr FilePreferencesFolder::read(PrefsRefNum refNum, std::uint64_t offset, std::span<std::uint8_t> bytes,
                                          std::size_t* actual) {
    *actual = 0;
    if (carbon::OSErr e = failure("read")) return e;
    const auto it = files_.find(refNum);
    if (it == files_.end()) return carbon::rfNumErr;
    // pread may return fewer bytes than asked, hence the loop. Reading 80 bytes at offset 60 of a
    // 100-byte file gives eofErr with *actual at 40.
    while (*actual < bytes.size()) {
        const ssize_t n = ::pread(it->second, bytes.data() + *actual, bytes.size() - *actual,
                                  static_cast<off_t>(offset + *actual));
        if (n < 0) return fromErrno();
        if (n == 0) return carbon::eofErr;
        *actual += static_cast<std::size_t>(n);
    }
    return carbon::noErr;
}

carbon::OSErr FilePreferencesFolder::write(PrefsRefNum refNum, std::uint64_t offset,
                                           std::span<const std::uint8_t> bytes) {
    if (carbon::OSErr e = failure("write")) return e;
    const auto it = files_.find(refNum);
    if (it == files_.end()) return carbon::rfNumErr;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(it->second, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0) return fromErrno();
        done += static_cast<std::size_t>(n);
    }
    return carbon::noErr;
}

carbon::OSErr FilePreferencesFolder::setLength(PrefsRefNum refNum, std::uint64_t length) {
    if (carbon::OSErr e = failure("setLength")) return e;
    const auto it = files_.find(refNum);
    if (it == files_.end()) return carbon::rfNumErr;
    return ::ftruncate(it->second, static_cast<off_t>(length)) == 0 ? carbon::noErr : fromErrno();
}

carbon::OSErr FilePreferencesFolder::close(PrefsRefNum refNum) {
    const auto it = files_.find(refNum);
    if (it == files_.end()) return carbon::rfNumErr;
    ::close(it->second);
    files_.erase(it);
    // The planted error is reported after the descriptor is closed and forgotten, so openFiles
    // still drops by one.
    return failure("close");
}

carbon::OSErr FilePreferencesFolder::replace(std::string_view from, std::string_view to) {
    if (carbon::OSErr e = failure("replace")) return e;
    // rename puts the file in place of an existing target in one step.
    return std::rename(path(from).c_str(), path(to).c_str()) == 0 ? carbon::noErr : fromErrno();
}

carbon::OSErr FilePreferencesFolder::remove(std::string_view name) {
    return ::unlink(path(name).c_str()) == 0 ? carbon::noErr : fromErrno();
}

}  // namespace xtension7::testing
