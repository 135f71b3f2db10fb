/*
 * Drives the installer window from choosing a host to installing, updating or uninstalling the
 * product. A choice passes the name, version and running checks before it is stored in the
 * process-wide variables, which the two other buttons then act on. Installing and updating both go
 * through placeCarriedProduct, and their outcome is written by showResult into fields that the
 * button action then reveals. After an action both buttons stay disabled until another application
 * is chosen.
 */
#include "installers/Installer.h"

#include <algorithm>

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Image.h"
#include "cocoa/ImageView.h"
#include "cocoa/PathControl.h"
#include "cocoa/SavePanel.h"
#include "cocoa/Sound.h"
#include "cocoa/TextField.h"
#include "cocoa/Workspace.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "foundation/TextFormat.h"
#include "installers/HostInstallation.h"

namespace installers {

std::string gChosenAppPath;
// Set together with gPreviousProductPath when an application is chosen. A finished update or
// uninstall clears the flag alone, so the path counts only while this is true.
bool gPreviousProductExists = false;
std::string gPreviousProductPath;

namespace {

// The user's choice belongs to one run of the installer.
void forgetTheChoice() {
    // prepareWindow clears the same three values; a new piece of the choice has to be added in
    // both places.
    gChosenAppPath.clear();
    gPreviousProductExists = false;
    gPreviousProductPath.clear();
}
const foundation::ProcessResetRegistration gChoiceReset{"installers.choice", foundation::ResetLayer::Product,
                                                        forgetTheChoice};

// Where the open panel starts: the computer's Applications folder.
constexpr const char* kApplicationsFolder = "/Applications";
// The Install button's title while a previous copy is there.
constexpr const char* kUpdateTitle = "Update";

}  // namespace

// The profile is kept by reference, so it must outlive the installer.
Installer::Installer(const InstallerProfile& profile) : profile_(profile) {}

// Outlets start as null pointers, which is why the methods below test each one before using it.
void Installer::declareConnections(cocoa::Connections& c) {
    c.outlet("applicationIcon", applicationIcon);
    c.outlet("chooseApplicationButton", chooseApplicationButton);
    c.outlet("applicationPathControl", applicationPathControl);
    c.outlet("applicationName", applicationName);
    c.outlet("installButton", installButton);
    c.outlet("uninstallButton", uninstallButton);
    c.outlet("afterInstallationMessage", afterInstallationMessage);
    c.outlet("afterInstallationIcon", afterInstallationIcon);
    c.outlet("howToUseProductTextField", howToUseProductTextField);
    c.outlet("scriptFileOutlet", scriptFileOutlet);
    c.action("chooseApplicationButtonAction", this, &Installer::chooseApplicationButtonAction);
    c.action("installButtonAction", this, &Installer::installButtonAction);
    c.action("uninstallButtonAction", this, &Installer::uninstallButtonAction);
}

void Installer::awakeFromNib() {
    // The title and result fields are read before anything else, because later choices and results
    // overwrite these same controls. installTitle_ brings the button back from "Update", and
    // successMessage_ is the text of a first installation.
    if (installButton) installTitle_ = installButton->title();
    if (afterInstallationMessage) successMessage_ = afterInstallationMessage->stringValue();
    if (afterInstallationIcon) successIcon_ = afterInstallationIcon->image();
    // The InDesign builds have their window ready from here on; the others wait for
    // initializeInstaller.
    if (profile_.host == HostKind::InDesign) prepareWindow();
}

void Installer::initializeInstaller() { prepareWindow(); }

void Installer::prepareWindow() {
    gChosenAppPath.clear();
    gPreviousProductExists = false;
    gPreviousProductPath.clear();
    if (applicationPathControl) applicationPathControl->setHidden(true);
    if (applicationIcon) applicationIcon->setImage(cocoa::Workspace::shared().iconForFileType("unfs"));
    if (applicationName) applicationName->setStringValue(profile_.choosePrompt);
    // With no application chosen there is nothing to act on, so both action buttons start
    // disabled.
    if (installButton) installButton->setEnabled(false);
    if (uninstallButton) uninstallButton->setEnabled(false);
}

// Every early return comes before gChosenAppPath is assigned. Cancelling the panel, declining a
// question or picking a running host therefore leaves the former choice and the window as they
// were.
void Installer::chooseApplicationButtonAction(cocoa::Object*) {
    cocoa::OpenPanel panel;
    panel.setMessage(std::string(texts::chooseApplication));
    panel.setCanChooseFiles(true);
    panel.setCanChooseDirectories(false);
    panel.setAllowsMultipleSelection(false);
    panel.setAllowedFileTypes({"app"});
    panel.setDirectory(kApplicationsFolder);
    if (panel.runModal() != cocoa::ModalResponseOK || panel.paths().empty()) return;
    const std::string path = panel.paths().front();
    const std::string name = applicationNameWithoutExtension(path);

    // The name is tested with its extension still on, and the match may be anywhere in it. The
    // version is checked only when the name fits; otherwise the user is asked about the name
    // alone.
    if (foundation::lastPathComponent(path).find(profile_.hostNameContains) != std::string::npos) {
        // An unknown version comes back as 0 and leads to the question too, unless the profile
        // lists 0 as accepted.
        const long version = getMainHostVersion(path);
        const auto& accepted = profile_.acceptedVersions;
        if (std::find(accepted.begin(), accepted.end(), version) == accepted.end()) {
            // The QuarkXPress builds name the version found, the InDesign
            // builds the application.
            const std::string selected = profile_.host == HostKind::QuarkXPress ? std::to_string(version) : name;
            // Cancel is the first button here, so true means stop. The question about the name
            // below puts Continue Anyway first, so there true means go on; swapping titles in
            // either call reverses its meaning.
            if (displayCautionAlertTwoButtons(profile_.versionRequired,
                                              foundation::formatText(profile_.versionSelected, {selected}),
                                              std::string(texts::cancel), std::string(texts::continueAnyway)))
                return;
        }
    } else if (!displayCautionAlertTwoButtons(profile_.notTheHost, "", std::string(texts::continueAnyway),
                                              std::string(texts::cancel))) {
        return;
    }
    // Takes the local path, since the choice is not stored until this check has passed.
    if (refuseWhileHostRuns(path)) return;

    gChosenAppPath = path;
    if (applicationIcon) {
        auto icon = cocoa::Workspace::shared().iconForFile(path);
        if (icon && icon->isValid()) applicationIcon->setImage(icon);
    }
    if (applicationPathControl) {
        applicationPathControl->setPath(path);
        applicationPathControl->setHidden(false);
    }
    // The name field shows the full version text, such as "12.1", while the check above compared
    // only the major number 12.
    if (applicationName)
        applicationName->setStringValue(
            foundation::formatText(profile_.applicationNameFormat, {name, applicationShortVersion(path)}));
    if (installButton) installButton->setEnabled(true);
    // A new target starts again: the last result no longer applies to it.
    hideResult();

    // The call also stores the path of the copy it finds, so flag and path always describe the
    // same application here.
    gPreviousProductExists = previousVersionExists(path);
    if (uninstallButton) uninstallButton->setEnabled(gPreviousProductExists);
    // The kept title has to be set again, as an earlier choice may have left "Update" on the
    // button.
    if (installButton) installButton->setTitle(gPreviousProductExists ? kUpdateTitle : installTitle_);
}

void Installer::installButtonAction(cocoa::Object*) {
    if (refuseWhileHostRuns(gChosenAppPath)) return;
    if (gPreviousProductExists) {
        // Disabled before the copy is replaced and not enabled again here: only the next choice
        // looks for an installed copy anew.
        if (uninstallButton) uninstallButton->setEnabled(false);
        std::optional<FileError> removeError;
        switch (placeCarriedProduct(gPreviousProductPath, removeError)) {
            case Placement::installed:
                // The copy at the stored path has been replaced, so the flag is dropped although a
                // new copy now exists; choosing the application again finds it.
                gPreviousProductExists = false;
                showResult(profile_.updateSucceeded, true);
                // The new copy is in place; only a moved-aside old one is left.
                if (removeError) showCannotRemovePrevious(profile_.removePreviousUpdateInfo, *removeError);
                break;
            case Placement::previousNotRemoved:
                // Dereferenced without a test because placeProduct sets removeError whenever it
                // installs nothing and reports no copy error.
                showCannotRemovePrevious(profile_.removePreviousUpdateInfo, *removeError);
                showResult(std::string(texts::cannotUpdate), false);
                break;
            case Placement::installFailed:
                // A previous copy that could not be put back is named, so the
                // user can find it.
                if (removeError) showCannotRemovePrevious(profile_.removePreviousUpdateInfo, *removeError);
                showResult(profile_.updateFailed, false);
                break;
        }
    } else {
        // The return value is not needed: success and failure have each written their result text
        // by now.
        installProduct();
    }
    // One action per choice: the button stays off until an application is chosen again.
    if (installButton) installButton->setEnabled(false);
    // showResult only fills these fields, and hideResult hid them at the last choice, so they are
    // revealed here whatever the outcome.
    if (afterInstallationMessage) afterInstallationMessage->setHidden(false);
    if (afterInstallationIcon) afterInstallationIcon->setHidden(false);
}

void Installer::uninstallButtonAction(cocoa::Object*) {
    if (refuseWhileHostRuns(gChosenAppPath)) return;
    if (uninstallButton) uninstallButton->setEnabled(false);
    // A filled result means failure. The flag then stays true, and choosing the application again
    // searches for whatever copy is left.
    if (auto error = removeItem(gPreviousProductPath)) {
        showCannotRemovePrevious(profile_.removePreviousUninstallInfo, *error);
        showResult(std::string(texts::cannotUninstall), false);
    } else {
        gPreviousProductExists = false;
        showResult(profile_.removeSucceeded, true);
    }
    if (installButton) installButton->setEnabled(false);
    if (afterInstallationMessage) afterInstallationMessage->setHidden(false);
    if (afterInstallationIcon) afterInstallationIcon->setHidden(false);
}

long Installer::getMainHostVersion(const std::string& applicationPath) const {
    const std::string version = applicationShortVersion(applicationPath);
    // The same 0 is returned when no prefix matches, so callers cannot tell a missing version from
    // an unrecognised one.
    if (version.empty()) return 0;
    return majorVersionFromPrefixes(version, profile_.lowestVersionPrefix, profile_.highestVersionPrefix);
}

bool Installer::previousVersionExists(const std::string& applicationPath) {
    const auto found = findPreviousProduct(applicationPath, profile_.productItem);
    // Assigned even when nothing is found, so a path from an earlier application does not linger.
    gPreviousProductPath = found.value_or(std::string());
    return found.has_value();
}

bool Installer::installProduct() {
    std::optional<FileError> removeError;
    // Without a previous copy nothing is set aside or put back, so removeError is not looked at.
    const bool installed = placeCarriedProduct(std::nullopt, removeError) == Placement::installed;
    // A first installation shows the interface file's own text, whereas an update takes its text
    // from the profile.
    if (installed) showResult(successMessage_, true);
    return installed;
}

bool Installer::applicationIsRunning(const std::string& applicationPath) const {
    for (const auto& app : cocoa::Workspace::shared().runningApplications()) {
        if (app.bundlePath == applicationPath) return true;
    }
    return false;
}

bool Installer::displayCautionAlertTwoButtons(const std::string& message, const std::string& informative,
                                              const std::string& firstButton, const std::string& secondButton) {
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informative);
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.addButtonWithTitle(firstButton);
    alert.addButtonWithTitle(secondButton);
    // The result depends on the order in which the titles were added, not on their wording.
    return alert.runModal() == cocoa::AlertFirstButtonReturn;
}

std::optional<std::string> Installer::chooseFolder() {
    cocoa::OpenPanel panel;
    panel.setMessage(profile_.chooseTargetFolderMessage);
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    if (panel.runModal() != cocoa::ModalResponseOK || panel.paths().empty()) return std::nullopt;
    return panel.paths().front();
}

void Installer::windowWillClose(const cocoa::Notification&) { cocoa::Application::shared().terminate(this); }

std::string Installer::productFolderPath() const {
    // Serves both as the source of the copy and as the folder opened after a failed installation.
    return foundation::joinPath(cocoa::Application::shared().resourcePath(), texts::productFolder);
}

// Failures of the target, the source or the copy are shown to the user here; previousNotRemoved is
// left for the caller to report. The early returns leave removeError untouched, so callers pass it
// in empty.
Installer::Placement Installer::placeCarriedProduct(const std::optional<std::string>& previous,
                                                    std::optional<FileError>& removeError) {
    const std::string manual = foundation::formatText(profile_.manualInstallation, {profile_.productItem});
    // Both ends are checked before anything is touched, so a failed update
    // leaves the previous copy where it was.
    const auto target = targetFolder();
    if (!target) {
        installationFailed(profile_.missingTargetFolder, manual);
        return Placement::installFailed;
    }
    const std::string source = foundation::joinPath(productFolderPath(), profile_.productItem);
    if (!itemExists(source)) {
        installationFailed(std::string(texts::productMissing), manual);
        return Placement::installFailed;
    }
    const auto result = placeProduct(source, *target, previous);
    // Handed over before the branches, because it can accompany a failed copy as well as a
    // successful one.
    removeError = result.removeError;
    // Tested before installed, which is false after a copy error too; in the other order a failed
    // copy would be reported as a previous version that could not be removed.
    if (result.copyError) {
        installationFailed(std::string(texts::copyFailed),
                           foundation::formatText(profile_.manualInstallationAfterError,
                                                  {result.copyError->text(), profile_.productItem}));
        return Placement::installFailed;
    }
    if (!result.installed) return Placement::previousNotRemoved;

    if (auto sound = cocoa::Sound::named(std::string(texts::completedSound))) sound->play();
    // Shown only after success, and hidden again by the next choice.
    if (howToUseProductTextField) howToUseProductTextField->setHidden(false);
    return Placement::installed;
}

std::optional<std::string> Installer::targetFolder() {
    const std::string besideApplication = folderBesideApplication(gChosenAppPath, profile_.targetFolderName);
    // An empty choice is ruled out so that a folder found relative to nothing is never taken as
    // the target.
    if (!gChosenAppPath.empty() && isFolder(besideApplication)) return besideApplication;
    if (!profile_.asksForTargetFolder) return std::nullopt;
    stopAlert(profile_.missingTargetFolder, profile_.chooseTargetFolderInfo, profile_.chooseTargetFolderButton);
    // Cancelling this panel also gives nullopt, so the caller then reports the missing folder as a
    // failed installation.
    return chooseFolder();
}

void Installer::installationFailed(const std::string& message, const std::string& informative) {
    stopAlert(message, informative, std::string(texts::ok));
    // Opened once the alert is closed, so that the product is at hand for copying it manually.
    cocoa::Workspace::shared().openFile(productFolderPath());
    // This text stays after a first installation; after an update installButtonAction replaces it
    // with the profile's updateFailed.
    showResult(std::string(texts::installationFailed), false);
}

void Installer::showCannotRemovePrevious(const std::string& informativeFormat, const FileError& error) {
    stopAlert(std::string(texts::cannotRemovePrevious), foundation::formatText(informativeFormat, {error.text()}),
              std::string(texts::ok));
}

bool Installer::refuseWhileHostRuns(const std::string& applicationPath) {
    if (!applicationIsRunning(applicationPath)) return false;
    stopAlert(profile_.hostRunning, profile_.hostRunningInfo, std::string(texts::ok));
    // True tells the caller to stop; the user has already seen why.
    return true;
}

void Installer::stopAlert(const std::string& message, const std::string& informative, const std::string& button) {
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informative);
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.addButtonWithTitle(button);
    alert.runModal();
}

void Installer::showResult(const std::string& message, bool success) {
    if (afterInstallationMessage) afterInstallationMessage->setStringValue(message);
    // The message is set before this return, so a window without the icon still gets its text.
    if (!afterInstallationIcon) return;
    if (success) {
        afterInstallationIcon->setImage(successIcon_);
        return;
    }
    auto stop = cocoa::Image::named(std::string(texts::stopIcon));
    // Without the file the view still names the image it should show.
    afterInstallationIcon->setImage(stop ? stop : std::make_shared<cocoa::Image>(std::string(texts::stopIcon)));
}

void Installer::hideResult() {
    if (afterInstallationMessage) afterInstallationMessage->setHidden(true);
    if (afterInstallationIcon) afterInstallationIcon->setHidden(true);
    // Hidden along with the result, since placeCarriedProduct may have revealed it for the former
    // application.
    if (howToUseProductTextField) howToUseProductTextField->setHidden(true);
}

}  // namespace installers
