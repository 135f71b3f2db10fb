#pragma once
// The settings record in memory (7,712 bytes in generation 8), read and
// written field by field through its generation's layout table. Reads are bounded by their slots whatever
// the bytes hold, so a record loaded from any file is safe to use.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "indesign8/UserPrefsLayout.h"

namespace indesign8 {

class UserPrefsRecord {
public:
    using Bytes = std::vector<std::uint8_t>;

    // All bytes zero, as when the process starts, in the size of the table
    // of the generation in force.
    UserPrefsRecord();
    explicit UserPrefsRecord(const mylib::SettingsTable& table) : table_(&table), bytes_(table.size(), 0) {}

    const mylib::SettingsTable& table() const { return *table_; }

    // Stores the defaults; fields marked kept stay as they are.
    void storeDefaults();

    // A flag, integer or short (sign-extended); 0 for text fields.
    std::int32_t number(const SettingField& field) const;
    // Flags store 0 or 1, shorts keep the low 16 bits.
    void setNumber(const SettingField& field, std::int32_t value);
    // The Mac Roman text of a short text (at most 254 characters) or of the
    // page-range text (at most 4,999); "" for number fields.
    std::string text(const SettingField& field) const;
    // Cut to what the field holds.
    void setText(const SettingField& field, std::string_view macRoman);

    std::string pageRangeText() const;
    void setPageRangeText(std::string_view macRoman);

    // True when the record fails the range check: print-log window (or
    // main window) below the generation's smallest size (1190 x 776 in
    // generation 8), duplicate-file rule above 3 or page selection above 2 (as
    // unsigned numbers), copies below 0, from or to page below 1.
    bool failsRangeCheck() const;

    // Copies up to the record's size of `data` over its beginning (a
    // shorter file leaves the rest as it was) and answers how many bytes
    // were taken. A page-range text without its zero is cut and zero-ended,
    // and the generation repairs what else a file may hold.
    std::size_t loadOver(std::span<const std::uint8_t> data);

    const Bytes& bytes() const { return bytes_; }
    std::span<std::uint8_t> mutableBytes() { return bytes_; }
    bool operator==(const UserPrefsRecord& other) const { return bytes_ == other.bytes_; }

private:
    const mylib::SettingsTable* table_;
    Bytes bytes_;
};

}  // namespace indesign8
