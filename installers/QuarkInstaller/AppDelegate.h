#pragma once
// The QuarkXPress installers' application delegate: it prepares the
// installer once the application has launched and quits when the window
// closes.

#include "cocoa/Application.h"
#include "cocoa/Object.h"
#include "cocoa/Window.h"

namespace installers {

class Installer;

class AppDelegate : public cocoa::Object, public cocoa::ApplicationDelegate, public cocoa::WindowDelegate {
public:
    void declareConnections(cocoa::Connections& connections) override;
    void applicationDidFinishLaunching(const cocoa::Notification& notification) override;
    void windowWillClose(const cocoa::Notification& notification) override;

    cocoa::Window* window() const { return window_; }
    void setWindow(cocoa::Window* window) { window_ = window; }
    Installer* installerOutlet() const { return installerOutlet_; }
    void setInstallerOutlet(Installer* installer) { installerOutlet_ = installer; }

private:
    cocoa::Window* window_ = nullptr;
    Installer* installerOutlet_ = nullptr;
};

}  // namespace installers
