/*
 * Bytes are only appended, never patched, so each offset has to be worked out before the data it
 * points to is written. The byte order is applied in two small writers that the rest of the code
 * goes through, except for single bytes.
 */
#pragma once
// A tiny TIFF writer for the tests: a header, one directory of the entries
// given (in the order given) and a vertical resolution RATIONAL after it, in
// either byte order.

#include <cstdint>
#include <optional>
#include <vector>

namespace pictureheaders::test {

struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type;  // 3 SHORT, 4 LONG, ...
    std::uint32_t value;
};

inline std::vector<std::uint8_t> buildTiff(bool bigEndian, const std::vector<TiffEntry>& entries,
                                           std::optional<std::pair<std::uint32_t, std::uint32_t>> yResolution = {}) {
    std::vector<std::uint8_t> out;
    auto put16 = [&](std::uint32_t v) {
        if (bigEndian) {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        } else {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    };
    // Halves and the bytes within them swap together: little-endian 0x00010002 becomes 02 00 01
    // 00.
    auto put32 = [&](std::uint32_t v) {
        if (bigEndian) {
            put16(v >> 16);
            put16(v & 0xFFFF);
        } else {
            put16(v & 0xFFFF);
            put16(v >> 16);
        }
    };
    out.push_back(bigEndian ? 'M' : 'I');
    out.push_back(bigEndian ? 'M' : 'I');
    put16(42);
    put32(8);
    const std::size_t count = entries.size() + (yResolution ? 1 : 0);
    // Header, entry count, 12 bytes per entry, next-directory offset: three entries plus the
    // resolution give 8 + 2 + 48 + 4 = 62.
    const auto rationalAt = static_cast<std::uint32_t>(8 + 2 + count * 12 + 4);
    put16(static_cast<std::uint32_t>(count));
    for (const TiffEntry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(1);
        if (e.type == 1) {
            out.insert(out.end(), {static_cast<std::uint8_t>(e.value), 0, 0, 0});
        } else if (e.type == 3) {
            // A SHORT fills the first two bytes of the field in either order; put32 would move a
            // big-endian one to the last two.
            put16(e.value);
            put16(0);
        } else {
            put32(e.value);
        }
    }
    if (yResolution) {
        put16(283);
        put16(5);
        put32(1);
        // Eight bytes don't fit the four-byte field, so it holds their offset.
        put32(rationalAt);
    }
    put32(0);  // no next directory
    if (yResolution) {
        put32(yResolution->first);
        put32(yResolution->second);
    }
    return out;
}

}  // namespace pictureheaders::test
