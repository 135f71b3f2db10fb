#pragma once
// Host strings the XTension is handed and must release: read once, released
// at once, so no caller can forget either.

#include <optional>
#include <string>

#include "xdk/FuncGroups.h"
#include "xdk/Types.h"

namespace xtshared {

// The text of a host string that a call answered with `error`; the string is
// released whatever the answer. Nothing when the string is null or the call
// failed.
std::optional<std::string> takeString(xdk::XTError error, xdk::HostStringRef s);

// The same for a call that answers no error: "" for a null string.
std::string takeString(xdk::HostStringRef s);

}  // namespace xtshared
