/*
 * Reports the keys that are down as a bit map of 128 key codes. setKeyDown records single keys in
 * a shared bitset under a mutex, and GetKeys joins these with the modifier keys the automation
 * user holds. A process reset clears the recorded keys.
 */
#include "carbon/Events.h"

#include <bitset>
#include <mutex>

#include "automation/User.h"
#include "foundation/ProcessReset.h"

namespace carbon {
namespace {

struct State {
    std::mutex mutex;
    std::bitset<128> down;
};

State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"carbon.keys", foundation::ResetLayer::Cocoa + 10, [] {
                                                                std::lock_guard g(state().mutex);
                                                                state().down.reset();
                                                            }};
    return s;
}

// Key code 55 sets bit 7 of byte 6, since 55 / 8 is 6 with 7 left over.
void setBit(KeyMap& keys, unsigned code) { keys[code / 8] |= static_cast<std::uint8_t>(1u << (code % 8)); }

}  // namespace

void GetKeys(KeyMap& keys) {
    keys.fill(0);
    State& s = state();
    {
        std::lock_guard g(s.mutex);
        for (unsigned code = 0; code < s.down.size(); ++code)
            if (s.down[code]) setBit(keys, code);
    }
    // A modifier counts as down if either source says so.
    const automation::Modifiers held = automation::User::shared().heldModifierKeys();
    if (held & automation::kCommandKey) setBit(keys, kVK_Command);
    if (held & automation::kShiftKey) setBit(keys, kVK_Shift);
    if (held & automation::kOptionKey) setBit(keys, kVK_Option);
    if (held & automation::kControlKey) setBit(keys, kVK_Control);
}

void setKeyDown(unsigned code, bool down) {
    // Larger codes have no bit in the map and are ignored.
    if (code >= 128) return;
    State& s = state();
    std::lock_guard g(s.mutex);
    s.down[code] = down;
}

}  // namespace carbon
