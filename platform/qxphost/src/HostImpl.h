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

// One XTension as the host knows it, from opening its module to unloading.
struct XTensionSlot {
    std::string bundlePath;
    std::string bundleIdentifier;
    std::string modulePath;
    void* module = nullptr;  // dlopen handle
    xdk::OSType xtID = 0;    // from its acceptance request
    bool accepted = false;
    xdk::XTCallbackProc setupProc = nullptr;
    xdk::CBFlags setupFlags = 0;
    xdk::CBPriority setupPriority = 0;
    xdk::CBPriority priority = 0;
    bool loaded = false;
    std::vector<std::int32_t> menuItems;  // registered host menu-item numbers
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

    XTensionSlot* slotForXT(xdk::OSType xt) const;
    void report(std::string message);
    void unload(XTensionSlot& slot, bool callDeactivate);
};

// Fills the activation and setup records for a slot.
xdk::ActivateRecord makeActivateRecord(XTensionSlot& slot);
xdk::SetupRecord makeSetupRecord(XTensionSlot& slot);

// The host's own function-group tables (FunctionGroups.cpp).
const xdk::FuncGroupHeader* hostFuncGroup(xdk::GroupID id);

}  // namespace qxphost
