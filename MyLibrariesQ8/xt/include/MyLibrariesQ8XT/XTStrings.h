#pragma once
// Host strings and the library's length-prefixed Mac Roman strings. A host
// text becomes Mac Roman with "?" for each character that has no Mac Roman
// form, cut at 255 characters (one byte each, so never inside a character):
// the rest of the system reads these bytes as Mac Roman, so UTF-8 bytes must
// never land in them.

#include "foundation/MacRoman.h"
#include "xdk/FuncGroups.h"

namespace mylib {

// The host's string group the members use; the XTension installs it at
// setup (nullptr: none, every host text is empty).
void setXTStringGroup(const xdk::XTStringGroup* strings);
const xdk::XTStringGroup* xtStringGroup();

// Empties `out`, then sets it to the host string's text (not released).
void GetLocalStringFromQXStringRef(xdk::HostStringRef text, foundation::Str255& out);
// The same, releasing the string; for texts the host hands out.
void TakeLocalStringFromQXStringRef(xdk::HostStringRef text, foundation::Str255& out);
// A new host string of a length-prefixed text, made from its real length
// (nullptr without a string group); the caller releases it.
xdk::HostStringRef NewQXStringRefFromLocalString(const foundation::Str255& text);
void ReleaseQXStringRef(xdk::HostStringRef text);

}  // namespace mylib
