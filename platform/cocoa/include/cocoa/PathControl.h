#pragma once
// A path control shows the location of a file or folder.

#include <string>
#include <vector>

#include "cocoa/Control.h"

namespace cocoa {

class PathControl : public Control {
public:
    PathControl() = default;
    // A POSIX path (a "file://" URL is accepted and stored as its path).
    const std::string& path() const { return path_; }
    void setPath(const std::string& pathOrFileURL);
    void setURL(const std::string& pathOrFileURL) { setPath(pathOrFileURL); }
    // The path's components as the control shows them, from the root.
    std::vector<std::string> pathComponents() const;

    std::string stringValue() const override { return path_; }
    void setStringValue(const std::string& value) override { setPath(value); }

private:
    std::string path_;
};

}  // namespace cocoa
