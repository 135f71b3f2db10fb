// Fixed-layout records read through a field table built from the input.
// The input is a table description followed by the record's bytes:
//   byte 0      bit 0: big-endian; bits 1-3: number of fields - 1 (n - 1)
//   n x 3 bytes per field: kind (byte % 10), width, gap before the field (% 16)
// A width of 255 stands for 256, so the longest length-prefixed string is
// reachable.
//
// Properties: a table the constructor accepts has fields that lie inside
// size(); a record shorter than size() reads as nothing and is never
// written; the record's bytes are copied to a buffer of exactly their
// length, so a read or write past the record is caught by the sanitizer;
// writing the fields read and reading them again gives the same fields.

#include "FuzzSupport.h"

#include "foundation/MacRoman.h"
#include "foundation/RecordLayout.h"

#include <cmath>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using foundation::Dictionary;
using foundation::Endian;
using foundation::FieldKind;
using foundation::RecordField;
using foundation::RecordLayout;
using foundation::Value;

constexpr FieldKind kKinds[] = {FieldKind::Unsigned, FieldKind::Signed,       FieldKind::Bool,
                                FieldKind::Fixed,    FieldKind::Float,        FieldKind::Bytes,
                                FieldKind::PascalString, FieldKind::CString,  FieldKind::FourCC,
                                FieldKind::Padding};

std::size_t tableSize(const uint8_t* data, size_t size) {
    return size == 0 ? 0 : std::min<std::size_t>(size, 1 + 3 * (((data[0] >> 1) & 7) + 1));
}

std::optional<RecordLayout> layoutFrom(const uint8_t* table, std::size_t size) {
    if (size == 0) return std::nullopt;
    const Endian endian = (table[0] & 1) ? Endian::Big : Endian::Little;
    std::vector<RecordField> fields;
    std::size_t offset = 0;
    for (std::size_t i = 0; 1 + 3 * i + 2 < size; ++i) {
        const uint8_t* f = table + 1 + 3 * i;
        RecordField field;
        field.kind = kKinds[f[0] % 10];
        field.width = f[1] == 255 ? 256 : f[1];
        offset += f[2] % 16;
        field.offset = offset;
        field.name = "f" + std::to_string(i);
        offset += field.width;
        fields.push_back(field);
    }
    try {
        return RecordLayout(std::move(fields), endian);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// Equal, with NaN equal to NaN (a float field may hold any bit pattern).
bool sameValue(const Value& a, const Value& b) {
    if (a.isReal() && b.isReal() && std::isnan(a.doubleValue()) && std::isnan(b.doubleValue())) return true;
    return a == b;
}

bool sameFields(const Dictionary& a, const Dictionary& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end() || !sameValue(value, it->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::size_t tableBytes = tableSize(data, size);
    const auto layout = layoutFrom(data, tableBytes);
    if (!layout) return 0;
    for (const RecordField& f : layout->fields()) FUZZ_CHECK(f.offset + f.width <= layout->size());

    // Exactly the bytes given, on the heap, so that any access past them is seen.
    std::vector<std::uint8_t> bytes(data + tableBytes, data + size);
    const auto fields = layout->read(bytes);
    if (bytes.size() < layout->size()) {
        FUZZ_CHECK(!fields);
        std::vector<std::uint8_t> shortRecord(bytes);
        FUZZ_CHECK(!layout->write(Dictionary{}, shortRecord));
        FUZZ_CHECK(shortRecord == bytes);
        return 0;
    }
    FUZZ_CHECK(fields.has_value());
    for (const RecordField& f : layout->fields()) {
        const auto it = fields->find(f.name);
        FUZZ_CHECK((f.kind == FieldKind::Padding) == (it == fields->end()));
        if (it == fields->end()) continue;
        // Texts are one Mac Roman byte per character, within the field.
        const Value& v = it->second;
        if (f.kind == FieldKind::PascalString) FUZZ_CHECK(foundation::macRomanFromUtf8(v.stringValue()).size() < f.width);
        if (f.kind == FieldKind::CString) FUZZ_CHECK(foundation::macRomanFromUtf8(v.stringValue()).size() <= f.width);
        if (f.kind == FieldKind::FourCC) FUZZ_CHECK(foundation::macRomanFromUtf8(v.stringValue()).size() == 4);
        if (f.kind == FieldKind::Bytes) FUZZ_CHECK(v.dataValue().size() == f.width);
    }

    // Written into a record of exactly its size, then read back.
    std::vector<std::uint8_t> written(layout->size(), 0);
    FUZZ_CHECK(layout->write(*fields, written));
    const auto reread = layout->read(written);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(sameFields(*fields, *reread));

    // The other byte order reads the bytes its own way and writes them back the same.
    const RecordLayout swapped = layout->withEndian(layout->endian() == Endian::Big ? Endian::Little : Endian::Big);
    const auto swappedFields = swapped.read(bytes);
    FUZZ_CHECK(swappedFields.has_value());
    const auto swappedBack = swapped.read(swapped.write(*swappedFields));
    FUZZ_CHECK(swappedBack.has_value() && sameFields(*swappedFields, *swappedBack));
    return 0;
}
