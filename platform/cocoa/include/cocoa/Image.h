#pragma once
// Images are names with a size: the stand-in never decodes pixels.

#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/Types.h"

namespace cocoa {

class Image : public Object {
public:
    explicit Image(std::string name, std::string path = {}, Size size = {32, 32});

    // An image of the application's main bundle (Contents/Resources, the
    // name as given or with a common image extension added), or nullptr
    // when there is none. See Application::setMainBundlePath.
    static std::shared_ptr<Image> named(const std::string& name);
    // The image file at `path`; nullptr when no file is there.
    static std::shared_ptr<Image> fromFile(const std::string& path);

    // The name given, or the file name for an image read from a file.
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    bool isValid() const { return size_.width > 0 && size_.height > 0; }

private:
    std::string name_;
    std::string path_;
    Size size_;
};

}  // namespace cocoa
