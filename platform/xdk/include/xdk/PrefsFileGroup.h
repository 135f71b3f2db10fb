#pragma once
// Files of the host's preferences folder, by name, and the host's error
// reports: what the older XTensions keep their settings file with.
//
// A file is opened by name into a reference number; reads and writes name an
// offset and a byte count and answer how many bytes moved. A file opened for
// writing is replaced as a whole when it is closed: a reader never meets half
// a file, and the file then holds exactly what was written and kept by
// setLength. Every call answers a Mac status: fnfErr (-43) for a file that is
// not there, dupFNErr (-48) for creating one that is, eofErr (-39) for a read
// past the end, rfNumErr (-51) for an unknown reference number, fBsyErr
// (-47) for renaming or deleting a file that is open, ioErr (-36) when the
// file system refuses.

#include <cstdint>

#include "xdk/FuncGroups.h"

namespace xdk {

inline constexpr std::int16_t kPrefsReadPermission = 1;
inline constexpr std::int16_t kPrefsWritePermission = 2;
inline constexpr std::int16_t kPrefsReadWritePermission = 3;

inline constexpr XTError kFileNotFoundErr = -43;
inline constexpr XTError kDuplicateFileErr = -48;
inline constexpr XTError kEndOfFileErr = -39;
inline constexpr XTError kBadRefNumErr = -51;
inline constexpr XTError kIOErr = -36;
inline constexpr XTError kFileBusyErr = -47;

struct XTPrefsFileGroup {
    static constexpr GroupID kGroupID = group::kXTPrefsFile;
    FuncGroupHeader header;
    XTError (*openPrefsFile)(HostStringRef name, std::int16_t permission, std::int16_t* refNum);
    // Makes an empty file (and the preferences folder when it is missing).
    XTError (*createPrefsFile)(HostStringRef name);
    XTError (*getLength)(std::int16_t refNum, std::int32_t* length);
    // Cuts or extends (with zero bytes) the file to `length`.
    XTError (*setLength)(std::int16_t refNum, std::int32_t length);
    // `count` in: bytes asked for; out: bytes read (eofErr when fewer).
    XTError (*read)(std::int16_t refNum, std::int32_t offset, std::int32_t* count, void* buffer);
    // `count` in: bytes to write; out: bytes written.
    XTError (*write)(std::int16_t refNum, std::int32_t offset, std::int32_t* count, const void* buffer);
    // Ends the reference; a file opened for writing is replaced now, and a
    // failure to do so is the answer.
    XTError (*close)(std::int16_t refNum);
    // Puts the file `from` in place of `to` in one step (`to` need not
    // exist; `from` is gone afterwards).
    XTError (*replacePrefsFile)(HostStringRef from, HostStringRef to);
    XTError (*deletePrefsFile)(HostStringRef name);
};

struct XTErrorGroup {
    static constexpr GroupID kGroupID = group::kXTError;
    FuncGroupHeader header;
    // Tells the user about a failed call (the host keeps a record of it).
    void (*reportError)(XTError error);
};

}  // namespace xdk
