#pragma once
// Sounds: playing one is recorded (automation::User::soundsPlayed), nothing is
// heard.

#include <memory>
#include <string>

#include "cocoa/Object.h"

namespace cocoa {

class Sound : public Object {
public:
    Sound(std::string name, std::string path);

    // A system sound ("Basso", "Glass", "Ping", ...) or a sound file of the
    // main bundle's resources (name with or without extension); nullptr
    // when none is found.
    static std::shared_ptr<Sound> named(const std::string& name);
    // The sound file at `path`; nullptr when no file is there.
    static std::shared_ptr<Sound> fromFile(const std::string& path);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Records the sound; true.
    bool play();
    bool stop();
    // A recorded sound ends at once.
    bool isPlaying() const { return false; }

private:
    std::string name_;
    std::string path_;
};

}  // namespace cocoa
