#pragma once
// The host's callback object: the framework way of registering callbacks
// (add menus, update menus) with a handler bound to an object instead of a
// plain function. The host installs its one instance when it starts; an
// XTension reaches it through QXPXTCallback::shared().
//
// A registration lives until it is unregistered; the handler is called with
// the code's parameter record while the registration's flags are not 0.

#include <functional>
#include <memory>

#include "xdk/Types.h"

namespace xdk {

class QXPXTCallbackRegistration {
public:
    virtual ~QXPXTCallbackRegistration() = default;
    virtual OSType xtensionID() const = 0;
    virtual CBCode code() const = 0;
};

using QXPXTCallbackHandler = std::function<XTError(void* cbParam)>;

class QXPXTCallback {
public:
    // The host's instance; nullptr in a process without a host.
    static QXPXTCallback* shared();
    // Called by the host at start (and with nullptr when it goes away).
    static void setShared(QXPXTCallback* instance);

    virtual std::shared_ptr<QXPXTCallbackRegistration> registerCallback(OSType xtID, CBCode code, CBFlags flags,
                                                                        CBPriority priority,
                                                                        QXPXTCallbackHandler handler) = 0;
    virtual void unregisterCallback(const std::shared_ptr<QXPXTCallbackRegistration>& registration) = 0;

protected:
    virtual ~QXPXTCallback() = default;
};

}  // namespace xdk
