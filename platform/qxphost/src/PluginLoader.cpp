// Bringing XTensions up and down: opening the bundle and module, the
// activation and setup records, and unloading.

#include <dlfcn.h>
#include <optional>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "HostImpl.h"
#include "HostMenus.h"
#include "cf/Bundle.h"
#include "foundation/FourCharCode.h"
#include "xdk/CallbackRecords.h"

namespace qxphost {

namespace {

// Every proc below gets its slot back from the hostContext that the make...Record functions fill
// in. The context is a bare pointer, so a proc may be called only while that slot is still in the
// host's list.
XTensionSlot& slotOf(void* ctx) { return *static_cast<XTensionSlot*>(ctx); }

// There must be a current host: the pointer is used unchecked, so these procs can't run outside a
// host's lifetime.
Host::Impl& hostImpl() { return Host::current()->impl(); }

// Upper case without padding, so 255 gives "0xFF". The longest result, eight digits with prefix
// and terminator, takes 11 of the 16 bytes.
std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

std::string versionText(const xdk::InterfaceVersion& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%u.%u %g", v.major, v.revision, xdk::FixedToFloat64(v.kitVersion));
    return buf;
}

// Claims an id for the slot. The registration procs refuse a slot that isn't accepted, so the
// XTension has to call this first during activation. Refusals are traced with the same details as
// acceptances.
bool acceptProc(void* ctx, xdk::OSType xtID, std::int32_t value1, std::uint32_t generation, std::uint32_t kitConstant,
                std::int32_t value2) {
    XTensionSlot& slot = slotOf(ctx);
    Host::Impl& host = hostImpl();
    // The older hosts accept only XTensions built for their own interface.
    const bool kitAccepted = !host.profile->older || kitConstant == host.profile->older->acceptedInterface;
    // The id must be non-zero, since 0 marks a slot without one. A slot may repeat its own id but
    // not change it, and two slots can't share one, because unloadXTension finds its slot by id.
    const bool yes = generation == host.profile->interfaceGeneration && kitAccepted && xtID != 0 &&
                     (slot.xtID == 0 || slot.xtID == xtID) &&
                     (host.slotForXT(xtID) == nullptr || host.slotForXT(xtID) == &slot);
    if (yes) {
        slot.xtID = xtID;
        slot.accepted = true;
    }
    TraceEntry e;
    e.kind = TraceEntry::Kind::Accept;
    e.xt = xtID;
    e.result = yes ? 1 : 0;
    e.detail = std::to_string(value1) + " " + std::to_string(generation) + " " + hex(kitConstant) + " " +
               std::to_string(value2);
    host.trace.add(e);
    return yes;
}

// Keeps the setup or hooks callback of an accepted XTension.
xdk::XTError registerProc(XTensionSlot& slot, RegisteredProc& into, TraceEntry::Kind kind, xdk::XTCallbackProc proc,
                          xdk::CBFlags flags, xdk::CBPriority priority) {
    // Nothing is stored or traced for a null proc or before acceptance. A second registration
    // replaces the first.
    if (proc == nullptr || !slot.accepted) return xdk::kXTErrBadParameter;
    into = {proc, flags, priority};
    TraceEntry e;
    e.kind = kind;
    e.xt = slot.xtID;
    e.flags = flags;
    e.priority = priority;
    hostImpl().trace.add(e);
    return xdk::kNoErr;
}

// Only stores the callback. loadXTension calls it once activation has succeeded and any hooks
// callback has answered.
xdk::XTError registerSetupProc(void* ctx, xdk::XTCallbackProc setup, xdk::CBFlags flags, xdk::CBPriority priority) {
    XTensionSlot& slot = slotOf(ctx);
    return registerProc(slot, slot.setup, TraceEntry::Kind::RegisterSetup, setup, flags, priority);
}

xdk::XTError registerHooksProc(void* ctx, xdk::XTCallbackProc hooks, xdk::CBFlags flags, xdk::CBPriority priority) {
    XTensionSlot& slot = slotOf(ctx);
    // Only the older hosts call a hooks callback.
    if (!hostImpl().profile->older) return xdk::kXTErrNotSupported;
    return registerProc(slot, slot.hooks, TraceEntry::Kind::RegisterHooks, hooks, flags, priority);
}

// Hands out dialog codes from one counter shared by all slots, so two XTensions never get the same
// code. With no codes handed out and a limit of 2, the first two calls get kFirstDialogCode and
// the one after it, and a third gets kXTErrUnavailable. On failure neither *outCode nor the
// counter changes.
xdk::XTError newDialogCodeProc(void* ctx, xdk::CBCode* outCode) {
    XTensionSlot& slot = slotOf(ctx);
    Host::Impl& host = hostImpl();
    const bool exhausted = host.options.dialogCodeLimit && host.dialogCodesHandedOut >= *host.options.dialogCodeLimit;
    const xdk::XTError result = outCode == nullptr ? xdk::kXTErrBadParameter
                                : exhausted        ? xdk::kXTErrUnavailable
                                                   : xdk::kNoErr;
    TraceEntry e;
    e.kind = TraceEntry::Kind::DialogCode;
    e.xt = slot.xtID;
    if (result == xdk::kNoErr) {
        const xdk::CBCode code = kFirstDialogCode + host.dialogCodesHandedOut++;
        slot.dialogCodes.push_back(code);
        *outCode = code;
        e.code = code;
    }
    e.result = result;
    host.trace.add(e);
    return result;
}

// Kit version and record size must match the older profile exactly, while the level may be lower
// than the host's. A profile without the older part answers kXTErrVersion whatever is passed.
xdk::XTError initKitProc(void* ctx, std::uint32_t kitVersion, std::uint32_t sizeCheck, std::uint16_t level) {
    Host::Impl& host = hostImpl();
    const auto& older = host.profile->older;
    const bool fits = older && kitVersion == older->setupKitVersion && sizeCheck == older->setupRecordSize &&
                      level <= older->level;
    const xdk::XTError result = fits ? xdk::kNoErr : xdk::kXTErrVersion;
    TraceEntry e;
    e.kind = TraceEntry::Kind::InitKit;
    e.xt = slotOf(ctx).xtID;
    e.detail = hex(kitVersion) + " " + std::to_string(sizeCheck) + " " + std::to_string(level);
    e.result = result;
    host.trace.add(e);
    return result;
}

// Sets the slot's own priority. The priorities given when registering callbacks are stored
// separately and don't change.
void priorityProc(void* ctx, xdk::CBPriority priority) {
    XTensionSlot& slot = slotOf(ctx);
    slot.priority = priority;
    TraceEntry e;
    e.kind = TraceEntry::Kind::Priority;
    e.xt = slot.xtID;
    e.priority = priority;
    hostImpl().trace.add(e);
}

// Only answers the question. A mismatch doesn't stop the load by itself: the XTension is refused
// only if its setup callback then returns an error.
xdk::XTError versionCheckProc(void* ctx, xdk::InterfaceVersion kit) {
    Host::Impl& host = hostImpl();
    const xdk::XTError result = kit == host.profile->interface ? xdk::kNoErr : xdk::kXTErrVersion;
    TraceEntry e;
    e.kind = TraceEntry::Kind::VersionCheck;
    e.xt = slotOf(ctx).xtID;
    e.detail = versionText(kit);
    e.result = result;
    host.trace.add(e);
    return result;
}

// The slot's address is the owner key, and unload removes the callbacks by that same address.
// Slots are held by unique_ptr, so growth of the list doesn't move them and the key stays valid.
// outID may be null if the caller doesn't need the id.
xdk::XTError registerCallbackProc(void* ctx, xdk::CBCode code, xdk::XTCallbackProc proc, xdk::CBFlags flags,
                                  xdk::CBPriority priority, xdk::CBRegID* outID) {
    if (proc == nullptr) return xdk::kXTErrBadParameter;
    XTensionSlot& slot = slotOf(ctx);
    const xdk::CBRegID id = hostImpl().callbacks.add(&slot, slot.xtID, code, proc, {}, flags, priority);
    if (outID) *outID = id;
    return xdk::kNoErr;
}

// A null outTable gets the same answer as an unknown group, and *outTable is written only on
// success. Failed lookups are traced too, so the trace shows which groups an XTension asked for in
// vain.
xdk::XTError getFuncGroupProc(void* ctx, xdk::GroupID group, const xdk::FuncGroupHeader** outTable) {
    Host::Impl& host = hostImpl();
    const xdk::FuncGroupHeader* table = host.self.funcGroup(group);
    const xdk::XTError result = table && outTable ? xdk::kNoErr : xdk::kXTErrNotFound;
    if (result == xdk::kNoErr) *outTable = table;
    TraceEntry e;
    e.kind = TraceEntry::Kind::BindGroup;
    e.xt = slotOf(ctx).xtID;
    e.detail = hex(group);
    e.result = result;
    host.trace.add(e);
    return result;
}

// Answers another XTension's base group id or callback code, and traces the
// question with its answer.
template <class Base>
xdk::XTError answerBase(void* ctx, TraceEntry::Kind kind, xdk::OSType xtID, std::optional<Base> base, Base* out) {
    // Base is deduced from both base and out, so the two must have the same type. The base is
    // added to the trace whenever it is known, even if a null out turns the answer into
    // kXTErrNotFound.
    Host::Impl& host = hostImpl();
    const xdk::XTError result = base && out ? xdk::kNoErr : xdk::kXTErrNotFound;
    if (result == xdk::kNoErr) *out = *base;
    TraceEntry e;
    e.kind = kind;
    e.xt = slotOf(ctx).xtID;
    e.detail = foundation::describeFourCC(xtID);
    if (base) e.detail.append(" ").append(hex(static_cast<std::uint32_t>(*base)));
    e.result = result;
    host.trace.add(e);
    return result;
}

xdk::XTError getXTBaseFuncGroupProc(void* ctx, xdk::OSType xtID, xdk::GroupID* outBase) {
    return answerBase(ctx, TraceEntry::Kind::XTBaseGroup, xtID, hostImpl().others.baseGroup(xtID), outBase);
}

xdk::XTError getXTBaseCBCodeProc(void* ctx, xdk::OSType xtID, xdk::CBCode* outBase) {
    return answerBase(ctx, TraceEntry::Kind::XTBaseCode, xtID, hostImpl().others.baseCode(xtID), outBase);
}

// For failures before a slot exists: it reports and traces but undoes nothing. Callers that have
// already registered the bundle or opened the module must release them first. Once there is a
// slot, loadXTension uses its refuse lambda instead.
LoadResult failure(Host::Impl& host, LoadResult::Status status, const std::string& path, std::string message) {
    LoadResult r;
    r.status = status;
    r.bundlePath = path;
    r.message = std::move(message);
    host.report(r.message);
    TraceEntry e;
    e.kind = TraceEntry::Kind::LoadFailed;
    e.detail = path + ": " + r.message;
    host.trace.add(e);
    return r;
}

}  // namespace

// The slot must already be in the host's list, because its index is found by searching there. The
// third slot in the list gets xtIndex 3 and resNumber 3.
xdk::ActivateRecord makeActivateRecord(XTensionSlot& slot) {
    xdk::ActivateRecord r;
    r.hostContext = &slot;
    r.acceptProc = acceptProc;
    r.registerSetupProc = registerSetupProc;
    r.priorityProc = priorityProc;
    r.registerHooksProc = registerHooksProc;
    // Numbered from 1 in loading order; the resource number is the host's
    // handle on the module's resources, here the same number.
    const auto& slots = hostImpl().slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].get() == &slot) r.xtIndex = static_cast<std::int16_t>(i + 1);
    r.resNumber = r.xtIndex;
    return r;
}

// Hooks run before setup, and this record offers only dialog codes; callbacks and function groups
// come with the setup record.
xdk::HooksRecord makeHooksRecord(XTensionSlot& slot) {
    xdk::HooksRecord r;
    r.hostContext = &slot;
    r.newDialogCodeProc = newDialogCodeProc;
    return r;
}

xdk::SetupRecord makeSetupRecord(XTensionSlot& slot) {
    xdk::SetupRecord r;
    r.hostContext = &slot;
    r.hostVersion = hostImpl().profile->interface;
    r.versionCheckProc = versionCheckProc;
    r.registerCallbackProc = registerCallbackProc;
    r.getFuncGroupProc = getFuncGroupProc;
    r.getXTBaseFuncGroupProc = getXTBaseFuncGroupProc;
    r.getXTBaseCBCodeProc = getXTBaseCBCodeProc;
    r.initKitProc = initKitProc;
    return r;
}

LoadResult Host::loadXTension(const std::string& bundlePath) { return loadXTension(bundlePath, nullptr); }

// A non-null linkedEntry is an entry point already in the process. The module lookup is then
// skipped and slot.module stays null, which tells unload that there is nothing to close.
LoadResult Host::loadXTension(const std::string& bundlePath, xdk::ActivateProc linkedEntry) {
    Impl& host = *impl_;
    std::string error;
    // Opened without registering, so a duplicate is turned away before the registry is touched.
    // Bundles are unregistered by identifier, so cleaning up after a later check would hit the
    // entry of the XTension already loaded.
    auto probe = cf::Bundle::open(bundlePath, &error);
    if (!probe) return failure(host, LoadResult::Status::NotABundle, bundlePath, "not a bundle: " + error);
    for (const auto& s : host.slots)
        if (s->bundleIdentifier == probe->identifier())
            return failure(host, LoadResult::Status::AlreadyLoaded, bundlePath,
                           "an XTension with the identifier " + probe->identifier() + " is already loaded");

    // The XTension looks itself up by identifier while it is brought up.
    auto bundle = cf::Bundle::registerBundle(bundlePath, &error);
    if (!bundle) return failure(host, LoadResult::Status::NotABundle, bundlePath, "not a bundle: " + error);
    const std::string identifier = bundle->identifier();
    std::string modulePath;
    void* module = nullptr;
    xdk::ActivateProc entry = linkedEntry;
    // Each failure in this block undoes what came before it, since no slot exists yet for unload
    // to clean up.
    if (entry == nullptr) {
        modulePath = bundle->executablePath();
        if (modulePath.empty()) {
            cf::Bundle::unregisterBundle(identifier);
            return failure(host, LoadResult::Status::NoModule, bundlePath, "the bundle has no executable module");
        }
        // Modules stay mapped once opened, as plug-in code on the platform
        // does: objects an XTension made may outlive its unloading.
        module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module == nullptr) {
            // Read at once, because dlerror reports only the most recent error and a later dl call
            // could replace it. It may also return null, which a std::string can't be built from.
            const char* why = dlerror();
            cf::Bundle::unregisterBundle(identifier);
            return failure(host, LoadResult::Status::OpenFailed, bundlePath,
                           std::string("cannot open the module: ") + (why ? why : "unknown error"));
        }
        entry = reinterpret_cast<xdk::ActivateProc>(dlsym(module, xdk::kActivateEntryName));
        if (entry == nullptr) {
            dlclose(module);
            cf::Bundle::unregisterBundle(identifier);
            return failure(host, LoadResult::Status::NoEntryPoint, bundlePath,
                           std::string("the module does not export ") + xdk::kActivateEntryName);
        }
    }

    // From here on the slot owns the module handle and the bundle registration, and unload gives
    // both back.
    auto owned = std::make_unique<XTensionSlot>();
    XTensionSlot& slot = *owned;
    slot.bundlePath = bundle->bundlePath();
    slot.bundleIdentifier = identifier;
    slot.modulePath = modulePath;
    slot.module = module;
    // Listed before the entry point runs: makeActivateRecord searches this list for the slot, and
    // a refusal removes it again through unload.
    host.slots.push_back(std::move(owned));
    TraceEntry loadEntry;
    loadEntry.kind = TraceEntry::Kind::Load;
    loadEntry.detail = modulePath.empty() ? slot.bundlePath + " (linked)" : modulePath;
    host.trace.add(loadEntry);

    LoadResult result;
    result.bundlePath = bundlePath;
    // The message and trace are completed before unload, which destroys the slot and leaves the
    // reference dangling. Deactivation isn't called because the XTension never finished loading,
    // and no Unload entry is traced because slot.loaded is still false.
    auto refuse = [&](xdk::XTError answer, const char* stage) {
        TraceEntry e;
        e.kind = TraceEntry::Kind::Refused;
        e.xt = slot.xtID;
        e.detail = stage;
        e.result = answer;
        host.trace.add(e);
        result.status = LoadResult::Status::Refused;
        result.answer = answer;
        result.message = std::string("the XTension refused to load at ") + stage;
        host.report(bundlePath + ": " + result.message);
        host.unload(slot, false);
        return result;
    };

    xdk::ActivateRecord activate = makeActivateRecord(slot);
    const xdk::XTError activated = entry(&activate);
    // Returning kNoErr isn't enough: the XTension must also have been accepted. In that case the
    // result is Refused with kNoErr as its answer, so callers must judge by status.
    if (activated != xdk::kNoErr || !slot.accepted) return refuse(activated, "activation");

    // The hooks (older hosts), then setup: each answer is traced, and any
    // answer but kNoErr refuses the XTension.
    const auto call = [&](const RegisteredProc& registered, TraceEntry::Kind kind, auto record) {
        // The record is a local copy that ends with this call, so the XTension must not keep a
        // pointer to it.
        const xdk::XTError answer = registered.proc(&record);
        TraceEntry e;
        e.kind = kind;
        e.xt = slot.xtID;
        e.result = answer;
        host.trace.add(e);
        return answer;
    };
    if (slot.hooks.proc) {
        const xdk::XTError answer = call(slot.hooks, TraceEntry::Kind::Hooks, makeHooksRecord(slot));
        if (answer != xdk::kNoErr) return refuse(answer, "hooks");
    }
    // Setup is optional: an XTension that was accepted but registered no setup callback still
    // counts as loaded.
    if (slot.setup.proc) {
        const xdk::XTError answer = call(slot.setup, TraceEntry::Kind::Setup, makeSetupRecord(slot));
        if (answer != xdk::kNoErr) return refuse(answer, "setup");
    }
    // Set only after every stage has passed. Until then unloadXTension and loadedXTensions ignore
    // the slot.
    slot.loaded = true;
    result.status = LoadResult::Status::Loaded;
    // An XTension loaded after the menus were built adds its items now.
    if (host.menus && host.menus->built()) host.menus->addXTensionMenus(&slot);
    return result;
}

std::vector<LoadResult> Host::loadXTensions() { return loadXTensionsIn(xtensionsFolder()); }

// Tries each directory directly inside the folder, whatever its name; one that isn't a bundle
// gives a NotABundle result and doesn't stop the rest. A folder that can't be opened gives an
// empty list.
std::vector<LoadResult> Host::loadXTensionsIn(const std::string& folder) {
    std::vector<std::string> bundles;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_directory(ec)) bundles.push_back(entry.path().string());
    // Directory iteration has no defined order. Sorting fixes the loading order, which decides the
    // xtIndex values and which of two bundles with the same identifier gets loaded. The comparison
    // is by character code, so "B" comes before "a".
    std::sort(bundles.begin(), bundles.end());
    std::vector<LoadResult> results;
    results.reserve(bundles.size());
    for (const auto& b : bundles) results.push_back(loadXTension(b));
    return results;
}

// Takes down a loaded or half-loaded slot. Deactivation comes first, while the XTension's
// callbacks are still registered, and the slot is erased last. The slot reference is invalid on
// return.
void Host::Impl::unload(XTensionSlot& slot, bool callDeactivate) {
    if (callDeactivate) {
        xdk::DeactivateCBRec rec;
        callbacks.call(xdk::cbcode::kDeactivate, &rec, &slot);
    }
    // Menu items and callbacks go before the module is closed and while the slot still exists,
    // since it holds the item list and its address is the callbacks' owner key.
    if (menus) menus->removeItems(slot.menuItems);
    callbacks.removeOwner(&slot);
    // Releases the handle only. The module was opened with RTLD_NODELETE, so its code stays
    // mapped.
    if (slot.module) dlclose(slot.module);
    cf::Bundle::unregisterBundle(slot.bundleIdentifier);
    if (slot.loaded) {
        TraceEntry e;
        e.kind = TraceEntry::Kind::Unload;
        e.xt = slot.xtID;
        trace.add(e);
    }
    // Matched by address, because a slot refused before acceptance still has the id 0. Erasing it
    // destroys the slot.
    slots.erase(std::remove_if(slots.begin(), slots.end(), [&](const auto& s) { return s.get() == &slot; }),
                slots.end());
}

// An unknown id, or one whose XTension is still being brought up, is silently ignored.
void Host::unloadXTension(xdk::OSType xtID) {
    if (XTensionSlot* slot = impl_->slotForXT(xtID); slot && slot->loaded) impl_->unload(*slot, true);
}

// Unloads from the last slot to the first, the reverse of loading order. Slots that never finished
// loading are removed without a deactivate call. The loop ends because each unload erases one
// slot.
void Host::unloadAll() {
    while (!impl_->slots.empty()) impl_->unload(*impl_->slots.back(), impl_->slots.back()->loaded);
}

// Returns copies in loading order, so the list stays usable after an XTension is unloaded.
std::vector<LoadedXTension> Host::loadedXTensions() const {
    std::vector<LoadedXTension> out;
    for (const auto& s : impl_->slots)
        if (s->loaded) out.push_back({s->bundlePath, s->bundleIdentifier, s->modulePath, s->xtID});
    return out;
}

}  // namespace qxphost
