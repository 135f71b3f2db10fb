#pragma once
// Host strings: UTF-16 texts owned by the host. An XTension creates, reads
// and releases them only through the string group (FuncGroups.h); the kit's
// helpers below wrap the common conversions.

#include <cstdint>
#include <string>

namespace xdk {

struct XTHostString;  // defined by the host
using HostStringRef = XTHostString*;

}  // namespace xdk
