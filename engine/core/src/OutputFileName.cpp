#include "engine/core/OutputFileName.h"

#include "foundation/Path.h"

namespace engine {

std::string sanitizeOutputName(std::string_view name) { return foundation::oneComponentName(name); }

std::optional<std::string> outputPathInFolder(const std::string& folder, std::string_view name) {
    const std::string safe = sanitizeOutputName(name);
    if (safe.empty() || safe == "." || safe == "..") return std::nullopt;
    if (folder.empty() || folder.front() != '/') return std::nullopt;
    // Made at its final size at once: the name is appended without moving it.
    std::string joined;
    joined.reserve(folder.size() + 1 + safe.size());
    joined = folder;
    while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    if (joined != "/") joined += '/';
    // The sanitised name is one component that is neither "." nor "..", so
    // the file's parent is always the destination folder itself.
    joined += safe;
    return joined;
}

}  // namespace engine
