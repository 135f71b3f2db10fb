#pragma once
// The preferences folder the settings code uses, over the host's
// preferences-file and error groups (bound at setup).

#include "xdk/FuncGroups.h"
#include "xdk/PrefsFileGroup.h"
#include "xtension7/PreferencesFolder.h"

namespace xtension7 {

// Entry 1 of the string list through the helper library's XTension members
// (GETSTRING), UTF-8; "" when the list has no such entry. Here, with the
// host, so the settings library needs no XTension interface.
std::string preferencesFileNameFromStringList();

class HostPreferencesFolder : public PreferencesFolder {
public:
    HostPreferencesFolder(const xdk::XTStringGroup& strings, const xdk::XTPrefsFileGroup& files,
                          const xdk::XTErrorGroup& errors)
        : strings_(strings), files_(files), errors_(errors) {}

    carbon::OSErr open(std::string_view name, PrefsRefNum* refNum) override;
    carbon::OSErr create(std::string_view name) override;
    carbon::OSErr length(PrefsRefNum refNum, std::uint64_t* length) override;
    carbon::OSErr read(PrefsRefNum refNum, std::uint64_t offset, std::span<std::uint8_t> bytes,
                       std::size_t* actual) override;
    carbon::OSErr write(PrefsRefNum refNum, std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    carbon::OSErr setLength(PrefsRefNum refNum, std::uint64_t length) override;
    carbon::OSErr close(PrefsRefNum refNum) override;
    carbon::OSErr replace(std::string_view from, std::string_view to) override;
    carbon::OSErr remove(std::string_view name) override;
    void reportError(carbon::OSErr error) override;

private:
    const xdk::XTStringGroup& strings_;
    const xdk::XTPrefsFileGroup& files_;
    const xdk::XTErrorGroup& errors_;
};

}  // namespace xtension7
