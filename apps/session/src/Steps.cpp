#include "session/Steps.h"

#include <filesystem>

namespace session {

std::string absolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    std::string result = ec ? path : full.lexically_normal().string();
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace session
