#include "xtshared/CallbackSwitch.h"

#include <vector>

#include "foundation/ProcessReset.h"
#include "xtshared/HostGroups.h"

namespace xtshared {

namespace {

struct KeptCallback {
    xdk::CBCode code;
    xdk::CBRegID id;
    // As last switched here (registered on). Only this XTension holds the
    // id, so nothing else switches it.
    bool on = true;
};

struct SwitchState {
    const xdk::InterfaceCallbackCodes* codes = &xdk::kCallbackCodesSince8;
    std::vector<KeptCallback> kept;
};

SwitchState& state() {
    static SwitchState s;
    // The ids belong to the host that gave them.
    static const foundation::ProcessResetRegistration reset{"xtshared.callbackswitch", foundation::ResetLayer::Product,
                                                            [] { state() = SwitchState{}; }};
    return s;
}

KeptCallback* keptCallback(xdk::CBCode code) {
    for (KeptCallback& k : state().kept)
        if (k.code == code) return &k;
    return nullptr;
}

void switchCallback(xdk::CBCode code, xdk::CBFlags flags) {
    KeptCallback* kept = keptCallback(code);
    const xdk::XTXTensionGroup* xtension = hostGroups().xtension;
    if (kept == nullptr || kept->id == 0 || xtension == nullptr) return;
    const bool on = (flags & xdk::kCBActive) != 0;
    // Every output switches all of its callbacks off after it, most of them
    // never switched on: the host is asked only for a change. Switching on
    // is always asked for.
    if (!on && !kept->on) return;
    if (xtension->changeCallbackRegistration(code, flags, xdk::kPriorityNormal, kept->id) == xdk::kNoErr) kept->on = on;
}

}  // namespace

void useCallbackCodes(const xdk::InterfaceCallbackCodes& codes) { state().codes = &codes; }

const xdk::InterfaceCallbackCodes& callbackCodes() { return *state().codes; }

xdk::XTError registerCallback(const xdk::SetupRecord& setup, xdk::CallbackRole role, xdk::XTCallbackProc proc,
                              xdk::CBFlags flags, xdk::CBPriority priority) {
    const xdk::CBCode code = callbackCodes().code(role);
    if (code == 0) return xdk::kXTErrNotSupported;
    return setup.registerCallback(code, proc, flags, priority);
}

xdk::XTError registerSwitchedCallback(const xdk::SetupRecord& setup, xdk::CallbackRole role, xdk::XTCallbackProc proc,
                                      xdk::CBPriority priority) {
    const xdk::CBCode code = callbackCodes().code(role);
    if (code == 0) return xdk::kXTErrNotSupported;
    xdk::CBRegID id = 0;
    const xdk::XTError answer = setup.registerCallback(code, proc, xdk::kCBActive, priority, &id);
    // A setup that runs again (another host of this process) replaces the
    // earlier host's id.
    std::vector<KeptCallback>& kept = state().kept;
    std::erase_if(kept, [code](const KeptCallback& k) { return k.code == code; });
    kept.push_back({code, id, true});
    return answer;
}

xdk::CBRegID GetCBCodeID(xdk::CBCode code) {
    const KeptCallback* kept = keptCallback(code);
    return kept ? kept->id : 0;
}

void TurnCBCode_ON(xdk::CBCode code) { switchCallback(code, xdk::kCBActive); }

void TurnCBCode_OFF(xdk::CBCode code) { switchCallback(code, xdk::kCBInactive); }

void turnRoleOn(xdk::CallbackRole role) {
    if (const xdk::CBCode code = callbackCodes().code(role); code != 0) TurnCBCode_ON(code);
}

void turnRoleOff(xdk::CallbackRole role) {
    if (const xdk::CBCode code = callbackCodes().code(role); code != 0) TurnCBCode_OFF(code);
}

void switchPrintTimeCallbacksOff() {
    for (xdk::CallbackRole role : kPrintTimeSwitched) turnRoleOff(role);
}

}  // namespace xtshared
