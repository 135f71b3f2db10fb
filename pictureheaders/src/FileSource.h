#pragma once
// A picture file opened for reading, its errors in the Mac file system's
// codes.

#include "pictureheaders/PictureHeaders.h"

#include <array>
#include <cstddef>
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
    // Reads what there is of `into`'s bytes from `offset` on: their number
    // (fewer at the end of the file), or -1 after an error.
    std::ptrdiff_t readUpTo(std::uint64_t offset, std::span<std::uint8_t> into);

private:
    int fd_ = -1;
    int openError_ = 0;
    std::uint64_t size_ = 0;
};

// A file read through a window of the bytes one read brought in: the TIFF
// reader's small reads (the header, the entry count, the entries, the
// resolution's two numbers) mostly fall within the window of the one
// before, so a usual file costs two reads, not four. A read the window
// cannot answer is made as the file makes it, so every error and every end
// of file is the one a plain read finds.
class WindowedFileSource final : public ByteSource {
public:
    static constexpr std::size_t kWindowBytes = 1024;
    explicit WindowedFileSource(FileSource& file) : file_(file) {}
    int readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    bool holds(std::uint64_t offset, std::size_t size) const;

    FileSource& file_;
    std::array<std::uint8_t, kWindowBytes> window_{};
    std::uint64_t windowOffset_ = 0;
    std::size_t windowSize_ = 0;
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
