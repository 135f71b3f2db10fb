/*
 * Stands in for the host's string group: a host string is a pointer to a heap-allocated UTF-16
 * string cast to the host's reference type. Creation enters the pointer in a shared table and
 * release takes it out, so whatever is left in the table was not released. The group record offers
 * these functions through the same pointers that the library calls.
 */
#pragma once
// Host strings for tests of the members: UTF-16 texts in a table, counted so
// a test sees every string released.

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "xdk/FuncGroups.h"

namespace mylibtest {

struct FakeStrings {
    static std::set<std::u16string*>& live() {
        static std::set<std::u16string*> strings;
        return strings;
    }
    static xdk::XTError create(const char16_t* units, std::uint32_t length, xdk::HostStringRef* out) {
        auto* s = new std::u16string(units, length);
        live().insert(s);
        *out = reinterpret_cast<xdk::HostStringRef>(s);
        return xdk::kNoErr;
    }
    // The cast is valid only for references made by create and not yet released.
    static std::u16string& of(xdk::HostStringRef s) { return *reinterpret_cast<std::u16string*>(s); }
    static std::uint32_t length(xdk::HostStringRef s) { return static_cast<std::uint32_t>(of(s).size()); }
    static std::uint32_t characters(xdk::HostStringRef s, char16_t* buffer, std::uint32_t capacity) {
        // Copies no more than the buffer holds and adds no ending zero; the caller must use the
        // returned count.
        const std::uint32_t n = std::min(capacity, length(s));
        std::memcpy(buffer, of(s).data(), n * sizeof(char16_t));
        return n;
    }
    static void release(xdk::HostStringRef s) {
        auto* p = reinterpret_cast<std::u16string*>(s);
        // Taken out of the table before the memory is freed, so the table holds live strings only.
        live().erase(p);
        delete p;
    }
    static const xdk::XTStringGroup& group() {
        // Built once and kept for the process, so a pointer to it can stay installed between
        // tests.
        static const xdk::XTStringGroup g = [] {
            xdk::XTStringGroup t{};
            t.header = {xdk::XTStringGroup::kGroupID, sizeof(xdk::XTStringGroup)};
            t.createString = &create;
            t.getLength = &length;
            t.getCharacters = &characters;
            t.release = &release;
            return t;
        }();
        return g;
    }
    static xdk::HostStringRef make(const std::u16string& text) {
        xdk::HostStringRef s = nullptr;
        // Goes through create, so strings made by a test are counted too.
        create(text.data(), static_cast<std::uint32_t>(text.size()), &s);
        return s;
    }
};

}  // namespace mylibtest
