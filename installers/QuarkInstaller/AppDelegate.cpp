/*
 * Binds its window and installer outlets by name, then passes the end of launching on to
 * initializeInstaller; a null installer outlet skips that step.
 */
#include "QuarkInstaller/AppDelegate.h"

#include "installers/Installer.h"

namespace installers {

void AppDelegate::declareConnections(cocoa::Connections& c) {
    c.outlet("window", window_);
    c.outlet("installerOutlet", installerOutlet_);
}

void AppDelegate::applicationDidFinishLaunching(const cocoa::Notification&) {
    if (installerOutlet_) installerOutlet_->initializeInstaller();
}

void AppDelegate::windowWillClose(const cocoa::Notification&) { cocoa::Application::shared().terminate(this); }

}  // namespace installers
