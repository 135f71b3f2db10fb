#pragma once
// The keyboard as the Event Manager reports it: a map of 128 keys, bit
// (code % 8) of byte (code / 8) set while the key with that virtual code is
// down. The modifier keys the scripted user holds (automation) show as their
// keys: Command 55, Shift 56, Option 58, Control 59; tests may hold any other
// key here.

#include <array>
#include <cstdint>

namespace carbon {

using KeyMap = std::array<std::uint8_t, 16>;

inline constexpr std::uint8_t kVK_Command = 55;
inline constexpr std::uint8_t kVK_Shift = 56;
inline constexpr std::uint8_t kVK_Option = 58;
inline constexpr std::uint8_t kVK_Control = 59;

void GetKeys(KeyMap& keys);

// Holds or releases a key; codes of 128 and more are ignored.
void setKeyDown(unsigned code, bool down);

}  // namespace carbon
