#pragma once
// The menu item's shortcut from its settings: a function key F1 to F15 and
// the Shift, Option and Control modifiers (never Command).

#include <cstdint>

namespace xtension9 {

struct MenuKeystroke {
    char16_t key = 0;
    unsigned long modifierMask = 0;
};

inline constexpr char16_t kF1Key = 0xF704;
inline constexpr std::int64_t kDefaultKeystrokeType = 14;  // F15
inline constexpr unsigned long kShiftMask = 0x20000;
inline constexpr unsigned long kControlMask = 0x40000;
inline constexpr unsigned long kOptionMask = 0x80000;

// A type outside 0..14 (the preferences pop-up offers no other) counts as
// F15, the default.
MenuKeystroke menuKeystrokeFor(std::int64_t type, bool shift, bool option, bool control);

// The same from the settings store (`menuKeystrokeType`,
// `menuKeystrokeUseShift`, `menuKeystrokeUseOption`, `menuKeystrokeUseControl`).
MenuKeystroke menuKeystrokeFromSettings();

}  // namespace xtension9
