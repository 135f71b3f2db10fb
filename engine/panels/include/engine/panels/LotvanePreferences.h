#pragma once
// The preferences sheet: the settings that change how every run behaves
// (duplicate files, serial numbers, removing successful files, the sound,
// the host's warnings) and the shortcut of the menu command; also the about
// sheet and the user-guide command. The sheet keeps no state of its own:
// every change goes to the settings at once, and a shortcut change reaches
// the host's menu item at once.
//
// The start-up operations LoadApplicationCGlobals() and
// SetNavigationDialogSizeDefaults() are declared in "engine/core/ApplicationGlobals.h".

#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/Types.h"
#include "engine/core/ApplicationGlobals.h"
#include "engine/core/LotvaneGlobals.h"

namespace cocoa {
class Button;
class Control;
class PopUpButton;
class Window;
}  // namespace cocoa

namespace engine {

template <class T>
class SharedPanel;

// Where the deliverable's user guide is: a resource of the bundle with the
// identifier.
struct UserGuideLocation {
    std::string bundleIdentifier;
    std::string resourceName;
};
void setUserGuideLocation(UserGuideLocation location);
const UserGuideLocation& userGuideLocation();

class LotvanePreferences : public cocoa::Object, public GlobalsAccess {
public:
    // The one controller of the process; the interface file gets the same.
    static LotvanePreferences& sharedOptionsAndPreferencesInstance();
    static std::shared_ptr<LotvanePreferences> sharedPointer();
    // Lets interface files make (that is, find) the controller by its name.
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    void loadPreferencesControls();

    void openPreferencesButtonAction(cocoa::Object* sender);
    void closeButtonAction(cocoa::Object* sender);

    void duplicateFilesPopUpAction(cocoa::Object* sender);
    void restartSerialNumbersButtonAction(cocoa::Object* sender);
    void removeSuccessfulFilesButtonAction(cocoa::Object* sender);
    void playSoundWhenFinishedButtonAction(cocoa::Object* sender);
    void suppressWarningsButtonAction(cocoa::Object* sender);

    // Each stores its value, then puts the shortcut on the menu item.
    void menuKeystrokePopUpAction(cocoa::Object* sender);
    void menuKeystrokeUseShiftButtonAction(cocoa::Object* sender);
    void menuKeystrokeUseOptionButtonAction(cocoa::Object* sender);
    void menuKeystrokeUseControlButtonAction(cocoa::Object* sender);

    // Closes the preferences sheet, then shows the about sheet on the main
    // window.
    void aboutButtonAction(cocoa::Object* sender);
    static void aboutSheetDidEnd(cocoa::Window* sheet, cocoa::ModalResponse returnCode);
    void closeAboutWindowButtonAction(cocoa::Object* sender);
    // The application's standard About panel with the main bundle's name,
    // version and copyright.
    static void showStandardAboutPanel();

    // Opens the bundled user guide with the default application for PDF
    // files; does nothing, without an alert, when the guide is missing.
    void launchUserGuide(cocoa::Object* sender);

    // Outlets (nullptr until an interface file connects them).
    cocoa::PopUpButton* duplicateFilesPopUp = nullptr;
    cocoa::Button* restartSerialNumbersButton = nullptr;
    cocoa::Button* removeSuccessfulFilesButton = nullptr;
    cocoa::Button* playSoundWhenFinishedButton = nullptr;
    cocoa::Button* suppressWarningsButton = nullptr;
    cocoa::PopUpButton* menuKeystrokePopUp = nullptr;
    cocoa::Button* menuKeystrokeUseShiftButton = nullptr;
    cocoa::Button* menuKeystrokeUseOptionButton = nullptr;
    cocoa::Button* menuKeystrokeUseControlButton = nullptr;
    cocoa::Window* preferencesWindow = nullptr;
    cocoa::Button* openPreferencesButton = nullptr;
    cocoa::Button* closeButton = nullptr;
    cocoa::Control* preferencesToolbarLabel = nullptr;
    cocoa::Window* aboutWindow = nullptr;
    cocoa::Window* mainWindow = nullptr;

private:
    LotvanePreferences() = default;
    friend class SharedPanel<LotvanePreferences>;

    static void endSheet(cocoa::Window* sheet);
};

}  // namespace engine
