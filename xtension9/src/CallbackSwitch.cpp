/*
 * Switches print-time callbacks by changing the flags of a registration the host already holds,
 * found by its kept id, not by registering again. Both public switches meet in switchCallback,
 * which needs the id filled in and gXTXTensionFG bound.
 */
#include "xtension9/CallbackSwitch.h"

#include "foundation/ProcessReset.h"
#include "xtension9/SetupFuncGroups.h"

namespace xtension9 {

xdk::CBRegID gRegTextCbrID = 0;
xdk::CBRegID gJobInfoCbrID = 0;
xdk::CBRegID gPrintJobNameCbrID = 0;
xdk::CBRegID gGhyphCollectionCbrID = 0;

namespace {
// After a process reset the ids read 0 again, so a switch cannot use an id kept from before it.
const foundation::ProcessResetRegistration gCallbackIdsReset{"xtension9.callbackids", foundation::ResetLayer::Product,
                                                             [] {
                                                                 gRegTextCbrID = gJobInfoCbrID = 0;
                                                                 gPrintJobNameCbrID = gGhyphCollectionCbrID = 0;
                                                             }};
}  // namespace

namespace {

void switchCallback(xdk::CBCode code, xdk::CBFlags flags) {
    const xdk::CBRegID id = GetCBCodeID(code);
    // Id 0 stands both for a code outside the four and for one not registered yet; either way the
    // switch does nothing and reports nothing.
    if (id == 0 || gXTXTensionFG == nullptr) return;
    gXTXTensionFG->changeCallbackRegistration(code, flags, xdk::kPriorityNormal, id);
}

}  // namespace

xdk::CBRegID GetCBCodeID(xdk::CBCode code) {
    switch (code) {
        case xdk::cbcode::kRegistrationText: return gRegTextCbrID;
        case xdk::cbcode::kPrintJobInfo: return gJobInfoCbrID;
        case xdk::cbcode::kPrintJobName: return gPrintJobNameCbrID;
        case xdk::cbcode::kGlyphCollection: return gGhyphCollectionCbrID;
        default: return 0;
    }
}

void TurnCBCode_ON(xdk::CBCode code) { switchCallback(code, xdk::kCBActive); }

void TurnCBCode_OFF(xdk::CBCode code) { switchCallback(code, xdk::kCBInactive); }

}  // namespace xtension9
