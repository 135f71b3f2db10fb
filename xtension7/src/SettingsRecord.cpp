/*
 * Reads and writes named settings in one flat byte buffer, using a layout to turn a name into an
 * offset, width and kind. The same class serves the stored record and the dialog copy, which
 * differ in the layout given at construction. The kind picks the encoding, and a call that does
 * not suit it returns an empty value or does nothing. damageOf judges raw bytes before they are
 * taken over, and the functions at the end move whole blocks between a record and a dialog copy of
 * the same generation.
 */
#include "xtension7/SettingsRecord.h"

#include <algorithm>
#include <stdexcept>

#include "MyLibrariesQ8/FSSpecBytes.h"
#include "foundation/ByteOrder.h"

namespace xtension7 {
namespace {

using foundation::ByteReader;
using foundation::ByteWriter;
using foundation::Endian;

// Lets one comparison refuse both ends of a range: -1 becomes 4,294,967,295 and so fails a test
// such as > 3 just as 4 does.
std::uint32_t asUnsigned(std::int32_t v) { return static_cast<std::uint32_t>(v); }

}  // namespace

SettingsRecord::SettingsRecord(const SettingsGeneration& generation, const SettingsLayout& layout)
    : generation_(&generation), layout_(&layout), bytes_(layout.size(), 0) {}

// Writes each row's default in the encoding of its kind. Fields marked kept, the document list and
// the open-file list, hold on to their bytes; documentCount goes back to 0, so old list entries
// are still there but no longer counted.
void SettingsRecord::storeDefaults() {
    ByteWriter writer(bytes_, layout_->endian());
    for (const SettingField& f : layout_->fields()) {
        if (f.kept) continue;
        switch (f.kind) {
            case SettingKind::flag: writer.setU8(f.offset, static_cast<std::uint8_t>(f.defaultNumber)); break;
            case SettingKind::integer:
            case SettingKind::fixed: writer.setI32(f.offset, f.defaultNumber); break;
            case SettingKind::text: writer.setPascalField(f.offset, f.width, f.defaultText); break;
            case SettingKind::zeroEndedText: writer.setCStringField(f.offset, f.width, f.defaultText); break;
            case SettingKind::shortInteger: writer.setI16(f.offset, static_cast<std::int16_t>(f.defaultNumber)); break;
            case SettingKind::fileSpec:
            case SettingKind::zero: writer.fill(f.offset, f.width, 0); break;
            case SettingKind::bytes: break;
        }
    }
}

// Fixed values come back raw, so a step of 1 reads as 65,536 and callers must convert. A field of
// a kind not listed here reads as 0.
std::int32_t SettingsRecord::number(std::string_view name) const {
    const SettingField& f = layout_->field(name);
    const ByteReader reader(bytes_, layout_->endian());
    switch (f.kind) {
        case SettingKind::flag: return reader.u8(f.offset).value_or(0);
        case SettingKind::integer:
        case SettingKind::fixed: return reader.i32(f.offset).value_or(0);
        default: return 0;
    }
}

void SettingsRecord::setNumber(std::string_view name, std::int32_t value) {
    const SettingField& f = layout_->field(name);
    ByteWriter writer(bytes_, layout_->endian());
    switch (f.kind) {
        case SettingKind::flag: writer.setU8(f.offset, static_cast<std::uint8_t>(value & 0xFF)); break;
        case SettingKind::integer:
        case SettingKind::fixed: writer.setI32(f.offset, value); break;
        default: break;
    }
}

std::string SettingsRecord::text(std::string_view name) const {
    const SettingField& f = layout_->field(name);
    const ByteReader reader(bytes_, layout_->endian());
    switch (f.kind) {
        case SettingKind::text: return reader.pascalField(f.offset, f.width).value_or("");
        case SettingKind::zeroEndedText: {
            std::string t = reader.cStringField(f.offset, f.width).value_or("");
            // The last byte of the slot belongs to the ending zero, so pageRangeText with its
            // 5,000 bytes yields at most 4,999 characters.
            if (t.size() > f.width - 1) t.resize(f.width - 1);
            return t;
        }
        default: return {};
    }
}

void SettingsRecord::setText(std::string_view name, std::string_view macRoman) {
    const SettingField& f = layout_->field(name);
    ByteWriter writer(bytes_, layout_->endian());
    if (f.kind == SettingKind::text) writer.setPascalField(f.offset, f.width, macRoman);
    if (f.kind == SettingKind::zeroEndedText) writer.setCStringField(f.offset, f.width, macRoman);
}

carbon::FSSpec SettingsRecord::fileSpec(std::string_view name) const {
    const SettingField& f = layout_->field(name);
    if (f.kind != SettingKind::fileSpec) return {};
    return mylib::readFSSpec(ByteReader(bytes_, layout_->endian()), f.offset).value_or(carbon::FSSpec{});
}

void SettingsRecord::setFileSpec(std::string_view name, const carbon::FSSpec& spec) {
    const SettingField& f = layout_->field(name);
    if (f.kind != SettingKind::fileSpec) return;
    ByteWriter writer(bytes_, layout_->endian());
    mylib::writeFSSpec(writer, f.offset, spec);
}

// The places of the list and its count come from the layout, so this works for record and dialog
// copy alike; entry size, capacity and limit come from the generation and must describe that same
// documentList field.
mylib::DocumentListShape SettingsRecord::documentListShape() const {
    return {.listOffset = layout_->field("documentList").offset,
            .countOffset = layout_->field("documentCount").offset,
            .entrySize = generation_->listEntrySize,
            .capacity = generation_->listCapacity,
            .limit = static_cast<std::size_t>(generation_->listLimit),
            .entryHasFlags = generation_->listEntryHasFlags,
            .endian = layout_->endian()};
}

mylib::DocumentList SettingsRecord::documents() { return mylib::DocumentList(bytes_, documentListShape()); }

// The cast is there because DocumentList takes a writable span. Use this list for reading, or a
// const record would change under its callers.
mylib::DocumentList SettingsRecord::readOnlyDocuments() const {
    return mylib::DocumentList(std::span<std::uint8_t>(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size()),
                               documentListShape());
}

std::size_t SettingsRecord::documentCount() const { return readOnlyDocuments().count(); }

std::optional<DocumentEntry> SettingsRecord::document(std::size_t index) const {
    return readOnlyDocuments().entry(index);
}

bool SettingsRecord::setDocument(std::size_t index, const DocumentEntry& entry) {
    return documents().setEntry(index, entry);
}

std::optional<std::string> SettingsRecord::damage() const { return damageOf(*generation_, *layout_, bytes_); }

// Returns a short name for the first problem found, or nothing if all checks pass. Being static
// and fed with a span, it can judge a file's content before any of it reaches a record.
std::optional<std::string> SettingsRecord::damageOf(const SettingsGeneration& generation, const SettingsLayout& layout,
                                                    std::span<const std::uint8_t> bytes) {
    // Has to come first: the offsets used below are those of a record of exactly this size.
    if (bytes.size() != layout.size()) return "length";
    const ByteReader reader(bytes, layout.endian());
    const auto number = [&](std::string_view name) { return reader.i32(layout.field(name).offset).value_or(0); };
    if (asUnsigned(number("saveFileFormat")) > 1) return "file format";
    if (asUnsigned(number("existingFileRule")) > 3) return "existing-file rule";
    if (asUnsigned(number("pageSelection")) > 2) return "page selection";
    const std::int32_t count = number("documentCount");
    // Settled before the loop over the list, which relies on the count; the limit of 10,000 keeps
    // it inside generation 7's 10,002 entries.
    if (count < 0 || count > generation.listLimit) return "document count";
    if (asUnsigned(number("sortState")) > 2) return "sort state";
    if (asUnsigned(number("outputKind")) > 3) return "output kind";
    for (const SettingField& f : layout.fields()) {
        // The length byte may not exceed the characters the slot has room for. This matters for
        // the 255-byte texts, where a length of 255 is one too many; in a 256-byte slot any byte
        // value fits.
        if (f.kind == SettingKind::text && reader.u8(f.offset).value_or(0) > f.width - 1)
            return std::string(f.name) + " length";
        if (f.kind == SettingKind::fileSpec && !mylib::fsSpecNameFits(reader, f.offset))
            return std::string(f.name) + " name length";
        if (f.kind == SettingKind::zeroEndedText) {
            const auto slot = bytes.subspan(f.offset, f.width);
            if (std::find(slot.begin(), slot.end(), 0) == slot.end()) return std::string(f.name) + " end";
        }
    }
    const std::size_t list = layout.field("documentList").offset;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        if (!mylib::fsSpecNameFits(reader, list + i * generation.listEntrySize))
            return "document " + std::to_string(i + 1) + " name length";
    return std::nullopt;
}

namespace {

void copyBlocks(const SettingsRecord& from, SettingsRecord& to, bool toDialog) {
    const SettingsGeneration& g = from.generation();
    const SettingsLayout* fromLayout = toDialog ? g.record : g.dialog;
    const SettingsLayout* toLayout = toDialog ? g.dialog : g.record;
    // Compares addresses, not content: both records must refer to the very same generation object,
    // and each to the layout its side calls for. This also catches a record and a dialog copy
    // passed the wrong way round.
    if (&to.generation() != &g || &from.layout() != fromLayout || &to.layout() != toLayout)
        throw std::invalid_argument("settings transfer between records of other layouts");
    const auto source = from.bytes();
    const auto target = to.mutableBytes();
    // Bytes are copied as they are, which works because both layouts use one byte order and a
    // block keeps its inner arrangement. Bytes outside the blocks, such as the reserved tail, keep
    // their value in the target.
    for (const SettingsBlock& b : from.generation().blocks) {
        const std::size_t fromOffset = toDialog ? b.recordOffset : b.dialogOffset;
        const std::size_t toOffset = toDialog ? b.dialogOffset : b.recordOffset;
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(fromOffset), b.size,
                    target.begin() + static_cast<std::ptrdiff_t>(toOffset));
    }
}

}  // namespace

void copyBlocksToDialog(const SettingsRecord& record, SettingsRecord& dialog) { copyBlocks(record, dialog, true); }
void copyBlocksToRecord(const SettingsRecord& dialog, SettingsRecord& record) { copyBlocks(dialog, record, false); }

}  // namespace xtension7
