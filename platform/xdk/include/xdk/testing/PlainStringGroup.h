#pragma once
// A host string group over plain UTF-16 strings, for checking the kit's
// conversions without a host: tests and fuzz harnesses use it.

#include <algorithm>
#include <cstdint>
#include <string>

#include "xdk/FuncGroups.h"

namespace xdk::testing {

struct PlainStringGroup {
    static const std::u16string& units(HostStringRef s) { return *reinterpret_cast<std::u16string*>(s); }
    static XTError create(const char16_t* text, std::uint32_t length, HostStringRef* out) {
        *out = reinterpret_cast<HostStringRef>(new std::u16string(text, length));
        return kNoErr;
    }
    static std::uint32_t length(HostStringRef s) { return static_cast<std::uint32_t>(units(s).size()); }
    static std::uint32_t characters(HostStringRef s, char16_t* buffer, std::uint32_t capacity) {
        const std::uint32_t n = std::min(capacity, length(s));
        std::copy_n(units(s).begin(), n, buffer);
        return n;
    }
    static void release(HostStringRef s) { delete reinterpret_cast<std::u16string*>(s); }

    static XTStringGroup group() {
        XTStringGroup g{};
        g.createString = create;
        g.getLength = length;
        g.getCharacters = characters;
        g.release = release;
        return g;
    }
};

}  // namespace xdk::testing
