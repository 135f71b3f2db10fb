#pragma once
// The host's callback registrations: plain-function registrations made
// through the setup record and handler registrations made through the
// callback object. Each has an owner (the XTension that made it), a code,
// flags and a priority, and an id by which it is switched.
//
// Calling a code calls its registrations whose flags are not 0, in ascending
// priority and then registration order. A callback may switch registrations
// (its own included) while it runs; a registration switched off before its
// turn is not called.

#include <functional>
#include <vector>

#include "qxphost/Trace.h"
#include "xdk/QXPXTCallback.h"
#include "xdk/Types.h"

namespace qxphost {

struct Registration {
    xdk::CBRegID id = 0;
    const void* owner = nullptr;
    xdk::OSType xt = 0;
    xdk::CBCode code = 0;
    xdk::XTCallbackProc proc = nullptr;  // set for setup-record registrations
    xdk::QXPXTCallbackHandler handler;   // set for callback-object registrations
    xdk::CBFlags flags = 0;
    xdk::CBPriority priority = 0;
    bool active() const { return flags != xdk::kCBInactive; }
};

class CallbackRegistry {
public:
    explicit CallbackRegistry(Trace& trace) : trace_(trace) {}

    xdk::CBRegID add(const void* owner, xdk::OSType xt, xdk::CBCode code, xdk::XTCallbackProc proc,
                     xdk::QXPXTCallbackHandler handler, xdk::CBFlags flags, xdk::CBPriority priority);
    // Switches the registration with this id; it must be of this code.
    xdk::XTError change(xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority priority, xdk::CBRegID id);
    void remove(xdk::CBRegID id);
    void removeOwner(const void* owner);

    // Calls the active registrations of `code` (of one owner only, when
    // given); answers how many were called.
    int call(xdk::CBCode code, void* param, const void* onlyOwner = nullptr);

    // The owner of the registration being called right now (the innermost
    // one when callbacks nest); nullptr outside a call.
    const void* callingOwner() const { return calling_; }

    const Registration* find(xdk::CBRegID id) const;
    std::vector<Registration> registrations(xdk::CBCode code) const;
    std::vector<Registration> ofOwner(const void* owner) const;
    bool anyActive(xdk::CBCode code) const;

private:
    Trace& trace_;
    std::vector<Registration> regs_;
    xdk::CBRegID nextID_ = 1;
    const void* calling_ = nullptr;
};

}  // namespace qxphost
