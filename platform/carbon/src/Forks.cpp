/*
 * Reads and writes files through small reference numbers, each standing for an open POSIX
 * descriptor in a shared table. FSOpenFork adds an entry, the other calls look it up through
 * descriptor(), and FSCloseFork removes it. The mutex covers the table but not the reads and
 * writes, so a fork must not be closed while another thread is using it. The position belongs to
 * the descriptor: reads and writes continue where the last one ended.
 */
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "carbon/CallFailures.h"
#include "carbon/Files.h"
#include "foundation/ProcessReset.h"

namespace carbon {
namespace {

struct Fork {
    int fd = -1;
    bool writable = false;
};

struct State {
    std::mutex mutex;
    std::map<FSIORefNum, Fork> forks;
    FSIORefNum next = 1;
};

// Closes without syncing, unlike FSCloseFork, and starts the numbers again at 1.
void closeAll(State& s) {
    std::lock_guard g(s.mutex);
    for (auto& [ref, fork] : s.forks) ::close(fork.fd);
    s.forks.clear();
    s.next = 1;
}

State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"carbon.forks", foundation::ResetLayer::Cocoa + 10,
                                                            [] { closeAll(state()); }};
    return s;
}

int descriptor(FSIORefNum fork) {
    State& s = state();
    std::lock_guard g(s.mutex);
    auto it = s.forks.find(fork);
    return it == s.forks.end() ? -1 : it->second.fd;
}

}  // namespace

OSErr FSOpenFork(const FSRef& ref, ForkPermission permission, FSIORefNum* fork) {
    if (OSErr e = injectedFailure("FSOpenFork")) return e;
    if (fork == nullptr || ref.path.empty() || ref.path.front() != '/') return paramErr;
    struct stat st {};
    if (::lstat(ref.path.c_str(), &st) != 0) return statusFromErrno(errno);
    if (!S_ISREG(st.st_mode)) return paramErr;  // folders and links have no data fork here
    // O_NOFOLLOW still refuses a link that took the file's place after the check above. O_CLOEXEC
    // keeps the descriptor out of programs this process starts.
    const int flags = (permission == ForkPermission::read ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::open(ref.path.c_str(), flags);
    if (fd < 0) return statusFromErrno(errno);
    State& s = state();
    std::lock_guard g(s.mutex);
    // After the largest number it goes back to 1, so 0 and negative numbers are not given out. The
    // loop below then passes over numbers still open.
    const auto following = [](FSIORefNum n) {
        return n <= 0 || n == std::numeric_limits<FSIORefNum>::max() ? FSIORefNum{1} : static_cast<FSIORefNum>(n + 1);
    };
    while (s.forks.contains(s.next) || s.next <= 0) s.next = following(s.next);
    *fork = s.next;
    s.next = following(s.next);
    s.forks[*fork] = Fork{fd, permission == ForkPermission::readWrite};
    return noErr;
}

OSErr FSReadFork(FSIORefNum fork, std::size_t count, void* buffer, std::size_t* actual) {
    if (actual) *actual = 0;
    if (OSErr e = injectedFailure("FSReadFork")) return e;
    const int fd = descriptor(fork);
    if (fd < 0) return rfNumErr;
    std::size_t done = 0;
    // read may return less than asked before the end is reached, so it is repeated until the count
    // is met.
    while (done < count) {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0) {
            // A signal interrupted the call before it moved any data, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            if (actual) *actual = done;
            return statusFromErrno(errno);
        }
        // Zero means the end of the file. Asking for 10 bytes with 6 left gives an `actual` of 6
        // and eofErr.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (actual) *actual = done;
    return done < count ? eofErr : noErr;
}

OSErr FSWriteFork(FSIORefNum fork, std::size_t count, const void* buffer, std::size_t* actual) {
    if (actual) *actual = 0;
    if (OSErr e = injectedFailure("FSWriteFork")) return e;
    const int fd = descriptor(fork);
    if (fd < 0) return rfNumErr;
    std::size_t done = 0;
    // A full disk may accept part of the data first; the next round then fails, and `actual` tells
    // how much was written.
    while (done < count) {
        const ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (actual) *actual = done;
            return statusFromErrno(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (actual) *actual = done;
    return noErr;
}

OSErr FSSetForkPosition(FSIORefNum fork, std::uint64_t position) {
    if (OSErr e = injectedFailure("FSSetForkPosition")) return e;
    const int fd = descriptor(fork);
    if (fd < 0) return rfNumErr;
    // A position past the end is accepted; a later write there leaves a gap that reads as zeros.
    return ::lseek(fd, static_cast<off_t>(position), SEEK_SET) < 0 ? statusFromErrno(errno) : noErr;
}

OSErr FSSetForkSize(FSIORefNum fork, std::uint64_t size) {
    if (OSErr e = injectedFailure("FSSetForkSize")) return e;
    const int fd = descriptor(fork);
    if (fd < 0) return rfNumErr;
    // Growing the file adds zeros and shrinking cuts it off. The position stays where it was.
    return ::ftruncate(fd, static_cast<off_t>(size)) != 0 ? statusFromErrno(errno) : noErr;
}

OSErr FSCloseFork(FSIORefNum fork) {
    if (OSErr e = injectedFailure("FSCloseFork")) return e;
    State& s = state();
    std::lock_guard g(s.mutex);
    auto it = s.forks.find(fork);
    if (it == s.forks.end()) return rfNumErr;
    // Written data reaches the disk before the file is called saved.
    const bool synced = !it->second.writable || ::fsync(it->second.fd) == 0;
    // Kept now because close may overwrite errno. The number is given up even when the sync
    // failed, so closing it a second time gives rfNumErr.
    const int error = errno;
    ::close(it->second.fd);
    s.forks.erase(it);
    return synced ? noErr : statusFromErrno(error);
}

}  // namespace carbon
