#pragma once
// A file written under a temporary name in its final folder and moved into
// place only when complete, so that readers never meet a partial file and
// a failed write leaves nothing behind.

#include <cstdio>
#include <string>

namespace render {

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~AtomicFile();

    // Creates the temporary file in the folder of `target`. False with a
    // reason when the folder is missing or unwritable.
    bool open(const std::string& target, std::string* error);
    std::FILE* stream() const { return stream_; }

    // Flushes and closes the temporary file, then moves it to `target`.
    // With replace false an existing target is kept and the call fails
    // with *errorNumber EEXIST (the temporary file stays, for another try).
    bool commit(const std::string& target, bool replace, std::string* error,
                int* errorNumber = nullptr);

private:
    bool close(std::string* error);

    std::string tempPath_;
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
};

// "<what> \"<path>\": <reason of errno value>".
std::string fileError(const std::string& what, const std::string& path, int errorNumber);

}  // namespace render
