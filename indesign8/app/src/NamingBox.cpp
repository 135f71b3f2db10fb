/*
 * Runs two naming boxes, one for renaming at print and one for saving to file, with the same code
 * driven by a traits record of control names and setting ids. Loading copies the stored settings
 * into the controls; user edits are written back by id at once, after which the control states are
 * reworked where needed and a script handler refreshes the example. Controls are reached partly
 * through outlets and partly by name through the window scripts, so both sets of names must match
 * the interface file.
 */
#include "indesign8/NamingBox.h"

#include <algorithm>
#include <string>

#include "MyLibrariesQ8/WindowScripts.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "engine/panels/LotvaneFormatterSubclass.h"
#include "foundation/MacRoman.h"
#include "foundation/ProcessReset.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/UserAction.h"
#include "indesign8/UserPrefsLayout.h"

namespace indesign8 {
namespace {

namespace ws = mylib::windowscript;
using foundation::Str255;

// The serial number's start and step, and the width numbers are padded to.
constexpr long kLargestSerial = 9999;
constexpr long kLargestNumberWidth = 20;

// The -1 stands for an output type this box does not have, and the code tests for it before using
// that id. The fourth id of each group lies apart from the other three (76 after 28 to 30), so ids
// have to be looked up by index, not computed from the first.
const NamingBoxTraits kRenameAtPrint{"RenameAtPrint",
                                     "rename",
                                     "renameAtPrintBox",
                                     "renameAtPrintButton",
                                     20,
                                     {28, 29, 30, 76},
                                     {31, 32, 33, 77},
                                     34,
                                     51,
                                     50,
                                     -1,
                                     handler::renameExample};
const NamingBoxTraits kSaveToFile{
    "SaveToFile", "save", "saveToFileBox",           "saveToFileButton", 21, {3, 4, 5, 74}, {6, 7, 8, 75}, 9, 56,
    55,           24,     handler::saveToFileExample};

struct Instances {
    std::shared_ptr<NamingBox> rename;
    std::shared_ptr<NamingBox> save;
};

Instances& instances() {
    static Instances s;
    // Registered once, on the first call. The reset drops both boxes and the next request builds
    // new ones, so a reference from the instance accessors must not be kept across it.
    static const foundation::ProcessResetRegistration reset{"indesign8.naming", foundation::ResetLayer::Product + 1,
                                                            [] { s = Instances{}; }};
    return s;
}

std::shared_ptr<NamingBox>& instanceFor(const NamingBoxTraits& traits) {
    // Compares addresses, not contents: a copy of kRenameAtPrint would select the save slot.
    return &traits == &kRenameAtPrint ? instances().rename : instances().save;
}

// Creates a box on first request. The interface loader and the instance accessors both come
// through here, so the outlets are connected on the same object the rest of the code uses.
std::shared_ptr<NamingBox> sharedFor(const NamingBoxTraits& traits) {
    std::shared_ptr<NamingBox>& slot = instanceFor(traits);
    if (!slot) slot = std::make_shared<NamingBox>(traits);
    return slot;
}

Str255 name(const std::string& text) { return Str255::fromMacRoman(text); }

// The controls' names in the interface file.
std::string popUpName(const NamingBoxTraits& t, int i) {
    // The index is zero-based and the control name one-based: for the rename box, 0 gives
    // "renameFileType1PopUp".
    return std::string(t.prefix) + "FileType" + std::to_string(i + 1) + "PopUp";
}
std::string customTextName(const NamingBoxTraits& t, int i) {
    return std::string(t.prefix) + "CustomString" + std::to_string(i + 1) + "TextField";
}
std::string fieldName(const NamingBoxTraits& t, const char* kind) { return std::string(t.prefix) + kind + "TextField"; }
std::string outputTypeName(const NamingBoxTraits& t) { return std::string(t.prefix) + "OutputTypePopUp"; }

// One control of the box, enabled or not (it stays visible).
void setControlEnabled(const NamingBoxTraits& t, const std::string& control, bool enabled) {
    if (enabled)
        ws::Enable1ControlInBox(name(control), name(mainWindowName()), name(t.boxName));
    else
        ws::Disable1ControlInBox(name(control), name(mainWindowName()), name(t.boxName));
}

// A control whose setting the record of the generation in force lacks (the
// fourth component, the number width and step of generation 5) is hidden.
void setSettingControlEnabled(const NamingBoxTraits& t, const std::string& control, int id, bool enabled) {
    // A missing field outweighs the enabled flag, so callers may pass either state for a setting
    // the record lacks.
    if (userPrefsField(id) == nullptr)
        ws::Hide1ControlInBox(name(control), name(mainWindowName()), name(t.boxName));
    else
        setControlEnabled(t, control, enabled);
}

}  // namespace

std::string mainWindowName() { return std::string(activeGeneration().mainWindowName); }

const NamingBoxTraits& renameAtPrintTraits() { return kRenameAtPrint; }
const NamingBoxTraits& saveToFileTraits() { return kSaveToFile; }

NamingBox& NamingBox::renameAtPrintInstance() { return *sharedFor(kRenameAtPrint); }
NamingBox& NamingBox::saveToFileInstance() { return *sharedFor(kSaveToFile); }

void NamingBox::registerInterfaceClasses() {
    // The pointer is captured by value and refers to a static constant, so the factory can run
    // long after this loop has ended.
    for (const NamingBoxTraits* traits : {&kRenameAtPrint, &kSaveToFile})
        cocoa::InterfaceLoader::registerClass(traits->className, [traits] { return sharedFor(*traits); });
}

void NamingBox::declareConnections(cocoa::Connections& c) {
    c.outlet("switchButton", switchButton);
    // Outlet names carry no box prefix, unlike the control names used by the window scripts: both
    // boxes declare "fileType1PopUp" for index 0.
    for (int i = 0; i < kNamingComponents; ++i) {
        const std::string n = std::to_string(i + 1);
        c.outlet("fileType" + n + "PopUp", fileTypePopUps[i]);
        c.outlet("customString" + n + "TextField", customTextFields[i]);
    }
    c.outlet("serialStartTextField", serialStartTextField);
    c.outlet("serialStepTextField", serialStepTextField);
    c.outlet("numberWidthTextField", numberWidthTextField);
    c.outlet("outputTypePopUp", outputTypePopUp);
    c.outlet("exampleTextField", exampleTextField);
    c.action("switchAction", this, &NamingBox::switchAction);
    c.action("fileTypePopUpAction", this, &NamingBox::fileTypePopUpAction);
    c.action("outputTypePopUpAction", this, &NamingBox::outputTypePopUpAction);
}

// Fills the controls from the stored settings and ends with applySwitch, which derives the enabled
// states and the example from the same settings.
void NamingBox::loadNamingControls() {
    const NamingBoxTraits& t = traits_;
    const Str255 window = name(mainWindowName());
    const Str255 box = name(t.boxName);
    ws::SetCheckButtonInBoxState(name(t.switchName), window, box, GetBoolValueFromCGlobal(t.switchId));
    for (int i = 0; i < kNamingComponents; ++i) {
        // A type no item stands for leaves the pop-up as it is (the script
        // is refused), and the record keeps the type.
        ws::SetPopUpInBoxSelection(name(popUpName(t, i)), window, box, GetIntValueFromCGlobal(t.componentTypeIds[i]));
        // Custom texts are shown as stored: the field-setting scripts would
        // clean quotes out of them, and the user's text must come back as
        // typed.
        if (cocoa::TextField* field = customTextFields[i]) {
            field->setStringValue(foundation::utf8FromMacRoman(GetStringValueFromCGlobal(t.customTextIds[i])));
            // As the delegate, the box receives controlTextDidChange, which is how typed text gets
            // stored.
            field->setDelegate(this);
        }
    }
    if (t.outputTypeId >= 0)
        ws::SetPopUpInBoxSelection(name(outputTypeName(t)), window, box, GetIntValueFromCGlobal(t.outputTypeId));

    // Start and step share one formatter for 0 to 9999; the width has its own for 0 to 20.
    const auto serials = std::make_shared<engine::LotvaneFormatterSubclass>(0, kLargestSerial);
    const auto width = std::make_shared<engine::LotvaneFormatterSubclass>(0, kLargestNumberWidth);
    const std::pair<cocoa::TextField*, int> numbers[] = {{serialStartTextField, t.serialStartId},
                                                         {serialStepTextField, t.serialStepId},
                                                         {numberWidthTextField, t.numberWidthId}};
    for (const auto& [field, id] : numbers) {
        if (field == nullptr) continue;
        field->setFormatter(field == numberWidthTextField ? width : serials);
        field->setStringValue(std::to_string(GetIntValueFromCGlobal(id)));
        field->setDelegate(this);
    }
    applySwitch();
}

void NamingBox::switchAction(cocoa::Object*) {
    // Without the outlet the stored switch keeps its value, and only the controls are brought into
    // line with it.
    if (switchButton) SetBoolValueToCGlobal(traits_.switchId, switchButton->state() == cocoa::StateOn);
    applySwitch();
}

void NamingBox::fileTypePopUpAction(cocoa::Object* sender) {
    // The sender's position among the pop-ups picks the setting: the third one, at offset 2,
    // writes componentTypeIds[2].
    const auto it = std::find(fileTypePopUps.begin(), fileTypePopUps.end(), sender);
    // A null sender would match an unconnected outlet and then be dereferenced below, so it is
    // refused even when the search finds it.
    if (sender == nullptr || it == fileTypePopUps.end()) return;
    const long selected = (*it)->indexOfSelectedItem();
    // The index is -1 when no item is selected; the stored type is then kept.
    if (selected >= 0)
        SetIntValueToCGlobal(traits_.componentTypeIds[static_cast<std::size_t>(it - fileTypePopUps.begin())],
                             static_cast<std::int32_t>(selected));
    // The whole box is reworked, since choosing or dropping a serial number or custom text changes
    // which other fields can be used.
    applySwitch();
}

void NamingBox::outputTypePopUpAction(cocoa::Object*) {
    if (traits_.outputTypeId < 0 || outputTypePopUp == nullptr) return;
    const long selected = outputTypePopUp->indexOfSelectedItem();
    if (selected >= 0) SetIntValueToCGlobal(traits_.outputTypeId, static_cast<std::int32_t>(selected));
    // The output type affects no other control, so refreshing the example is enough.
    refreshExample();
}

void NamingBox::controlTextDidChange(const cocoa::Notification& notification) {
    auto* field = dynamic_cast<cocoa::TextField*>(notification.object);
    // From here on the field is not null, so an unconnected outlet cannot match it in the
    // comparisons below.
    if (field == nullptr) return;
    // Stored as Mac Roman, the reverse of the conversion in loadNamingControls.
    for (int i = 0; i < kNamingComponents; ++i)
        if (field == customTextFields[i])
            SetStringValueToCGlobal(traits_.customTextIds[i], foundation::macRomanFromUtf8(field->stringValue()));
    const std::pair<cocoa::TextField*, int> numbers[] = {{serialStartTextField, traits_.serialStartId},
                                                         {serialStepTextField, traits_.serialStepId},
                                                         {numberWidthTextField, traits_.numberWidthId}};
    for (const auto& [number, id] : numbers)
        if (field == number) SetIntValueToCGlobal(id, static_cast<std::int32_t>(field->integerValue()));
    refreshExample();
}

// Looks at the stored types, not at the pop-ups, so a new choice has to be stored before this is
// called. One serial number component is enough.
bool NamingBox::hasSerialComponent() const {
    return std::any_of(traits_.componentTypeIds.begin(), traits_.componentTypeIds.end(),
                       [](int id) { return GetIntValueFromCGlobal(id) == activeGeneration().serialNumberComponent; });
}

void NamingBox::applySwitch() {
    const NamingBoxTraits& t = traits_;
    // Read from the settings, not from the button: the actions store first and call this
    // afterwards.
    const bool on = GetBoolValueFromCGlobal(t.switchId);
    for (int i = 0; i < kNamingComponents; ++i) {
        setSettingControlEnabled(t, popUpName(t, i), t.componentTypeIds[i], on);
        // The custom text stands beside its pop-up only while the pop-up
        // chooses a custom text.
        const std::string custom = customTextName(t, i);
        // With the switch off the custom texts are hidden, while pop-ups the record supports are
        // only disabled.
        if (on && GetIntValueFromCGlobal(t.componentTypeIds[i]) == activeGeneration().customTextComponent)
            ws::Enable1ControlInBox(name(custom), name(mainWindowName()), name(t.boxName));
        else
            ws::Hide1ControlInBox(name(custom), name(mainWindowName()), name(t.boxName));
    }
    setSettingControlEnabled(t, fieldName(t, "LeadingZeros"), t.numberWidthId, on);
    // Start and step need the switch on and a serial number among the components. The width
    // depends on the switch alone, so it can be enabled while these two are not.
    const bool serial = on && hasSerialComponent();
    setSettingControlEnabled(t, fieldName(t, "SerialNumberStart"), t.serialStartId, serial);
    setSettingControlEnabled(t, fieldName(t, "SerialNumberStep"), t.serialStepId, serial);
    if (t.outputTypeId >= 0) setControlEnabled(t, outputTypeName(t), on);
    refreshExample();
}

// Only the handler is passed, with no values, so a changed setting must be stored before this
// call.
void NamingBox::refreshExample() const { CallASRoutine(traits_.exampleHandler); }

}  // namespace indesign8
