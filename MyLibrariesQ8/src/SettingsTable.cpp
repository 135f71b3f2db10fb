/*
 * Describes a settings record as a table of named fields, checks that description when it is built
 * and then answers lookups by name or script identifier. The constructor fills two indexes from
 * key to position in the field list and derives the record layout from the same fields. A bad
 * description throws, so a constructed table has unique names and identifiers, and its layout fits
 * the record size.
 */
#include "MyLibrariesQ8/SettingsTable.h"

#include <stdexcept>

namespace mylib {

foundation::FieldKind recordFieldKind(SettingKind kind) {
    using K = SettingKind;
    switch (kind) {
        case K::flag: return foundation::FieldKind::Unsigned;
        case K::integer:
        case K::shortInteger: return foundation::FieldKind::Signed;
        case K::fixed: return foundation::FieldKind::Fixed;
        case K::text: return foundation::FieldKind::PascalString;
        case K::zeroEndedText: return foundation::FieldKind::CString;
        case K::fileSpec:
        case K::bytes:
        case K::zero: return foundation::FieldKind::Bytes;
    }
    // Reached only by a value outside the listed kinds. The switch has no default, which lets a
    // compiler point out a newly added kind.
    return foundation::FieldKind::Bytes;
}

namespace {

// The width a kind must have; 0 for kinds of any width.
std::size_t fixedWidth(SettingKind kind) {
    using K = SettingKind;
    switch (kind) {
        case K::flag: return 1;
        case K::integer:
        case K::fixed: return 4;
        case K::shortInteger: return 2;
        // 2 bytes of volume number, 4 of parent id and a 64-byte name field, as FSSpecBytes.cpp
        // reads them.
        case K::fileSpec: return 70;
        // A new kind lands here and accepts any width until it gets its own case.
        default: return 0;
    }
}

}  // namespace

SettingsTable::SettingsTable(std::string name, std::vector<SettingField> fields, std::size_t size,
                             foundation::Endian endian, Coverage coverage)
    : name_(std::move(name)), fields_(std::move(fields)), size_(size) {
    std::vector<foundation::RecordField> recordFields;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const SettingField& f = fields_[i];
        // emplace reports false when the key is already present, which is how repeats are found.
        if (!index_.emplace(std::string(f.name), i).second)
            throw std::invalid_argument(name_ + ": field repeated: " + std::string(f.name));
        if (const std::size_t width = fixedWidth(f.kind); width != 0 && f.width != width)
            throw std::invalid_argument(name_ + ": " + std::string(f.name) + " has a width its kind cannot have");
        // Fields without a script identifier may repeat that marker; they stay out of the index,
        // so looking the marker up gives null.
        if (f.scriptId != kNoScriptId && !scriptIndex_.emplace(f.scriptId, i).second)
            throw std::invalid_argument(name_ + ": script identifier repeated: " + std::to_string(f.scriptId));
        recordFields.push_back({std::string(f.name), f.offset, f.width, recordFieldKind(f.kind)});
    }
    recordLayout_ = std::make_unique<foundation::RecordLayout>(std::move(recordFields), endian);
    if (recordLayout_->size() > size_) throw std::invalid_argument(name_ + ": a field lies past the record's end");
    if (coverage == Coverage::everyByte) {
        // No gaps either: every byte of the record belongs to a field.
        std::size_t covered = 0;
        for (const auto& f : fields_) covered += f.width;
        // Widths 1, 4 and 2 cover 7 bytes, so a record size of 8 throws here although each field
        // lies inside it.
        if (recordLayout_->size() != size_ || covered != size_)
            throw std::invalid_argument(name_ + ": the fields do not cover the record's bytes exactly");
    }
}

const SettingField* SettingsTable::find(std::string_view name) const {
    const auto it = index_.find(name);
    // Points into the table's own list, so it must not outlive the table.
    return it == index_.end() ? nullptr : &fields_[it->second];
}

const SettingField& SettingsTable::field(std::string_view name) const {
    if (const SettingField* f = find(name)) return *f;
    throw std::out_of_range(name_ + ": no field " + std::string(name));
}

const SettingField* SettingsTable::fieldWithScriptId(int id) const {
    const auto it = scriptIndex_.find(id);
    return it == scriptIndex_.end() ? nullptr : &fields_[it->second];
}

}  // namespace mylib
