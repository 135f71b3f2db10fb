#pragma once
// The application shell around the engine's main window: the start, the
// check that InDesign CC 2015 runs, the refresh of InDesign's state whenever
// the application comes to the front or an InDesign quits, the wait for a
// modal dialog in InDesign, the package folder, and the rules for closing
// and quitting.
//
// One instance per process (sharedWindowInstance); the interface file's
// "Lotvane9IDWindow" object is that instance. The engine's window
// (LotvaneWindow) keeps the settings, the window size and the panels; this
// class adds what a stand-alone application needs around them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cocoa/Application.h"
#include "cocoa/Notification.h"
#include "cocoa/Object.h"
#include "cocoa/Window.h"

namespace cocoa {
class TextField;
class Timer;
}  // namespace cocoa

namespace engine {
class LotvaneWindow;
}

namespace indesign9 {

// The class name interface files use for the shell.
inline constexpr const char* kShellClassName = "Lotvane9IDWindow";

inline constexpr double kModalCheckInterval = 0.1;
// The smallest size the main window opens at.
inline constexpr double kMinimumWindowWidth = 1025;
inline constexpr double kMinimumWindowHeight = 827;

class Window : public cocoa::Object, public cocoa::WindowDelegate, public cocoa::ApplicationDelegate {
public:
    static Window& sharedWindowInstance();
    static std::shared_ptr<Window> sharedPointer();
    static void resetSharedInstance();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    // ---- InDesign's state ----
    void runFullInDesignAndDocumentLoading();
    void resetAndLoadAgain();
    void updateLotvane();
    void updateRunningInDesignAppPath();
    std::optional<std::string> determineRunningInDesign();
    std::optional<std::string> runningInDesignFullPath(int flag);
    std::int32_t determineInDesignDocumentCount();
    void loadDocument();

    // ---- the modal-dialog wait ----
    void waitForNoModalDialogInInDesign(cocoa::Timer* timer);
    void startWaitForEndOfModalDialogTimer();
    void removeWaitForEndOfModalDialogTimer();
    void showModalMessage();
    void hideModalMessage();
    // The wait timer while one is armed.
    const std::shared_ptr<cocoa::Timer>& waitTimer() const { return waitTimer_; }

    // ---- package folder ----
    void createTempThumbnailFolder();

    // ---- application delegate ----
    void applicationDidBecomeActive(const cocoa::Notification& notification) override;
    void applicationDidResignActive(const cocoa::Notification& notification) override;
    cocoa::TerminateReply applicationShouldTerminate(cocoa::Application& application) override;
    void appTerminated(const cocoa::Notification& notification);

    // ---- window delegate (the engine's window keeps its own duties) ----
    bool windowShouldClose(cocoa::Window& window) override;
    void windowWillClose(const cocoa::Notification& notification) override;
    void windowDidResize(const cocoa::Notification& notification) override;
    void windowDidEnterFullScreen(const cocoa::Notification& notification) override;
    void windowDidExitFullScreen(const cocoa::Notification& notification) override;

    // Outlets.
    cocoa::Window* mainWindow = nullptr;
    cocoa::TextField* bezelInfoTextField = nullptr;
    engine::LotvaneWindow* lotvaneWindowOutlet = nullptr;

private:
    Window() = default;
    void disconnect();
    void setMessage(const std::string& text);

    std::shared_ptr<cocoa::Timer> waitTimer_;
    bool closing_ = false;
};

// Plain entries for the shared code.
void ForceUpdateLotvane();
bool IsUpdateLotvaneInProgress();
void WaitForNoModalDialogInInDesign();
// Saves every setting through the settings store.
void SaveNewPreferences();

}  // namespace indesign9
