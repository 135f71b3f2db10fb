#pragma once
// The files of the host's preferences folder that XTensions open by name
// (the preferences-file group). An open file's bytes are held by its
// reference: reads and writes work on them, and closing a reference that may
// write replaces the file atomically with exactly those bytes, so the file is
// never left half written or longer than what was kept.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "xdk/PrefsFileGroup.h"

namespace qxphost {

class PrefsFiles {
public:
    explicit PrefsFiles(std::string folder) : folder_(std::move(folder)) {}
    ~PrefsFiles();  // open references are closed (and written) first

    const std::string& folder() const { return folder_; }

    xdk::XTError open(const std::string& name, std::int16_t permission, std::int16_t* refNum);
    xdk::XTError create(const std::string& name);
    xdk::XTError length(std::int16_t refNum, std::int32_t* out) const;
    xdk::XTError setLength(std::int16_t refNum, std::int32_t length);
    xdk::XTError read(std::int16_t refNum, std::int32_t offset, std::int32_t* count, void* buffer) const;
    xdk::XTError write(std::int16_t refNum, std::int32_t offset, std::int32_t* count, const void* buffer);
    xdk::XTError close(std::int16_t refNum);
    xdk::XTError replace(const std::string& from, const std::string& to);
    xdk::XTError remove(const std::string& name);
    std::size_t openCount() const { return open_.size(); }

private:
    struct OpenFile {
        std::string path;
        std::int16_t permission = 0;
        std::vector<std::uint8_t> bytes;
        bool changed = false;
    };
    // Empty for a name that is not one plain file name.
    std::string pathOf(const std::string& name) const;
    bool isOpen(const std::string& path) const;
    // 0 for a plain file, fnfErr when there is nothing, ioErr for anything else.
    static xdk::XTError plainFile(const std::string& path);

    std::string folder_;
    std::map<std::int16_t, OpenFile> open_;
    std::int16_t nextRefNum_ = 1;
};

// The host's tables of the older interface's file and error groups.
const xdk::XTPrefsFileGroup& prefsFileGroup();
const xdk::XTErrorGroup& errorGroup();

}  // namespace qxphost
