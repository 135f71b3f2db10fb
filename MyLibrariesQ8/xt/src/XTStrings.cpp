/*
 * Converts text between host strings and Mac Roman strings, with UTF-8 as the step between. All
 * calls go through one installed string group, which must be set before the first conversion and
 * stay set while host strings are still to be released.
 */
#include "MyLibrariesQ8XT/XTStrings.h"

#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"

namespace mylib {
namespace {

// Returns a reference to the pointer, so the setter can assign through it.
const xdk::XTStringGroup*& stringGroup() {
    static const xdk::XTStringGroup* group = nullptr;
    static const foundation::ProcessResetRegistration reset{"mylib.xtstrings", foundation::ResetLayer::Product,
                                                            [] { group = nullptr; }};
    return group;
}

}  // namespace

void setXTStringGroup(const xdk::XTStringGroup* strings) { stringGroup() = strings; }
const xdk::XTStringGroup* xtStringGroup() { return stringGroup(); }

void GetLocalStringFromQXStringRef(xdk::HostStringRef text, foundation::Str255& out) {
    out = foundation::Str255{};
    const xdk::XTStringGroup* strings = stringGroup();
    if (text == nullptr || strings == nullptr) return;
    // One Mac Roman byte per character, so the cut at 255 falls between characters.
    out = foundation::Str255::fromUtf8(xdk::hostStringToUtf8(*strings, text));
}

void TakeLocalStringFromQXStringRef(xdk::HostStringRef text, foundation::Str255& out) {
    // The text must be read before the release, after which the host string may no longer be used.
    GetLocalStringFromQXStringRef(text, out);
    ReleaseQXStringRef(text);
}

xdk::HostStringRef NewQXStringRefFromLocalString(const foundation::Str255& text) {
    const xdk::XTStringGroup* strings = stringGroup();
    if (strings == nullptr) return nullptr;
    return xdk::newHostString(*strings, text.utf8());
}

void ReleaseQXStringRef(xdk::HostStringRef text) {
    // Null strings are accepted, so callers can release without checking what a host call gave
    // them.
    if (text != nullptr && stringGroup() != nullptr) stringGroup()->release(text);
}

}  // namespace mylib
