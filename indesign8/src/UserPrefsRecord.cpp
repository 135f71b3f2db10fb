/*
 * Reads and writes the settings record as plain bytes, with a field table giving the place, kind
 * and default of what is stored. The number and text accessors choose the byte layout by a field's
 * kind, and storeDefaults goes through the same setters. Size limits and the repair step come from
 * the active generation rather than from the table, so the record and the generation in force must
 * belong together.
 */
#include "indesign8/UserPrefsRecord.h"

#include <algorithm>

#include "foundation/ByteOrder.h"
#include "indesign8/Generation.h"

namespace indesign8 {

UserPrefsRecord::UserPrefsRecord() : UserPrefsRecord(userPrefsTable()) {}

void UserPrefsRecord::storeDefaults() {
    for (const auto& f : table_->fields()) {
        // Kept fields hold what the defaults must not wipe, so a return to the defaults leaves
        // their present bytes alone.
        if (f.kept) continue;
        if (f.kind == SettingKind::text || f.kind == SettingKind::zeroEndedText)
            setText(f, f.defaultText);
        else
            setNumber(f, f.defaultNumber);
    }
}

std::int32_t UserPrefsRecord::number(const SettingField& field) const {
    const foundation::ByteReader reader(bytes_, table_->endian());
    switch (field.kind) {
        // The raw byte comes back: a loaded flag byte of 5 reads as 5, though setNumber stores
        // only 0 or 1.
        case SettingKind::flag: return reader.u8(field.offset).value_or(0);
        case SettingKind::integer: return reader.i32(field.offset).value_or(0);
        case SettingKind::shortInteger: return reader.i16(field.offset).value_or(0);
        default: return 0;
    }
}

void UserPrefsRecord::setNumber(const SettingField& field, std::int32_t value) {
    foundation::ByteWriter writer(bytes_, table_->endian());
    switch (field.kind) {
        case SettingKind::flag: writer.setU8(field.offset, value != 0 ? 1 : 0); break;
        case SettingKind::integer: writer.setI32(field.offset, value); break;
        // Only the low 16 bits are stored: 70000 goes in as 4464, and 32768 reads back as -32768.
        case SettingKind::shortInteger: writer.setI16(field.offset, static_cast<std::int16_t>(value & 0xFFFF)); break;
        default: break;
    }
}

std::string UserPrefsRecord::text(const SettingField& field) const {
    const foundation::ByteReader reader(bytes_, table_->endian());
    switch (field.kind) {
        case SettingKind::text: return reader.pascalField(field.offset, kShortTextWidth).value_or("");
        case SettingKind::zeroEndedText: {
            std::string t = reader.cStringField(field.offset, kPageRangeWidth).value_or("");
            // The slot's last byte belongs to the terminator, so a text without one is cut by a
            // character.
            if (t.size() > kPageRangeWidth - 1) t.resize(kPageRangeWidth - 1);
            return t;
        }
        default: return {};
    }
}

void UserPrefsRecord::setText(const SettingField& field, std::string_view macRoman) {
    foundation::ByteWriter writer(bytes_, table_->endian());
    switch (field.kind) {
        case SettingKind::text: writer.setPascalField(field.offset, kShortTextWidth, macRoman); break;
        case SettingKind::zeroEndedText: writer.setCStringField(field.offset, kPageRangeWidth, macRoman); break;
        default: break;
    }
}

// Generations 6 and 5 have no page-range text: theirs reads as empty and
// takes nothing.
std::string UserPrefsRecord::pageRangeText() const {
    const SettingField* range = table_->find("pageRangeText");
    return range ? text(*range) : std::string();
}
void UserPrefsRecord::setPageRangeText(std::string_view macRoman) {
    if (const SettingField* range = table_->find("pageRangeText")) setText(*range, macRoman);
}

bool UserPrefsRecord::failsRangeCheck() const {
    const auto n = [this](std::string_view name) { return number(table_->field(name)); };
    // One unsigned comparison covers both ends of a range: -1 turns into 4294967295 and fails the
    // same test as 4 does.
    const auto asUnsigned = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    const Generation& generation = activeGeneration();
    return n("printLogWidth") < generation.minimumCheckedWidth ||
           n("printLogHeight") < generation.minimumCheckedHeight || asUnsigned(n("duplicateFileRule")) > 3 ||
           asUnsigned(n("pageSelection")) > 2 || n("copies") < 0 || n("fromPage") < 1 || n("toPage") < 1;
}

std::size_t UserPrefsRecord::loadOver(std::span<const std::uint8_t> data) {
    // Short data replaces only the beginning and leaves the rest as it was; longer data is cut at
    // the record's end. The returned count tells the caller which part was loaded.
    const std::size_t count = std::min(data.size(), bytes_.size());
    std::copy_n(data.begin(), count, bytes_.begin());
    // The page-range text must end inside its slot, so that whatever reads it
    // as zero-ended text stops there.
    if (const SettingField* range = table_->find("pageRangeText")) {
        const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(range->offset);
        const auto end = begin + static_cast<std::ptrdiff_t>(kPageRangeWidth);
        if (std::find(begin, end, 0) == end) *(end - 1) = 0;
    }
    // The repair comes last, so it sees the loaded bytes with the page-range text already ended.
    if (const auto repair = activeGeneration().repairLoadedRecord) repair(*this);
    return count;
}

}  // namespace indesign8
