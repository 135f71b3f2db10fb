#pragma once
// The two naming boxes of the main window, rename at print and save to
// file, kept in the settings record: the switch, the four component
// pop-ups with a custom text beside each, the serial number's start and
// step, the number width and (save to file) the output type.
//
// The boxes change their own controls the way the application changes its
// window everywhere: through generated window-control scripts
// (MyLibrariesQ8/WindowScripts.h) that name the window, the box and the
// control. The example name is the script "UserAction"'s: every change
// runs the box's example handler, which composes the sample name and shows
// it in the box's example field.
//
// One instance per box and process; the interface file's "RenameAtPrint"
// and "SaveToFile" objects are those instances.

#include <array>
#include <memory>

#include "cocoa/Object.h"
#include "cocoa/TextField.h"

namespace cocoa {
class Button;
class PopUpButton;
}  // namespace cocoa

namespace indesign8 {

inline constexpr int kNamingComponents = 4;
// The component types of the custom text and the serial number are the
// generation's (Generation::customTextComponent, serialNumberComponent).

// What differs between the two boxes, as data.
struct NamingBoxTraits {
    const char* className;  // in the interface file
    const char* prefix;     // of the controls' names: "rename" or "save"
    const char* boxName;
    const char* switchName;
    int switchId;
    std::array<int, kNamingComponents> componentTypeIds;
    std::array<int, kNamingComponents> customTextIds;
    int serialStartId;
    int serialStepId;
    int numberWidthId;
    int outputTypeId;  // -1: the box has no output type
    const char* exampleHandler;
};

const NamingBoxTraits& renameAtPrintTraits();
const NamingBoxTraits& saveToFileTraits();

// The window the boxes' scripts address: the generation's main window.
std::string mainWindowName();

class NamingBox : public cocoa::Object, public cocoa::TextFieldDelegate {
public:
    static NamingBox& renameAtPrintInstance();
    static NamingBox& saveToFileInstance();
    static void registerInterfaceClasses();

    void declareConnections(cocoa::Connections& connections) override;
    const NamingBoxTraits& traits() const { return traits_; }

    // Shows the record's settings, then applies the switch.
    void loadNamingControls();
    // The switch: stores it, then enables, disables, shows and hides the
    // box's controls and refreshes the example.
    void switchAction(cocoa::Object* sender);
    void fileTypePopUpAction(cocoa::Object* sender);
    void outputTypePopUpAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;

    cocoa::Button* switchButton = nullptr;
    std::array<cocoa::PopUpButton*, kNamingComponents> fileTypePopUps{};
    std::array<cocoa::TextField*, kNamingComponents> customTextFields{};
    cocoa::TextField* serialStartTextField = nullptr;
    cocoa::TextField* serialStepTextField = nullptr;
    cocoa::TextField* numberWidthTextField = nullptr;
    cocoa::PopUpButton* outputTypePopUp = nullptr;
    cocoa::TextField* exampleTextField = nullptr;

    explicit NamingBox(const NamingBoxTraits& traits) : traits_(traits) {}

private:
    // Every control of the box to the state the record gives.
    void applySwitch();
    bool hasSerialComponent() const;
    void refreshExample() const;

    const NamingBoxTraits& traits_;
};

}  // namespace indesign8
