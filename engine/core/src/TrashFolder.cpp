/*
 * Works out which trash folder serves a path, from the path's text and HOME, and tells whether a
 * path lies in it. Symbolic links are resolved in both the path and the trash folder before the
 * two are compared, since either may be reached through a link.
 */
#include "engine/core/TrashFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The path with symbolic links resolved as far as it exists.
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path result = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : result;
}

// Compares whole components, so /a/.Trash2 is not within /a/.Trash; the folder counts as within
// itself.
bool isWithin(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> trashFolderForPath(const std::string& path) {
    const fs::path p = fs::path(path).lexically_normal();
    if (!p.is_absolute()) return std::nullopt;
    auto it = p.begin();
    ++it;  // the root
    if (it != p.end() && *it == "Volumes") {
        ++it;
        // The volume's name is kept: /Volumes/Disk/x gives /Volumes/Disk/.Trashes.
        if (it != p.end() && !it->empty()) return (fs::path("/Volumes") / *it / ".Trashes").string();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return std::nullopt;
    return (fs::path(home) / ".Trash").lexically_normal().string();
}

bool isPathInTrash(const std::string& path) {
    if (path.empty()) return false;
    const fs::path target = resolved(path);
    const auto trash = trashFolderForPath(target.string());
    if (!trash) return false;
    return isWithin(target, resolved(*trash));
}

}  // namespace engine
