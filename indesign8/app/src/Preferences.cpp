/*
 * Connects the preferences sheet to the stored settings. Loading shows the settings in the
 * controls, and a control's action writes its value back at once, so closing the sheet has nothing
 * left to save. The values live in three places: settings addressed by number, one record field
 * found by name, and an engine global for the sound. The sheet is attached to the main window, and
 * the update check closes it before starting.
 */
#include "indesign8/Preferences.h"

#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/Window.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/ProcessReset.h"
#include "indesign8/CGlobals.h"
#include "indesign8/UpdateChecker.h"

namespace indesign8 {
namespace {

constexpr int kRestartSerialNumbersId = 53;
constexpr int kDuplicateFileRuleId = 54;

std::shared_ptr<Preferences>& slot() {
    static std::shared_ptr<Preferences> instance;
    // The reset only drops the pointer; the next sharedPointer() builds a new object, so
    // references from sharedInstance() must not be kept across it.
    static const foundation::ProcessResetRegistration reset{
        "indesign8.preferences", foundation::ResetLayer::Product + 1, [] { instance.reset(); }};
    return instance;
}

// A null sender, or one that is not a button, counts as off.
bool isOn(const cocoa::Object* sender) {
    const auto* box = dynamic_cast<const cocoa::Button*>(sender);
    return box != nullptr && box->state() == cocoa::StateOn;
}

void showBox(cocoa::Button* box, bool on) {
    if (box) box->setState(on ? cocoa::StateOn : cocoa::StateOff);
}

// The remove-processed-documents flag has no setter identifier: the record
// is written through its field. Generations 6 and 5 have none.
const SettingField* removeProcessedField() { return userPrefsTable().find("removeProcessedDocuments"); }

}  // namespace

std::shared_ptr<Preferences> Preferences::sharedPointer() {
    if (!slot()) slot().reset(new Preferences());
    return slot();
}

Preferences& Preferences::sharedInstance() { return *sharedPointer(); }

void Preferences::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("Preferences", [] { return sharedPointer(); });
}

void Preferences::declareConnections(cocoa::Connections& c) {
    c.outlet("duplicateFilesPopUp", duplicateFilesPopUp);
    c.outlet("restartSerialNumbersButton", restartSerialNumbersButton);
    c.outlet("removeSuccessfulFilesButton", removeSuccessfulFilesButton);
    c.outlet("playSoundWhenFinishedButton", playSoundWhenFinishedButton);
    c.outlet("openPreferencesButton", openPreferencesButton);
    c.outlet("closeButton", closeButton);
    c.outlet("preferencesWindow", preferencesWindow);
    c.outlet("mainWindow", mainWindow);
    c.action("duplicateFilesPopUpAction", this, &Preferences::duplicateFilesPopUpAction);
    c.action("restartSerialNumbersButtonAction", this, &Preferences::restartSerialNumbersButtonAction);
    c.action("removeSuccessfulFilesButtonAction", this, &Preferences::removeSuccessfulFilesButtonAction);
    c.action("playSoundWhenFinishedButtonAction", this, &Preferences::playSoundWhenFinishedButtonAction);
    c.action("openPreferencesButtonAction", this, &Preferences::openPreferencesButtonAction);
    c.action("closeButtonAction", this, &Preferences::closeButtonAction);
    c.action("checkNowButtonAction", this, &Preferences::checkNowButtonAction);
}

void Preferences::loadPreferencesControls() {
    // The rule is stored as the item's index, so the order of the items in the interface file is
    // part of what a saved setting means.
    if (duplicateFilesPopUp) duplicateFilesPopUp->selectItemAtIndex(GetIntValueFromCGlobal(kDuplicateFileRuleId));
    showBox(restartSerialNumbersButton, GetBoolValueFromCGlobal(kRestartSerialNumbersId));
    const SettingField* removeProcessed = removeProcessedField();
    // If the record lacks the field, the box is shown as off and disabled by the next line, so it
    // does not offer a setting that cannot be stored.
    showBox(removeSuccessfulFilesButton, removeProcessed && G_USERPREFS().number(*removeProcessed) != 0);
    if (removeSuccessfulFilesButton) removeSuccessfulFilesButton->setEnabled(removeProcessed != nullptr);
    showBox(playSoundWhenFinishedButton, engine::GlobalsAccess::boolGlobal("playSoundWhenFinished"));
}

void Preferences::duplicateFilesPopUpAction(cocoa::Object*) {
    if (duplicateFilesPopUp)
        SetIntValueToCGlobal(kDuplicateFileRuleId,
                             static_cast<std::int32_t>(duplicateFilesPopUp->indexOfSelectedItem()));
}

// Takes the state from the sender, not from the outlet, so what is stored is the state of the
// button that was clicked.
void Preferences::restartSerialNumbersButtonAction(cocoa::Object* sender) {
    SetBoolValueToCGlobal(kRestartSerialNumbersId, isOn(sender));
}

void Preferences::removeSuccessfulFilesButtonAction(cocoa::Object* sender) {
    // Looked up again on each click, because the table depends on the generation; without the
    // field nothing is stored.
    if (const SettingField* removeProcessed = removeProcessedField())
        G_USERPREFS().setNumber(*removeProcessed, isOn(sender) ? 1 : 0);
}

void Preferences::playSoundWhenFinishedButtonAction(cocoa::Object* sender) {
    // Goes to the engine's globals, where loadPreferencesControls reads it back; the numbered
    // settings are not involved.
    engine::GlobalsAccess().setGlobal(foundation::Value(isOn(sender)), "playSoundWhenFinished");
}

void Preferences::openPreferencesButtonAction(cocoa::Object*) {
    // A sheet needs both windows, so nothing happens while either outlet is unconnected.
    if (mainWindow && preferencesWindow) mainWindow->beginSheet(*preferencesWindow);
}

void Preferences::closeButtonAction(cocoa::Object*) {
    cocoa::Application& app = cocoa::Application::shared();
    // Opening the sheet here starts no modal session, so there may be none to stop; one that is
    // open is stopped before the sheet ends.
    if (app.isModalSessionOpen()) app.stopModal();
    if (mainWindow && preferencesWindow) mainWindow->endSheet(*preferencesWindow);
}

void Preferences::checkNowButtonAction(cocoa::Object*) {
    // Ends the sheet before the check begins. The button is passed along as the sender, which
    // closeButtonAction ignores.
    closeButtonAction(closeButton);
    UpdateChecker::shared().checkForUpdates(closeButton);
}

}  // namespace indesign8
