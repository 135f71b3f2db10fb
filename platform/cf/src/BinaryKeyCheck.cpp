/*
 * Scans the raw bytes of a binary property list for a dictionary key containing a NUL, without
 * building any values. The trailer at the end gives the field widths and locates the offset table;
 * the table leads to each object, and each dictionary's key references lead back through the table
 * to strings. Every offset and count is compared with the bytes available before it is used, and
 * whatever does not fit is passed over without a report.
 */
#include "BinaryKeyCheck.h"

#include <cstring>
#include <optional>
#include <utility>

namespace cf::detail {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

// The most significant byte comes first: 01 2C gives 300. Width must not exceed 8, or the leading
// bytes would be shifted out.
std::uint64_t readBigEndian(const std::uint8_t* p, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    return value;
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;

    // Object count of the object starting at `offset`, and where its payload
    // begins: the low nibble of the marker, or a following integer object
    // when the nibble is 0xF.
    std::optional<std::pair<std::uint64_t, std::size_t>> lengthAndPayload(std::size_t offset) const {
        if (offset >= size) return std::nullopt;
        // Marker 53 means length 3 with the payload right after it. 5F 10 14 means a one-byte
        // integer follows, so the length is 20 and the payload starts three bytes after the
        // marker.
        std::uint64_t length = data[offset] & 0x0F;
        std::size_t payload = offset + 1;
        if (length == 0x0F) {
            if (payload >= size || (data[payload] >> 4) != 0x1) return std::nullopt;
            std::size_t width = std::size_t{1} << (data[payload] & 0x0F);
            if (width > 8 || size - payload - 1 < width) return std::nullopt;
            length = readBigEndian(data + payload + 1, width);
            payload += 1 + width;
        }
        // The payload may equal size but never exceeds it, so callers can subtract it from size
        // without wrapping.
        return std::make_pair(length, payload);
    }

    bool stringHasNul(std::size_t offset) const {
        if (offset >= size) return false;
        const unsigned kind = data[offset] >> 4;
        if (kind != 0x5 && kind != 0x6) return false;
        auto lp = lengthAndPayload(offset);
        if (!lp) return false;
        auto [length, payload] = *lp;
        const std::size_t available = size - payload;
        if (kind == 0x5) {
            if (length > available) return false;
            return std::memchr(data + payload, 0, static_cast<std::size_t>(length)) != nullptr;
        }
        // UTF-16 takes two bytes a unit. Halving the available space avoids doubling a huge
        // length, which could overflow. The loop compares whole units, so the adjacent zeros in 01
        // 00 00 41 are not a NUL.
        if (length > available / 2) return false;
        for (std::uint64_t i = 0; i < length; ++i)
            if (data[payload + 2 * i] == 0 && data[payload + 2 * i + 1] == 0) return true;
        return false;
    }
};

}  // namespace

bool binaryPlistHasNulKey(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize + kTrailerSize || std::memcmp(data, "bplist", 6) != 0) return false;
    const std::uint8_t* trailer = data + size - kTrailerSize;
    const std::size_t offsetWidth = trailer[6];
    const std::size_t refWidth = trailer[7];
    const std::uint64_t objectCount = readBigEndian(trailer + 8, 8);
    const std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || refWidth < 1 || refWidth > 8) return false;
    const std::size_t body = size - kTrailerSize;
    // Dividing keeps a huge count from overflowing a product, and needs the width check above to
    // rule out zero. With 10 bytes left and width 2, at most 5 objects pass.
    if (tableOffset > body || objectCount > (body - tableOffset) / offsetWidth) return false;

    const Reader reader{data, body};
    // Bad offsets all become body, the one value callers must test for. The index has to be below
    // objectCount.
    auto objectOffset = [&](std::uint64_t index) -> std::size_t {
        std::uint64_t offset = readBigEndian(data + tableOffset + index * offsetWidth, offsetWidth);
        return offset < body ? static_cast<std::size_t>(offset) : body;
    };
    for (std::uint64_t i = 0; i < objectCount; ++i) {
        const std::size_t offset = objectOffset(i);
        if (offset >= body || (data[offset] >> 4) != 0xD) continue;
        auto lp = reader.lengthAndPayload(offset);
        if (!lp) continue;
        auto [count, payload] = *lp;
        // The keys come first: `count` object references.
        if (count > (body - payload) / refWidth) continue;
        // Only the key references are followed, so a NUL in a value is not reported.
        for (std::uint64_t k = 0; k < count; ++k) {
            std::uint64_t ref = readBigEndian(data + payload + k * refWidth, refWidth);
            if (ref < objectCount && reader.stringHasNul(objectOffset(ref))) return true;
        }
    }
    return false;
}

}  // namespace cf::detail
