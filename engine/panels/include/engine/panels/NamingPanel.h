#pragma once
// The naming panels (rename at print, save to file) share one implementation:
// four component pop-ups, their samples and custom texts, serial-number and
// leading-zeros fields, a live example, and the name built from the
// components. What differs between the two panels is the small table below.

#include <array>
#include <cstdint>
#include <string>

#include "cocoa/Notification.h"
#include "cocoa/Object.h"
#include "cocoa/TextField.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/OutputNames.h"

namespace cocoa {
class Button;
class Control;
class PopUpButton;
}  // namespace cocoa

namespace engine {

struct NamingPanelTraits {
    // Settings keys and outlet names begin with it ("renameFileType1",
    // "renameFileType1PopUp").
    std::string prefix;
    // The switch's setting; its button is this key + "Button".
    std::string switchKey;
    // The name the panel sets up and shows (its extension and serial
    // counter come with it).
    OutputNameKind name = OutputNameKind::renameAtPrint;
    // The panel has the output-type pop-up (and its switch refreshes the
    // pages panel's output styles).
    bool hasOutputTypePopUp = false;
};

const NamingPanelTraits& renameAtPrintTraits();
const NamingPanelTraits& saveToFileTraits();

class NamingPanel : public cocoa::Object, public cocoa::TextFieldDelegate, public GlobalsAccess {
public:
    explicit NamingPanel(const NamingPanelTraits& traits) : traits_(traits) {}

    void declareConnections(cocoa::Connections& connections) override;
    // Gives the number fields their integer formatters.
    void awakeFromNib() override;

    // Controls from the settings, then the switch's action.
    void loadControls();
    void switchAction(cocoa::Object* sender);
    void fileTypePopUpAction(cocoa::Object* sender);
    void outputTypePopUpAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;
    void setExampleField();

    // The four components joined in order.
    std::string buildString(bool isExample) const;
    // The text of component 0..3.
    std::string componentString(int component, bool isExample) const;

    const NamingPanelTraits& traits() const { return traits_; }
    std::string key(const std::string& suffix) const { return traits_.prefix + suffix; }

    // Outlets (nullptr until an interface file connects them).
    cocoa::Button* activateButton = nullptr;
    std::array<cocoa::PopUpButton*, 4> fileTypePopUps{};
    std::array<cocoa::TextField*, 4> staticTextFields{};
    std::array<cocoa::TextField*, 4> customStringTextFields{};
    std::array<cocoa::TextField*, 4> numberTextFields{};
    cocoa::TextField* titleTextField = nullptr;
    cocoa::TextField* serialStartLabel = nullptr;
    cocoa::TextField* serialStepLabel = nullptr;
    cocoa::TextField* leadingZerosLabel = nullptr;
    cocoa::TextField* exampleLabelTextField = nullptr;
    cocoa::TextField* serialNumberStartTextField = nullptr;
    cocoa::TextField* serialNumberStepTextField = nullptr;
    cocoa::TextField* leadingZerosTextField = nullptr;
    cocoa::TextField* exampleTextField = nullptr;
    cocoa::PopUpButton* outputTypePopUp = nullptr;
    cocoa::Object* commonMethodsOutlet = nullptr;

    // Drops every outlet (the interface file's objects are gone).
    void disconnect();

private:
    bool isActive() const;
    // Shows the sample or the custom-text field of component i.
    void showComponentSample(int i, long component);
    // A pop-up's component taken into the settings and its sample shown;
    // false when `sender` is none of the pop-ups.
    bool applyFileType(cocoa::Object* sender);
    void setSerialFieldsEnabled(bool enabled);

    const NamingPanelTraits& traits_;
};

}  // namespace engine
