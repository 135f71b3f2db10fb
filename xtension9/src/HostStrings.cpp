/*
 * Turns host strings into UTF-8 text and releases each one it converts.
 */
#include "xtension9/HostStrings.h"

#include "xdk/Kit.h"
#include "xtension9/SetupFuncGroups.h"

namespace xtension9 {

std::optional<std::string> takeString(xdk::XTError error, xdk::HostStringRef s) {
    if (s == nullptr || gXTStringFG == nullptr) return std::nullopt;
    std::string text = xdk::hostStringToUtf8(*gXTStringFG, s);
    // Released before the error is checked, so a string delivered along with an error does not
    // leak.
    gXTStringFG->release(s);
    if (error != xdk::kNoErr) return std::nullopt;
    return text;
}

std::string takeString(xdk::HostStringRef s) { return takeString(xdk::kNoErr, s).value_or(std::string()); }

}  // namespace xtension9
