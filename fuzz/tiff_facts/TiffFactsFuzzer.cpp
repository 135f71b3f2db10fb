// Any bytes as a TIFF file, read for the facts of its first directory. The
// input's first byte chooses how the file is made from the rest: bit 0 clear,
// the rest is the file as it is; bit 0 set, the rest describes a directory
// (bit 1: big-endian) that is written out as a well-formed file, so that
// repeated and competing entries are common. The rest of a description is
// two RATIONALs (16 bytes) and then entries of six bytes each: a tag choice
// (Compression, PhotometricInterpretation, YResolution, ResolutionUnit,
// XResolution or the byte itself as a tag), a type byte and a 32-bit value
// (for YResolution, the choice of RATIONAL or, past the two, an offset).
//
// Properties: the facts and the answer are those of a reference reader
// written out plainly from the format's rules (entry by entry, the first
// entry of a tag holds, each value by its stored type kept within 16 bits);
// the facts read from memory equal those read from the same bytes on disk;
// the reader asks for no more than 64 KiB whatever the directory claims;
// resolution, kind and colour space are defined for any facts.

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

// ---- the reference reader ----

struct Reference {
    int result = 0;
    TiffFacts facts;
};

class Bytes {
public:
    Bytes(const std::vector<std::uint8_t>& b, bool big) : b_(b), big_(big) {}
    bool has(std::uint64_t at, std::uint64_t n) const { return at <= b_.size() && b_.size() - at >= n; }
    std::uint32_t u8(std::uint64_t at) const { return b_[at]; }
    std::uint32_t u16(std::uint64_t at) const { return big_ ? (u8(at) << 8) + u8(at + 1) : u8(at) + (u8(at + 1) << 8); }
    std::uint32_t u32(std::uint64_t at) const {
        return big_ ? (u16(at) << 16) + u16(at + 2) : u16(at) + (u16(at + 2) << 16);
    }

private:
    const std::vector<std::uint8_t>& b_;
    bool big_;
};

// A value of an entry as its type stores it: BYTE, SBYTE and UNDEFINED one
// byte, LONG, SLONG and IFD four, every other type two; the 16-bit fact
// keeps 65,535 and more at 65,534, since -1 means "not found".
std::int16_t entryValue(const Bytes& b, std::uint64_t field, std::uint32_t type) {
    std::uint32_t value = 0;
    if (type == 1 || type == 6 || type == 7)
        value = b.u8(field);
    else if (type == 4 || type == 9 || type == 13)
        value = b.u32(field);
    else
        value = b.u16(field);
    if (value > 65534) value = 65534;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

Reference referenceRead(const std::vector<std::uint8_t>& file) {
    Reference r;
    if (file.size() < 2) return {kEndOfFile, {}};
    bool big = false;
    if (file[0] == 'M' && file[1] == 'M')
        big = true;
    else if (file[0] != 'I' || file[1] != 'I')
        return r;
    const Bytes b(file, big);
    if (!b.has(2, 2)) return {kEndOfFile, {}};
    if (b.u16(2) != 42) return r;
    if (!b.has(4, 4)) return {kEndOfFile, {}};
    const std::uint64_t directory = b.u32(4);
    if (!b.has(directory, 2)) return {kEndOfFile, {}};
    const std::uint32_t count = std::min<std::uint32_t>(b.u16(directory), 5000);
    bool compression = false, photometric = false, unit = false, resolution = false;
    std::uint64_t rational = 0;
    for (std::uint32_t i = 0; i < count && !(compression && photometric && unit && resolution); ++i) {
        const std::uint64_t at = directory + 2 + std::uint64_t{12} * i;
        if (!b.has(at, 12)) {
            r.result = kEndOfFile;
            return r;
        }
        const std::uint32_t tag = b.u16(at);
        const std::uint32_t type = b.u16(at + 2);
        if (tag == 259 && !compression) {
            compression = true;
            r.facts.compression = entryValue(b, at + 8, type);
        } else if (tag == 262 && !photometric) {
            photometric = true;
            r.facts.photometric = entryValue(b, at + 8, type);
        } else if (tag == 296 && !unit) {
            unit = true;
            r.facts.resolutionUnit = entryValue(b, at + 8, type);
        } else if (tag == 283 && !resolution) {
            resolution = true;
            rational = b.u32(at + 8);
        }
    }
    if (!resolution) return r;
    if (!b.has(rational, 8)) {
        r.result = kEndOfFile;
        return r;
    }
    r.facts.yResolutionNumerator = static_cast<std::int32_t>(b.u32(rational));
    r.facts.yResolutionDenominator = static_cast<std::int32_t>(b.u32(rational + 4));
    return r;
}

// ---- files made from a description ----

std::vector<std::uint8_t> describedFile(bool big, const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    const auto put16 = [&](std::uint32_t v) {
        const std::uint8_t hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v);
        out.push_back(big ? hi : lo);
        out.push_back(big ? lo : hi);
    };
    const auto put32 = [&](std::uint32_t v) {
        put16(big ? v >> 16 : v & 0xFFFF);
        put16(big ? v & 0xFFFF : v >> 16);
    };
    const auto read32 = [](const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    std::uint8_t rationals[16] = {};
    std::memcpy(rationals, data, std::min<std::size_t>(size, 16));
    const std::size_t described = size > 16 ? size - 16 : 0;
    const std::uint8_t* entries = data + std::min<std::size_t>(size, 16);
    const std::size_t count = described / 6;
    const auto rationalAt = static_cast<std::uint32_t>(8 + 2 + count * 12 + 4);
    static constexpr std::uint16_t kTags[] = {259, 262, 283, 296, 282};

    out.insert(out.end(), {static_cast<std::uint8_t>(big ? 'M' : 'I'), static_cast<std::uint8_t>(big ? 'M' : 'I')});
    put16(42);
    put32(8);
    put16(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = entries + i * 6;
        const std::uint16_t tag = e[0] % 8 < 5 ? kTags[e[0] % 8] : e[0];
        const std::uint16_t type = e[1] % 16;
        std::uint32_t value = read32(e + 2);
        put16(tag);
        put16(type);
        put32(1);
        if (tag == 283 && value % 4 < 2) {
            put32(rationalAt + 8 * (value % 4));
        } else if (type == 3 || type == 8) {
            // A SHORT sits in the field's first two bytes, in the file's order.
            put16(value & 0xFFFF);
            put16(0);
        } else if (type == 1 || type == 6 || type == 7) {
            out.insert(out.end(), {static_cast<std::uint8_t>(value), 0, 0, 0});
        } else {
            put32(value);
        }
    }
    put32(0);
    for (std::size_t i = 0; i < 4; ++i) put32(read32(rationals + 4 * i));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    // A copy of exactly this size, so that a read past it is not hidden by the input beyond.
    const std::vector<std::uint8_t> bytes = (mode & 1) != 0 ? describedFile((mode & 2) != 0, data + 1, size - 1)
                                                            : std::vector<std::uint8_t>(data + 1, data + size);

    TiffFacts fromMemory;
    const int memoryResult = parseTiff(bytes, fromMemory);
    FUZZ_CHECK(memoryResult == 0 || memoryResult == kEndOfFile);
    const Reference expected = referenceRead(bytes);
    FUZZ_CHECK(memoryResult == expected.result);
    FUZZ_CHECK(fromMemory == expected.facts);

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

    if (const auto dpi = tiffResolutionDpi(fromMemory)) FUZZ_CHECK(*dpi >= 0 && *dpi <= kMaxResolution);
    const int kind = tiffKind(fromMemory.compression);
    FUZZ_CHECK(kind == kKindTiff || kind == kKindTiffLzw || kind == kKindTiffJpeg || kind == kKindTiffOtherCompression);
    if (const auto colour = tiffColourSpace(fromMemory.photometric, size % 2 == 0))
        FUZZ_CHECK(*colour >= kBitmap && *colour <= kOtherColour);
    return 0;
}
