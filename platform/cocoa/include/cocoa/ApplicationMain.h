#pragma once
// Starting an application from its bundle folder
// ("<Name>.app/Contents/{Info.plist, MacOS/, Resources/}"), as the
// platform's application main does: the bundle becomes the process's main
// bundle and application identity, the application's own setup runs, the
// interface file the bundle names (NSMainNibFile) is loaded and launching
// finishes.

#include <functional>
#include <string>

namespace cocoa {

struct BundleLaunch {
    bool ok = false;
    std::string error;
};

// `setUp` runs after the bundle is taken and before the interface loads
// (registering interface classes, installing callbacks); `defaultInterface`
// is loaded when the bundle names none. Fails with a description for a
// missing bundle or a broken interface file.
BundleLaunch launchApplicationBundle(const std::string& bundlePath, const std::string& defaultInterface,
                                     const std::function<void()>& setUp);

// The process's main: launches the bundle the running executable lies in
// through `launch` and runs the main loop. Returns the process status.
int runApplicationBundle(int argc, char** argv, const std::string& name,
                         const std::function<BundleLaunch(const std::string& bundlePath)>& launch);

}  // namespace cocoa
