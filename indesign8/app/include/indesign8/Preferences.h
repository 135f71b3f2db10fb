#pragma once
// The preferences sheet, kept in the settings record (duplicate-file rule,
// restart serial numbers, remove processed documents) and in the small
// dictionary (play a sound when finished).

#include <memory>

#include "cocoa/Object.h"

namespace cocoa {
class Button;
class PopUpButton;
class Window;
}  // namespace cocoa

namespace indesign8 {

class Preferences : public cocoa::Object {
public:
    static Preferences& sharedInstance();
    static std::shared_ptr<Preferences> sharedPointer();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    void loadPreferencesControls();
    void duplicateFilesPopUpAction(cocoa::Object* sender);
    void restartSerialNumbersButtonAction(cocoa::Object* sender);
    void removeSuccessfulFilesButtonAction(cocoa::Object* sender);
    void playSoundWhenFinishedButtonAction(cocoa::Object* sender);
    void openPreferencesButtonAction(cocoa::Object* sender);
    void closeButtonAction(cocoa::Object* sender);
    void checkNowButtonAction(cocoa::Object* sender);

    cocoa::PopUpButton* duplicateFilesPopUp = nullptr;
    cocoa::Button* restartSerialNumbersButton = nullptr;
    cocoa::Button* removeSuccessfulFilesButton = nullptr;
    cocoa::Button* playSoundWhenFinishedButton = nullptr;
    cocoa::Button* openPreferencesButton = nullptr;
    cocoa::Button* closeButton = nullptr;
    cocoa::Window* preferencesWindow = nullptr;
    cocoa::Window* mainWindow = nullptr;

private:
    Preferences() = default;
};

}  // namespace indesign8
