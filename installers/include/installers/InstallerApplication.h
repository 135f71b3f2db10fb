#pragma once
// Starting an installer application from its bundle folder
// ("<name>.app/Contents/{Info.plist, MacOS/, Resources/}"). The bundle's
// CFBundleName names the build, whose profile the installer runs with.

#include <string>

namespace installers {

class Installer;
struct InstallerProfile;

struct InstallerLaunch {
    bool ok = false;
    std::string error;
    const InstallerProfile* profile = nullptr;
    Installer* installer = nullptr;  // owned by the application
};

// Takes the bundle as this process's application, loads its interface file
// "MainMenu" (connecting the window, the Installer and, for the QuarkXPress
// builds, the application delegate) and finishes launching, which prepares
// the window. Fails with a description for a missing or unknown bundle or a
// broken interface file.
InstallerLaunch launchInstaller(const std::string& bundlePath);

// The bundle folder of a program at Contents/MacOS/<name> inside it.
std::string bundlePathOfExecutable(const std::string& executablePath);

// The thin applications' main: launches the bundle the running executable
// lies in and runs the main loop. Returns the process status.
int installerMain(int argc, char** argv);

}  // namespace installers
