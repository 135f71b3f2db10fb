#include "foundation/Path.h"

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
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The names of a POSIX path with "." dropped, ".." resolved and repeated
// slashes collapsed. ".." at the root stays there; at the start of a
// relative path it is kept, since it names something outside.
std::vector<std::string_view> normalisedNames(std::string_view path) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> names;
    for (std::string_view part : split(path, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!names.empty() && names.back() != "..")
                names.pop_back();
            else if (!absolute)
                names.push_back(part);
            continue;
        }
        names.push_back(part);
    }
    return names;
}

// Where the last component starts, in a path without trailing slashes.
std::size_t lastComponentStart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The position of the extension's dot in a path without trailing slashes.
std::size_t extensionDot(std::string_view path) {
    const std::size_t start = lastComponentStart(path);
    const std::string_view name = path.substr(start);
    if (name == "..") return std::string_view::npos;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= start) return std::string_view::npos;
    return dot;
}

}  // namespace

// ---- POSIX paths ----

std::string withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::string lastPathComponent(std::string_view path) {
    std::string p = withoutTrailingSlashes(path);
    if (p == "/") return p;
    return p.substr(lastComponentStart(p));
}

std::string parentFolder(std::string_view path) {
    const std::string p = withoutTrailingSlashes(path);
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    const std::string parent = withoutTrailingSlashes(std::string_view(p).substr(0, slash));
    return parent.empty() ? "/" : parent;
}

std::string pathExtension(std::string_view path) {
    const std::string p = withoutTrailingSlashes(path);
    const std::size_t dot = extensionDot(p);
    return dot == std::string::npos ? std::string() : p.substr(dot + 1);
}

std::string withoutPathExtension(std::string_view path) {
    std::string p = withoutTrailingSlashes(path);
    const std::size_t dot = extensionDot(p);
    if (dot != std::string::npos) p.erase(dot);
    return p;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (folder.empty()) return std::string(name);
    std::string joined = withoutTrailingSlashes(folder);
    if (name.empty()) return joined;
    if (joined != "/") joined += '/';
    joined.append(name);
    return joined;
}

std::string oneComponentName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '/' || c == ':' || c == '\0') c = '_';
    return out;
}

bool isInsideFolder(std::string_view path, std::string_view folder) {
    if (path.empty() || folder.empty()) return false;
    if ((path.front() == '/') != (folder.front() == '/')) return false;
    const auto pathNames = normalisedNames(path);
    const auto folderNames = normalisedNames(folder);
    return folderNames.size() <= pathNames.size() &&
           std::equal(folderNames.begin(), folderNames.end(), pathNames.begin());
}

// ---- names ----

std::string hfsNameFromPosixName(std::string_view name) { return swapped(name, ':', '/'); }

std::string posixNameFromHfsName(std::string_view name) { return swapped(name, '/', ':'); }

// ---- HFS paths ----

std::string bootVolumeName() {
    auto& v = bootVolume();
    std::lock_guard lock(v.mutex);
    return v.name;
}

bool setBootVolumeName(std::string name) {
    if (name.empty() || name.find(':') != std::string::npos || name.find('\0') != std::string::npos) return false;
    auto& v = bootVolume();
    std::lock_guard lock(v.mutex);
    v.name = std::move(name);
    return true;
}

void resetBootVolumeName() { setBootVolumeName(kDefaultBootVolume); }

std::optional<std::string> hfsPathFromPosixPath(std::string_view posixPath) {
    if (posixPath.empty() || posixPath.front() != '/' || posixPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> names = normalisedNames(posixPath);
    const bool folder = posixPath.back() == '/';

    std::string volume;
    std::size_t first = 0;
    if (names.size() >= 2 && names[0] == "Volumes") {
        volume = hfsNameFromPosixName(names[1]);
        // The start-up volume's HFS paths name the root folder; a folder under
        // "/Volumes" with its name is another folder with no HFS path of its
        // own, and taking it for the root would name other files.
        if (volume == bootVolumeName()) return std::nullopt;
        first = 2;
    } else {
        volume = bootVolumeName();
    }
    std::string hfs = volume + ":";
    for (std::size_t i = first; i < names.size(); ++i) {
        if (i > first) hfs += ':';
        hfs += hfsNameFromPosixName(names[i]);
    }
    if (folder && names.size() > first) hfs += ':';
    return hfs;
}

std::optional<std::string> posixPathFromHfsPath(std::string_view hfsPath) {
    const std::size_t colon = hfsPath.find(':');
    if (colon == std::string_view::npos || colon == 0 || hfsPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string_view volume = hfsPath.substr(0, colon);
    const std::vector<std::string_view> parts = split(hfsPath.substr(colon + 1), ':');
    // "." and ".." are plain names in HFS but steps in POSIX: such a name has
    // no POSIX form, and taking it as a step could leave the volume.
    const auto isDotName = [](std::string_view name) { return name == "." || name == ".."; };
    if (isDotName(volume) || std::any_of(parts.begin(), parts.end(), isDotName)) return std::nullopt;

    std::vector<std::string_view> names;
    bool folder = false;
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
    if (volume != bootVolumeName()) posix.append("/Volumes/").append(posixNameFromHfsName(volume));
    for (std::string_view name : names) posix.append("/").append(posixNameFromHfsName(name));
    if (posix.empty()) return std::string("/");
    if (folder) posix += '/';
    return posix;
}

}  // namespace foundation
