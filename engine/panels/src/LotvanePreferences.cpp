/*
 * Drives the controls of the preferences sheet and the about box, and holds two start-up helpers
 * for the main window. declareConnections ties outlets and actions to the interface file; after
 * that loadPreferencesControls copies the stored settings into the controls, and each setting's
 * action writes its control back under the same key it was loaded from. There is no commit step,
 * so closing the sheet only ends it. Both sheets close through endSheet, and the keystroke actions
 * also reapply the menu shortcut after storing.
 */
#include "engine/panels/LotvanePreferences.h"

#include "PanelControls.h"
#include "SharedPanel.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/MenuKeystroke.h"
#include "engine/panels/PanelProfile.h"
#include "foundation/ProcessReset.h"

namespace engine {

namespace {

// The location lives in a function-local static, so it is built on first use, whichever caller
// comes first. The same first call registers the reset hook, which puts an empty location back.
// The location is declared before the registration, so it exists whenever the hook can run.
UserGuideLocation& guideStore() {
    static UserGuideLocation location;
    static const foundation::ProcessResetRegistration reset{"engine.userguide", foundation::ResetLayer::Product,
                                                            [] { location = UserGuideLocation{}; }};
    return location;
}

}  // namespace

void setUserGuideLocation(UserGuideLocation location) { guideStore() = std::move(location); }
// Returns a reference to the one shared store, so a later set or a process reset changes what the
// holder of the reference sees. Copy the value to keep it.
const UserGuideLocation& userGuideLocation() { return guideStore(); }

// ---- the instance ----

std::shared_ptr<LotvanePreferences> LotvanePreferences::sharedPointer() {
    return SharedPanel<LotvanePreferences>::pointer();
}

// Hands out a plain reference without a share in ownership; code that must keep the panel alive
// takes sharedPointer instead.
LotvanePreferences& LotvanePreferences::sharedOptionsAndPreferencesInstance() { return *sharedPointer(); }

void LotvanePreferences::registerInterfaceClass() {
    SharedPanel<LotvanePreferences>::registerInterfaceClass("LotvanePreferences");
}

// The strings are the names the interface file uses, so a string changed here must change there
// too. The members and methods behind them can be renamed freely.
void LotvanePreferences::declareConnections(cocoa::Connections& c) {
    c.outlet("duplicateFilesPopUp", duplicateFilesPopUp);
    c.outlet("restartSerialNumbersButton", restartSerialNumbersButton);
    c.outlet("removeSuccessfulFilesButton", removeSuccessfulFilesButton);
    c.outlet("playSoundWhenFinishedButton", playSoundWhenFinishedButton);
    c.outlet("suppressWarningsButton", suppressWarningsButton);
    c.outlet("menuKeystrokePopUp", menuKeystrokePopUp);
    c.outlet("menuKeystrokeUseShiftButton", menuKeystrokeUseShiftButton);
    c.outlet("menuKeystrokeUseOptionButton", menuKeystrokeUseOptionButton);
    c.outlet("menuKeystrokeUseControlButton", menuKeystrokeUseControlButton);
    c.outlet("preferencesWindow", preferencesWindow);
    c.outlet("openPreferencesButton", openPreferencesButton);
    c.outlet("closeButton", closeButton);
    c.outlet("preferencesToolbarLabel", preferencesToolbarLabel);
    c.outlet("aboutWindow", aboutWindow);
    c.outlet("mainWindow", mainWindow);
    c.action("openPreferencesButtonAction", this, &LotvanePreferences::openPreferencesButtonAction);
    c.action("closeButtonAction", this, &LotvanePreferences::closeButtonAction);
    c.action("duplicateFilesPopUpAction", this, &LotvanePreferences::duplicateFilesPopUpAction);
    c.action("restartSerialNumbersButtonAction", this, &LotvanePreferences::restartSerialNumbersButtonAction);
    c.action("removeSuccessfulFilesButtonAction", this, &LotvanePreferences::removeSuccessfulFilesButtonAction);
    c.action("playSoundWhenFinishedButtonAction", this, &LotvanePreferences::playSoundWhenFinishedButtonAction);
    c.action("suppressWarningsButtonAction", this, &LotvanePreferences::suppressWarningsButtonAction);
    c.action("menuKeystrokePopUpAction", this, &LotvanePreferences::menuKeystrokePopUpAction);
    c.action("menuKeystrokeUseShiftButtonAction", this, &LotvanePreferences::menuKeystrokeUseShiftButtonAction);
    c.action("menuKeystrokeUseOptionButtonAction", this, &LotvanePreferences::menuKeystrokeUseOptionButtonAction);
    c.action("menuKeystrokeUseControlButtonAction", this, &LotvanePreferences::menuKeystrokeUseControlButtonAction);
    c.action("aboutButtonAction", this, &LotvanePreferences::aboutButtonAction);
    c.action("closeAboutWindowButtonAction", this, &LotvanePreferences::closeAboutWindowButtonAction);
    c.action("launchUserGuide", this, &LotvanePreferences::launchUserGuide);
}

// ---- loading ----

void LotvanePreferences::loadPreferencesControls() {
    // The keys here must match those in the action methods below, or a control would show one
    // setting and write another.
    showPopUpSetting(duplicateFilesPopUp, "duplicateFilesType");
    showBoxSetting(restartSerialNumbersButton, "restartSerials");
    showBoxSetting(removeSuccessfulFilesButton, "removeSuccessfulFiles");
    // The box is enabled whatever its stored value is; only its check mark comes from the setting.
    if (removeSuccessfulFilesButton != nullptr) removeSuccessfulFilesButton->setEnabled(true);
    showBoxSetting(playSoundWhenFinishedButton, "playSoundWhenFinished");
    showBoxSetting(suppressWarningsButton, "suppressWarnings");
    if (preferencesToolbarLabel != nullptr) preferencesToolbarLabel->setBackgroundStyle(cocoa::BackgroundStyle::raised);
    showPopUpSetting(menuKeystrokePopUp, "menuKeystrokeType");
    showBoxSetting(menuKeystrokeUseShiftButton, "menuKeystrokeUseShift");
    showBoxSetting(menuKeystrokeUseOptionButton, "menuKeystrokeUseOption");
    showBoxSetting(menuKeystrokeUseControlButton, "menuKeystrokeUseControl");
}

// ---- the sheet ----

void LotvanePreferences::openPreferencesButtonAction(cocoa::Object*) {
    // Prefers the application's current main window as parent and falls back to the connected
    // mainWindow outlet. The last test before the sheet opens keeps the preferences window from
    // becoming a sheet on itself, which could happen if it is the main window already.
    if (preferencesWindow == nullptr) return;
    cocoa::Window* parent = cocoa::Application::shared().mainWindow();
    if (parent == nullptr) parent = mainWindow;
    if (parent == nullptr || parent == preferencesWindow) return;
    parent->beginSheet(*preferencesWindow);
}

// Works for a window that is attached as a sheet and for one that is not: the parent, if there is
// one, ends the sheet session first, then the window is taken off the screen. Hiding the window
// alone would leave the parent with an open session.
void LotvanePreferences::endSheet(cocoa::Window* sheet) {
    if (sheet == nullptr) return;
    if (cocoa::Window* parent = sheet->sheetParent()) parent->endSheet(*sheet);
    sheet->orderOut();
}

// Stores nothing, because every control has already written its setting when it was changed.
void LotvanePreferences::closeButtonAction(cocoa::Object*) { endSheet(preferencesWindow); }

// ---- settings ----

void LotvanePreferences::duplicateFilesPopUpAction(cocoa::Object*) {
    // Takes effect at once; leaving the sheet does not undo it.
    storePopUpSetting(duplicateFilesPopUp, "duplicateFilesType");
}
void LotvanePreferences::restartSerialNumbersButtonAction(cocoa::Object*) {
    storeBoxSetting(restartSerialNumbersButton, "restartSerials");
}
void LotvanePreferences::removeSuccessfulFilesButtonAction(cocoa::Object*) {
    storeBoxSetting(removeSuccessfulFilesButton, "removeSuccessfulFiles");
}
void LotvanePreferences::playSoundWhenFinishedButtonAction(cocoa::Object*) {
    storeBoxSetting(playSoundWhenFinishedButton, "playSoundWhenFinished");
}
void LotvanePreferences::suppressWarningsButtonAction(cocoa::Object*) {
    storeBoxSetting(suppressWarningsButton, "suppressWarnings");
}

// The shortcut goes to the item that already exists: the XTension's menu
// object applies it, so no second menu object is ever made.
void LotvanePreferences::menuKeystrokePopUpAction(cocoa::Object*) {
    // The store comes first because applyMenuKeystroke is passed no values. The three modifier
    // actions below keep the same order.
    storePopUpSetting(menuKeystrokePopUp, "menuKeystrokeType");
    applyMenuKeystroke();
}
void LotvanePreferences::menuKeystrokeUseShiftButtonAction(cocoa::Object*) {
    storeBoxSetting(menuKeystrokeUseShiftButton, "menuKeystrokeUseShift");
    applyMenuKeystroke();
}
void LotvanePreferences::menuKeystrokeUseOptionButtonAction(cocoa::Object*) {
    storeBoxSetting(menuKeystrokeUseOptionButton, "menuKeystrokeUseOption");
    applyMenuKeystroke();
}
void LotvanePreferences::menuKeystrokeUseControlButtonAction(cocoa::Object*) {
    storeBoxSetting(menuKeystrokeUseControlButton, "menuKeystrokeUseControl");
    applyMenuKeystroke();
}

// ---- about ----

void LotvanePreferences::aboutButtonAction(cocoa::Object* sender) {
    // Ends the preferences sheet before the about box appears, so that the two do not compete for
    // the window. This is harmless when the sheet is not up, since endSheet copes with a missing
    // parent.
    closeButtonAction(sender);
    if (panelProfile().showsStandardAboutPanel) {
        showStandardAboutPanel();
        return;
    }
    // Needed for the custom about sheet only; the standard panel above works without either
    // outlet.
    if (aboutWindow == nullptr || mainWindow == nullptr) return;
    cocoa::Window* sheet = aboutWindow;
    // The handler captures the sheet pointer alone and not this object, so it does not depend on
    // the panel when the sheet ends.
    mainWindow->beginSheet(*sheet, [sheet](cocoa::ModalResponse code) { aboutSheetDidEnd(sheet, code); });
}

void LotvanePreferences::showStandardAboutPanel() {
    // The name, version and copyright the application's bundle declares.
    foundation::Dictionary options;
    if (const auto bundle = cf::Bundle::mainBundle()) {
        const std::pair<const char*, const char*> keys[] = {{"ApplicationName", "CFBundleName"},
                                                            {"ApplicationVersion", "CFBundleShortVersionString"},
                                                            {"Copyright", "NSHumanReadableCopyright"}};
        for (const auto& [option, key] : keys)
            if (const auto value = bundle->infoValue(key); value && value->isString()) options[option] = *value;
    }
    cocoa::Application::shared().orderFrontStandardAboutPanelWithOptions(options);
}

// Takes the sheet off the screen whatever the response code. When the sheet is closed through
// endSheet the window is ordered out there as well.
void LotvanePreferences::aboutSheetDidEnd(cocoa::Window* sheet, cocoa::ModalResponse) {
    if (sheet != nullptr) sheet->orderOut();
}

void LotvanePreferences::closeAboutWindowButtonAction(cocoa::Object*) { endSheet(aboutWindow); }

// ---- the user guide ----

void LotvanePreferences::launchUserGuide(cocoa::Object*) {
    // The location is read at each call, so a change made after start-up is honoured. If the
    // bundle or the resource cannot be found, the command does nothing and shows no message.
    const auto bundle = cf::Bundle::withIdentifier(userGuideLocation().bundleIdentifier);
    if (!bundle) return;
    const std::string path = bundle->pathForResource(userGuideLocation().resourceName, "");
    if (path.empty()) return;
    cocoa::Workspace::shared().openFile(path);
}

// ---- start-up operations of the main window ----

void LoadApplicationCGlobals() {
    // Sets the layout count and the two names only; the other fields of G_DOCSTATUS keep what they
    // hold.
    gQuarkLayoutCount = 0;
    G_DOCSTATUS.layoutName = "[Layout]";
    G_DOCSTATUS.projectName = "[Project]";
}

void SetNavigationDialogSizeDefaults() {
    // The host's own domain: the open panels are the host's, not ours.
    const std::string domain = cf::Preferences::currentApplication;
    // The sizes are strings in the form Cocoa uses for a size, width first: 700 wide and 750 high.
    static const struct {
        const char* key;
        const char* value;
    } defaults[] = {
        {"NSNavPanelExpandedSizeForOpenMode:GetFile:0", "{700, 750}"},
        {"NSNavPanelExpandedSizeForOpenMode", "{700, 750}"},
        {"NSNavLastRootDirectory", "/"},
    };
    // Writes a key only when it has no value yet, so a panel size or folder the user already has
    // survives. If only NSNavLastRootDirectory is set, the two sizes are written and the folder is
    // left alone.
    for (const auto& d : defaults)
        if (!cf::Preferences::copyAppValue(d.key, domain))
            cf::Preferences::setAppValue(d.key, foundation::Value(d.value), domain);
    // One synchronisation after the loop covers all the keys, and it runs even when none was
    // written.
    synchronizePreferenceDomain(domain);
}

}  // namespace engine
