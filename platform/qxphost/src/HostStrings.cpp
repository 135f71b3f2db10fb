/*
 * Makes, reads, changes and frees the UTF-16 strings that the host and XTensions pass to each
 * other, and offers these calls as one function table. Strings are created through makeHostString
 * and freed through releaseHostString, which keep the shared live count in step. Whether a string
 * can change is fixed when it is made, and the calls that change text refuse the others. Reading
 * calls take a null string as empty text.
 */
#include <algorithm>
#include <atomic>

#include "HostObjects.h"
#include "foundation/Strings.h"

namespace qxphost {

namespace {

std::atomic<int> gLiveStrings{0};

xdk::XTError createString(const char16_t* units, std::uint32_t length, xdk::HostStringRef* out) {
    // A null pointer is accepted only with length 0; the empty literal then stands in, because a
    // standard string must not be built from null.
    if (out == nullptr || (units == nullptr && length != 0)) return xdk::kXTErrBadParameter;
    *out = makeHostString(std::u16string(units ? units : u"", length));
    return xdk::kNoErr;
}

xdk::XTError createMutableString(xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = makeHostString(std::u16string(), true);
    return xdk::kNoErr;
}

std::uint32_t getLength(xdk::HostStringRef s) { return s ? static_cast<std::uint32_t>(s->units.size()) : 0; }

// Copies at most `capacity` units and adds no terminator: a 10-unit string read into room for 4
// returns 4. The full size comes from getLength.
std::uint32_t getCharacters(xdk::HostStringRef s, char16_t* buffer, std::uint32_t capacity) {
    if (s == nullptr || buffer == nullptr) return 0;
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(capacity, s->units.size()));
    std::copy_n(s->units.begin(), n, buffer);
    return n;
}

xdk::XTError setCharacters(xdk::HostStringRef s, const char16_t* units, std::uint32_t length) {
    if (s == nullptr || !s->isMutable || (units == nullptr && length != 0)) return xdk::kXTErrBadParameter;
    s->units.assign(units ? units : u"", length);
    return xdk::kNoErr;
}

xdk::XTError append(xdk::HostStringRef s, xdk::HostStringRef tail) {
    if (s == nullptr || !s->isMutable) return xdk::kXTErrBadParameter;
    // A null tail adds nothing and still succeeds, but a null or fixed target is an error.
    if (tail) s->units += tail->units;
    return xdk::kNoErr;
}

// Order goes by UTF-16 unit value, not by language rules: "Z" (0x5A) comes before "a" (0x61). Null
// and empty strings compare equal.
std::int32_t compare(xdk::HostStringRef a, xdk::HostStringRef b) {
    const std::u16string& x = a ? a->units : std::u16string();
    const std::u16string& y = b ? b->units : std::u16string();
    return x < y ? -1 : (y < x ? 1 : 0);
}

void release(xdk::HostStringRef s) { releaseHostString(s); }

}  // namespace

std::string utf8Of(xdk::HostStringRef s) { return s ? foundation::utf8FromUtf16(s->units) : std::string(); }

bool holdsText(xdk::HostStringRef s, std::string_view utf8) {
    const std::u16string_view units = s ? std::u16string_view(s->units) : std::u16string_view();
    // An ASCII text is one unit per byte: compared in place, without
    // converting either side.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::equal(units.begin(), units.end(), utf8.begin(), utf8.end(),
                          [](char16_t u, char c) { return u == static_cast<char16_t>(c); });
    // Outside ASCII the lengths differ, so units and bytes cannot be paired: "é" is one unit,
    // 0x00E9, but two bytes, C3 A9.
    return foundation::utf8FromUtf16(units) == utf8;
}

xdk::HostStringRef makeHostString(std::u16string units, bool isMutable) {
    ++gLiveStrings;
    return new xdk::XTHostString{std::move(units), isMutable};
}

void releaseHostString(xdk::HostStringRef s) {
    if (s == nullptr) return;
    --gLiveStrings;
    delete s;
}

int liveHostStringCount() { return gLiveStrings; }

const xdk::XTStringGroup& stringGroup() {
    static const xdk::XTStringGroup table{{xdk::group::kXTString, sizeof(xdk::XTStringGroup)},
                                          createString,
                                          createMutableString,
                                          getLength,
                                          getCharacters,
                                          setCharacters,
                                          append,
                                          compare,
                                          release};
    return table;
}

}  // namespace qxphost
