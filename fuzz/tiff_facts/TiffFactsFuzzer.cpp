// Any bytes as a TIFF file, read for the facts of its first directory.
//
// Properties: the facts read from memory equal those read from the same
// bytes on disk, with the same answer; the reader asks for no more than
// 64 KiB whatever the directory claims; after a read error the resolution
// is unknown; resolution, kind and colour space are defined for any facts.

#include "FuzzSupport.h"

#include "pictureheaders/PictureHeaders.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using namespace pictureheaders;

// The bytes, counting what the reader asks for.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    int readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        asked += into.size();
        if (offset > bytes_.size() || bytes_.size() - offset < into.size()) return kEndOfFile;
        std::memcpy(into.data(), bytes_.data() + offset, into.size());
        return 0;
    }
    std::uint64_t asked = 0;

private:
    const std::vector<std::uint8_t>& bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly this size, so that a read past it is not hidden by the input beyond.
    const std::vector<std::uint8_t> bytes(data, data + size);

    TiffFacts fromMemory;
    const int memoryResult = parseTiff(bytes, fromMemory);
    FUZZ_CHECK(memoryResult == 0 || memoryResult == kEndOfFile);

    CountingSource counting(bytes);
    TiffFacts counted;
    FUZZ_CHECK(readTiffFacts(counting, counted) == memoryResult);
    FUZZ_CHECK(counted == fromMemory);
    FUZZ_CHECK(counting.asked <= std::uint64_t{64} * 1024);

    static const std::string path = fuzz::scratchHome() + "/input.tif";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    TiffFacts fromDisk;
    FUZZ_CHECK(readTiffFacts(std::filesystem::path(path), fromDisk) == memoryResult);
    FUZZ_CHECK(fromDisk == fromMemory);

    // The RATIONAL is the last read: after an error it is unknown.
    if (memoryResult != 0) FUZZ_CHECK(fromMemory.yResolutionNumerator == -1 && fromMemory.yResolutionDenominator == -1);
    if (const auto dpi = tiffResolutionDpi(fromMemory)) FUZZ_CHECK(*dpi >= 0 && *dpi <= kMaxResolution);
    const int kind = tiffKind(fromMemory.compression);
    FUZZ_CHECK(kind == kKindTiff || kind == kKindTiffLzw || kind == kKindTiffJpeg || kind == kKindTiffOtherCompression);
    if (const auto colour = tiffColourSpace(fromMemory.photometric, size % 2 == 0))
        FUZZ_CHECK(*colour >= kBitmap && *colour <= kOtherColour);
    return 0;
}
