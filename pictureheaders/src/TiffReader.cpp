// The TIFF reader: header, first directory, and the vertical resolution's
// RATIONAL, each read where it lies and nothing else.

#include "FileSource.h"
#include "pictureheaders/PictureHeaders.h"

#include <algorithm>
#include <array>

namespace pictureheaders {

namespace {

constexpr std::uint16_t kTagCompression = 259;
constexpr std::uint16_t kTagPhotometric = 262;
constexpr std::uint16_t kTagYResolution = 283;
constexpr std::uint16_t kTagResolutionUnit = 296;

// Entry types whose values are read at their own width.
constexpr std::uint16_t kTypeByte = 1, kTypeShort = 3, kTypeLong = 4, kTypeSByte = 6, kTypeUndefined = 7,
                        kTypeSShort = 8, kTypeSLong = 9, kTypeIfd = 13;

constexpr std::size_t kEntrySize = 12;
constexpr std::uint32_t kLargestValue = 65'534;

struct ByteOrder {
    bool bigEndian = false;

    std::uint16_t u16(const std::uint8_t* p) const {
        return bigEndian ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
    }
    std::uint32_t u32(const std::uint8_t* p) const {
        const std::uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
        return bigEndian ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
    }

    // An entry's value as its type stores it in the 4-byte value field: a
    // big-endian LONG keeps its value in the last two bytes, so taking the
    // first 16 bits would read 0. Types that hold no small number are read
    // by their first 16 bits, as the reader always did.
    std::int16_t entryValue(std::uint16_t type, const std::uint8_t* field) const {
        std::uint32_t value;
        switch (type) {
            case kTypeByte:
            case kTypeSByte:
            case kTypeUndefined: value = field[0]; break;
            case kTypeLong:
            case kTypeSLong:
            case kTypeIfd: value = u32(field); break;
            case kTypeShort:
            case kTypeSShort:
            default: value = u16(field); break;
        }
        // Kept as the bits of an unsigned 16-bit number (PackBits, 32773, is
        // a common compression); 65,535 would read as -1, "not found", so
        // it and anything wider are kept at 65,534, which no entry defines.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min<std::uint32_t>(value, kLargestValue)));
    }
};

}  // namespace

int readTiffFacts(ByteSource& source, TiffFacts& facts) {
    facts = TiffFacts{};
    // The header in one read; a file too short for it is read as the
    // format's steps read it (byte order, 42, offset), to fail where they do.
    std::array<std::uint8_t, 8> header{};
    const int headerError = source.readAt(0, header);
    if (headerError != 0 && headerError != kEndOfFile) return headerError;
    const bool shortHeader = headerError == kEndOfFile;
    if (shortHeader) {
        if (const int error = source.readAt(0, std::span(header).first(2)); error != 0) return error;
    }
    ByteOrder order;
    if (header[0] == 'I' && header[1] == 'I') {
        order.bigEndian = false;
    } else if (header[0] == 'M' && header[1] == 'M') {
        order.bigEndian = true;
    } else {
        return 0;
    }
    if (shortHeader) {
        if (const int error = source.readAt(2, std::span(header).subspan(2, 2)); error != 0) return error;
    }
    if (order.u16(&header[2]) != 42) return 0;
    if (shortHeader) return kEndOfFile;  // the offset's 4 bytes are not all there
    const std::uint64_t directory = order.u32(&header[4]);

    std::array<std::uint8_t, 2> countBytes{};
    if (const int error = source.readAt(directory, countBytes); error != 0) return error;
    const std::uint32_t count = std::min<std::uint32_t>(order.u16(countBytes.data()), kMaxTiffEntries);

    bool haveCompression = false, havePhotometric = false, haveUnit = false, haveResolution = false;
    std::uint64_t resolutionOffset = 0;
    // Entries are read a block at a time (one read covers a usual
    // directory); a block cut short by the end of the file is read entry by
    // entry, so the walk fails exactly at the first missing entry.
    constexpr std::uint32_t kBlockEntries = 32;
    std::array<std::uint8_t, kBlockEntries * kEntrySize> block{};
    for (std::uint32_t first = 0; first < count; first += kBlockEntries) {
        const std::uint32_t inBlock = std::min(count - first, kBlockEntries);
        const std::uint64_t blockOffset = directory + 2 + std::uint64_t{first} * kEntrySize;
        const int blockError = source.readAt(blockOffset, std::span(block).first(inBlock * kEntrySize));
        if (blockError != 0 && blockError != kEndOfFile) return blockError;
        for (std::uint32_t i = 0; i < inBlock; ++i) {
            if (haveCompression && havePhotometric && haveUnit && haveResolution) break;
            const std::span<std::uint8_t> entry = std::span(block).subspan(i * kEntrySize, kEntrySize);
            if (blockError == kEndOfFile) {
                if (const int error = source.readAt(blockOffset + i * kEntrySize, entry); error != 0) return error;
            }
            const std::uint16_t tag = order.u16(&entry[0]);
            const std::uint16_t type = order.u16(&entry[2]);
            const std::uint8_t* field = &entry[8];
            // A tag met again is passed over: the first entry holds.
            if (tag == kTagCompression && !haveCompression) {
                facts.compression = order.entryValue(type, field);
                haveCompression = true;
            } else if (tag == kTagPhotometric && !havePhotometric) {
                facts.photometric = order.entryValue(type, field);
                havePhotometric = true;
            } else if (tag == kTagResolutionUnit && !haveUnit) {
                facts.resolutionUnit = order.entryValue(type, field);
                haveUnit = true;
            } else if (tag == kTagYResolution && !haveResolution) {
                resolutionOffset = order.u32(field);
                haveResolution = true;
            }
        }
        if (haveCompression && havePhotometric && haveUnit && haveResolution) break;
    }
    if (!haveResolution) return 0;

    std::array<std::uint8_t, 8> rational{};
    if (const int error = source.readAt(resolutionOffset, rational); error != 0) return error;
    // Kept as the bits of the unsigned numbers; tiffResolutionDpi reads them so.
    facts.yResolutionNumerator = static_cast<std::int32_t>(order.u32(&rational[0]));
    facts.yResolutionDenominator = static_cast<std::int32_t>(order.u32(&rational[4]));
    return 0;
}

int parseTiff(std::span<const std::uint8_t> file, TiffFacts& facts) {
    detail::MemorySource source(file);
    return readTiffFacts(source, facts);
}

int readTiffFacts(const std::filesystem::path& file, TiffFacts& facts) {
    facts = TiffFacts{};
    // A folder is found out by the first read (-43), a pipe by its error.
    detail::FileSource source(file, false);
    if (source.openError() != 0) return source.openError();
    detail::WindowedFileSource windowed(source);
    return readTiffFacts(windowed, facts);
}

}  // namespace pictureheaders
