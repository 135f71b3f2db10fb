#pragma once
// The print-time callbacks an XTension registers at setup with a kept
// registration id and switches on only while it outputs. Which codes they
// are comes from the callback table of the interface the XTension was
// accepted for (xdk/CallbackCodes.h); switching goes through the host's
// change-registration call with the kept id, priority 200.

#include <array>

#include "xdk/Activation.h"
#include "xdk/CallbackCodes.h"
#include "xdk/Types.h"

namespace xtshared {

// The callbacks that are on only while an output runs, in the order setup
// switches them off.
inline constexpr std::array kPrintTimeSwitched = {
    xdk::CallbackRole::printJobInfo,
    xdk::CallbackRole::registrationText,
    xdk::CallbackRole::printJobName,
    xdk::CallbackRole::glyphCollection,
};

// The interface's table; set at setup before anything is registered.
void useCallbackCodes(const xdk::InterfaceCallbackCodes& codes);
const xdk::InterfaceCallbackCodes& callbackCodes();

// Registers `proc` for the role's code of the interface, with no kept id. A
// role the interface lacks is not registered (kXTErrNotSupported).
xdk::XTError registerCallback(const xdk::SetupRecord& setup, xdk::CallbackRole role, xdk::XTCallbackProc proc,
                              xdk::CBFlags flags, xdk::CBPriority priority);

// Registers `proc` for the role's code (flags 7) and keeps the id the host
// gives it, so the callback can be switched. A role the interface lacks is
// not registered (kXTErrNotSupported).
xdk::XTError registerSwitchedCallback(const xdk::SetupRecord& setup, xdk::CallbackRole role, xdk::XTCallbackProc proc,
                                      xdk::CBPriority priority = xdk::kPriorityNormal);

// Flags 7 (on) or 0 (off), priority 200, the kept id. A code with no kept
// id is ignored: only the kept callbacks are ever switched. Switching off a
// callback already switched off here is not asked of the host again.
void TurnCBCode_ON(xdk::CBCode code);
void TurnCBCode_OFF(xdk::CBCode code);

// The same by role: the code the interface in force gives the role, so a
// caller never names another version's number. A role the interface lacks
// switches nothing.
void turnRoleOn(xdk::CallbackRole role);
void turnRoleOff(xdk::CallbackRole role);

// The kept id of a code; 0 for a code that keeps none.
xdk::CBRegID GetCBCodeID(xdk::CBCode code);

// Every callback of kPrintTimeSwitched off.
void switchPrintTimeCallbacksOff();

}  // namespace xtshared
