/*
 * Packs four bytes into an integer code, first byte in the highest bits, and turns a code back
 * into those bytes or into readable text.
 */
#include "foundation/FourCharCode.h"

#include <cstdio>

namespace foundation {

std::string fourCCToString(FourCharCode code) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    return s;
}

std::optional<FourCharCode> fourCCFromString(std::string_view bytes) {
    if (bytes.size() != 4) return std::nullopt;
    FourCharCode code = 0;
    for (char c : bytes) code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}

std::string describeFourCC(FourCharCode code) {
    const std::string s = fourCCToString(code);
    for (char c : s) {
        // Bytes from 0x80 up fail one of the two tests whether char is signed or unsigned.
        if (c < 0x20 || c > 0x7E) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(code));
            return buf;
        }
    }
    return "'" + s + "'";
}

}  // namespace foundation
