/*
 * Packs host records into Handles and unpacks them again, usually as a make/read pair. Both sides
 * spell out the same byte offsets, so a field moved in a make function has to move in its reader
 * too. Readers of fixed-size records check the handle's size first and answer nullopt when it is
 * short, which is what lets them dereference each field's optional without a test. Variable-length
 * names are walked one after another instead, and reading ends at the first one that does not fit.
 */
#include "xdk/HostRecords.h"

#include <algorithm>

#include "foundation/MacRoman.h"
#include "foundation/Strings.h"

namespace xdk {

Handle makePageList(const std::vector<PageListEntry>& entries) {
    Handle h(entries.size() * kPageListEntrySize);
    auto w = h.writer();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = i * kPageListEntrySize;
        w.setU32(at, entries[i].layout);
        w.setU16(at + 4, entries[i].pageSequence);
        w.setU16(at + 6, 0);
    }
    return h;
}

// The division drops a partial entry at the end, so each entry visited lies whole inside the
// handle and the dereferences hold. An empty handle gives an empty list.
std::vector<PageListEntry> readPageList(const Handle& list) {
    std::vector<PageListEntry> out;
    const auto r = list.reader();
    const std::size_t n = list.size() / kPageListEntrySize;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i * kPageListEntrySize;
        out.push_back({*r.u32(at), *r.u16(at + 4)});
    }
    return out;
}

Handle makePageNumberRecord(const PageNumberRecord& record) {
    Handle h(kPageNumberRecordSize);
    auto w = h.writer();
    w.setU32(0, record.sectionStart);
    w.setU16(4, record.firstIndex);
    w.setU16(6, record.secondIndex);
    return h;
}

std::optional<PageNumberRecord> readPageNumberRecord(const Handle& record) {
    if (record.size() < kPageNumberRecordSize) return std::nullopt;
    const auto r = record.reader();
    return PageNumberRecord{*r.u32(0), *r.u16(4), *r.u16(6)};
}

Handle makeTextLineList(const std::vector<TextLine>& lines) {
    Handle h(lines.size() * kTextLineRecordSize);
    auto w = h.writer();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = i * kTextLineRecordSize;
        w.setI32(at, lines[i].firstCharacter);
        w.setI32(at + 4, lines[i].characterCount);
        // Placement is stored inverted: 0 means placed, and only the exact kTextNotPlaced value is
        // taken as not placed by lastTextLineNotPlaced.
        w.setU32(at + kTextLinePlacementOffset, lines[i].placed ? 0u : kTextNotPlaced);
    }
    return h;
}

std::size_t textLineCount(const Handle& lines) { return lines.size() / kTextLineRecordSize; }

bool lastTextLineNotPlaced(const Handle& lines) {
    const std::size_t n = textLineCount(lines);
    // With no lines, n - 1 would wrap around to the largest size_t.
    if (n == 0) return false;
    return lines.reader().u32((n - 1) * kTextLineRecordSize + kTextLinePlacementOffset) == kTextNotPlaced;
}

Handle makeMissingFontList(const std::vector<std::u16string>& names) {
    Handle h(2);
    // The count field is 16 bits wide, so it is capped rather than left to wrap to a small number.
    h.writer().setU16(0, static_cast<std::uint16_t>(std::min<std::size_t>(names.size(), 0xFFFF)));
    for (const auto& name : names) {
        // The prefix of the short name is one byte, hence the cut at 255. It is made after the
        // conversion to Mac Roman, where a character is one byte, so none is split.
        const std::string shortName = foundation::macRomanFromUtf8(foundation::utf8FromUtf16(name)).substr(0, 255);
        // Fixed part, 32-bit unit count, UTF-16 units, then the prefixed short name: "Arial" adds
        // 4 + 10 + 1 + 5 = 20 bytes to the fixed part.
        std::vector<std::uint8_t> rec(kMissingFontRecordSize + 4 + 2 * name.size() + 1 + shortName.size(), 0);
        foundation::ByteWriter w(rec, foundation::Endian::Little);
        std::size_t at = kMissingFontRecordSize;
        w.setU32(at, static_cast<std::uint32_t>(name.size()));
        at += 4;
        for (char16_t c : name) {
            w.setU16(at, c);
            at += 2;
        }
        w.setPascalField(at, shortName.size() + 1, shortName);
        h.append(rec);
    }
    return h;
}

// Answers the fonts read so far when the list is cut short, so a damaged tail costs only the names
// from there on. A handle too small for the count gives none.
std::vector<std::u16string> readMissingFontList(const Handle& list) {
    std::vector<std::u16string> names;
    const auto r = list.reader();
    auto count = r.u16(0);
    if (!count) return names;
    std::size_t at = 2;
    for (std::uint16_t f = 0; f < *count; ++f) {
        auto units = r.u32(at + kMissingFontRecordSize);
        if (!units) break;
        const std::size_t nameAt = at + kMissingFontRecordSize + 4;
        // Bounded by what the handle holds, whatever the stored length says.
        if (!r.has(nameAt, 2 * static_cast<std::size_t>(*units))) break;
        std::u16string name;
        name.reserve(*units);
        for (std::size_t i = 0; i < *units; ++i) name.push_back(static_cast<char16_t>(*r.u16(nameAt + 2 * i)));
        const std::size_t shortAt = nameAt + 2 * static_cast<std::size_t>(*units);
        auto shortLength = r.u8(shortAt);
        // A font whose short name is cut off is not whole either.
        if (!shortLength || !r.has(shortAt + 1, *shortLength)) break;
        names.push_back(std::move(name));
        // Records vary in length, so the next one is found only by stepping over this short name,
        // although its text is not returned.
        at = shortAt + 1 + *shortLength;
    }
    return names;
}

bool isLineShape(std::int16_t shape) { return shape == 1 || shape == 2 || shape == 4; }

Handle makeBoxRecord(const BoxRecord& record) {
    Handle h(kBoxRecordSize);
    auto w = h.writer();
    w.setI16(0, record.shape);
    w.setI16(2, record.content);
    w.setU32(4, record.outputFlags);
    w.setFixed(8, record.lineWidth);
    w.setU32(12, record.styleFlags);
    // These words fill offsets 16 to 31. A fifth would land on the horizontal scale at 32.
    for (std::size_t i = 0; i < record.pictureFields.size(); ++i) w.setU32(16 + 4 * i, record.pictureFields[i]);
    w.setFixed(32, record.horizontalScale);
    w.setFixed(36, record.verticalScale);
    w.setU8(40, record.oneBitPicture ? 1 : 0);
    return h;
}

std::optional<BoxRecord> readBoxRecord(const Handle& record) {
    if (record.size() < kBoxRecordSize) return std::nullopt;
    const auto r = record.reader();
    BoxRecord b;
    b.shape = *r.i16(0);
    b.content = *r.i16(2);
    b.outputFlags = *r.u32(4);
    b.lineWidth = *r.fixed(8);
    b.styleFlags = *r.u32(12);
    for (std::size_t i = 0; i < b.pictureFields.size(); ++i) b.pictureFields[i] = *r.u32(16 + 4 * i);
    b.horizontalScale = *r.fixed(32);
    b.verticalScale = *r.fixed(36);
    // Only 1 counts as true; another nonzero byte reads as false.
    b.oneBitPicture = *r.u8(40) == 1;
    return b;
}

namespace {

constexpr std::size_t kUsageFontBlockLength = 900;
constexpr std::size_t kUsageInkCount = 904;

// Packs names back to back, each behind a length byte, cutting a longer name to 255 bytes so that
// prefix and text agree.
void appendNames(std::vector<std::uint8_t>& out, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::size_t length = std::min<std::size_t>(name.size(), 255);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    }
}

// Length-prefixed names from `at` up to `end` (at most `count` of them);
// returns where the names ended.
std::size_t readNames(const foundation::ByteReader& r, std::size_t at, std::size_t end, std::size_t count,
                      std::vector<std::string>& names) {
    while (at < end && names.size() < count) {
        const auto length = r.u8(at);
        // A name must fit both the block and the handle. With 5 bytes left, a length of 4 fits
        // exactly, while 5 would need 6 bytes: that name is dropped and the whole block counts as
        // used up.
        if (!length || at + 1 + *length > end || !r.has(at + 1, *length)) return end;
        names.emplace_back(*length, '\0');
        for (std::size_t i = 0; i < *length; ++i) names.back()[i] = static_cast<char>(*r.u8(at + 1 + i));
        at += 1 + *length;
    }
    return at;
}

}  // namespace

// The fonts are measured in bytes but the inks are counted as names, so both are packed before the
// header is filled. Fonts "Times" and "Arial" give a block length of 12; two inks give a count of
// 2, whatever their lengths.
Handle makePictureUsage(const PictureUsage& usage) {
    std::vector<std::uint8_t> fonts;
    appendNames(fonts, usage.fonts);
    std::vector<std::uint8_t> inks;
    appendNames(inks, usage.inks);
    Handle h(kPictureUsageRecordSize);
    auto w = h.writer();
    w.setU8(0, usage.plateFlags);
    w.setU32(12, usage.postScriptOffset);
    w.setFixed(540, usage.boundsLeft);
    w.setFixed(548, usage.boundsRight);
    w.setU32(572, usage.previewOffset);
    w.setU32(576, usage.previewLength);
    w.setU32(kUsageFontBlockLength, static_cast<std::uint32_t>(fonts.size()));
    w.setU32(kUsageInkCount, static_cast<std::uint32_t>(usage.inks.size()));
    h.append(fonts);
    h.append(inks);
    return h;
}

std::optional<PictureUsage> readPictureUsage(const Handle& record) {
    if (record.size() < kPictureUsageRecordSize) return std::nullopt;
    const auto r = record.reader();
    PictureUsage u;
    u.plateFlags = *r.u8(0);
    u.postScriptOffset = *r.u32(12);
    u.boundsLeft = *r.fixed(540);
    u.boundsRight = *r.fixed(548);
    u.previewOffset = *r.u32(572);
    u.previewLength = *r.u32(576);
    const std::size_t size = record.size();
    // A stored length reaching past the handle is clipped to its end, which then leaves no bytes
    // for inks.
    const std::size_t fontEnd =
        std::min<std::size_t>(size, kPictureUsageRecordSize + std::size_t{*r.u32(kUsageFontBlockLength)});
    // The block's end is the limit here, so the count is left open. The returned position is not
    // needed, because the inks start at fontEnd even if a font name was broken.
    readNames(r, kPictureUsageRecordSize, fontEnd, SIZE_MAX, u.fonts);
    readNames(r, fontEnd, size, *r.u32(kUsageInkCount), u.inks);
    return u;
}

}  // namespace xdk
