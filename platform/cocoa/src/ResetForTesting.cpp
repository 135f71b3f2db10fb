#include "CocoaReset.h"
#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Notification.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/RunLoop.h"
#include "cocoa/Workspace.h"
#include "foundation/ProcessReset.h"

namespace cocoa {

void registerCocoaReset() {
    static const foundation::ProcessResetRegistration registration{"cocoa", foundation::ResetLayer::Cocoa,
                                                                   [] { resetForTesting(); }};
}

void resetForTesting() {
    automation::User::shared().reset();
    Application::shared().reset();
    RunLoop::current().reset();
    NotificationCenter::defaultCenter().removeAllObservers();
    Workspace::shared().reset();
    Pasteboard::resetAll();
    InterfaceLoader::resetRegistry();
    // Resetting the application may have run code that recorded or queued
    // something (a window closing); start the user afresh after it.
    automation::User::shared().reset();
}

}  // namespace cocoa
