/*
 * Looks through the raw bytes of a binary property list for two defects: a UTF-16 string with an
 * unpaired surrogate, and a dictionary key containing a NUL. One pass over the offset table tests
 * each object as a string and, if it is a dictionary, follows its key references to test those
 * strings as keys. Flags per byte offset keep repeated references from repeating work. The first
 * defect met ends the scan, so a list with both reports whichever the table order reaches first.
 */
#include "BinaryListCheck.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace cf::detail {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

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
        std::uint64_t length = data[offset] & 0x0F;
        std::size_t payload = offset + 1;
        if (length == 0x0F) {
            if (payload >= size || (data[payload] >> 4) != 0x1) return std::nullopt;
            std::size_t width = std::size_t{1} << (data[payload] & 0x0F);
            // payload is already known to be below size, so the subtraction cannot wrap. A width
            // above 8 would not fit the 64-bit length.
            if (width > 8 || size - payload - 1 < width) return std::nullopt;
            length = readBigEndian(data + payload + 1, width);
            payload += 1 + width;
        }
        return std::make_pair(length, payload);
    }

    // The string object at `offset`: its kind (0x5 ASCII, 0x6 UTF-16; 0
    // for anything else or a string that does not fit), where its text
    // begins and how many characters it holds.
    struct Text {
        // Kind 0 is the answer for everything unusable, and the string tests below treat it as
        // having no defect.
        unsigned kind = 0;
        std::size_t payload = 0;
        std::uint64_t length = 0;
    };
    Text textAt(std::size_t offset) const {
        if (offset >= size) return {};
        const unsigned kind = data[offset] >> 4;
        if (kind != 0x5 && kind != 0x6) return {};
        auto lp = lengthAndPayload(offset);
        if (!lp) return {};
        auto [length, payload] = *lp;
        const std::size_t available = size - payload;
        // For UTF-16 the limit is half the remaining bytes: with 9 bytes left, 4 units fit and 5
        // are refused.
        if (length > (kind == 0x5 ? available : available / 2)) return {};
        return {kind, payload, length};
    }

    // Reads without a bounds check, so text must be a 0x6 result of textAt and i must be below its
    // length.
    std::uint16_t unit(const Text& text, std::uint64_t i) const {
        return static_cast<std::uint16_t>(readBigEndian(data + text.payload + 2 * i, 2));
    }

    bool stringHasNul(std::size_t offset) const {
        const Text text = textAt(offset);
        if (text.kind == 0x5)
            return std::memchr(data + text.payload, 0, static_cast<std::size_t>(text.length)) != nullptr;
        for (std::uint64_t i = 0; text.kind == 0x6 && i < text.length; ++i)
            if (unit(text, i) == 0) return true;
        return false;
    }

    // A character beyond U+FFFF is stored as a high unit (D800 to DBFF) followed by a low one
    // (DC00 to DFFF). D83D DE00 passes; D83D 0041, a final D83D or a DE00 with no high unit before
    // it is a defect.
    bool stringHasHalfASurrogatePair(std::size_t offset) const {
        const Text text = textAt(offset);
        if (text.kind != 0x6) return false;
        for (std::uint64_t i = 0; i < text.length; ++i) {
            const std::uint16_t u = unit(text, i);
            if (u < 0xD800 || u > 0xDFFF) continue;
            // Either a low unit has come first, or a high unit ends the string. The second test
            // also keeps the read of the next unit inside the text.
            if (u >= 0xDC00 || i + 1 == text.length) return true;
            const std::uint16_t next = unit(text, i + 1);
            if (next < 0xDC00 || next > 0xDFFF) return true;
            // Steps over the low half just accepted; otherwise the next turn would report it as
            // standing alone.
            ++i;
        }
        return false;
    }
};

}  // namespace

// The result is a string literal that the caller must not free. nullptr means that no defect was
// found, which includes input that is not a binary list or whose trailer does not fit.
const char* binaryPlistDefect(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize + kTrailerSize || std::memcmp(data, "bplist", 6) != 0) return nullptr;
    const std::uint8_t* trailer = data + size - kTrailerSize;
    const std::size_t offsetWidth = trailer[6];
    const std::size_t refWidth = trailer[7];
    const std::uint64_t objectCount = readBigEndian(trailer + 8, 8);
    const std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || refWidth < 1 || refWidth > 8) return nullptr;
    const std::size_t body = size - kTrailerSize;
    if (tableOffset > body || objectCount > (body - tableOffset) / offsetWidth) return nullptr;

    const Reader reader{data, body};
    auto objectOffset = [&](std::uint64_t index) -> std::size_t {
        std::uint64_t offset = readBigEndian(data + tableOffset + index * offsetWidth, offsetWidth);
        return offset < body ? static_cast<std::size_t>(offset) : body;
    };
    // Many references may lead to one object: each string is read once, so a
    // crafted table cannot make the check read one long text again and again.
    std::vector<bool> textChecked(body), keyChecked(body);
    // The two sets of flags must stay separate. A string listed before its dictionary is already
    // marked in textChecked when the dictionary is reached, and with a shared flag its NUL test
    // would be skipped.
    for (std::uint64_t i = 0; i < objectCount; ++i) {
        const std::size_t offset = objectOffset(i);
        if (offset >= body || textChecked[offset]) continue;
        // Dictionaries are marked too, so one listed several times in the table has its keys gone
        // through once.
        textChecked[offset] = true;
        // Applies to keys and values alike, unlike the NUL test, which is made for keys only.
        if (reader.stringHasHalfASurrogatePair(offset)) return "a string holds half of a UTF-16 surrogate pair";
        if ((data[offset] >> 4) != 0xD) continue;
        auto lp = reader.lengthAndPayload(offset);
        if (!lp) continue;
        auto [count, payload] = *lp;
        // The keys come first: `count` object references.
        if (count > (body - payload) / refWidth) continue;
        for (std::uint64_t k = 0; k < count; ++k) {
            std::uint64_t ref = readBigEndian(data + payload + k * refWidth, refWidth);
            if (ref >= objectCount) continue;
            const std::size_t key = objectOffset(ref);
            // The range test must come first: objectOffset returns body for a bad offset, one past
            // the last flag.
            if (key >= body || keyChecked[key]) continue;
            keyChecked[key] = true;
            if (reader.stringHasNul(key)) return "a dictionary key holds a NUL character";
        }
    }
    return nullptr;
}

}  // namespace cf::detail
