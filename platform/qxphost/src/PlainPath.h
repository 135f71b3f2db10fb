#pragma once
// Paths the host can take as they are.

#include <string_view>

namespace qxphost {

// True when `path` is absolute and already in its one normal form: no empty,
// "." or ".." component and no trailing "/". Its folder is then everything
// before the last "/", and normalising it would change nothing.
inline bool isPlainAbsolutePath(std::string_view path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace qxphost
