#include "qxphost/CallbackRegistry.h"

#include <algorithm>

namespace qxphost {

xdk::CBRegID CallbackRegistry::add(const void* owner, xdk::OSType xt, xdk::CBCode code, xdk::XTCallbackProc proc,
                                   xdk::QXPXTCallbackHandler handler, xdk::CBFlags flags, xdk::CBPriority priority) {
    Registration r;
    r.id = nextID_++;
    if (nextID_ == 0) nextID_ = 1;  // 0 is never an id
    r.owner = owner;
    r.xt = xt;
    r.code = code;
    r.proc = proc;
    r.handler = std::move(handler);
    r.flags = flags;
    r.priority = priority;
    regs_.push_back(std::move(r));
    TraceEntry e;
    e.kind = TraceEntry::Kind::Register;
    e.xt = xt;
    e.code = code;
    e.flags = flags;
    e.priority = priority;
    e.id = regs_.back().id;
    trace_.add(e);
    return regs_.back().id;
}

xdk::XTError CallbackRegistry::change(xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority priority,
                                      xdk::CBRegID id) {
    auto it = std::find_if(regs_.begin(), regs_.end(), [&](const Registration& r) { return r.id == id; });
    xdk::XTError result = xdk::kNoErr;
    xdk::OSType xt = 0;
    if (it == regs_.end() || it->code != code) {
        result = xdk::kXTErrNotFound;
    } else {
        it->flags = flags;
        it->priority = priority;
        xt = it->xt;
    }
    TraceEntry e;
    e.kind = TraceEntry::Kind::Change;
    e.xt = xt;
    e.code = code;
    e.flags = flags;
    e.priority = priority;
    e.id = id;
    e.result = result;
    trace_.add(e);
    return result;
}

void CallbackRegistry::remove(xdk::CBRegID id) {
    auto it = std::find_if(regs_.begin(), regs_.end(), [&](const Registration& r) { return r.id == id; });
    if (it == regs_.end()) return;
    // The handler may be the last owner of objects whose destructors call
    // back into the registry, so it is destroyed after the erase.
    Registration gone = std::move(*it);
    regs_.erase(it);
}

void CallbackRegistry::removeOwner(const void* owner) {
    std::vector<Registration> gone;
    for (auto it = regs_.begin(); it != regs_.end();) {
        if (it->owner == owner) {
            gone.push_back(std::move(*it));
            it = regs_.erase(it);
        } else {
            ++it;
        }
    }
}

int CallbackRegistry::call(xdk::CBCode code, void* param, const void* onlyOwner) {
    std::vector<Registration> due;
    for (const auto& r : regs_)
        if (r.code == code && r.active() && (onlyOwner == nullptr || r.owner == onlyOwner)) due.push_back(r);
    std::stable_sort(due.begin(), due.end(),
                     [](const Registration& a, const Registration& b) { return a.priority < b.priority; });
    int called = 0;
    for (const auto& r : due) {
        const Registration* now = find(r.id);
        if (now == nullptr || !now->active()) continue;
        // The snapshot's copy is called, so a callback may drop its own
        // registration while it runs.
        const void* outer = calling_;
        calling_ = r.owner;
        const xdk::XTError result = r.proc ? r.proc(param) : (r.handler ? r.handler(param) : xdk::kNoErr);
        calling_ = outer;
        ++called;
        TraceEntry e;
        e.kind = TraceEntry::Kind::Call;
        e.xt = r.xt;
        e.code = code;
        e.flags = r.flags;
        e.priority = r.priority;
        e.id = r.id;
        e.result = result;
        trace_.add(e);
    }
    return called;
}

const Registration* CallbackRegistry::find(xdk::CBRegID id) const {
    for (const auto& r : regs_)
        if (r.id == id) return &r;
    return nullptr;
}

std::vector<Registration> CallbackRegistry::registrations(xdk::CBCode code) const {
    std::vector<Registration> out;
    for (const auto& r : regs_)
        if (r.code == code) out.push_back(r);
    return out;
}

std::vector<Registration> CallbackRegistry::ofOwner(const void* owner) const {
    std::vector<Registration> out;
    for (const auto& r : regs_)
        if (r.owner == owner) out.push_back(r);
    return out;
}

bool CallbackRegistry::anyActive(xdk::CBCode code) const {
    for (const auto& r : regs_)
        if (r.code == code && r.active()) return true;
    return false;
}

}  // namespace qxphost
