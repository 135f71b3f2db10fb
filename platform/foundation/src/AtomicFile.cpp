#include "foundation/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace foundation {

namespace {

std::atomic<unsigned> g_tempCounter{0};

// The process id, asked once: it is a system call each time, and a name that
// clashes (a forked child still carrying its parent's id) is settled by the
// exclusive creation, which just moves on to the next number.
const std::string& processId() {
    static const std::string id = std::to_string(::getpid());
    return id;
}

constexpr int kMaxNameAttempts = 100;

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

// The folder a file path is in ("." for a bare name), as its parent path,
// found without taking the path apart into components.
std::string folderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos) return ".";
    // Repeated slashes before the name all belong to the separator.
    const std::size_t end = target.find_last_not_of('/', slash);
    if (end == std::string::npos) return "/";
    return target.substr(0, end + 1);
}

int renameNoReplace(const std::string& from, const std::string& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

}  // namespace

std::string fileError(const std::string& what, const std::string& path, int errorNumber) {
    return what + " \"" + path + "\": " + std::error_code(errorNumber, std::generic_category()).message();
}

AtomicFile::~AtomicFile() {
    if (stream_) std::fclose(stream_);
    if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
}

bool AtomicFile::open(const std::string& target, std::string* error) {
    // A path ending in "/" names a folder, not a file.
    if (target.empty() || target.back() == '/') {
        if (error) *error = "cannot write \"" + target + "\": not a file path";
        return false;
    }
    const std::string folder = folderOf(target);
    const std::string prefix = (folder == "/" ? folder : folder + "/") + ".tmp-" + processId() + "-";
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const std::string candidate = prefix + std::to_string(g_tempCounter++);
        // Exclusive creation with our own name rather than mkstemp, so the
        // file gets the usual permissions (0666 under the umask); opened as a
        // stream directly ("x": O_EXCL, "e": O_CLOEXEC), which spares the
        // flag query that wrapping a descriptor would make.
        std::FILE* stream = std::fopen(candidate.c_str(), "wbxe");
        if (!stream) {
            if (errno == EEXIST) continue;
            if (error) *error = fileError("cannot create a file in", folder, errno);
            return false;
        }
        // A buffer of our own also spares the C library asking the file
        // for its block size.
        if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
        std::setvbuf(stream, buffer_.get(), _IOFBF, kBufferSize);
        stream_ = stream;
        tempPath_ = candidate;
        folder_ = folder;
        return true;
    }
    if (error) *error = fileError("cannot create a file in", folder, EEXIST);
    return false;
}

// The permission bits of the file at `target` given to the temporary file,
// so that a replaced file keeps them. Nothing to do when there is no
// regular file there.
bool AtomicFile::takeOverPermissions(const std::string& target, int fd, std::string* error) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return true;
    const mode_t mode = existing.st_mode & 07777;
    if ((fd >= 0 ? ::fchmod(fd, mode) : ::chmod(tempPath_.c_str(), mode)) == 0) return true;
    if (error) *error = fileError("cannot set permissions of", tempPath_, errno);
    return false;
}

// Flushes, syncs when asked and closes the file. A durable file takes over
// the permissions of the one it replaces here, before the sync, so that both
// reach the disk together.
bool AtomicFile::finishWriting(const std::string& target, bool replace, std::string* error) {
    if (!stream_) return true;
    std::FILE* stream = stream_;
    stream_ = nullptr;
    const char* failed = nullptr;
    int failedErrno = 0;
    const int fd = ::fileno(stream);
    if (std::fflush(stream) != 0 || std::ferror(stream)) {
        failed = "cannot write";
        failedErrno = errno;
    }
    std::string permissionError;
    const bool permissionsTaken = failed || !replace || !durable_ || takeOverPermissions(target, fd, &permissionError);
    if (!failed && permissionsTaken && durable_ && ::fsync(fd) != 0) {
        failed = "cannot flush";
        failedErrno = errno;
    }
    if (std::fclose(stream) != 0 && !failed) {
        failed = "cannot write";
        failedErrno = errno;
    }
    if (!permissionsTaken) {
        if (error) *error = permissionError;
        return false;
    }
    if (failed) {
        if (error) *error = fileError(failed, tempPath_, failedErrno != 0 ? failedErrno : EIO);
        return false;
    }
    return true;
}

bool AtomicFile::commit(const std::string& target, bool replace, std::string* error, int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    if (tempPath_.empty() || committed_) {
        if (error) *error = "cannot write \"" + target + "\": no file open";
        if (errorNumber) *errorNumber = EINVAL;
        return false;
    }
    if (!finishWriting(target, replace, error)) {
        if (errorNumber) *errorNumber = EIO;
        return false;
    }
    int result;
    if (!replace) {
        // Claiming a name must be atomic: a no-replace rename, or on file
        // systems without it a hard link (which never replaces a name either).
        result = renameNoReplace(tempPath_, target);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            result = ::link(tempPath_.c_str(), target.c_str());
            if (result == 0) ::unlink(tempPath_.c_str());
        }
    } else if (durable_) {
        result = ::rename(tempPath_.c_str(), target.c_str());  // the permissions were taken over before the sync
    } else {
        // Most outputs go to a name not taken yet: claiming it first spares
        // looking for a file to take the permissions of. Only a name taken
        // (or a file system that cannot claim) needs the look and a rename.
        result = renameNoReplace(tempPath_, target);
        if (result != 0 && (errno == EEXIST || errno == EINVAL || errno == ENOSYS)) {
            if (!takeOverPermissions(target, -1, error)) {
                if (errorNumber) *errorNumber = EIO;
                return false;
            }
            result = ::rename(tempPath_.c_str(), target.c_str());
        }
    }
    if (result != 0) {
        const int saved = errno;
        if (errorNumber) *errorNumber = saved;
        if (error) *error = fileError("cannot write", target, saved);
        return false;
    }
    committed_ = true;
    if (durable_) {
        // Make the move itself durable.
        const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return true;
}

}  // namespace foundation
