#pragma once
// What the dialog-generation XTensions ask of a page item: the name of the
// page it is on and whether it carries a drop shadow. Reached through the
// host's box group, which the XTension binds at setup together with what it
// learnt of the drop-shadow XTension; without the group every member
// answers an empty text or false.

#include <cstdint>

#include "foundation/MacRoman.h"
#include "xdk/PreflightGroups.h"

namespace mylib {

struct XTItemHost {
    const xdk::XTBoxGroup* boxes = nullptr;
    // The drop-shadow XTension was there at setup.
    bool dropShadowXTPresent = false;
};
void setXTItemHost(const XTItemHost& host);
const XTItemHost& xtItemHost();

// The box attribute the drop-shadow XTension sets on a box it shades: the
// characters "SHDQ" as the bytes lie in memory.
inline constexpr xdk::OSType kDropShadowAttribute = 0x51444853;

// The host's name of the page that holds the item, in Mac Roman; empty when
// the host gives none.
void GetDisplayPageString(xdk::BoxRef box, foundation::Str255& out);
// True when the drop-shadow XTension is present and the box has its
// attribute set.
bool BoxIsDropShadowBox(xdk::BoxRef box);

}  // namespace mylib
