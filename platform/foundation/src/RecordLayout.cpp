/*
 * Converts between a flat byte record and a Dictionary, driven by a table of fields with kind,
 * offset and width. The constructor rejects a bad table and works out size_, so read and write
 * need one length check before they touch the buffer. Reading turns MacRoman text into UTF-8, and
 * writing turns it back. Writing clamps integers, cuts Bytes and CString values to the field, and
 * passes over a value whose type does not suit the kind.
 */
#include "foundation/RecordLayout.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "foundation/FourCharCode.h"

namespace foundation {

namespace {

// A Pascal string holds a length byte and at most 255 characters, hence 256. Fixed and FourCC have
// a single width because read and write access them without passing one.
bool widthAllowed(FieldKind kind, std::size_t w) {
    switch (kind) {
        case FieldKind::Unsigned:
        case FieldKind::Signed: return w == 1 || w == 2 || w == 4 || w == 8;
        case FieldKind::Bool: return w == 1 || w == 2 || w == 4;
        case FieldKind::Fixed:
        case FieldKind::FourCC: return w == 4;
        case FieldKind::Float: return w == 4 || w == 8;
        case FieldKind::PascalString: return w >= 1 && w <= 256;
        case FieldKind::CString:
        case FieldKind::Bytes:
        case FieldKind::Padding: return w >= 1;
    }
    return false;
}

// Limits the value to what `width` bytes can hold: for width 2 the range is -32768 to 32767, so
// 40000 becomes 32767. Width 8 returns first, as the limit computed for it would overflow.
std::int64_t clampSigned(const Value& v, std::size_t width) {
    if (width == 8) return v.integerValue();
    const std::int64_t max = (std::int64_t{1} << (width * 8 - 1)) - 1;
    return std::clamp(v.integerValue(), -max - 1, max);
}

std::uint64_t clampUnsigned(const Value& v, std::size_t width) {
    const std::int64_t i = v.integerValue();
    // An 8-byte value past INT64_MAX is read as a negative integer with the
    // same bits; writing it gives those bits back.
    if (width == 8 && v.isInteger()) return static_cast<std::uint64_t>(i);
    if (i <= 0) return 0;
    // Only a number not stored as an integer gets here with width 8; the shift by 64 below would
    // be undefined for it.
    if (width == 8) return static_cast<std::uint64_t>(i);
    const std::uint64_t max = (std::uint64_t{1} << (width * 8)) - 1;
    return std::min(static_cast<std::uint64_t>(i), max);
}

// A text that fills the field is written without a terminator, as the
// reader takes the field's end for the text's end: what was read writes
// back the same.
void writeCString(ByteWriter& w, const RecordField& f, const std::string& macRoman) {
    // Strictly less leaves room for the terminator. With width 4, "abc" takes this path, while
    // "abcd" and "abcde" both store the four bytes "abcd" below.
    if (macRoman.size() < f.width) {
        w.setCStringField(f.offset, f.width, macRoman);
        return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(macRoman.data());
    w.setBytes(f.offset, std::span(bytes, f.width));
}

}  // namespace

RecordLayout::RecordLayout(std::vector<RecordField> fields, Endian endian)
    : fields_(std::move(fields)), endian_(endian) {
    std::set<std::string> names;
    for (const auto& f : fields_) {
        if (f.kind != FieldKind::Padding) {
            if (f.name.empty()) throw std::invalid_argument("record field without a name");
            if (!names.insert(f.name).second) throw std::invalid_argument("record field repeated: " + f.name);
        }
        if (!widthAllowed(f.kind, f.width))
            throw std::invalid_argument("record field " + f.name + " has a width its kind does not allow");
        size_ = std::max(size_, f.offset + f.width);
    }
    // Sorting pointers leaves fields_ in the order given. Once sorted, comparing neighbours is
    // enough: a field at 0 of width 4 may be followed by one at 4, but one at 3 throws. Gaps are
    // allowed.
    std::vector<const RecordField*> byOffset;
    for (const auto& f : fields_) byOffset.push_back(&f);
    std::sort(byOffset.begin(), byOffset.end(),
              [](const RecordField* a, const RecordField* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        if (byOffset[i - 1]->offset + byOffset[i - 1]->width > byOffset[i]->offset)
            throw std::invalid_argument("record fields overlap: " + byOffset[i - 1]->name + " and " +
                                        byOffset[i]->name);
    }
}

const RecordField* RecordLayout::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.kind != FieldKind::Padding && f.name == name) return &f;
    return nullptr;
}

RecordLayout RecordLayout::withEndian(Endian endian) const {
    RecordLayout copy = *this;
    copy.endian_ = endian;
    return copy;
}

std::optional<Dictionary> RecordLayout::read(std::span<const std::uint8_t> bytes) const {
    if (bytes.size() < size_) return std::nullopt;
    const ByteReader r(bytes, endian_);
    Dictionary out;
    for (const auto& f : fields_) {
        switch (f.kind) {
            case FieldKind::Unsigned:
                out[f.name] = static_cast<long long>(*r.unsignedField(f.offset, f.width, endian_));
                break;
            case FieldKind::Signed:
                out[f.name] = static_cast<long long>(*r.signedField(f.offset, f.width, endian_));
                break;
            case FieldKind::Bool: out[f.name] = *r.unsignedField(f.offset, f.width, endian_) != 0; break;
            case FieldKind::Fixed: out[f.name] = FixedToFloat64(*r.fixed(f.offset)); break;
            case FieldKind::Float: out[f.name] = f.width == 4 ? *r.float32(f.offset) : *r.float64(f.offset); break;
            case FieldKind::Bytes: out[f.name] = *r.bytes(f.offset, f.width); break;
            case FieldKind::PascalString: out[f.name] = utf8FromMacRoman(*r.pascalField(f.offset, f.width)); break;
            case FieldKind::CString: out[f.name] = utf8FromMacRoman(*r.cStringField(f.offset, f.width)); break;
            case FieldKind::FourCC: out[f.name] = utf8FromMacRoman(fourCCToString(*r.u32(f.offset))); break;
            case FieldKind::Padding: break;
        }
    }
    return out;
}

// Fields with no entry in `values`, or with one of the wrong type, keep the bytes they had, so a
// caller can update part of an existing record. The result is false only for a short buffer, and
// then nothing was written; skipped values still give true.
bool RecordLayout::write(const Dictionary& values, std::span<std::uint8_t> bytes) const {
    if (bytes.size() < size_) return false;
    ByteWriter w(bytes, endian_);
    for (const auto& f : fields_) {
        const auto it = values.find(f.name);
        if (f.kind == FieldKind::Padding || it == values.end()) continue;
        const Value& v = it->second;
        switch (f.kind) {
            case FieldKind::Unsigned:
                if (v.isNumber()) w.setUnsignedField(f.offset, f.width, clampUnsigned(v, f.width), endian_);
                break;
            case FieldKind::Signed:
                // The cast keeps the two's complement bits, so -2 becomes 0xFFFFFFFFFFFFFFFE,
                // whose low `width` bytes are the narrow form of -2.
                if (v.isNumber())
                    w.setUnsignedField(f.offset, f.width, static_cast<std::uint64_t>(clampSigned(v, f.width)), endian_);
                break;
            case FieldKind::Bool:
                if (v.isNumber()) w.setUnsignedField(f.offset, f.width, v.boolValue() ? 1 : 0, endian_);
                break;
            case FieldKind::Fixed:
                if (v.isNumber()) w.setFixed(f.offset, Float64ToFixed(v.doubleValue()));
                break;
            case FieldKind::Float:
                if (!v.isNumber()) break;
                if (f.width == 4)
                    w.setFloat32(f.offset, v.doubleValue());
                else
                    w.setFloat64(f.offset, v.doubleValue());
                break;
            case FieldKind::Bytes:
                if (v.isData()) {
                    const Data& d = v.dataValue();
                    // Zeroing first keeps old bytes from surviving behind shorter data: 3 bytes in
                    // a field of 8 are followed by 5 zeros. Longer data is cut at the width.
                    w.fill(f.offset, f.width, 0);
                    w.setBytes(f.offset, std::span(d).first(std::min(d.size(), f.width)));
                }
                break;
            case FieldKind::PascalString:
                if (v.isString()) w.setPascalField(f.offset, f.width, macRomanFromUtf8(v.stringValue()));
                break;
            case FieldKind::CString:
                if (v.isString()) writeCString(w, f, macRomanFromUtf8(v.stringValue()));
                break;
            case FieldKind::FourCC:
                if (v.isString()) {
                    if (const auto code = fourCCFromString(macRomanFromUtf8(v.stringValue())))
                        w.setU32(f.offset, *code);
                }
                break;
            case FieldKind::Padding: break;
        }
    }
    return true;
}

// Starts from zeros, so gaps, padding and fields without a usable value come out as 0. The buffer
// is exactly size_ long, so the length check cannot fail and the result needs no test.
Data RecordLayout::write(const Dictionary& values) const {
    Data out(size_, 0);
    write(values, out);
    return out;
}

}  // namespace foundation
