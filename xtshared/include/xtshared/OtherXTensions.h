#pragma once
// Another XTension's function groups and callback codes, found by its
// four-character identifier (the layers XTension names its callbacks by
// 'Q','L','Y',0 and its groups by 'QLYI', so the two are asked apart).

#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"

namespace xtshared {

// Its base group id and its first group bound; false when it is missing.
bool otherXTensionGroup(const xdk::SetupRecord& setup, const char (&id)[5], xdk::GroupID& base,
                        const xdk::OtherXTGroup*& table);

// Its base callback code; false when it is missing.
bool otherXTensionCallbackBase(const xdk::SetupRecord& setup, const char (&id)[5], xdk::CBCode& base);

}  // namespace xtshared
