#include "foundation/FileIO.h"

#include "foundation/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace foundation {

namespace {

std::string describeErrno(const std::string& what, const std::string& path, int err) {
    return what + " \"" + path + "\": " + std::strerror(err);
}

// Closes the descriptor when the scope ends, unless released.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<foundation::Data> readWholeFile(const std::string& path, std::size_t maxSize, std::string* error) {
    if (path.empty()) {
        setError(error, "no file path given");
        return std::nullopt;
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) {
        setError(error, describeErrno("cannot open", path, errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        setError(error, describeErrno("cannot examine", path, errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, "\"" + path + "\" is not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        setError(error, "\"" + path + "\" is too large");
        return std::nullopt;
    }
    // Read straight into the result, with room for one byte more than the
    // file's size: a read that comes back short exactly at that size has met
    // the end, so a whole file usually takes one read, not a second one that
    // only finds the end. A file that grew meanwhile fills the spare byte and
    // is read on; one whose size says nothing (0, as some system files do)
    // is read to its end.
    const auto expected = static_cast<std::size_t>(st.st_size);
    const std::size_t limit = maxSize < SIZE_MAX ? maxSize + 1 : maxSize;  // room to see a file too large
    foundation::Data data(std::min(expected + 1, limit));
    std::size_t size = 0;
    for (;;) {
        if (size == data.size()) {
            if (size >= limit) {
                setError(error, "\"" + path + "\" is too large");
                return std::nullopt;
            }
            data.resize(std::min(std::max(size * 2, std::size_t{65536}), limit));
        }
        const std::size_t wanted = data.size() - size;
        const ssize_t n = ::read(file.fd, data.data() + size, wanted);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, describeErrno("cannot read", path, errno));
            return std::nullopt;
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
        // The file may grow while it is read; the limit still holds.
        if (size > maxSize) {
            setError(error, "\"" + path + "\" is too large");
            return std::nullopt;
        }
        if (size == expected && static_cast<std::size_t>(n) < wanted) break;
    }
    data.resize(size);
    return data;
}

bool writeFileAtomically(const std::string& path, const foundation::Data& data, std::string* error) {
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error) {
    return writeFileAtomically(path, std::vector<std::string_view>{data}, error);
}

bool writeFileAtomically(const std::string& path, const std::vector<std::string_view>& pieces, std::string* error) {
    return writeFileAtomically(
        path,
        [&](const ContentSink& write) {
            for (const std::string_view piece : pieces)
                if (!write(piece)) return false;
            return true;
        },
        error);
}

bool writeFileAtomically(const std::string& path, const ContentWriter& produce, std::string* error) {
    if (path.empty()) {
        setError(error, "no file path given");
        return false;
    }
    if (!std::filesystem::path(path).has_filename()) {
        setError(error, "\"" + path + "\" names a folder, not a file");
        return false;
    }
    AtomicFile file;
    if (!file.open(path, error)) return false;

    int writeError = 0;
    const ContentSink write = [&](std::string_view data) {
        if (data.empty()) return true;
        if (std::fwrite(data.data(), 1, data.size(), file.stream()) != data.size()) {
            writeError = errno != 0 ? errno : EIO;
            return false;
        }
        return true;
    };
    if (!produce(write)) {
        // Without a write error the producer said why.
        if (writeError != 0) setError(error, describeErrno("cannot write", path, writeError));
        return false;
    }
    file.setDurable(true);
    return file.commit(path, true, error);
}

std::optional<FileIdentity> regularFileIdentity(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

}  // namespace foundation
