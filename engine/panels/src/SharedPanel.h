#pragma once
// The one instance of a panel controller. Each panel exists once per
// process: its own code, the window and the interface file (through the
// class registered by name) all reach the same object. A panel class makes
// its constructor private and befriends SharedPanel<itself>.

#include <memory>
#include <string>

#include "cocoa/InterfaceLoader.h"

namespace engine {

template <class T>
class SharedPanel {
public:
    // The instance, made on first use.
    static std::shared_ptr<T> pointer() {
        auto& instance = slot();
        if (!instance) instance = std::shared_ptr<T>(new T());
        return instance;
    }

    // The instance when one was made; nullptr otherwise.
    static T* existing() { return slot().get(); }

    // Drops the instance (tests, plug-in unload); the next use makes a new one.
    static void reset() { slot().reset(); }

    // Lets interface files make `className`: always this instance.
    static void registerInterfaceClass(const std::string& className) {
        cocoa::InterfaceLoader::registerClass(className, [] { return pointer(); });
    }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace engine
