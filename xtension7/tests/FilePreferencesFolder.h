#pragma once
// A preferences folder over real files in "$HOME/Library/Preferences", for
// tests: it records the errors reported to it and can make one kind of call
// fail with a chosen error.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "xtension7/PreferencesFolder.h"

namespace xtension7::testing {

class FilePreferencesFolder : public PreferencesFolder {
public:
    FilePreferencesFolder();
    ~FilePreferencesFolder() override;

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
    void reportError(carbon::OSErr error) override { reported.push_back(error); }

    std::string path(std::string_view name) const;
    // Every later call of that kind ("open", "write", ...) answers `error`.
    void failCalls(const std::string& call, carbon::OSErr error) { failures[call] = error; }

    std::vector<carbon::OSErr> reported;
    std::map<std::string, carbon::OSErr> failures;
    int openFiles() const { return static_cast<int>(files_.size()); }

private:
    carbon::OSErr failure(const std::string& call) const;

    std::string folder_;
    std::map<PrefsRefNum, int> files_;
    PrefsRefNum next_ = 1;
};

}  // namespace xtension7::testing
