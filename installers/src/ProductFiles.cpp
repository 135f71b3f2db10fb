#include "installers/ProductFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/Path.h"

namespace installers {

std::string FileError::text() const { return description + " (" + std::to_string(code) + ")"; }

bool itemExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

namespace {

FileError errorFor(const std::string& what, const std::string& path, int err) {
    return FileError{what + " \"" + path + "\": " + std::strerror(err), err};
}

// The cleanup's failure, added to the error that made the cleanup necessary
// (whose code stays the one reported).
FileError alsoFailed(FileError error, const FileError& cleanup) {
    error.description += "; " + cleanup.description;
    return error;
}

// Replaces an existing folder's path by its real path: absolute, without
// links and without "." or ".." components. The cleanup after a failure
// removes only such paths, so without this a half-made copy under, say, a
// relative path would silently stay behind.
FileResult resolveFolder(std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return errorFor("Cannot find the folder", path, errno);
    path = resolved;
    std::free(resolved);
    return std::nullopt;
}

// The same for the folder that holds the item at `path`; the item itself,
// which may be a link, keeps its name.
FileResult resolveParent(std::string& path) {
    const std::string stripped = foundation::withoutTrailingSlashes(path);
    std::string parent = foundation::parentFolder(stripped);
    if (auto error = resolveFolder(parent)) return error;
    path = foundation::joinPath(parent, foundation::lastPathComponent(stripped));
    return std::nullopt;
}

// Closes a descriptor on every way out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the descriptor to a new owner, which closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports the error close gives (late write errors).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

struct CloseFolder {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
// An open folder listing, closed on every way out of a scope.
using FolderListing = std::unique_ptr<DIR, CloseFolder>;

// The names in a folder listing but "." and "..". A read error is
// reported, so that a copy or removal never goes on with half a listing.
FileResult readNames(DIR& dir, const std::string& path, std::vector<std::string>& names) {
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(&dir);
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    if (errno != 0) return errorFor("Cannot read the folder", path, errno);
    return std::nullopt;
}

FileResult copyFileContents(const std::string& from, const std::string& to, const struct stat& st) {
    Descriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0) return errorFor("Cannot read", from, errno);
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) return errorFor("Cannot create", to, errno);
    std::vector<char> buffer(std::size_t{64} * 1024);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return errorFor("Cannot read", from, errno);
        }
        if (got == 0) break;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return errorFor("Cannot write", to, errno);
            }
            done += put;
        }
    }
    if (::fchmod(out.get(), st.st_mode & 07777) != 0) return errorFor("Cannot set the mode of", to, errno);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.get(), times) != 0) return errorFor("Cannot set the dates of", to, errno);
    if (out.close() != 0) return errorFor("Cannot write", to, errno);
    return std::nullopt;
}

FileResult copyLink(const std::string& from, const std::string& to, const struct stat& st) {
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    for (;;) {
        const ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
        if (length < 0) return errorFor("Cannot read the link", from, errno);
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            break;
        }
        target.resize(target.size() * 2);  // the link changed under us: read it again
    }
    const std::string text(target.begin(), target.end());
    if (::symlink(text.c_str(), to.c_str()) != 0) return errorFor("Cannot create the link", to, errno);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);  // dates of links are a nicety
    return std::nullopt;
}

FileResult copyTree(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return errorFor("Cannot find", from, errno);
    if (S_ISLNK(st.st_mode)) return copyLink(from, to, st);
    if (S_ISREG(st.st_mode)) return copyFileContents(from, to, st);
    if (!S_ISDIR(st.st_mode)) return errorFor("Cannot copy the special file", from, ENOTSUP);

    // The folder stays writable for us until its contents are in; its own
    // mode (which may be read-only) is set last.
    if (::mkdir(to.c_str(), 0700) != 0) return errorFor("Cannot create the folder", to, errno);
    std::vector<std::string> names;
    {
        const FolderListing dir(::opendir(from.c_str()));
        if (!dir) return errorFor("Cannot read the folder", from, errno);
        if (auto error = readNames(*dir, from, names)) return error;
    }
    for (const auto& name : names) {
        if (auto error = copyTree(from + "/" + name, to + "/" + name)) return error;
    }
    if (::chmod(to.c_str(), st.st_mode & 07777) != 0) return errorFor("Cannot set the mode of", to, errno);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return errorFor("Cannot set the dates of", to, errno);
    return std::nullopt;
}

// Removes `name` inside the open folder `dirfd`. Everything is addressed
// relative to an open folder and checked with lstat semantics, so a link is
// only ever unlinked, never entered.
FileResult removeAt(int dirfd, const std::string& name, const std::string& path) {
    struct stat st {};
    if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errorFor("Cannot find", path, errno);
    if (!S_ISDIR(st.st_mode)) {
        if (::unlinkat(dirfd, name.c_str(), 0) != 0) return errorFor("Cannot remove", path, errno);
        return std::nullopt;
    }
    constexpr mode_t needed = S_IRWXU;
    if ((st.st_mode & needed) != needed && st.st_uid == ::geteuid())
        ::fchmodat(dirfd, name.c_str(), (st.st_mode | needed) & 07777, 0);
    Descriptor folder(::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) return errorFor("Cannot open the folder", path, errno);
    std::vector<std::string> names;
    {
        // The listing gets its own descriptor: closing the listing closes it,
        // and `folder` stays open for the removals below.
        Descriptor listing(::dup(folder.get()));
        if (listing.get() < 0) return errorFor("Cannot read the folder", path, errno);
        const FolderListing dir(::fdopendir(listing.get()));
        if (!dir) return errorFor("Cannot read the folder", path, errno);
        listing.release();
        if (auto error = readNames(*dir, path, names)) return error;
    }
    for (const auto& child : names) {
        if (auto error = removeAt(folder.get(), child, path + "/" + child)) return error;
    }
    if (::unlinkat(dirfd, name.c_str(), AT_REMOVEDIR) != 0) return errorFor("Cannot remove", path, errno);
    return std::nullopt;
}

// An absolute path without "." or ".." components that is not the root.
bool isSafeToRemove(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    bool hasComponent = false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "." || component == "..") return false;
        if (!component.empty()) hasComponent = true;
        start = end + 1;
    }
    return hasComponent;
}

// A name beside `path` in the same folder that does not exist yet, for
// moving items within one file system.
std::optional<std::string> hiddenSibling(const std::string& folder, const std::string& name,
                                         const std::string& suffix) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate = foundation::joinPath(folder, "." + name + suffix);
        if (attempt > 0) candidate.append("-").append(std::to_string(attempt));
        if (!itemExists(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

FileResult copyItem(const std::string& from, const std::string& givenTo) {
    if (from.empty()) return FileError{"Cannot copy an item without a path", EINVAL};
    if (givenTo.empty()) return FileError{"Cannot copy \"" + from + "\" to an empty path", EINVAL};
    std::string to = givenTo;
    if (auto error = resolveParent(to)) return error;
    if (itemExists(to)) return errorFor("Cannot copy to", to, EEXIST);
    auto error = copyTree(from, to);
    if (error && itemExists(to)) {
        // Never leave half a product behind, and say so when it could not go.
        if (auto cleanup = removeItem(to)) error = alsoFailed(*error, *cleanup);
    }
    return error;
}

FileResult removeItem(const std::string& givenPath) {
    const std::string path = foundation::withoutTrailingSlashes(givenPath);
    if (!isSafeToRemove(path))
        return FileError{"Refusing to remove \"" + givenPath + "\": not an absolute path to an item", EINVAL};
    const std::string parent = foundation::parentFolder(path);
    Descriptor folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return errorFor("Cannot open the folder", parent, errno);
    return removeAt(folder.get(), foundation::lastPathComponent(path), path);
}

FileResult moveItem(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return FileError{"Cannot move an item without a path", EINVAL};
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the no-replace flag: check, then rename.
        if (itemExists(to)) {
            err = EEXIST;
        } else if (::rename(from.c_str(), to.c_str()) == 0) {
            return std::nullopt;
        } else {
            err = errno;
        }
    }
    return FileError{"Cannot move \"" + from + "\" to \"" + to + "\": " + std::strerror(err), err};
}

PlacementResult placeProduct(const std::string& givenSource, const std::string& targetFolder,
                             const std::optional<std::string>& givenPrevious) {
    PlacementResult result;
    const std::string source = foundation::withoutTrailingSlashes(givenSource);
    const std::string name = foundation::lastPathComponent(source);
    // Real paths from here on, so that every cleanup below can reach its item.
    std::string folder = targetFolder;
    if (auto error = resolveFolder(folder)) {
        result.copyError = error;
        return result;
    }
    const std::string destination = foundation::joinPath(folder, name);

    // The previous copy is set aside first, by a rename in its own folder:
    // when even that is refused, nothing has changed and the user is told
    // the previous version cannot be removed.
    std::optional<std::string> previous, aside;
    if (givenPrevious) {
        previous = foundation::withoutTrailingSlashes(*givenPrevious);
        FileResult error = resolveParent(*previous);
        if (!error) {
            aside = hiddenSibling(foundation::parentFolder(*previous), foundation::lastPathComponent(*previous),
                                  ".previous");
            error = aside ? moveItem(*previous, *aside)
                          : errorFor("Cannot find a temporary name beside", *previous, EEXIST);
        }
        if (error) {
            result.removeError = FileError{
                "Cannot remove \"" + *previous + "\": " + std::strerror(static_cast<int>(error->code)), error->code};
            return result;
        }
    }

    // The new copy is made under a hidden name and renamed into place only
    // when complete, so a half-made copy is never in the way of putting the
    // previous one back.
    const auto temporary = hiddenSibling(folder, name, ".installing");
    FileResult installError =
        temporary ? copyItem(source, *temporary) : errorFor("Cannot find a temporary name in", folder, EEXIST);
    if (!installError) {
        if (auto error = moveItem(*temporary, destination)) {
            installError = errorFor("Cannot install", destination, static_cast<int>(error->code));
            if (auto cleanup = removeItem(*temporary)) installError = alsoFailed(*installError, *cleanup);
        }
    }
    if (installError) {
        result.copyError = installError;
        // The previous copy goes back; when it cannot, the user must learn
        // where it was left.
        if (aside) {
            if (auto restore = moveItem(*aside, *previous)) result.removeError = restore;
        }
        return result;
    }
    result.installed = true;

    if (aside) {
        if (auto error = removeItem(*aside)) result.removeError = error;
    }
    return result;
}

}  // namespace installers
