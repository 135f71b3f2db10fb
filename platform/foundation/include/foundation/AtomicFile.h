#pragma once
// The one way a whole file is written: under a short temporary name in its
// final folder, moved into place only when complete, so that readers never
// meet a partial file and a failed write leaves nothing behind.
//
// The temporary name does not grow with the final name (".tmp-<pid>-<n>"), so
// any name the folder accepts can be written, up to the 255-byte limit. It
// starts with a dot, so folder listings that skip hidden files skip it too.

#include <cstdio>
#include <memory>
#include <string>

namespace foundation {

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~AtomicFile();

    // Creates the temporary file in the folder of `target` (permissions 0666
    // under the umask). False with a reason when `target` names no file or
    // its folder is missing or unwritable.
    bool open(const std::string& target, std::string* error);
    std::FILE* stream() const { return stream_; }
    const std::string& temporaryPath() const { return tempPath_; }

    // Asks for the data, and after the commit the folder entry, to reach the
    // disk before the call returns (settings and logs; rendered output need
    // not wait). Call before commit.
    void setDurable(bool durable) { durable_ = durable; }

    // Flushes and closes the temporary file, then moves it to `target`
    // (which must be in the folder given to open). With replace true an
    // existing file is replaced and keeps its permission bits. With replace
    // false an existing target is kept and the call fails with *errorNumber
    // EEXIST; the temporary file stays, for another try under another name.
    bool commit(const std::string& target, bool replace, std::string* error, int* errorNumber = nullptr);

private:
    bool finishWriting(const std::string& target, bool replace, std::string* error);
    // Through the open descriptor `fd`, or by the temporary path when -1.
    bool takeOverPermissions(const std::string& target, int fd, std::string* error);

    std::string tempPath_;
    std::string folder_;
    // The stream's buffer, larger than the C library's one block, so that a
    // typical output file reaches the disk in one write.
    std::unique_ptr<char[]> buffer_;
    std::FILE* stream_ = nullptr;
    bool durable_ = false;
    bool committed_ = false;
};

// "<what> \"<path>\": <reason of errno value>".
std::string fileError(const std::string& what, const std::string& path, int errorNumber);

}  // namespace foundation
