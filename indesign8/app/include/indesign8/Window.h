#pragma once
// The application's main window and its life: the start (the script's
// checks, the settings, the document status, the window size, the panels),
// the end (the print-log size and every setting saved), the timer that
// brings the application back in front of InDesign while it is in the
// background, the update check and the user guide.
//
// One instance per process; the interface file's window object is that
// instance. The document status the script reports is the script
// category's (G_DOCSTATUS).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cocoa/Application.h"
#include "cocoa/Notification.h"
#include "cocoa/Object.h"
#include "cocoa/Window.h"

namespace cocoa {
class Button;
class TextField;
class Timer;
}  // namespace cocoa

namespace engine {
class LotvaneDestinationFolder;
class LotvaneSourceDocuments;
}  // namespace engine

namespace indesign8 {

class NamingBox;
class Pages;
class Preferences;
class Print;

// The class name interface files use for this object is the generation's
// (Generation::windowClassName): "Window" is the toolkit's own window class
// there.

inline constexpr double kBringToFrontInterval = 5.0;
inline constexpr double kMinimumMainWindowWidth = 1025;
inline constexpr double kMinimumMainWindowHeight = 827;
// Below the generation's smallest size (Generation::minimumCheckedWidth
// and Height) the record fails its range check at the next start.

// A generation that keeps its document list and destination folder itself
// loads them here, in place of the panels of the interface file (an empty
// function: the panels). Emptied by a process reset.
void setOwnDocumentControlsLoader(std::function<void()> load);

class Window : public cocoa::Object, public cocoa::WindowDelegate, public cocoa::ApplicationDelegate {
public:
    static Window& sharedWindowInstance();
    static std::shared_ptr<Window> sharedPointer();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    // ---- bring to front ----
    void applicationDidBecomeActive(const cocoa::Notification& notification) override;
    void applicationDidResignActive(const cocoa::Notification& notification) override;
    // Quitting saves every setting, as closing the window does; during a run
    // it is refused with a beep.
    cocoa::TerminateReply applicationShouldTerminate(cocoa::Application& application) override;
    void bringApplicationToFront(cocoa::Timer* timer);
    void removeBringAppToFrontTimer();
    const std::shared_ptr<cocoa::Timer>& bringToFrontTimer() const { return bringToFrontTimer_; }

    // ---- the window ----
    bool windowShouldClose(cocoa::Window& window) override;
    void windowWillClose(const cocoa::Notification& notification) override;
    void windowDidResize(const cocoa::Notification& notification) override;
    void cleanUpBeforeTerminating();

    // ---- InDesign and the document status ----
    std::optional<std::string> getCurrentInDesignAppPath();
    static std::optional<std::string> GetCurrentInDesignAppPath();

    // ---- update and help ----
    void checkForUpdatesAction(cocoa::Object* sender);
    void launchUserGuide(cocoa::Object* sender);

    // ---- the current document ----
    // The box stores whether the run includes the document open in
    // InDesign (record field 48), which the script reads.
    void currentDocumentButtonAction(cocoa::Object* sender);

    // Outlets.
    cocoa::Window* mainWindow = nullptr;
    cocoa::Window* printLogWindow = nullptr;
    Preferences* preferencesOutlet = nullptr;
    engine::LotvaneSourceDocuments* sourceDocumentsOutlet = nullptr;
    engine::LotvaneDestinationFolder* destinationFolderOutlet = nullptr;
    Pages* pagesOutlet = nullptr;
    Print* printOutlet = nullptr;
    NamingBox* renameAtPrintOutlet = nullptr;
    NamingBox* saveToFileOutlet = nullptr;
    cocoa::TextField* lastCheckTextField = nullptr;
    cocoa::TextField* currentDocumentNameTextField = nullptr;
    cocoa::Button* currentDocumentButton = nullptr;

private:
    Window() = default;
    void sizeMainWindow();
    void loadSourceDocumentsControls();

    std::shared_ptr<cocoa::Timer> bringToFrontTimer_;
    // Set while closing the window ends the application: it has saved
    // already.
    bool closing_ = false;
};

}  // namespace indesign8
