#pragma once
// Status codes of the Carbon calls, with the numbers the real system uses, so
// that a product that shows or stores a status shows the familiar one.

#include <cstdint>

namespace carbon {

using OSErr = std::int16_t;
using OSStatus = std::int32_t;

inline constexpr OSErr noErr = 0;
inline constexpr OSErr dskFulErr = -34;  // the disk is full
inline constexpr OSErr nsvErr = -35;     // no such volume
inline constexpr OSErr ioErr = -36;      // any other input or output failure
inline constexpr OSErr bdNamErr = -37;   // a name the file system cannot hold
inline constexpr OSErr eofErr = -39;     // fewer bytes than asked for were read
inline constexpr OSErr fnfErr = -43;     // file or folder not found
inline constexpr OSErr wPrErr = -44;     // the volume is locked (read-only)
inline constexpr OSErr fBsyErr = -47;    // busy: a folder that is not empty
inline constexpr OSErr dupFNErr = -48;   // an item of that name exists
inline constexpr OSErr paramErr = -50;   // a bad argument
inline constexpr OSErr rfNumErr = -51;   // an unknown fork reference
inline constexpr OSErr permErr = -54;    // permission denied
inline constexpr OSErr memFullErr = -108;  // not enough memory
inline constexpr OSErr dirNFErr = -120;  // folder not found
inline constexpr OSErr userCanceledErr = -128;

}  // namespace carbon
