#pragma once
// An image view shows one image (by name).

#include <memory>

#include "cocoa/Control.h"
#include "cocoa/Image.h"

namespace cocoa {

class ImageView : public Control {
public:
    ImageView() = default;
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    // The image's name, or "" without one.
    std::string imageName() const { return image_ ? image_->name() : std::string(); }

private:
    std::shared_ptr<Image> image_;
};

}  // namespace cocoa
