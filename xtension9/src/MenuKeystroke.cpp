#include "xtension9/MenuKeystroke.h"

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

MenuKeystroke menuKeystrokeFromSettings(const foundation::Dictionary& settings) {
    auto number = [&](const char* key) -> std::int64_t {
        auto it = settings.find(key);
        return it != settings.end() && (it->second.isInteger() || it->second.isReal()) ? it->second.integerValue()
                                                                                  : kDefaultKeystrokeType;
    };
    auto flag = [&](const char* key) {
        auto it = settings.find(key);
        return it != settings.end() && it->second.isNumber() && it->second.boolValue();
    };
    return menuKeystrokeFor(number("menuKeystrokeType"), flag("menuKeystrokeUseShift"), flag("menuKeystrokeUseOption"),
                            flag("menuKeystrokeUseControl"));
}

}  // namespace xtension9
