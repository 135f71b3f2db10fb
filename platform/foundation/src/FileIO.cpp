#include "foundation/FileIO.h"

#include <cerrno>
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
    foundation::Data data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, describeErrno("cannot read", path, errno));
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while it is read; the limit still holds.
        if (data.size() + static_cast<std::size_t>(n) > maxSize) {
            setError(error, "\"" + path + "\" is too large");
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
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
    const std::filesystem::path target(path);
    if (!target.has_filename()) {
        setError(error, "\"" + path + "\" names a folder, not a file");
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    // The temporary file lives in the target's folder so that the rename
    // stays on one file system and is atomic.
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(".XXXXXX");
    std::string tempPath = (folder / tempName).string();
    std::vector<char> pattern(tempPath.begin(), tempPath.end());
    pattern.push_back('\0');
    FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.fd < 0) {
        setError(error, describeErrno("cannot create a temporary file in", folder.string(), errno));
        return false;
    }
    tempPath.assign(pattern.data());

    auto fail = [&](const std::string& what, int err) {
        setError(error, describeErrno(what, tempPath, err));
        ::unlink(tempPath.c_str());
        return false;
    };

    int writeError = 0;
    const ContentSink write = [&](std::string_view data) {
        std::size_t written = 0;
        while (written < data.size()) {
            ssize_t n = ::write(file.fd, data.data() + written, data.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                writeError = errno;
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
        return true;
    };
    if (!produce(write)) {
        if (writeError != 0) return fail("cannot write", writeError);
        // The producer said why.
        ::unlink(tempPath.c_str());
        return false;
    }

    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) mode = existing.st_mode & 07777;
    if (::fchmod(file.fd, mode) != 0) return fail("cannot set permissions of", errno);
    if (::fsync(file.fd) != 0) return fail("cannot flush", errno);
    int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) return fail("cannot close", errno);

    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tempPath.c_str());
        setError(error, describeErrno("cannot replace", path, err));
        return false;
    }
    // Make the rename itself durable.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

}  // namespace foundation
