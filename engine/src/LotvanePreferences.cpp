/*
 * Backs the preferences sheet, the about sheet and the user guide launcher with one shared object,
 * whose outlets and actions are declared to the interface loader by name. Stored settings flow
 * into the controls in loadPreferencesControls, and each control's action writes its value back
 * under the same key; the menu keystroke actions then apply the shortcut as well. An outlet is
 * tested for null before it is used, so a partly connected interface still works. Two free
 * functions at the end set start-up values for the document status globals and the host's open
 * panels.
 */
#include "engine/LotvanePreferences.h"

#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/DocumentStatus.h"
#include "engine/MenuKeystroke.h"

namespace engine {

namespace {

// Returned by reference so that sharedPointer can fill the slot and resetSharedInstance can empty
// it. As a function-local static it exists from the first call, whatever order other statics are
// built in.
std::shared_ptr<LotvanePreferences>& instanceSlot() {
    static std::shared_ptr<LotvanePreferences> slot;
    return slot;
}

UserGuideLocation& guideStore() {
    static UserGuideLocation location;
    return location;
}

void setBox(cocoa::Button* box, bool on) {
    if (box != nullptr) box->setState(on ? cocoa::StateOn : cocoa::StateOff);
}

}  // namespace

void setUserGuideLocation(UserGuideLocation location) { guideStore() = std::move(location); }
// The reference is to the stored object itself, so a later setUserGuideLocation changes what an
// earlier caller sees through it.
const UserGuideLocation& userGuideLocation() { return guideStore(); }

struct PreferencesFactory {
    static std::shared_ptr<LotvanePreferences> make() {
        // Plain new runs the constructor from inside this struct; std::make_shared would run it
        // from library code and so need it to be public.
        return std::shared_ptr<LotvanePreferences>(new LotvanePreferences());
    }
};

// ---- the instance ----

std::shared_ptr<LotvanePreferences> LotvanePreferences::sharedPointer() {
    auto& slot = instanceSlot();
    // An empty slot means either the first call or the first one after a reset, and both build a
    // fresh instance.
    if (!slot) slot = PreferencesFactory::make();
    return slot;
}

// The reference does not keep the object alive: after resetSharedInstance it is valid only while
// someone else holds a shared pointer.
LotvanePreferences& LotvanePreferences::sharedOptionsAndPreferencesInstance() { return *sharedPointer(); }

void LotvanePreferences::resetSharedInstance() { instanceSlot().reset(); }

void LotvanePreferences::registerInterfaceClass() {
    // The lambda defers to sharedPointer, so the loader connects its outlets to the same instance
    // the rest of the code uses.
    cocoa::InterfaceLoader::registerClass("LotvanePreferences", [] { return sharedPointer(); });
}

// The compiler does not tie these strings to the members. Renaming a member leaves its string
// unchanged, and the string has to keep matching the name used in the interface.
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
    c.action("menuKeystrokeUseControlButtonAction", this,
             &LotvanePreferences::menuKeystrokeUseControlButtonAction);
    c.action("aboutButtonAction", this, &LotvanePreferences::aboutButtonAction);
    c.action("closeAboutWindowButtonAction", this, &LotvanePreferences::closeAboutWindowButtonAction);
    c.action("launchUserGuide", this, &LotvanePreferences::launchUserGuide);
}

// ---- loading ----

void LotvanePreferences::loadPreferencesControls() {
    // The stored number is the item's position, so reordering a pop-up's items changes what
    // existing settings mean. Choosing the third item stores 2, and 2 selects the third item again
    // here.
    const auto select = [this](cocoa::PopUpButton* popUp, const char* key) {
        if (popUp != nullptr) popUp->selectItemAtIndex(static_cast<long>(getGlobal(key).integerValue()));
    };
    select(duplicateFilesPopUp, "duplicateFilesType");
    setBox(restartSerialNumbersButton, getGlobal("restartSerials").boolValue());
    setBox(removeSuccessfulFilesButton, getGlobal("removeSuccessfulFiles").boolValue());
    if (removeSuccessfulFilesButton != nullptr) removeSuccessfulFilesButton->setEnabled(true);
    setBox(playSoundWhenFinishedButton, getGlobal("playSoundWhenFinished").boolValue());
    setBox(suppressWarningsButton, getGlobal("suppressWarnings").boolValue());
    if (preferencesToolbarLabel != nullptr) preferencesToolbarLabel->setBackgroundStyle(cocoa::BackgroundStyle::raised);
    select(menuKeystrokePopUp, "menuKeystrokeType");
    setBox(menuKeystrokeUseShiftButton, getGlobal("menuKeystrokeUseShift").boolValue());
    setBox(menuKeystrokeUseOptionButton, getGlobal("menuKeystrokeUseOption").boolValue());
    setBox(menuKeystrokeUseControlButton, getGlobal("menuKeystrokeUseControl").boolValue());
}

// ---- the sheet ----

void LotvanePreferences::openPreferencesButtonAction(cocoa::Object*) {
    if (preferencesWindow == nullptr) return;
    cocoa::Window* parent = cocoa::Application::shared().mainWindow();
    if (parent == nullptr) parent = mainWindow;
    // A window cannot be a sheet on itself, which would be asked for if the preferences window
    // were the application's main window.
    if (parent == nullptr || parent == preferencesWindow) return;
    parent->beginSheet(*preferencesWindow);
}

void LotvanePreferences::endSheet(cocoa::Window* sheet) {
    if (sheet == nullptr) return;
    // A window that is not attached as a sheet has no parent; it skips this step and is only
    // ordered out.
    if (cocoa::Window* parent = sheet->sheetParent()) parent->endSheet(*sheet);
    sheet->orderOut();
}

void LotvanePreferences::closeButtonAction(cocoa::Object*) { endSheet(preferencesWindow); }

// ---- settings ----

void LotvanePreferences::storeBox(const cocoa::Button* box, const char* key) {
    // Only StateOn is stored as true; any other state becomes false. Without a control nothing is
    // written and the old setting stays.
    if (box != nullptr) setGlobal(foundation::Value(box->state() == cocoa::StateOn), key);
}

void LotvanePreferences::storePopUp(const cocoa::PopUpButton* popUp, const char* key) {
    if (popUp != nullptr) setGlobal(foundation::Value(popUp->indexOfSelectedItem()), key);
}

void LotvanePreferences::duplicateFilesPopUpAction(cocoa::Object*) {
    storePopUp(duplicateFilesPopUp, "duplicateFilesType");
}
void LotvanePreferences::restartSerialNumbersButtonAction(cocoa::Object*) {
    storeBox(restartSerialNumbersButton, "restartSerials");
}
void LotvanePreferences::removeSuccessfulFilesButtonAction(cocoa::Object*) {
    storeBox(removeSuccessfulFilesButton, "removeSuccessfulFiles");
}
void LotvanePreferences::playSoundWhenFinishedButtonAction(cocoa::Object*) {
    storeBox(playSoundWhenFinishedButton, "playSoundWhenFinished");
}
void LotvanePreferences::suppressWarningsButtonAction(cocoa::Object*) {
    storeBox(suppressWarningsButton, "suppressWarnings");
}

// The shortcut goes to the item that already exists: the XTension's menu
// object applies it, so no second menu object is ever made.
void LotvanePreferences::menuKeystrokePopUpAction(cocoa::Object*) {
    // The setting is stored before the call because applyMenuKeystroke gets no argument: whatever
    // it reads from the settings must already be new.
    storePopUp(menuKeystrokePopUp, "menuKeystrokeType");
    applyMenuKeystroke();
}
void LotvanePreferences::menuKeystrokeUseShiftButtonAction(cocoa::Object*) {
    storeBox(menuKeystrokeUseShiftButton, "menuKeystrokeUseShift");
    applyMenuKeystroke();
}
void LotvanePreferences::menuKeystrokeUseOptionButtonAction(cocoa::Object*) {
    storeBox(menuKeystrokeUseOptionButton, "menuKeystrokeUseOption");
    applyMenuKeystroke();
}
void LotvanePreferences::menuKeystrokeUseControlButtonAction(cocoa::Object*) {
    storeBox(menuKeystrokeUseControlButton, "menuKeystrokeUseControl");
    applyMenuKeystroke();
}

// ---- about ----

void LotvanePreferences::aboutButtonAction(cocoa::Object* sender) {
    // The preferences sheet is ended before the about sheet begins, and this happens even if the
    // about sheet then cannot be shown.
    closeButtonAction(sender);
    if (aboutWindow == nullptr || mainWindow == nullptr) return;
    cocoa::Window* sheet = aboutWindow;
    // The handler captures the window pointer and not this, so it does not depend on the
    // preferences object still existing when the sheet ends.
    mainWindow->beginSheet(*sheet, [sheet](cocoa::ModalResponse code) { aboutSheetDidEnd(sheet, code); });
}

// The response code is ignored, so the window is hidden however the sheet ended.
void LotvanePreferences::aboutSheetDidEnd(cocoa::Window* sheet, cocoa::ModalResponse) {
    if (sheet != nullptr) sheet->orderOut();
}

void LotvanePreferences::closeAboutWindowButtonAction(cocoa::Object*) { endSheet(aboutWindow); }

// ---- the user guide ----

void LotvanePreferences::launchUserGuide(cocoa::Object*) {
    // A bundle that is not found, or one without the resource, ends the action silently.
    const auto bundle = cf::Bundle::withIdentifier(userGuideLocation().bundleIdentifier);
    if (!bundle) return;
    const std::string path = bundle->pathForResource(userGuideLocation().resourceName, "");
    if (path.empty()) return;
    cocoa::Workspace::shared().openFile(path);
}

// ---- start-up operations of the main window ----

void LoadApplicationCGlobals() {
    // These assignments overwrite whatever is there, so a call made while a document is open would
    // lose its layout count and names.
    gQuarkLayoutCount = 0;
    G_DOCSTATUS.layoutName = "[Layout]";
    G_DOCSTATUS.projectName = "[Project]";
}

void SetNavigationDialogSizeDefaults() {
    // The host's own domain: the open panels are the host's, not ours.
    const std::string domain = cf::Preferences::currentApplication;
    // The sizes are text in the brace form NSStringFromSize writes: 700 wide and 750 high.
    static const struct {
        const char* key;
        const char* value;
    } defaults[] = {
        {"NSNavPanelExpandedSizeForOpenMode:GetFile:0", "{700, 750}"},
        {"NSNavPanelExpandedSizeForOpenMode", "{700, 750}"},
        {"NSNavLastRootDirectory", "/"},
    };
    // A key is written only if the domain lacks it, so a panel size or folder the user already has
    // is kept. If just the last folder is present, the two sizes are added and the folder is left
    // alone.
    for (const auto& d : defaults)
        if (!cf::Preferences::copyAppValue(d.key, domain))
            cf::Preferences::setAppValue(d.key, foundation::Value(d.value), domain);
    // One synchronize after the loop covers all the writes, and it runs even if none was needed.
    cf::Preferences::appSynchronize(domain);
}

}  // namespace engine
