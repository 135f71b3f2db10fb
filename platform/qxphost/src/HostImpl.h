#pragma once
// The host's inner state, shared by the files that implement Host.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostObjects.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostDialogs.h"
#include "qxphost/HostPrint.h"
#include "xdk/Activation.h"
#include "xdk/QXPXTCallback.h"

namespace cf {
class Bundle;
}

namespace qxphost {

class PrefsFiles;

// A setup or hooks callback as an XTension registered it.
struct RegisteredProc {
    xdk::XTCallbackProc proc = nullptr;
    xdk::CBFlags flags = 0;
    xdk::CBPriority priority = 0;
};

// One XTension as the host knows it, from opening its module to unloading.
struct XTensionSlot {
    std::string bundlePath;
    std::string bundleIdentifier;
    std::string modulePath;
    void* module = nullptr;  // dlopen handle
    xdk::OSType xtID = 0;    // from its acceptance request
    bool accepted = false;
    RegisteredProc setup;
    xdk::CBPriority priority = 0;
    bool loaded = false;
    std::vector<std::int32_t> menuItems;  // registered host menu-item numbers
    // The older interface's hooks callback and the dialog codes it was given.
    RegisteredProc hooks;
    std::vector<xdk::CBCode> dialogCodes;
};

// The host's callback object: handler registrations go into the same
// registry as plain ones, owned by the XTension of the identifier given.
class HostCallbackObject : public xdk::QXPXTCallback {
public:
    explicit HostCallbackObject(Host::Impl& host) : host_(host) {}
    std::shared_ptr<xdk::QXPXTCallbackRegistration> registerCallback(xdk::OSType xtID, xdk::CBCode code,
                                                                     xdk::CBFlags flags, xdk::CBPriority priority,
                                                                     xdk::QXPXTCallbackHandler handler) override;
    void unregisterCallback(const std::shared_ptr<xdk::QXPXTCallbackRegistration>& registration) override;

private:
    Host::Impl& host_;
};

struct Host::Impl {
    explicit Impl(Host& host, HostOptions opts);

    Host& self;
    HostOptions options;
    const HostProfile* profile = nullptr;
    Trace trace;
    CallbackRegistry callbacks{trace};
    HostDialogs dialogs{callbacks};
    OtherXTensionTable others;
    std::vector<std::unique_ptr<XTensionSlot>> slots;
    std::vector<std::string> messages;
    xdk::LanguageID language = xdk::kLanguageEnglish;
    std::int32_t nextMenuItemNumber = 1000;
    HostCallbackObject callbackObject{*this};
    std::unique_ptr<HostMenus> menus;
    HostDocuments documents;
    HostPrint printing{self};
    xdk::XTStyleCollection styles;
    std::unique_ptr<PrefsFiles> prefsFiles;
    std::vector<xdk::XTError> reportedErrors;
    int dialogCodesHandedOut = 0;

    XTensionSlot* slotForXT(xdk::OSType xt) const;
    void report(std::string message);
    void unload(XTensionSlot& slot, bool callDeactivate);
};

// Fills the activation, hooks and setup records for a slot.
xdk::ActivateRecord makeActivateRecord(XTensionSlot& slot);
xdk::HooksRecord makeHooksRecord(XTensionSlot& slot);
xdk::SetupRecord makeSetupRecord(XTensionSlot& slot);

// The first dialog callback code the host hands out; the next ones follow.
inline constexpr xdk::CBCode kFirstDialogCode = 0x20000;

// The host's own function-group tables (FunctionGroups.cpp).
const xdk::FuncGroupHeader* hostFuncGroup(xdk::GroupID id);

}  // namespace qxphost
