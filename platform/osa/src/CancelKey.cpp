/*
 * Posts, takes and peeks at Command-period through the one shared application object, so these
 * functions keep no state themselves.
 */
#include "osa/CancelKey.h"

#include "cocoa/Application.h"
#include "cocoa/Event.h"

namespace osa {

void postCancelKey() { cocoa::Application::shared().postEvent(cocoa::Event::keyDown(u'.', cocoa::CommandKeyMask)); }

bool checkForUserCancel() { return cocoa::Application::shared().checkForUserCancel(); }

bool cancelKeyPending() { return cocoa::Application::shared().commandPeriodPressed(); }

}  // namespace osa
