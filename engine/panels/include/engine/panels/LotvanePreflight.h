#pragma once
// The preflight options of the settings page: the switch that turns the
// preflight on, its eleven checks, the resolution threshold and what to do
// with a layout that fails. Every change goes straight into the settings.

#include <array>
#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/TextField.h"
#include "engine/core/LotvaneGlobals.h"

namespace cocoa {
class Button;
class Control;
class PopUpButton;
}  // namespace cocoa

namespace engine {

template <class T>
class SharedPanel;

class LotvanePreflight : public cocoa::Object, public GlobalsAccess, public cocoa::TextFieldDelegate {
public:
    static LotvanePreflight& preflightInstance();
    static std::shared_ptr<LotvanePreflight> sharedPointer();
    // Lets interface files make "LotvanePreflight" (always this one).
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    void loadPreflightControls();
    void activatePreflightingButtonAction(cocoa::Object* sender);
    void preflightCheckButtonAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;
    void preflightWhatToDoTypePopUpAction(cocoa::Object* sender);

    // Outlets.
    cocoa::Button* activatePreflightingButton = nullptr;
    cocoa::Button* preflightTextOverflowsButton = nullptr;
    cocoa::Button* preflightMissingFontsButton = nullptr;
    cocoa::Button* preflightSuppressedImagesButton = nullptr;
    cocoa::Button* preflightRGBButton = nullptr;
    cocoa::Button* preflightCompressedImagesButton = nullptr;
    cocoa::Button* preflightMissingFontsInEPSButton = nullptr;
    cocoa::Button* preflightMissingLinksButton = nullptr;
    cocoa::Button* preflightModifiedLinksButton = nullptr;
    cocoa::Button* preflightAutoUpdateModifiedButton = nullptr;
    cocoa::Button* preflightHairlinesButton = nullptr;
    cocoa::Button* preflightLowResolutionButton = nullptr;
    cocoa::TextField* preflightResolutionAmountTextField = nullptr;
    cocoa::PopUpButton* preflightWhatToDoTypePopUp = nullptr;
    cocoa::Control* preflightDpiLabel = nullptr;
    cocoa::Control* preflightWhatToDoLabel = nullptr;

private:
    LotvanePreflight() = default;
    friend class SharedPanel<LotvanePreflight>;

    // The eleven check boxes with their settings keys.
    std::array<std::pair<cocoa::Button*, const char*>, 11> checkBoxes() const;
    // The threshold field is usable only with the low-resolution check on.
    void enableResolutionAmount(bool enabled);
};

}  // namespace engine
