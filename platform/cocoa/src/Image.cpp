/*
 * Makes Image objects from files, found by name in the application's resource directory or by
 * path, and gives null when no regular file is there.
 */
#include "cocoa/Image.h"

#include <filesystem>

#include "cocoa/Application.h"
#include "foundation/Path.h"

namespace cocoa {

namespace fs = std::filesystem;

Image::Image(std::string name, std::string path, Size size)
    : name_(std::move(name)), path_(std::move(path)), size_(size) {}

std::shared_ptr<Image> Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string resources = Application::shared().resourcePath();
    if (resources.empty()) return nullptr;
    // The bare name is tried first, so "logo.png" finds that file before "logo.png.png".
    static const char* const extensions[] = {"", ".png", ".tiff", ".tif", ".jpg", ".jpeg", ".gif", ".icns", ".pdf"};
    for (const char* ext : extensions) {
        fs::path p = fs::path(resources) / (name + ext);
        // With an error code, a failed check reads as no file instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return std::make_shared<Image>(name, p.string());
    }
    return nullptr;
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return nullptr;
    return std::make_shared<Image>(foundation::lastPathComponent(path), path);
}

}  // namespace cocoa
