#pragma once
// A settings record as a table of fields: name, offset, width, kind, the
// default the defaults routine stores (or that it keeps the bytes as they
// lie), and the identifier scripts reach it by. Every generation's settings
// record is one such table; the byte order is the table's, so the same kinds
// serve records written little- or big-endian.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/RecordLayout.h"

namespace mylib {

enum class SettingKind {
    flag,           // one byte, 0 off, 1 on
    integer,        // signed 32-bit
    shortInteger,   // signed 16-bit
    fixed,          // signed 16.16
    text,           // length byte and Mac Roman characters in a slot of `width` bytes
    zeroEndedText,  // Mac Roman characters and a zero inside `width` bytes
    fileSpec,       // 70-byte FSSpec
    bytes,          // bytes with no meaning of their own to the table (a list, a scratch area)
    zero,           // bytes the defaults zero (padding, reserved, a handle never stored)
};

// Which script accessors reach a field by its identifier.
enum class ScriptReach { none, getAndSet, getOnly, setOnly };

inline constexpr int kNoScriptId = -1;

struct SettingField {
    std::string_view name;
    std::size_t offset = 0;
    std::size_t width = 0;
    SettingKind kind = SettingKind::zero;
    std::int32_t defaultNumber = 0;  // flags and integers as they are, Fixed values as 16.16
    std::string_view defaultText;
    bool kept = false;  // the defaults routine leaves the bytes as they are
    int scriptId = kNoScriptId;
    ScriptReach reach = ScriptReach::none;
};

// Whether every byte of the record must belong to a field.
enum class Coverage { everyByte, gapsAllowed };

class SettingsTable {
public:
    // Throws std::invalid_argument for repeated names, overlapping fields, a
    // width the kind cannot have, a field past `size`, a gap where the table
    // must cover every byte, or a script identifier given twice.
    SettingsTable(std::string name, std::vector<SettingField> fields, std::size_t size, foundation::Endian endian,
                  Coverage coverage = Coverage::everyByte);

    const std::string& name() const { return name_; }
    std::size_t size() const { return size_; }
    foundation::Endian endian() const { return recordLayout_->endian(); }
    std::span<const SettingField> fields() const { return fields_; }
    // nullptr for a name the table lacks.
    const SettingField* find(std::string_view name) const;
    // Throws std::out_of_range for a name the table lacks.
    const SettingField& field(std::string_view name) const;
    // The field of a script identifier; nullptr for identifiers without one.
    const SettingField* fieldWithScriptId(int id) const;
    // The same table as a foundation record layout in the table's byte order.
    const foundation::RecordLayout& recordLayout() const { return *recordLayout_; }

private:
    std::string name_;
    std::vector<SettingField> fields_;
    std::size_t size_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::map<int, std::size_t> scriptIndex_;
    std::unique_ptr<foundation::RecordLayout> recordLayout_;
};

// The record-layout kind a setting is read and written as.
foundation::FieldKind recordFieldKind(SettingKind kind);

}  // namespace mylib
