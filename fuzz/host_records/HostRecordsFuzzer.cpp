// The host records an XTension reads from handles: page lists, page-number
// records, text line lists, missing-font lists, box records and picture
// usage records. The first
// byte of the input picks the check, the rest is the handle's bytes.
//
// Properties: a parser yields only entries that lie inside the bytes given
// (the handle is exactly the input's size, so a read past it is caught by
// the sanitizer); what it yields, written by the matching maker and parsed
// again, is the same; a missing-font list cut anywhere yields exactly the
// fonts that are whole in what is left.

#include "FuzzSupport.h"

#include "xdk/HostRecords.h"

#include <string>
#include <vector>

namespace {

using namespace xdk;

void checkPageList(const Handle& h) {
    const auto entries = readPageList(h);
    FUZZ_CHECK(entries.size() == h.size() / kPageListEntrySize);
    const auto r = h.reader();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(entries[i].layout == *r.u32(i * kPageListEntrySize));
        FUZZ_CHECK(entries[i].pageSequence == *r.u16(i * kPageListEntrySize + 4));
    }
    FUZZ_CHECK(readPageList(makePageList(entries)) == entries);
}

void checkPageNumberRecord(const Handle& h) {
    const auto record = readPageNumberRecord(h);
    FUZZ_CHECK(record.has_value() == (h.size() >= kPageNumberRecordSize));
    if (!record) return;
    const Handle made = makePageNumberRecord(*record);
    FUZZ_CHECK(made.size() == kPageNumberRecordSize);
    FUZZ_CHECK(std::equal(made.bytes().begin(), made.bytes().end(), h.bytes().begin()));
}

void checkTextLines(const Handle& h) {
    const std::size_t count = textLineCount(h);
    FUZZ_CHECK(count == h.size() / kTextLineRecordSize);
    const bool overflow = lastTextLineNotPlaced(h);
    if (count == 0) {
        FUZZ_CHECK(!overflow);
        return;
    }
    const auto r = h.reader();
    std::vector<TextLine> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * kTextLineRecordSize;
        lines.push_back({*r.i32(at), *r.i32(at + 4), *r.u32(at + kTextLinePlacementOffset) != kTextNotPlaced});
    }
    FUZZ_CHECK(overflow == !lines.back().placed);
    const Handle made = makeTextLineList(lines);
    FUZZ_CHECK(textLineCount(made) == count && lastTextLineNotPlaced(made) == overflow);
}

// The bytes a font of `units` UTF-16 units takes at least (its short name empty).
std::size_t minimalFontSize(std::size_t units) { return kMissingFontRecordSize + 4 + 2 * units + 1; }

void checkMissingFonts(const Handle& h) {
    const auto names = readMissingFontList(h);
    std::size_t used = 2;
    for (const auto& name : names) used += minimalFontSize(name.size());
    FUZZ_CHECK(names.empty() || used <= h.size());
    FUZZ_CHECK(names.empty() || names.size() <= *h.reader().u16(0));
    FUZZ_CHECK(readMissingFontList(makeMissingFontList(names)) == names);
}

// Names made from the bytes (two per UTF-16 unit, a newline unit between
// names), written by the maker and cut by the first byte's count.
void checkCutMissingFonts(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    std::vector<std::u16string> names(1);
    for (std::size_t i = 1; i + 1 < bytes.size() && names.size() < 64; i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == u'\n')
            names.emplace_back();
        else
            names.back().push_back(unit);
    }
    const Handle whole = makeMissingFontList(names);
    FUZZ_CHECK(readMissingFontList(whole) == names);

    const std::size_t cut = std::min<std::size_t>(bytes[0], whole.size());
    const Handle shorter(std::vector<std::uint8_t>(whole.bytes().begin(), whole.bytes().end() - static_cast<long>(cut)));
    // The fonts whose every byte is still there.
    std::vector<std::u16string> expected;
    std::size_t end = 2;
    for (const auto& name : names) {
        end += makeMissingFontList({name}).size() - 2;
        if (end > shorter.size()) break;
        expected.push_back(name);
    }
    FUZZ_CHECK(readMissingFontList(shorter) == expected);
}

void checkBoxRecord(const Handle& h) {
    const auto box = readBoxRecord(h);
    FUZZ_CHECK(box.has_value() == (h.size() >= kBoxRecordSize));
    if (!box) return;
    const Handle made = makeBoxRecord(*box);
    FUZZ_CHECK(made.size() == kBoxRecordSize);
    // Everything but the reserved tail is the bytes that were read.
    FUZZ_CHECK(std::equal(made.bytes().begin(), made.bytes().begin() + 40, h.bytes().begin()));
    FUZZ_CHECK(readBoxRecord(made) == box);
}

// The usage record's lists take no more than the bytes after the record,
// whatever its stored lengths and counts say.
void checkPictureUsage(const Handle& h) {
    const auto usage = readPictureUsage(h);
    FUZZ_CHECK(usage.has_value() == (h.size() >= kPictureUsageRecordSize));
    if (!usage) return;
    std::size_t used = kPictureUsageRecordSize;
    for (const auto* list : {&usage->fonts, &usage->inks})
        for (const std::string& name : *list) used += 1 + name.size();
    FUZZ_CHECK(used <= h.size());
    FUZZ_CHECK(readPictureUsage(makePictureUsage(*usage)) == usage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    const Handle handle(bytes);
    switch (data[0] % 7) {
        case 0: checkPageList(handle); break;
        case 1: checkPageNumberRecord(handle); break;
        case 2: checkTextLines(handle); break;
        case 3: checkMissingFonts(handle); break;
        case 4: checkCutMissingFonts(bytes); break;
        case 5: checkBoxRecord(handle); break;
        case 6: checkPictureUsage(handle); break;
    }
    return 0;
}
