/*
 * Converts absolute POSIX paths to colon-separated HFS paths and back: each is split into names,
 * parent steps drop the name before them, and the rest is joined with the other separator. Both
 * directions compare with or insert the boot volume's name, one process-wide string behind a
 * mutex. A ':' or '/' inside a name is exchanged for the other, since each is the separator on one
 * side.
 */
#include "foundation/HfsPath.h"

#include "foundation/ProcessReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace foundation {

namespace {

constexpr const char* kDefaultBootVolume = "Macintosh HD";

struct BootVolume {
    std::mutex mutex;
    std::string name = kDefaultBootVolume;
};

BootVolume& bootVolume() {
    static BootVolume v;
    static const ProcessResetRegistration reset{"foundation.boot-volume", ResetLayer::Foundation,
                                                [] { resetBootVolumeName(); }};
    return v;
}

std::string swapped(std::string_view name, char from, char to) {
    std::string s(name);
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is added too: "a::b" gives "a", "" and "b",
    // and an empty string gives one empty part. The parts are views into the caller's text.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::string bootVolumeName() {
    auto& v = bootVolume();
    std::lock_guard lock(v.mutex);
    return v.name;
}

bool setBootVolumeName(std::string name) {
    // A colon would end the volume name early when an HFS path is read back. A refused name leaves
    // the current one in place.
    if (name.empty() || name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    auto& v = bootVolume();
    std::lock_guard lock(v.mutex);
    v.name = std::move(name);
    return true;
}

void resetBootVolumeName() { setBootVolumeName(kDefaultBootVolume); }

std::optional<std::string> hfsPathFromPosixPath(std::string_view posixPath) {
    if (posixPath.empty() || posixPath.front() != '/' || posixPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> names;
    for (std::string_view part : split(posixPath, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(part);
    }
    const bool folder = posixPath.back() == '/';

    std::string volume;
    std::size_t first = 0;
    // "/Volumes/Disk/a:b" becomes "Disk:a/b", while "/Volumes" alone is an ordinary folder on the
    // boot volume.
    if (names.size() >= 2 && names[0] == "Volumes") {
        volume = swapped(names[1], ':', '/');
        first = 2;
    } else {
        volume = bootVolumeName();
    }
    std::string hfs = volume + ":";
    for (std::size_t i = first; i < names.size(); ++i) {
        if (i > first) hfs += ':';
        hfs += swapped(names[i], ':', '/');
    }
    // A bare volume already ends in its colon; a second one would be refused on the way back as a
    // step above the volume.
    if (folder && names.size() > first) hfs += ':';
    return hfs;
}

std::optional<std::string> posixPathFromHfsPath(std::string_view hfsPath) {
    const std::size_t colon = hfsPath.find(':');
    if (colon == std::string_view::npos || colon == 0 || hfsPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string_view volume = hfsPath.substr(0, colon);
    const std::vector<std::string_view> parts = split(hfsPath.substr(colon + 1), ':');

    std::vector<std::string_view> names;
    bool folder = false;
    // "Disk:a::b:" has the parts "a", "", "b" and "": the first empty one drops "a", the last
    // marks a folder, and the result is "/Volumes/Disk/b/" unless Disk is the boot volume.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].empty()) {
            names.push_back(parts[i]);
        } else if (i + 1 == parts.size()) {
            folder = !names.empty();  // a trailing colon marks a folder
        } else {
            // An empty name between two colons is the parent folder.
            if (names.empty()) return std::nullopt;
            names.pop_back();
        }
    }

    std::string posix;
    if (volume != bootVolumeName()) posix.append("/Volumes/").append(swapped(volume, '/', ':'));
    for (std::string_view name : names) posix.append("/").append(swapped(name, '/', ':'));
    if (posix.empty()) return std::string("/");
    if (folder) posix += '/';
    return posix;
}

}  // namespace foundation
