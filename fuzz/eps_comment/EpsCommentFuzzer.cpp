// Any bytes as an EPS file, scanned for a Photoshop image comment from a
// start offset given by the input's first byte.
//
// Properties: the facts read from memory (the bytes from the offset on)
// equal those read from the same bytes on disk from that offset, with the
// same answer; a plate name is one path component of at most 254 bytes
// with no line end, never "." or ".."; a comment not found leaves every
// number unknown; the resolution and colour space are defined for any
// facts.

#include "FuzzSupport.h"

#include "pictureheaders/PictureHeaders.h"

#include <algorithm>
#include <fstream>
#include <vector>

using namespace pictureheaders;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::int64_t start = data[0];
    const std::vector<std::uint8_t> bytes(data + 1, data + size);

    PhotoshopEpsFacts fromMemory;
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(start), bytes.size());
    // A copy of exactly this size, so that a read past it is not hidden by the input beyond.
    const std::vector<std::uint8_t> window(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    const int memoryResult = parsePhotoshopEps(window, fromMemory);
    FUZZ_CHECK(memoryResult == kEpsCommentFound || memoryResult == kEpsCommentNotFound);

    static const std::string path = fuzz::scratchHome() + "/input.eps";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    PhotoshopEpsFacts fromDisk;
    FUZZ_CHECK(readPhotoshopEps(std::filesystem::path(path), start, fromDisk) == memoryResult);
    FUZZ_CHECK(fromDisk == fromMemory);

    const std::string& plate = fromMemory.plateName;
    FUZZ_CHECK(plate.size() <= 254);
    FUZZ_CHECK(plate.find_first_of("/:\r\n") == std::string::npos);
    FUZZ_CHECK(plate != "." && plate != "..");
    if (memoryResult == kEpsCommentNotFound)
        FUZZ_CHECK(fromMemory.pixelWidth == -1 && fromMemory.bitDepth == -1 && fromMemory.colourMode == -1 &&
                   fromMemory.fifth == -1 && fromMemory.sixth == -1);

    if (const auto dpi = epsResolutionDpi(fromMemory.pixelWidth, static_cast<std::int32_t>(size) << 8))
        FUZZ_CHECK(*dpi >= 0 && *dpi <= kMaxResolution);
    const ColourSpace colour = epsColourSpace(fromMemory, data[0], static_cast<int>(size % 3));
    FUZZ_CHECK(colour >= kBitmap && colour <= kOtherColour);
    return 0;
}
