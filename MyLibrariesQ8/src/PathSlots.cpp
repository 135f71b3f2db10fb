/*
 * Keeps a fixed set of path strings shared by the whole process, each access guarded by one mutex.
 * A registered reset empties them all.
 */
#include "MyLibrariesQ8/PathSlots.h"

#include <array>
#include <mutex>

#include "foundation/ProcessReset.h"

namespace mylib {
namespace {

struct Slots {
    std::mutex mutex;
    std::array<std::string, kPathSlotCount> paths;
};

Slots& slots() {
    static Slots s;
    // Registered once, on first use. The handler may call slots() while holding the mutex because
    // slots() itself takes no lock.
    static const foundation::ProcessResetRegistration reset{"mylib.pathSlots", foundation::ResetLayer::Product, [] {
                                                                std::lock_guard g(slots().mutex);
                                                                slots().paths = {};
                                                            }};
    return s;
}

bool validSlot(int slot) { return slot >= 0 && slot < kPathSlotCount; }

}  // namespace

bool setPathSlot(int slot, std::string_view utf8Path) {
    if (!validSlot(slot)) return false;
    std::string_view path = utf8Path.substr(0, utf8Path.find('\0'));
    const bool fits = path.size() <= kPathSlotCapacity - 1;
    std::lock_guard g(slots().mutex);
    // A path that is too long empties the slot, so a later read cannot pick up the previous path.
    slots().paths[static_cast<std::size_t>(slot)] = fits ? std::string(path) : std::string();
    return fits;
}

std::string pathSlot(int slot) {
    if (!validSlot(slot)) return {};
    std::lock_guard g(slots().mutex);
    // Returns a copy made under the lock.
    return slots().paths[static_cast<std::size_t>(slot)];
}

}  // namespace mylib
