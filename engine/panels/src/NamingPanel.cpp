/*
 * Runs a panel in which the user composes an output name from several components, with one set of
 * code for both rename-at-print and save-to-file. The traits choose the key prefix, the switch
 * setting and the naming kind. Control values go into the globals first, and the samples and the
 * example are then composed from those globals, not from the controls. switchAction is the full
 * refresh: loadControls and outputTypePopUpAction end in it, and it passes each connected pop-up
 * through applyFileType. Outlets can be null before loading and after disconnect, so they are
 * tested before use.
 */
#include "engine/panels/NamingPanel.h"

#include <algorithm>
#include <memory>

#include "cocoa/Button.h"
#include "cocoa/PopUpButton.h"
#include "engine/panels/LotvaneFormatterSubclass.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/OutputNaming.h"
#include "engine/panels/PanelProfile.h"
#include "engine/panels/PanelRefresh.h"

namespace engine {

// Built on the first call and kept for the life of the process, so a panel can hold the reference.
// The last value, false, means that this panel has no output type pop-up.
const NamingPanelTraits& renameAtPrintTraits() {
    static const NamingPanelTraits traits{outputNameKeyPrefix(OutputNameKind::renameAtPrint),
                                          outputNameSwitchKey(OutputNameKind::renameAtPrint),
                                          OutputNameKind::renameAtPrint, false};
    return traits;
}

// Same scheme as renameAtPrintTraits, but with true at the end, which makes declareConnections
// bind the output type pop-up and switchAction refresh the printer style and page range controls.
const NamingPanelTraits& saveToFileTraits() {
    static const NamingPanelTraits traits{outputNameKeyPrefix(OutputNameKind::saveToFile),
                                          outputNameSwitchKey(OutputNameKind::saveToFile), OutputNameKind::saveToFile,
                                          true};
    return traits;
}

namespace {

using cocoa::Color;

// These three helpers accept a null control, so callers can pass outlets straight through without
// testing them.
void setEnabled(cocoa::Control* control, bool enabled) {
    if (control) control->setEnabled(enabled);
}

void setColor(cocoa::Control* control, Color color) {
    if (control) control->setTextColor(color);
}

void setHidden(cocoa::View* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

}  // namespace

// Binds outlets and actions by names put together from the traits, which must match the names in
// the interface file exactly. The arrays count from 0 but the names from 1: i = 0 binds the prefix
// followed by "FileType1PopUp". The stored settings use the same numbering.
void NamingPanel::declareConnections(cocoa::Connections& c) {
    const std::string& p = traits_.prefix;
    c.outlet(traits_.switchKey + "Button", activateButton);
    for (int i = 0; i < kNamingComponentCount; ++i) {
        const std::string n = std::to_string(i + 1);
        c.outlet(p + "FileType" + n + "PopUp", fileTypePopUps[i]);
        c.outlet(p + "Static" + n + "TextField", staticTextFields[i]);
        c.outlet(p + "CustomString" + n + "TextField", customStringTextFields[i]);
        c.outlet(p + "Number" + n + "TextField", numberTextFields[i]);
    }
    c.outlet(p + "TitleTextField", titleTextField);
    c.outlet(p + "SerialStartLabel", serialStartLabel);
    c.outlet(p + "SerialStepLabel", serialStepLabel);
    c.outlet(p + "LeadingZerosLabel", leadingZerosLabel);
    c.outlet(p + "ExampleLabelTextField", exampleLabelTextField);
    c.outlet(p + "SerialNumberStartTextField", serialNumberStartTextField);
    c.outlet(p + "SerialNumberStepTextField", serialNumberStepTextField);
    c.outlet(p + "LeadingZerosTextField", leadingZerosTextField);
    c.outlet(p + "ExampleTextField", exampleTextField);
    c.outlet("commonMethodsOutlet", commonMethodsOutlet);
    c.action(traits_.switchKey + "ButtonAction", this, &NamingPanel::switchAction);
    // All the component pop-ups share this one action; applyFileType finds out from the sender
    // which of them was used.
    c.action(p + "FileTypePopUpAction", this, &NamingPanel::fileTypePopUpAction);
    if (traits_.hasOutputTypePopUp) {
        c.outlet(p + "OutputTypePopUp", outputTypePopUp);
        c.action(p + "OutputTypePopUpAction", this, &NamingPanel::outputTypePopUpAction);
    }
}

void NamingPanel::awakeFromNib() {
    auto give = [](cocoa::TextField* field, long long minimum, long long maximum) {
        if (field) field->setFormatter(std::make_shared<LotvaneFormatterSubclass>(minimum, maximum));
    };
    // Start number and leading zeros may be 0, but the step begins at 1, because a step of 0 would
    // give every output the same serial number.
    give(serialNumberStartTextField, 0, 9999);
    give(leadingZerosTextField, 0, 9999);
    give(serialNumberStepTextField, 1, 9999);
    // The panel follows every keystroke of its fields.
    for (cocoa::TextField* field : customStringTextFields)
        if (field) field->setDelegate(this);
    for (cocoa::TextField* field : {serialNumberStartTextField, serialNumberStepTextField, leadingZerosTextField})
        if (field) field->setDelegate(this);
}

// Clears the outlets so that a panel object still held elsewhere keeps no pointers to controls
// that may be gone. Its methods can still be called afterwards; they then work on the settings
// alone.
void NamingPanel::disconnect() {
    activateButton = nullptr;
    fileTypePopUps = {};
    staticTextFields = {};
    customStringTextFields = {};
    numberTextFields = {};
    titleTextField = serialStartLabel = serialStepLabel = leadingZerosLabel = nullptr;
    exampleLabelTextField = serialNumberStartTextField = serialNumberStepTextField = nullptr;
    leadingZerosTextField = exampleTextField = nullptr;
    outputTypePopUp = nullptr;
    commonMethodsOutlet = nullptr;
}

// Reads the stored setting, not the button, so the answer is the same with or without a loaded
// interface.
bool NamingPanel::isActive() const { return boolGlobal(traits_.switchKey); }

// Copies the stored settings into the controls. This has to be complete before switchAction runs,
// because that method writes the button state and the pop-up selections back to the globals and
// would otherwise store whatever the interface file had preset.
void NamingPanel::loadControls() {
    if (activateButton) activateButton->setState(isActive() ? cocoa::StateOn : cocoa::StateOff);
    for (int i = 0; i < kNamingComponentCount; ++i) {
        const std::string n = std::to_string(i + 1);
        // The stored component number is used directly as the menu index, the reverse of what
        // applyFileType stores.
        if (fileTypePopUps[i]) fileTypePopUps[i]->selectItemAtIndex(intGlobal(key("FileType" + n)));
        if (customStringTextFields[i])
            customStringTextFields[i]->setStringValue(getGlobal(key("CustomString" + n)).stringValue());
    }
    if (serialNumberStartTextField) serialNumberStartTextField->setIntegerValue(intGlobal(key("SerialNumberStart")));
    if (serialNumberStepTextField) serialNumberStepTextField->setIntegerValue(intGlobal(key("SerialNumberStep")));
    if (leadingZerosTextField) leadingZerosTextField->setIntegerValue(intGlobal(key("LeadingZeros")));
    if (outputTypePopUp) outputTypePopUp->selectItemAtIndex(intGlobal(key("OutputType")));
    switchAction(activateButton);
}

// The sender is ignored and the state is read from activateButton, so other methods can call this
// as a plain refresh. Without a button the stored switch stays as it is.
void NamingPanel::switchAction(cocoa::Object*) {
    if (activateButton) setGlobal(foundation::Value(activateButton->state() == cocoa::StateOn), traits_.switchKey);
    const bool on = isActive();

    // The serial start and step fields are missing here on purpose of order: applyFileType decides
    // about them below, since they also depend on the chosen components.
    for (cocoa::PopUpButton* popUp : fileTypePopUps) setEnabled(popUp, on);
    setEnabled(leadingZerosTextField, on);
    setEnabled(outputTypePopUp, on);

    const Color text = on ? Color::black : Color::disabledControlText;
    for (cocoa::Control* label :
         {static_cast<cocoa::Control*>(serialStartLabel), static_cast<cocoa::Control*>(serialStepLabel),
          static_cast<cocoa::Control*>(leadingZerosLabel), static_cast<cocoa::Control*>(titleTextField)})
        setColor(label, text);
    for (cocoa::TextField* number : numberTextFields) setColor(number, text);
    const Color example = on ? panelProfile().activeExampleColor : Color::disabledControlText;
    setColor(exampleLabelTextField, example);
    setColor(exampleTextField, example);

    // Every pop-up as if chosen, and the example written once after them.
    bool anyPopUp = false;
    // applyFileType stands on the left of the || so that it runs for each pop-up; the other way
    // round, the first success would skip the remaining ones.
    for (cocoa::PopUpButton* popUp : fileTypePopUps)
        if (popUp) anyPopUp = applyFileType(popUp) || anyPopUp;
    if (anyPopUp) setExampleField();
    if (traits_.hasOutputTypePopUp) {
        UpdatePrinterStylesControls();
        UpdatePageRangeControls();
    }
    // Without pop-ups (nothing loaded yet) the example is still brought up to date.
    if (!anyPopUp) setExampleField();
}

// Switches the start and step fields together with their labels. The leading zeros field is not
// included, as it follows the panel's switch alone.
void NamingPanel::setSerialFieldsEnabled(bool enabled) {
    setEnabled(serialNumberStartTextField, enabled);
    setEnabled(serialNumberStepTextField, enabled);
    const Color color = enabled ? Color::black : Color::disabledControlText;
    setColor(serialStartLabel, color);
    setColor(serialStepLabel, color);
}

// Each position has two fields, a fixed sample and an editable custom text, and at most one of
// them is shown by the cases below. The component's kind decides which, and with the panel
// switched off both stay hidden, except that a separator changes nothing.
void NamingPanel::showComponentSample(int i, long component) {
    using K = NamingComponentKind;
    cocoa::TextField* sample = staticTextFields[i];
    cocoa::TextField* custom = customStringTextFields[i];
    const bool on = isActive();
    switch (panelProfile().namingComponents.kindOf(component)) {
        case K::projectName:
        case K::layoutName:
        case K::projectAndLayout:
        case K::userName:
        case K::extension:
            // The text is composed from the stored settings, so the new component must already be
            // in the globals when this runs.
            if (sample) sample->setStringValue(componentString(i, true));
            setHidden(sample, !on);
            setHidden(custom, true);
            break;
        case K::customText:
            setHidden(sample, true);
            setHidden(custom, !on);
            break;
        case K::separator:
            // Separator lines leave the samples as they were.
            break;
        // Reached by an empty component, the file sequence, the page range and the serial number,
        // which have no sample of their own and appear only in the full example.
        default:
            setHidden(sample, true);
            setHidden(custom, true);
            break;
    }
}

// Handles a choice made by the user. switchAction calls applyFileType directly instead, so that
// the example is composed once and not once for each pop-up.
void NamingPanel::fileTypePopUpAction(cocoa::Object* sender) {
    if (applyFileType(sender)) setExampleField();
}

// Stores the sender's choice and updates its sample and the serial fields. Returns false, with
// nothing changed, when the sender is not one of the panel's pop-ups; the example is left to the
// caller.
bool NamingPanel::applyFileType(cocoa::Object* sender) {
    const auto it = std::find(fileTypePopUps.begin(), fileTypePopUps.end(), sender);
    // The null test matters because unconnected pop-ups are null in the array, so a null sender
    // would be found there.
    if (sender == nullptr || it == fileTypePopUps.end()) return false;
    const int i = static_cast<int>(it - fileTypePopUps.begin());
    const std::string typeKey = key("FileType" + std::to_string(i + 1));

    // A pop-up with nothing selected keeps the stored component.
    const long selected = (*it)->indexOfSelectedItem();
    if (selected >= 0) setGlobal(foundation::Value(selected), typeKey);

    // Off first, then on again if any position still holds a serial number. With the serial number
    // in position 3, a change in position 1 ends with the fields enabled, because the loop looks
    // at all positions and not just the changed one.
    setSerialFieldsEnabled(false);
    showComponentSample(i, intGlobal(typeKey));

    bool hasSerial = false;
    for (int c = 0; c < kNamingComponentCount; ++c)
        hasSerial = hasSerial ||
                    panelProfile().namingComponents.isSerialNumber(intGlobal(key("FileType" + std::to_string(c + 1))));
    if (hasSerial && isActive()) setSerialFieldsEnabled(true);
    return true;
}

void NamingPanel::outputTypePopUpAction(cocoa::Object*) {
    if (outputTypePopUp && outputTypePopUp->indexOfSelectedItem() >= 0)
        setGlobal(foundation::Value(outputTypePopUp->indexOfSelectedItem()), key("OutputType"));
    // The whole panel is refreshed, since the page range and printer style controls are updated
    // there too.
    switchAction(activateButton);
}

// Stores the text of the edited field under its own key on each change, then renews the example.
void NamingPanel::controlTextDidChange(const cocoa::Notification& notification) {
    auto* field = dynamic_cast<cocoa::TextField*>(notification.object);
    // From here on field is not null, so it cannot match an outlet that was never connected.
    if (field == nullptr) return;
    for (int i = 0; i < kNamingComponentCount; ++i)
        if (field == customStringTextFields[i])
            setGlobal(foundation::Value(field->stringValue()), key("CustomString" + std::to_string(i + 1)));
    if (field == leadingZerosTextField) setGlobal(foundation::Value(field->integerValue()), key("LeadingZeros"));
    if (field == serialNumberStartTextField)
        setGlobal(foundation::Value(field->integerValue()), key("SerialNumberStart"));
    if (field == serialNumberStepTextField)
        setGlobal(foundation::Value(field->integerValue()), key("SerialNumberStep"));
    setExampleField();
}

// Call this after the settings are stored, as the text is composed from them. The slug refresh
// runs even when this panel has no example field.
void NamingPanel::setExampleField() {
    if (exampleTextField) exampleTextField->setStringValue(buildString(true));
    // The slug can show the names.
    UpdateCustomSlugExampleField();
}

std::string NamingPanel::buildString(bool isExample) const {
    return outputName(traits_.name, panelProfile().namingComponents, outputNameSources(isExample), isExample);
}

// Composes the single component at position i, counted from 0, from the same settings and sources
// as the full name, so a sample agrees with its part of the example.
std::string NamingPanel::componentString(int i, bool isExample) const {
    const NamingComponentTable& table = panelProfile().namingComponents;
    return composeComponent(table, outputNameSettings(traits_.name), i,
                            outputNameFacts(traits_.name, table, outputNameSources(isExample), isExample));
}

}  // namespace engine
