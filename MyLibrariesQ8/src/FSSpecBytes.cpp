/*
 * Converts a file specification to and from its record bytes: a 16-bit volume number first, a
 * 32-bit parent id at byte 2 and a 64-byte Pascal name field.
 */
#include "MyLibrariesQ8/FSSpecBytes.h"

namespace mylib {

std::optional<carbon::FSSpec> readFSSpec(const foundation::ByteReader& reader, std::size_t offset) {
    if (!reader.has(offset, kFSSpecBytes)) return std::nullopt;
    carbon::FSSpec spec;
    spec.vRefNum = reader.i16(offset).value_or(0);
    spec.parID = reader.i32(offset + 2).value_or(0);
    spec.name = reader.str63(offset + kFSSpecNameOffset).value_or(foundation::Str63{});
    return spec;
}

bool writeFSSpec(foundation::ByteWriter& writer, std::size_t offset, const carbon::FSSpec& spec) {
    // Testing the offset first keeps the subtraction from wrapping; on false nothing has been
    // written.
    if (offset > writer.size() || kFSSpecBytes > writer.size() - offset) return false;
    writer.setI16(offset, spec.vRefNum);
    writer.setI32(offset + 2, spec.parID);
    writer.setPascalField(offset + kFSSpecNameOffset, 64, spec.name.macRoman());
    return true;
}

bool fsSpecNameFits(const foundation::ByteReader& reader, std::size_t offset) {
    // A length byte outside the data also gives false.
    const auto length = reader.u8(offset + kFSSpecNameOffset);
    return length && *length <= 63;
}

}  // namespace mylib
