/*
 * Stores a path given either plainly or as a file URL, and splits it into its names.
 */
#include "cocoa/PathControl.h"

#include "foundation/Path.h"

namespace cocoa {

void PathControl::setPath(const std::string& pathOrFileURL) {
    static const std::string scheme = "file://";
    if (pathOrFileURL.compare(0, scheme.size(), scheme) == 0) {
        path_ = foundation::withoutTrailingSlashes(std::string_view(pathOrFileURL).substr(scheme.size()));
    } else {
        path_ = pathOrFileURL;
    }
}

std::vector<std::string> PathControl::pathComponents() const {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < path_.size()) {
        std::size_t slash = path_.find('/', start);
        std::size_t end = slash == std::string::npos ? path_.size() : slash;
        // Empty pieces are dropped, so "/a//b/" gives "a" and "b".
        if (end > start) out.push_back(path_.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace cocoa
