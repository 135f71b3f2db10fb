#pragma once
// The layout of the settings record: one row per field with its offset,
// kind, the identifier the scripts reach it by and what the defaults routine
// stores. Every access to the record goes through the table of the
// generation in force (Generation.h); generation 8's is 7,712 bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "MyLibrariesQ8/SettingsTable.h"
#include "foundation/RecordLayout.h"

namespace indesign8 {

// Generation 8's record size.
inline constexpr std::size_t kUserPrefsSize = 7712;
inline constexpr std::size_t kShortTextWidth = 255;  // a length byte and 254 characters
inline constexpr std::size_t kShortTextMaxLength = 254;
inline constexpr std::size_t kPageRangeWidth = 5000;  // zero-ended, at most 4,999 characters

// The fields are the settings tables every generation shares
// (MyLibrariesQ8/SettingsTable.h): a flag, a 32- or 16-bit integer, a
// length-prefixed text of kShortTextWidth bytes or the zero-ended page range
// of kPageRangeWidth bytes, each with what the defaults routine stores (or
// that it keeps the bytes) and the identifier and reach of the scripts'
// accessors. Little-endian.
using mylib::ScriptReach;
using mylib::SettingField;
using mylib::SettingKind;

// Generation 8's table.
const mylib::SettingsTable& generation8SettingsTable();

// The table of the generation in force, and its fields.
const mylib::SettingsTable& userPrefsTable();
std::span<const SettingField> userPrefsFields();
// The field of an identifier; nullptr for identifiers without a field.
const SettingField* userPrefsField(int id);
const SettingField& userPrefsFieldNamed(std::string_view name);

// The table as a record layout (names, offsets, widths), which checks that
// no two fields overlap.
const foundation::RecordLayout& userPrefsRecordLayout();

}  // namespace indesign8
