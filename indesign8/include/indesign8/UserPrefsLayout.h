#pragma once
// The layout of the 7,712-byte settings record: one row per field with its
// offset, kind, the identifier the scripts reach it by and what the defaults
// routine stores. Every access to the record goes through this table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/RecordLayout.h"

namespace indesign8 {

inline constexpr std::size_t kUserPrefsSize = 7712;
inline constexpr std::size_t kShortTextWidth = 255;  // a length byte and 254 characters
inline constexpr std::size_t kShortTextMaxLength = 254;
inline constexpr std::size_t kPageRangeWidth = 5000;  // zero-ended, at most 4,999 characters

enum class PrefsKind {
    flag,           // one byte, 0 off, 1 on
    integer,        // signed 32-bit little-endian
    shortInteger,   // signed 16-bit little-endian
    shortText,      // length-prefixed Mac Roman
    pageRangeText,  // zero-ended Mac Roman
};

// Which accessors reach the field by its identifier.
enum class Reach { none, getAndSet, getOnly, setOnly };

struct PrefsField {
    std::string_view name;
    std::size_t offset;
    PrefsKind kind;
    int id;  // -1: no identifier
    Reach reach;
    bool kept;  // the defaults routine leaves it as it is
    std::int32_t defaultNumber;
    std::string_view defaultText;
};

std::size_t widthOf(PrefsKind kind);

std::span<const PrefsField> userPrefsFields();
// The field of an identifier; nullptr for identifiers without a field.
const PrefsField* userPrefsField(int id);
const PrefsField& userPrefsFieldNamed(std::string_view name);

// The table as a record layout (names, offsets, widths), which checks that
// no two fields overlap.
const foundation::RecordLayout& userPrefsRecordLayout();

}  // namespace indesign8
