#pragma once
// The four print-time callbacks the engine switches on only while it outputs
// a layout: registration-mark text (92), print-job name (653), print-job
// information (681) and glyph collection (810). Their registration ids are
// kept at setup; switching goes through the host's change-registration call.

#include "xdk/Types.h"

namespace xtension9 {

extern xdk::CBRegID gRegTextCbrID;          // 92
extern xdk::CBRegID gJobInfoCbrID;          // 681
extern xdk::CBRegID gPrintJobNameCbrID;     // 653
extern xdk::CBRegID gGhyphCollectionCbrID;  // 810

// Flags 7 (on) or 0 (off), priority 200, the kept id. Any other code is
// ignored: only these four are ever switched.
void TurnCBCode_ON(xdk::CBCode code);
void TurnCBCode_OFF(xdk::CBCode code);

// The kept id of 92, 653, 681 or 810; 0 for any other code.
xdk::CBRegID GetCBCodeID(xdk::CBCode code);

}  // namespace xtension9
