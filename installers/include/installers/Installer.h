#pragma once
// The installer's one window: the user picks a host application; the
// installer checks its name, version and that it is not running, looks for a
// copy of the product installed before, and installs, updates or uninstalls
// the product item it carries in its "CorvelProduct" resource folder.
//
// One class serves every build; the build's InstallerProfile supplies the
// product, the accepted versions and the texts. The QuarkXPress builds
// prepare the window from their application delegate (initializeInstaller),
// the InDesign builds when the interface file wakes the object
// (awakeFromNib), where the Installer is also the window's delegate.

#include <optional>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/Window.h"
#include "installers/InstallerProfile.h"
#include "installers/ProductFiles.h"

namespace cocoa {
class Button;
class ImageView;
class PathControl;
class TextField;
}  // namespace cocoa

namespace installers {

// Process-wide state between the user's actions: the accepted host
// application, and the copy of the product found beside it.
extern std::string gChosenAppPath;
extern bool gPreviousProductExists;
extern std::string gPreviousProductPath;

class Installer : public cocoa::Object, public cocoa::WindowDelegate {
public:
    explicit Installer(const InstallerProfile& profile);

    const InstallerProfile& profile() const { return profile_; }

    void declareConnections(cocoa::Connections& connections) override;
    // Keeps the texts and image the interface file gives the Install button
    // and the result fields; an InDesign build prepares the window here.
    void awakeFromNib() override;
    void initializeInstaller();

    void chooseApplicationButtonAction(cocoa::Object* sender);
    void installButtonAction(cocoa::Object* sender);
    void uninstallButtonAction(cocoa::Object* sender);

    // The host's major version from its CFBundleShortVersionString, 0 when
    // unknown (getMainQuarkVersion / getMainInDesignVersion of the builds).
    long getMainHostVersion(const std::string& applicationPath) const;
    long getMainQuarkVersion(const std::string& applicationPath) const { return getMainHostVersion(applicationPath); }
    long getMainInDesignVersion(const std::string& applicationPath) const {
        return getMainHostVersion(applicationPath);
    }
    // Looks for a copy installed before; sets gPreviousProductPath.
    bool previousVersionExists(const std::string& applicationPath);
    // Copies the carried product into the host's plug-in folder.
    bool installProduct();
    // True when a launched application has exactly this path.
    bool applicationIsRunning(const std::string& applicationPath) const;
    // Beeps and asks; YES when the first button was pressed.
    bool displayCautionAlertTwoButtons(const std::string& message, const std::string& informative,
                                       const std::string& firstButton, const std::string& secondButton);
    // A folder the user picks in place of a missing plug-in folder.
    std::optional<std::string> chooseFolder();

    // Closing the window quits the installer.
    void windowWillClose(const cocoa::Notification& notification) override;

    // The folder the carried product lies in.
    std::string productFolderPath() const;

    // Outlets.
    cocoa::ImageView* applicationIcon = nullptr;
    cocoa::Button* chooseApplicationButton = nullptr;
    cocoa::PathControl* applicationPathControl = nullptr;
    cocoa::TextField* applicationName = nullptr;
    cocoa::Button* installButton = nullptr;
    cocoa::Button* uninstallButton = nullptr;
    cocoa::TextField* afterInstallationMessage = nullptr;
    cocoa::ImageView* afterInstallationIcon = nullptr;
    cocoa::TextField* howToUseProductTextField = nullptr;
    cocoa::Object* scriptFileOutlet = nullptr;  // connected in the InDesign builds, never used

private:
    enum class Placement { installed, installFailed, previousNotRemoved };

    // Copies the product into the plug-in folder, replacing `previous` when
    // given; shows the failure alerts of a failed installation itself.
    // `removeError` reports a previous copy that could not be removed or,
    // after a failed installation, put back.
    Placement placeCarriedProduct(const std::optional<std::string>& previous, std::optional<FileError>& removeError);
    std::optional<std::string> targetFolder();
    void installationFailed(const std::string& message, const std::string& informative);
    void showCannotRemovePrevious(const std::string& informativeFormat, const FileError& error);
    // Refuses to go on while the chosen host runs (checked again before
    // every change, since the user may have started it meanwhile).
    bool refuseWhileHostRuns(const std::string& applicationPath);
    void stopAlert(const std::string& message, const std::string& informative, const std::string& button);
    void showResult(const std::string& message, bool success);
    void hideResult();
    void prepareWindow();

    const InstallerProfile& profile_;
    // What the interface file gives, restored when a choice starts again.
    std::string installTitle_;
    std::string successMessage_;
    std::shared_ptr<cocoa::Image> successIcon_;
};

}  // namespace installers
