/*
 * Serves byte ranges at absolute offsets from an open file, from a small window over that file, or
 * from memory, with system errors turned into the library's codes. A failed open is kept in the
 * object and answers its later reads. The windowed reader fills its window with the lenient
 * readUpTo and, where that falls short, asks the strict readAt, which supplies the error code.
 * Since pread moves no file position, file reads do not depend on one another's order.
 */
#include "FileSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictureheaders::detail {

namespace {

// EISDIR and ESPIPE are what pread gives for a folder and a pipe, so a file opened without the
// size lookup still ends in the same code as the constructor's own check.
int macError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ESPIPE:
        case ENAMETOOLONG:
        case ELOOP: return kFileNotFound;
        case EACCES:
        case EPERM: return kPermission;
        default: return kIoError;
    }
}

}  // namespace

FileSource::FileSource(const std::filesystem::path& file, bool needSize) {
    // Opened without waiting: a pipe would wait for a writer.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
        openError_ = macError(errno);
        return;
    }
    // size_ stays 0 on this path, which says nothing about the file's length.
    if (!needSize) return;
    // A folder, a pipe or a device is no picture file.
    struct stat info {};
    // The descriptor stays open after a refusal here; the destructor closes it.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        openError_ = kFileNotFound;
        return;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

// All or nothing in its result, though `into` may be partly overwritten when an error comes back.
int FileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (openError_ != 0) return openError_;
    std::size_t done = 0;
    while (done < into.size()) {
        const std::uint64_t at = offset + done;
        // A larger offset would turn negative as off_t; no file reaches that far, so it counts as
        // the end.
        if (at > static_cast<std::uint64_t>(INT64_MAX)) return kEndOfFile;
        const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(at));
        if (got < 0) {
            if (errno == EINTR) continue;
            return macError(errno);
        }
        if (got == 0) return kEndOfFile;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// Unlike readAt, a short file is no error here, but a failure after some bytes drops their count
// and gives -1.
std::ptrdiff_t FileSource::readUpTo(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (openError_ != 0) return -1;
    std::size_t done = 0;
    while (done < into.size()) {
        const std::uint64_t at = offset + done;
        if (at > static_cast<std::uint64_t>(INT64_MAX)) break;
        const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(at));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(done);
}

// The order of the tests keeps the unsigned subtractions from wrapping. With 50 bytes held from
// offset 100, a read of 10 at 140 fits and one of 11 does not.
bool WindowedFileSource::holds(std::uint64_t offset, std::size_t size) const {
    return offset >= windowOffset_ && offset - windowOffset_ <= windowSize_ &&
           windowSize_ - (offset - windowOffset_) >= size;
}

int WindowedFileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (!holds(offset, into.size()) && into.size() <= kWindowBytes) {
        // The new window starts at the wanted offset, so a later read before it refills the
        // window.
        const std::ptrdiff_t got = file_.readUpTo(offset, window_);
        windowOffset_ = offset;
        windowSize_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    if (holds(offset, into.size())) {
        if (!into.empty())
            std::memcpy(into.data(), window_.data() + static_cast<std::size_t>(offset - windowOffset_), into.size());
        return 0;
    }
    // Reached for reads larger than the window, and after a refill that failed or met the end of
    // the file.
    return file_.readAt(offset, into);
}

int MemorySource::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    // Tested first, so the subtraction below cannot wrap.
    if (offset > bytes_.size()) return kEndOfFile;
    const std::size_t available = bytes_.size() - static_cast<std::size_t>(offset);
    const std::size_t n = std::min(available, into.size());
    if (n > 0) std::memcpy(into.data(), bytes_.data() + offset, n);
    return n < into.size() ? kEndOfFile : 0;
}

}  // namespace pictureheaders::detail
