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

xdk::XTError CallbackRegistry::change(xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority priority, xdk::CBRegID id) {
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

namespace {

// What a call takes of a registration when it starts: the registrations due
// and the order they are called in are fixed then, whatever the callbacks
// switch while they run.
struct Due {
    xdk::CBRegID id;
    const void* owner;
    xdk::OSType xt;
    xdk::CBFlags flags;
    xdk::CBPriority priority;
};

// Most codes have a registration or two: those are kept without the heap.
constexpr std::size_t kDueInPlace = 8;

}  // namespace

int CallbackRegistry::call(xdk::CBCode code, void* param, const void* onlyOwner) {
    Due inPlace[kDueInPlace];
    std::vector<Due> more;
    Due* due = inPlace;
    std::size_t count = 0;
    for (const auto& r : regs_) {
        if (r.code != code || !r.active() || (onlyOwner != nullptr && r.owner != onlyOwner)) continue;
        if (count == kDueInPlace && more.empty()) {
            more.assign(inPlace, inPlace + count);
            due = nullptr;
        }
        const Due d{r.id, r.owner, r.xt, r.flags, r.priority};
        if (due == nullptr)
            more.push_back(d);
        else
            inPlace[count] = d;
        ++count;
    }
    if (due == nullptr) due = more.data();
    // In priority order, registration order among equals: a few by
    // insertion, more by the library's stable sort (which takes a buffer).
    const auto before = [](const Due& a, const Due& b) { return a.priority < b.priority; };
    if (count <= kDueInPlace) {
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = i; j > 0 && before(due[j], due[j - 1]); --j) std::swap(due[j], due[j - 1]);
    } else {
        std::stable_sort(due, due + count, before);
    }
    int called = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Due& d = due[i];
        const Registration* now = find(d.id);
        if (now == nullptr || !now->active()) continue;
        // The callback may drop its own registration while it runs, so it
        // runs from a copy of its handler, never from the registry.
        const xdk::XTCallbackProc proc = now->proc;
        const xdk::QXPXTCallbackHandler handler = proc ? xdk::QXPXTCallbackHandler() : now->handler;
        const void* outer = calling_;
        calling_ = d.owner;
        const xdk::XTError result = proc ? proc(param) : (handler ? handler(param) : xdk::kNoErr);
        calling_ = outer;
        ++called;
        TraceEntry e;
        e.kind = TraceEntry::Kind::Call;
        e.xt = d.xt;
        e.code = code;
        e.flags = d.flags;
        e.priority = d.priority;
        e.id = d.id;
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
