/*
 * Starts and tears down the one host a process may have, and gives callers access to the parts its
 * Impl holds. Construction picks the profile, fills the output styles and makes the menus and
 * preferences files, then publishes the host through current() and the shared callback object;
 * destruction unloads first and withdraws both last. Handlers registered through the callback
 * object land in the host's registry and are removed by the ID that the returned registration
 * carries.
 */
#include "qxphost/Host.h"

#include <cstdlib>
#include <stdexcept>

#include "HostImpl.h"
#include "HostMenus.h"
#include "PrefsFiles.h"
#include "foundation/ProcessMemory.h"
#include "xdk/CallbackRecords.h"

namespace qxphost {

namespace {
Host* gCurrent = nullptr;

// An empty version selects the default profile. An unknown one throws out of the Host constructor
// before gCurrent is set, so another host can still be started afterwards.
const HostProfile& profileFor(const std::string& version) {
    if (version.empty()) return defaultHostProfile();
    const HostProfile* p = findHostProfile(version);
    if (p == nullptr) throw std::invalid_argument("unknown QuarkXPress version: " + version);
    return *p;
}
}  // namespace

// ---- the callback object ---------------------------------------------------

namespace {
class HostRegistration : public xdk::QXPXTCallbackRegistration {
public:
    HostRegistration(xdk::OSType xt, xdk::CBCode code, xdk::CBRegID id) : xt_(xt), code_(code), id_(id) {}
    xdk::OSType xtensionID() const override { return xt_; }
    xdk::CBCode code() const override { return code_; }
    xdk::CBRegID id() const { return id_; }

private:
    xdk::OSType xt_;
    xdk::CBCode code_;
    xdk::CBRegID id_;
};
}  // namespace

std::shared_ptr<xdk::QXPXTCallbackRegistration> HostCallbackObject::registerCallback(
    xdk::OSType xtID, xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority priority,
    xdk::QXPXTCallbackHandler handler) {
    if (!handler) return nullptr;
    // slotForXT gives nullptr for an ID that has no slot, and that null is passed on to the
    // registry as it is.
    const xdk::CBRegID id =
        host_.callbacks.add(host_.slotForXT(xtID), xtID, code, nullptr, std::move(handler), flags, priority);
    return std::make_shared<HostRegistration>(xtID, code, id);
}

void HostCallbackObject::unregisterCallback(const std::shared_ptr<xdk::QXPXTCallbackRegistration>& registration) {
    auto* reg = dynamic_cast<HostRegistration*>(registration.get());
    // A null pointer, a registration of another class and an ID no longer in the registry all end
    // here. The trace thus gets an Unregister entry just for a registration that was really
    // removed, and a second call does nothing.
    if (reg == nullptr || host_.callbacks.find(reg->id()) == nullptr) return;
    host_.callbacks.remove(reg->id());
    TraceEntry e;
    e.kind = TraceEntry::Kind::Unregister;
    e.xt = reg->xtensionID();
    e.code = reg->code();
    e.id = reg->id();
    host_.trace.add(e);
}

// ---- the host ----------------------------------------------------------------

Host::Impl::Impl(Host& host, HostOptions opts)
    : self(host),
      options(std::move(opts)),
      profile(&profileFor(options.version)),
      others(options.withheldXTensions),
      language(options.language) {
    // IDs follow the order of the definitions: the first style gets kFirstOutputStyleID, the third
    // kFirstOutputStyleID + 2. Reordering the list therefore changes the IDs.
    std::int32_t id = kFirstOutputStyleID;
    for (const OutputStyleDefinition& definition : options.outputStyles ? *options.outputStyles : defaultOutputStyles())
        styles.styles.push_back(std::make_unique<xdk::XTOutputStyle>(xdk::XTOutputStyle{definition, id++}));
}

XTensionSlot* Host::Impl::slotForXT(xdk::OSType xt) const {
    for (const auto& s : slots)
        if (s->xtID == xt) return s.get();
    return nullptr;
}

void Host::Impl::report(std::string message) { messages.push_back(std::move(message)); }

Host::Host(HostOptions options) {
    if (gCurrent != nullptr) throw std::logic_error("a host is already running in this process");
    // The host's process keeps the memory its pages free for the next page.
    foundation::keepFreedMemoryForReuse();
    impl_ = std::make_unique<Impl>(*this, std::move(options));
    impl_->menus = std::make_unique<HostMenus>(*impl_);
    // preferencesFolder() reads the options and the profile through impl_, so impl_ must exist by
    // now.
    impl_->prefsFiles = std::make_unique<PrefsFiles>(preferencesFolder());
    gCurrent = this;
    xdk::QXPXTCallback::setShared(&impl_->callbackObject);
}

Host::~Host() {
    // Unloading comes first, while the documents, the menus, the callback object and current() are
    // still there for code that runs during it.
    unloadAll();
    impl_->documents.closeAll();
    impl_->menus.reset();
    impl_->prefsFiles.reset();
    xdk::QXPXTCallback::setShared(nullptr);
    gCurrent = nullptr;
}

Host* Host::current() { return gCurrent; }

const HostProfile& Host::profile() const { return *impl_->profile; }
const HostOptions& Host::options() const { return impl_->options; }

std::string Host::applicationFolder() const {
    // A folder given in the options wins. Otherwise the path is built from HOME at each call; with
    // HOME unset it starts at the root, as "/Applications/".
    if (!impl_->options.applicationFolder.empty()) return impl_->options.applicationFolder;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/Applications/" + impl_->profile->productName;
}

std::string Host::xtensionsFolder() const { return applicationFolder() + "/XTensions"; }

std::string Host::preferencesFolder() const {
    if (!impl_->options.preferencesFolder.empty()) return impl_->options.preferencesFolder;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/Library/Preferences/Quark/" + impl_->profile->productName;
}

const std::vector<xdk::XTError>& Host::reportedErrors() const { return impl_->reportedErrors; }

std::vector<xdk::CBCode> Host::dialogCodes(xdk::OSType xtID) const {
    const XTensionSlot* slot = impl_->slotForXT(xtID);
    return slot ? slot->dialogCodes : std::vector<xdk::CBCode>{};
}

void Host::buildMenus() { impl_->menus->build(); }
void Host::updateMenus() { impl_->menus->update(); }
cocoa::Menu* Host::mainMenu() const { return impl_->menus->menuBar(); }

void Host::setLanguage(xdk::LanguageID language) {
    // Stored before the callbacks run, so a handler that asks for language() gets the new value.
    impl_->language = language;
    xdk::LanguageCBRec rec;
    rec.languageID = language;
    impl_->callbacks.call(xdk::cbcode::kLanguage, &rec);
}

xdk::LanguageID Host::language() const { return impl_->language; }

xdk::XTError Host::printFromMenu() { return impl_->printing.printLayout(xdk::kPrintFlagsNormal); }

HostDocuments& Host::documents() { return impl_->documents; }
HostDialogs& Host::dialogs() { return impl_->dialogs; }
HostPrint& Host::printing() { return impl_->printing; }
Trace& Host::trace() { return impl_->trace; }
CallbackRegistry& Host::callbacks() { return impl_->callbacks; }
const OtherXTensionTable& Host::otherXTensions() const { return impl_->others; }
const std::vector<std::string>& Host::messages() const { return impl_->messages; }

const xdk::FuncGroupHeader* Host::funcGroup(xdk::GroupID id) const {
    // Withheld IDs are tested first, which hides a group even when the host's own table has it.
    // The other XTensions are asked last, so they cannot replace a group of the host.
    if (impl_->options.withheldGroups.count(id)) return nullptr;
    if (const xdk::FuncGroupHeader* h = hostFuncGroup(id)) return h;
    return impl_->others.group(id);
}

}  // namespace qxphost
