#pragma once
// Host strings the XTension is handed and must release: read once, released
// at once, so no caller can forget either.

#include <optional>
#include <string>
#include <string_view>

#include "xdk/FuncGroups.h"
#include "xdk/Types.h"

namespace xtshared {

// A new host string of the UTF-8 text, for the caller to release; null when
// the host makes none. The same string xdk::newHostString makes.
xdk::HostStringRef makeString(const xdk::XTStringGroup& strings, std::string_view utf8);

// The UTF-8 text of a host string the caller still owns ("" for null); the
// same text xdk::hostStringToUtf8 reads.
std::string stringText(const xdk::XTStringGroup& strings, xdk::HostStringRef s);

// The text of a host string that a call answered with `error`; the string is
// released whatever the answer. Nothing when the string is null or the call
// failed.
std::optional<std::string> takeString(xdk::XTError error, xdk::HostStringRef s);

// The same for a call that answers no error: "" for a null string.
std::string takeString(xdk::HostStringRef s);

}  // namespace xtshared
