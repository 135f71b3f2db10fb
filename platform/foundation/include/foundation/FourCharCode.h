#pragma once
// Four-character codes (file types, creators, resource types, event classes),
// packed big-endian from four bytes: fourCC("XPDF") == 0x58504446. They are
// always built from byte strings, never from multi-character literals, whose
// value the compiler chooses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

using FourCharCode = std::uint32_t;

constexpr FourCharCode fourCC(const char (&s)[5]) {
    return (FourCharCode(static_cast<unsigned char>(s[0])) << 24) |
           (FourCharCode(static_cast<unsigned char>(s[1])) << 16) |
           (FourCharCode(static_cast<unsigned char>(s[2])) << 8) |
           FourCharCode(static_cast<unsigned char>(s[3]));
}

// The four bytes, first byte first (Mac Roman bytes, not converted).
std::string fourCCToString(FourCharCode code);

// Exactly four bytes, or nothing.
std::optional<FourCharCode> fourCCFromString(std::string_view bytes);

// Readable form for logs and test failures: 'XPDF', or 0x0000002A when a
// byte is not printable ASCII.
std::string describeFourCC(FourCharCode code);

}  // namespace foundation
