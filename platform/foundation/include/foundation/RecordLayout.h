#pragma once
// Fixed-layout binary records described by a table of fields, never by
// copying a C++ struct: each field has a name, an offset, a width in bytes
// and a kind, and the record is read into (and written from) a dictionary
// keyed by the field names. The same table serves both byte orders.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/Value.h"

namespace foundation {

enum class FieldKind {
    Unsigned,      // width 1, 2, 4, 8 -> Integer (8-byte values past INT64_MAX keep their bit pattern)
    Signed,        // width 1, 2, 4, 8 -> Integer
    Bool,          // width 1, 2, 4    -> Bool (any non-zero value is true)
    Fixed,         // width 4          -> Real (16.16)
    Float,         // width 4, 8       -> Real (IEEE)
    Bytes,         // any width        -> Data
    PascalString,  // width 1..256     -> String (length-prefixed Mac Roman; length clamped to width - 1)
    CString,       // width >= 1       -> String (Mac Roman, zero-terminated unless it fills the field)
    FourCC,        // width 4          -> String of the four characters (a 32-bit code in the record's byte order)
    Padding,       // any width        -> not in the dictionary; reserved bytes
};

struct RecordField {
    std::string name;
    std::size_t offset = 0;
    std::size_t width = 0;
    FieldKind kind = FieldKind::Unsigned;
};

class RecordLayout {
public:
    // Throws std::invalid_argument for a malformed table: an empty or repeated
    // name, a width the kind does not allow, or fields that overlap.
    RecordLayout(std::vector<RecordField> fields, Endian endian);

    // The record's byte count: the end of its last field.
    std::size_t size() const { return size_; }
    Endian endian() const { return endian_; }
    const std::vector<RecordField>& fields() const { return fields_; }
    const RecordField* field(std::string_view name) const;

    // The same table in the other byte order.
    RecordLayout withEndian(Endian endian) const;

    // Every named field of the record; nothing when `bytes` is shorter than
    // the record (a truncated record is not guessed at). Extra bytes after
    // the record are ignored.
    std::optional<Dictionary> read(std::span<const std::uint8_t> bytes) const;

    // Writes the fields present in `values` into `bytes`; a field whose key
    // is missing or whose value is of an unusable kind keeps its bytes.
    // Numbers are clamped to what the field can hold (a negative integer in
    // an 8-byte unsigned field keeps its bits, as the reader gives them),
    // strings and data are cut to the field. False (nothing written) when `bytes` is too short.
    bool write(const Dictionary& values, std::span<std::uint8_t> bytes) const;
    // A new zero-filled record with the fields of `values` written.
    Data write(const Dictionary& values) const;

private:
    std::vector<RecordField> fields_;
    Endian endian_;
    std::size_t size_ = 0;
};

}  // namespace foundation
