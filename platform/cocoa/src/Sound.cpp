/*
 * Finds sounds by name or by file and, when one is played, records its name and path with the
 * shared automation user; no audio is produced here.
 */
#include "cocoa/Sound.h"

#include <filesystem>

#include "automation/User.h"
#include "cocoa/Application.h"
#include "foundation/Path.h"

namespace cocoa {

namespace fs = std::filesystem;

Sound::Sound(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

std::shared_ptr<Sound> Sound::named(const std::string& name) {
    // System names are tried first, so they win over a resource of the same name. They carry an
    // empty path, since no file is looked up for them.
    static const char* const systemSounds[] = {"Basso", "Blow", "Bottle", "Frog", "Funk",   "Glass",     "Hero",
                                               "Morse", "Ping", "Pop",    "Purr", "Sosumi", "Submarine", "Tink"};
    for (const char* s : systemSounds)
        if (name == s) return std::make_shared<Sound>(name, std::string());
    std::string resources = Application::shared().resourcePath();
    if (name.empty() || resources.empty()) return nullptr;
    // The empty extension comes first so that a name already complete, such as "ding.wav", is
    // tried as it stands. For "ding", ".aiff" is tried before ".wav", and the first regular file
    // wins.
    static const char* const extensions[] = {"", ".aiff", ".aif", ".wav", ".caf", ".mp3", ".m4a"};
    for (const char* ext : extensions) {
        fs::path p = fs::path(resources) / (name + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return std::make_shared<Sound>(name, p.string());
    }
    return nullptr;
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined gives a null result instead of
    // an exception.
    if (path.empty() || !fs::is_regular_file(path, ec)) return nullptr;
    return std::make_shared<Sound>(foundation::lastPathComponent(path), path);
}

bool Sound::play() {
    automation::User::shared().recordSound(automation::SoundRecord{name_, path_});
    return true;
}

bool Sound::stop() { return true; }

}  // namespace cocoa
