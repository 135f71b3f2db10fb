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
    static const foundation::ProcessResetRegistration reset{"mylib.pathSlots", foundation::ResetLayer::Product, [] {
                                                                std::lock_guard g(slots().mutex);
                                                                slots().paths = {};
                                                            }};
    return s;
}

bool validSlot(int slot) { return slot >= 0 && slot < kPathSlotCount; }

}  // namespace

void setPathSlot(int slot, std::string_view utf8Path) {
    if (!validSlot(slot)) return;
    std::string_view path = utf8Path.substr(0, utf8Path.find('\0'));
    if (path.size() > kPathSlotCapacity - 1) {
        std::size_t cut = kPathSlotCapacity - 1;
        // Back up to the start of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
        path = path.substr(0, cut);
    }
    std::lock_guard g(slots().mutex);
    slots().paths[static_cast<std::size_t>(slot)] = std::string(path);
}

std::string pathSlot(int slot) {
    if (!validSlot(slot)) return {};
    std::lock_guard g(slots().mutex);
    return slots().paths[static_cast<std::size_t>(slot)];
}

}  // namespace mylib
