#pragma once
// An FSSpec as settings records store it: 70 packed bytes, the volume
// reference (16-bit), the parent folder id (32-bit) and the name as a
// length-prefixed string in 64 bytes, in the record's byte order.

#include <cstddef>
#include <optional>

#include "carbon/Files.h"
#include "foundation/ByteOrder.h"

namespace mylib {

inline constexpr std::size_t kFSSpecBytes = 70;
inline constexpr std::size_t kFSSpecNameOffset = 6;

// Nothing when the 70 bytes are not all inside the buffer. A name length
// past 63 is clamped (see fsSpecNameFits to refuse it instead).
std::optional<carbon::FSSpec> readFSSpec(const foundation::ByteReader& reader, std::size_t offset);
// False (nothing written) when the 70 bytes are not all inside the buffer;
// the name's unused bytes are zeroed.
bool writeFSSpec(foundation::ByteWriter& writer, std::size_t offset, const carbon::FSSpec& spec);
// True when the stored name's length byte is at most 63.
bool fsSpecNameFits(const foundation::ByteReader& reader, std::size_t offset);

}  // namespace mylib
