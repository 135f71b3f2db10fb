#include "engine/OutputFileName.h"

#include <filesystem>

namespace engine {

std::string sanitizeOutputName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '/' || c == ':' || c == '\0') c = '_';
    return out;
}

std::optional<std::string> outputPathInFolder(const std::string& folder, std::string_view name) {
    const std::string safe = sanitizeOutputName(name);
    if (safe.empty() || safe == "." || safe == "..") return std::nullopt;
    if (folder.empty() || folder.front() != '/') return std::nullopt;
    std::string joined = folder;
    while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    if (joined != "/") joined += '/';
    joined += safe;
    // The sanitised name holds no separator, so this only guards the rule
    // itself: the file's parent is the destination folder.
    namespace fs = std::filesystem;
    fs::path parent = fs::path(folder).lexically_normal();
    if (parent.filename().empty() && parent.has_parent_path() && parent != parent.root_path())
        parent = parent.parent_path();
    if (fs::path(joined).lexically_normal().parent_path() != parent) return std::nullopt;
    return joined;
}

}  // namespace engine
