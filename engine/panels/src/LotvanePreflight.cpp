/*
 * Runs the preflight panel: one box switches preflighting on, eleven boxes choose the checks, and
 * a field and a pop-up set the resolution limit and the action to take. awakeFromNib prepares the
 * field and gives the main window a loader, which later calls loadPreflightControls to show the
 * stored settings. The actions write each change straight to the globals. The table from
 * checkBoxes pairs boxes with keys and serves loading, enabling and storing alike. The resolution
 * field is enabled only while both preflighting and the low-resolution check are on.
 */
#include "engine/panels/LotvanePreflight.h"

#include "PanelControls.h"
#include "SharedPanel.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "engine/panels/LotvaneFormatterSubclass.h"
#include "engine/panels/LotvaneWindow.h"

namespace engine {

namespace {

constexpr long kResolutionAmountMinimum = 0;
constexpr long kResolutionAmountMaximum = 9999;
// Pop-up items: skip, stop, separator, continue, ask.
constexpr long kLastPreflightAction = 4;

// Text labels have no enabled state of their own here, so their colour is changed to match the
// controls they belong to.
cocoa::Color labelColor(bool enabled) { return enabled ? cocoa::Color::black : cocoa::Color::disabledControlText; }

}  // namespace

std::shared_ptr<LotvanePreflight> LotvanePreflight::sharedPointer() { return SharedPanel<LotvanePreflight>::pointer(); }

LotvanePreflight& LotvanePreflight::preflightInstance() { return *sharedPointer(); }

void LotvanePreflight::registerInterfaceClass() {
    SharedPanel<LotvanePreflight>::registerInterfaceClass("LotvanePreflight");
}

void LotvanePreflight::declareConnections(cocoa::Connections& c) {
    c.outlet("activatePreflightingButton", activatePreflightingButton);
    c.outlet("preflightTextOverflowsButton", preflightTextOverflowsButton);
    c.outlet("preflightMissingFontsButton", preflightMissingFontsButton);
    c.outlet("preflightSuppressedImagesButton", preflightSuppressedImagesButton);
    c.outlet("preflightRGBButton", preflightRGBButton);
    c.outlet("preflightCompressedImagesButton", preflightCompressedImagesButton);
    c.outlet("preflightMissingFontsInEPSButton", preflightMissingFontsInEPSButton);
    c.outlet("preflightMissingLinksButton", preflightMissingLinksButton);
    c.outlet("preflightModifiedLinksButton", preflightModifiedLinksButton);
    c.outlet("preflightAutoUpdateModifiedButton", preflightAutoUpdateModifiedButton);
    c.outlet("preflightHairlinesButton", preflightHairlinesButton);
    c.outlet("preflightLowResolutionButton", preflightLowResolutionButton);
    c.outlet("preflightResolutionAmountTextField", preflightResolutionAmountTextField);
    c.outlet("preflightWhatToDoTypePopUp", preflightWhatToDoTypePopUp);
    c.outlet("preflightDpiLabel", preflightDpiLabel);
    c.outlet("preflightWhatToDoLabel", preflightWhatToDoLabel);
    c.action("activatePreflightingButtonAction", this, &LotvanePreflight::activatePreflightingButtonAction);
    c.action("preflightCheckButtonAction", this, &LotvanePreflight::preflightCheckButtonAction);
    c.action("preflightWhatToDoTypePopUpAction", this, &LotvanePreflight::preflightWhatToDoTypePopUpAction);
}

void LotvanePreflight::awakeFromNib() {
    // Runs once the outlets are connected. The formatter gets the limits 0 and 9999, and making
    // this object the delegate is what brings the field's edits to controlTextDidChange.
    if (preflightResolutionAmountTextField) {
        preflightResolutionAmountTextField->setFormatter(
            std::make_shared<LotvaneFormatterSubclass>(kResolutionAmountMinimum, kResolutionAmountMaximum));
        preflightResolutionAmountTextField->setDelegate(this);
    }
    // The main window loads its panels through its outlets; this panel
    // tells it how.
    LotvaneWindow::sharedWindowInstance().setPanelLoader(Panel::preflight, [] {
        // The loader captures nothing and looks the panel up through the main window's outlet each
        // time it runs. An unset outlet, or one of another class, makes the cast null and the
        // loader does nothing.
        if (auto* panel = dynamic_cast<LotvanePreflight*>(LotvaneWindow::sharedWindowInstance().preflightOutlet))
            panel->loadPreflightControls();
    });
}

// Built anew on each call from the outlets as they are then, so an entry may hold a null box and
// callers have to allow for it. A new check needs a line here, a larger array size and an outlet;
// loading, enabling and storing then follow. The activation box is left out on purpose of the
// enabling loop, which would otherwise disable the switch itself.
std::array<std::pair<cocoa::Button*, const char*>, 11> LotvanePreflight::checkBoxes() const {
    return {{
        {preflightTextOverflowsButton, "preflightTextOverflows"},
        {preflightMissingFontsButton, "preflightMissingFonts"},
        {preflightSuppressedImagesButton, "preflightSuppressedImages"},
        {preflightRGBButton, "preflightRGB"},
        {preflightCompressedImagesButton, "preflightCompressedImages"},
        {preflightMissingFontsInEPSButton, "preflightMissingFontsInEPS"},
        {preflightMissingLinksButton, "preflightMissingLinks"},
        {preflightModifiedLinksButton, "preflightModifiedLinks"},
        {preflightAutoUpdateModifiedButton, "preflightAutoUpdateModified"},
        {preflightHairlinesButton, "preflightHairlines"},
        {preflightLowResolutionButton, "preflightLowResolution"},
    }};
}

void LotvanePreflight::loadPreflightControls() {
    for (const auto& [box, key] : checkBoxes()) showBoxSetting(box, key);
    if (preflightResolutionAmountTextField)
        preflightResolutionAmountTextField->setStringValue(
            std::to_string(getGlobal("preflightResolutionAmount").integerValue()));
    showPopUpSetting(preflightWhatToDoTypePopUp, "preflightWhatToDoType");
    if (activatePreflightingButton) {
        showBoxSetting(activatePreflightingButton, "activatePreflighting");
        // Calling the action directly brings the enabled states into line with the box just shown.
        // It also writes the box's value back to the setting it came from.
        activatePreflightingButtonAction(activatePreflightingButton);
    }
}

// Reads the state from the box, not from the sender, so loadPreflightControls can call it as well
// as a click.
void LotvanePreflight::activatePreflightingButtonAction(cocoa::Object*) {
    const bool on = isOn(activatePreflightingButton);
    setGlobal(on, "activatePreflighting");
    // Switched off, the options keep their values; they only cannot change.
    for (const auto& [box, key] : checkBoxes())
        if (box) box->setEnabled(on);
    if (preflightWhatToDoTypePopUp) preflightWhatToDoTypePopUp->setEnabled(on);
    if (preflightWhatToDoLabel) preflightWhatToDoLabel->setTextColor(labelColor(on));
    // Both conditions count. With preflighting on and the low-resolution check off, the field
    // stays disabled and its label grey; with preflighting off the stored check is not even looked
    // at.
    enableResolutionAmount(on && getGlobal("preflightLowResolution").boolValue());
}

// One action serves all eleven boxes and finds the setting by comparing the sender with each
// outlet. Unconnected boxes are skipped, and a sender that is not in the table changes nothing.
void LotvanePreflight::preflightCheckButtonAction(cocoa::Object* sender) {
    for (const auto& [box, key] : checkBoxes()) {
        if (box == nullptr || box != sender) continue;
        const bool on = isOn(box);
        setGlobal(on, key);
        // The low-resolution box alone governs other controls, so the amount field and its label
        // follow it at once.
        if (box == preflightLowResolutionButton) enableResolutionAmount(on);
        return;
    }
}

void LotvanePreflight::enableResolutionAmount(bool enabled) {
    if (preflightResolutionAmountTextField) preflightResolutionAmountTextField->setEnabled(enabled);
    if (preflightDpiLabel) preflightDpiLabel->setTextColor(labelColor(enabled));
}

void LotvanePreflight::controlTextDidChange(const cocoa::Notification& notification) {
    auto* field = dynamic_cast<cocoa::TextField*>(notification.object);
    // Ignores notifications from other fields. The null test comes first, so that a failed cast is
    // not taken for an unconnected outlet.
    if (field == nullptr || field != preflightResolutionAmountTextField) return;
    // Stores on each change of the text rather than at the end of editing, so the setting is
    // current even if the field never loses focus.
    setGlobal(field->integerValue(), "preflightResolutionAmount");
}

void LotvanePreflight::preflightWhatToDoTypePopUpAction(cocoa::Object*) {
    if (!preflightWhatToDoTypePopUp) return;
    // The accepted range is 0 to 4. An index of -1, for no selection, leaves the previous choice
    // in place.
    const long index = preflightWhatToDoTypePopUp->indexOfSelectedItem();
    // Nothing selected is no choice at all.
    if (index < 0 || index > kLastPreflightAction) return;
    setGlobal(index, "preflightWhatToDoType");
}

}  // namespace engine
