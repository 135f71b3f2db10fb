/*
 * Asks the host's box group about a page item, using a process-wide record that setXTItemHost
 * fills and the process reset empties.
 */
#include "MyLibrariesQ8XT/XTItems.h"

#include "MyLibrariesQ8XT/XTStrings.h"
#include "foundation/ProcessReset.h"

namespace mylib {
namespace {

XTItemHost& host() {
    static XTItemHost h;
    static const foundation::ProcessResetRegistration reset{"mylib.xtitemhost", foundation::ResetLayer::Product,
                                                            [] { h = XTItemHost{}; }};
    return h;
}

}  // namespace

void setXTItemHost(const XTItemHost& h) { host() = h; }
const XTItemHost& xtItemHost() { return host(); }

void GetDisplayPageString(xdk::BoxRef box, foundation::Str255& out) {
    // Cleared before the group check, so no old page name survives when there is no group.
    out = foundation::Str255{};
    const xdk::XTBoxGroup* boxes = host().boxes;
    if (!boxes) return;
    xdk::HostStringRef name = nullptr;
    boxes->boxPageName(box, &name);
    // A failed call may still have handed a string out; it is released too.
    TakeLocalStringFromQXStringRef(name, out);
}

bool BoxIsDropShadowBox(xdk::BoxRef box) {
    const XTItemHost& h = host();
    if (!h.dropShadowXTPresent || !h.boxes) return false;
    // Starts as false, and the answer needs both a successful call and a set flag, so a failed
    // query counts as no shadow.
    bool set = false;
    return h.boxes->boxAttribute(box, kDropShadowAttribute, &set) == xdk::kNoErr && set;
}

}  // namespace mylib
