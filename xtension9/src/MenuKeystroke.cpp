#include "xtension9/MenuKeystroke.h"

#include "engine/core/LotvaneGlobals.h"

namespace xtension9 {

MenuKeystroke menuKeystrokeFor(std::int64_t type, bool shift, bool option, bool control) {
    if (type < 0 || type > kDefaultKeystrokeType) type = kDefaultKeystrokeType;
    MenuKeystroke k;
    k.key = static_cast<char16_t>(kF1Key + type);
    if (shift) k.modifierMask += kShiftMask;
    if (option) k.modifierMask += kOptionMask;
    if (control) k.modifierMask += kControlMask;
    return k;
}

MenuKeystroke menuKeystrokeFromSettings() {
    // The settings store already replaced values of the wrong kind by their
    // defaults when it loaded them.
    using engine::GlobalsAccess;
    return menuKeystrokeFor(GlobalsAccess::intGlobal("menuKeystrokeType"),
                            GlobalsAccess::boolGlobal("menuKeystrokeUseShift"),
                            GlobalsAccess::boolGlobal("menuKeystrokeUseOption"),
                            GlobalsAccess::boolGlobal("menuKeystrokeUseControl"));
}

}  // namespace xtension9
