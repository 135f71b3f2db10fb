#pragma once
// A picture file opened for reading, its errors in the Mac file system's
// codes.

#include "pictureheaders/PictureHeaders.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace pictureheaders::detail {

class FileSource final : public ByteSource {
public:
    // `needSize`: the file's size is looked up (and a folder, pipe or device
    // refused) at once; without it the first read finds them out.
    FileSource(const std::filesystem::path& file, bool needSize);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // 0 when the file is open, else why not.
    int openError() const { return openError_; }
    // The size when opened with `needSize`.
    std::uint64_t size() const { return size_; }
    int readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    int fd_ = -1;
    int openError_ = 0;
    std::uint64_t size_ = 0;
};

// The bytes of a span, a read past their end being kEndOfFile.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    int readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace pictureheaders::detail
