#pragma once
// The preferences file of the dialog-generation XTensions lives in the
// host's preferences folder, and the XTension reaches it only through the
// host's file group. The settings code sees that group through this small
// interface, so the rules of loading and saving the record do not depend on
// how the host is bound: setup installs the host-backed folder, tests install
// one over real files.
//
// Every call answers a Mac error code (0 success). Names are UTF-8 file names
// inside the preferences folder, never paths. A reference number stays valid
// until it is closed; the caller closes every file it opened, also after a
// failed read or write.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "carbon/MacErrors.h"

namespace xtension7 {

using PrefsRefNum = std::int16_t;
inline constexpr PrefsRefNum kNoPrefsFile = -1;

class PreferencesFolder {
public:
    virtual ~PreferencesFolder() = default;

    // Opens an existing file for reading and writing: fnfErr (-43) when there
    // is no such file, which callers treat as "nothing stored yet".
    virtual carbon::OSErr open(std::string_view name, PrefsRefNum* refNum) = 0;
    // Creates an empty file: dupFNErr (-48) when one of that name exists.
    virtual carbon::OSErr create(std::string_view name) = 0;
    virtual carbon::OSErr length(PrefsRefNum refNum, std::uint64_t* length) = 0;
    // Reads up to bytes.size() bytes from `offset`; *actual is the count read
    // (eofErr (-39) when the file ends first).
    virtual carbon::OSErr read(PrefsRefNum refNum, std::uint64_t offset, std::span<std::uint8_t> bytes,
                               std::size_t* actual) = 0;
    // Writes every byte at `offset`, growing the file as needed.
    virtual carbon::OSErr write(PrefsRefNum refNum, std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // Cuts or extends the file to `length` bytes.
    virtual carbon::OSErr setLength(PrefsRefNum refNum, std::uint64_t length) = 0;
    virtual carbon::OSErr close(PrefsRefNum refNum) = 0;
    // Puts the closed file `from` in place of `to` in one step (`to` need not
    // exist; `from` is gone afterwards), so a reader never meets a file that
    // is half written.
    virtual carbon::OSErr replace(std::string_view from, std::string_view to) = 0;
    // Deletes a closed file: fnfErr when there is none.
    virtual carbon::OSErr remove(std::string_view name) = 0;
    // The host's error report (the host shows or logs it, not the caller).
    virtual void reportError(carbon::OSErr error) = 0;
};

// The folder the settings code uses. Setup installs it before loading the
// settings; the caller keeps it alive while it is installed. With none
// installed every call of the settings code answers fnfErr for opening and
// the record keeps its defaults.
void setPreferencesFolder(PreferencesFolder* folder);
PreferencesFolder* preferencesFolder();

}  // namespace xtension7
