#include "xtshared/HostStrings.h"

#include "xdk/Kit.h"
#include "xtshared/HostGroups.h"

namespace xtshared {

std::optional<std::string> takeString(xdk::XTError error, xdk::HostStringRef s) {
    const xdk::XTStringGroup* strings = hostGroups().string;
    if (s == nullptr || strings == nullptr) return std::nullopt;
    std::string text = xdk::hostStringToUtf8(*strings, s);
    strings->release(s);
    if (error != xdk::kNoErr) return std::nullopt;
    return text;
}

std::string takeString(xdk::HostStringRef s) { return takeString(xdk::kNoErr, s).value_or(std::string()); }

}  // namespace xtshared
