/*
 * Drives the application's main window: it finds the running InDesign, loads its document state
 * through the script bridge and refreshes the engine's panels. Start-up, activation and the end of
 * an InDesign process lead to the same load, which begins by looking for a modal dialog in
 * InDesign. While such a dialog is open, a timer repeats the check and triggers a refresh once it
 * is gone. Results travel through scriptbridge globals, so they are read after the script call
 * that fills them. An export in progress holds back refreshing, closing and quitting.
 */
#include "indesign9/Window.h"

#include "cocoa/Alert.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/RunLoop.h"
#include "cocoa/TextField.h"
#include "cocoa/Workspace.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/LotvaneWindow.h"
#include "foundation/ProcessReset.h"
#include "indesign9/InDesignDetection.h"
#include "indesign9/PackageFolder.h"
#include "indesign9/ShellState.h"
#include "indesign9/ShellTexts.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptMethods.h"
#include "scriptbridge/ScriptState.h"

namespace indesign9 {

namespace {

std::shared_ptr<Window>& slot() {
    static std::shared_ptr<Window> instance;
    static const foundation::ProcessResetRegistration reset{"indesign9.window", foundation::ResetLayer::Product + 1,
                                                            [] { Window::resetSharedInstance(); }};
    return instance;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- the instance ----

std::shared_ptr<Window> Window::sharedPointer() {
    if (!slot()) slot().reset(new Window());
    return slot();
}

Window& Window::sharedWindowInstance() { return *sharedPointer(); }

void Window::resetSharedInstance() {
    if (slot()) {
        // The timer's callback and the workspace observer hold a plain pointer to this object, so
        // both go before the reference is released.
        slot()->removeWaitForEndOfModalDialogTimer();
        slot()->disconnect();
    }
    slot().reset();
}

void Window::registerInterfaceClass() {
    // The interface loader gets the shared instance, so the object it connects is the one
    // sharedWindowInstance() returns.
    cocoa::InterfaceLoader::registerClass(kShellClassName, [] { return sharedPointer(); });
}

void Window::disconnect() {
    cocoa::Workspace::shared().notificationCenter().removeObserversOwnedBy(this);
    cocoa::Application& app = cocoa::Application::shared();
    // Delegates are given up only where this object still holds them. The window's goes back to
    // the engine's window, which is why the outlets are cleared last.
    if (app.delegate() == this) app.setDelegate(nullptr);
    if (mainWindow && mainWindow->delegate() == this) mainWindow->setDelegate(lotvaneWindowOutlet);
    mainWindow = nullptr;
    bezelInfoTextField = nullptr;
    lotvaneWindowOutlet = nullptr;
}

void Window::declareConnections(cocoa::Connections& c) {
    c.outlet("mainWindow", mainWindow);
    c.outlet("bezelInfoTextField", bezelInfoTextField);
    c.outlet("lotvaneWindowOutlet", lotvaneWindowOutlet);
}

// ---- start ----

void Window::awakeFromNib() {
    // The engine's window, woken before this object, has loaded the settings
    // and the file list, written the open-panel defaults and sized the window
    // from the settings (never below the application's minimum).
    gIsFirstTimeOpening = true;
    LoadApplicationGlobals();

    cocoa::Application::shared().setDelegate(this);
    if (lotvaneWindowOutlet && lotvaneWindowOutlet->printOutlet)
        lotvaneWindowOutlet->printOutlet->settingsButtonAction(nullptr);
    // Resize and full-screen notifications now arrive here; the handlers further down pass them on
    // to the engine's window.
    if (mainWindow) mainWindow->setDelegate(this);

    createTempThumbnailFolder();
    if (mainWindow) mainWindow->center();

    runFullInDesignAndDocumentLoading();
    if (lotvaneWindowOutlet) lotvaneWindowOutlet->loadPanels();

    // The application's one window.
    if (mainWindow) mainWindow->makeKeyAndOrderFront(nullptr);

    // The last argument names this object as the owner, by which disconnect() removes the observer
    // again.
    cocoa::Workspace::shared().notificationCenter().addObserver(
        cocoa::WorkspaceDidTerminateApplicationNotification, nullptr,
        [this](const cocoa::Notification& n) { appTerminated(n); }, this);
}

// ---- InDesign's state ----

std::optional<std::string> Window::runningInDesignFullPath(int flag) {
    return indesign9::runningInDesignFullPath(flag);
}

std::optional<std::string> Window::determineRunningInDesign() { return runningInDesignFullPath(kInDesignCC2015); }

void Window::updateRunningInDesignAppPath() { scriptbridge::gInDesignAppPath = determineRunningInDesign(); }

std::int32_t Window::determineInDesignDocumentCount() {
    if (!scriptbridge::gInDesignAppPath) return 0;
    // The script call leaves its answer in gNumberOfDocuments. Without InDesign the result is 0
    // and that global stays untouched.
    scriptbridge::script::getNumberOfDocuments();
    return scriptbridge::gNumberOfDocuments;
}

void Window::loadDocument() {
    scriptbridge::script::loadInDesignDocumentGlobals();
    mirrorFrontDocumentIntoEngine();
}

// Loads everything the window shows about InDesign. The modal-dialog call checks once and returns,
// so loading goes on even while a dialog is open; the timer then brings a second load. The path is
// determined again after the check because InDesign may have quit in the meantime.
void Window::runFullInDesignAndDocumentLoading() {
    updateRunningInDesignAppPath();
    waitForNoModalDialogInInDesign(nullptr);
    updateRunningInDesignAppPath();

    if (scriptbridge::gInDesignAppPath) {
        scriptbridge::gNumberOfDocuments = determineInDesignDocumentCount();
        loadDocument();
    } else {
        // Without InDesign the document state is cleared and both preset pop-ups are loaded
        // without names, so nothing from an earlier session stays on show.
        LoadApplicationGlobals();
        scriptbridge::scriptApplication().loadPDFPresetsPopUp(std::nullopt);
        scriptbridge::scriptApplication().loadPrinterPresetsPopUp(std::nullopt);
    }

    if (lotvaneWindowOutlet && lotvaneWindowOutlet->sourceDocumentsOutlet)
        lotvaneWindowOutlet->sourceDocumentsOutlet->loadSourceDocumentsControls();

    if (!scriptbridge::gInDesignAppPath) {
        setMessage(shellText(ShellText::inDesignNotRunning));
    } else if (!scriptbridge::gModalDialogIsShowing && bezelInfoTextField) {
        // A modal dialog's message stays until its wait ends.
        bezelInfoTextField->setHidden(true);
    }
}

// Clears first, so values of the previous document do not outlast a load that fills in only some
// of them.
void Window::resetAndLoadAgain() {
    LoadApplicationGlobals();
    runFullInDesignAndDocumentLoading();
}

void Window::updateLotvane() {
    // Nothing is lost by skipping: coming back to the front clears the flag and updates again.
    if (gApplicationInBackground) return;
    if (engine::IsExportInProgress()) {
        // During a run InDesign may come to the front; the run's window
        // belongs in front.
        const auto front = cocoa::Workspace::shared().frontmostApplication();
        if (front && contains(front->localizedName, "InDesign"))
            cocoa::Application::shared().activateIgnoringOtherApps(true);
        return;
    }
    // Passing no timer keeps this from calling itself, since the check goes on to updateLotvane()
    // only when a timer started it.
    waitForNoModalDialogInInDesign(nullptr);
    // Covers just the reload, and is what IsUpdateLotvaneInProgress() reports.
    updateLotvaneInProgress = true;
    resetAndLoadAgain();
    updateLotvaneInProgress = false;
}

// ---- the modal-dialog wait ----

void Window::waitForNoModalDialogInInDesign(cocoa::Timer* timer) {
    // Cleared before the script asks, so a check that sets nothing counts as no dialog. Callers at
    // start and refresh pass null; the wait's own timer passes itself, and that difference decides
    // whether the end of the wait causes a refresh.
    scriptbridge::gModalDialogIsShowing = false;
    updateRunningInDesignAppPath();
    if (!scriptbridge::gInDesignAppPath) {
        // InDesign quit while its dialog was up: the message goes with it.
        hideModalMessage();
        if (timer != nullptr) removeWaitForEndOfModalDialogTimer();
        return;
    }
    scriptbridge::script::isModalDialogOpen();
    if (scriptbridge::gModalDialogIsShowing) {
        showModalMessage();
        // Asked once more because InDesign may have quit during the check. Then no new wait
        // starts, the flag is taken back and the message is hidden below.
        if (determineRunningInDesign()) {
            startWaitForEndOfModalDialogTimer();
            return;
        }
        scriptbridge::gModalDialogIsShowing = false;
    }
    hideModalMessage();
    if (timer == nullptr) return;
    // The wait is over: its spent timer goes, and the refresh loads what
    // InDesign now shows (as coming to the front would).
    removeWaitForEndOfModalDialogTimer();
    updateLotvane();
}

void Window::startWaitForEndOfModalDialogTimer() {
    // Keeps one wait at a time: a refresh during a pending wait replaces its timer instead of
    // adding a second chain of checks.
    removeWaitForEndOfModalDialogTimer();
    // The timer fires once. If the dialog is still open, the check schedules the next one, so a
    // slow script call cannot make checks pile up.
    waitTimer_ = cocoa::Timer::scheduledTimer(kModalCheckInterval, false,
                                              [this](cocoa::Timer& t) { waitForNoModalDialogInInDesign(&t); });
    // Also while a modal panel or sheet runs and while the user drags.
    cocoa::RunLoop& loop = cocoa::RunLoop::current();
    loop.addTimer(waitTimer_, cocoa::ModalPanelRunLoopMode);
    loop.addTimer(waitTimer_, cocoa::EventTrackingRunLoopMode);
}

void Window::removeWaitForEndOfModalDialogTimer() {
    if (waitTimer_) waitTimer_->invalidate();
    waitTimer_.reset();
}

void Window::setMessage(const std::string& text) {
    if (bezelInfoTextField == nullptr) return;
    bezelInfoTextField->setStringValue(text);
    bezelInfoTextField->setHidden(false);
    if (mainWindow) mainWindow->display();
}

void Window::showModalMessage() {
    // Decided by the path alone: ".../Adobe InDesign CC 2015.app" gets the CC 2015 text, and a
    // path without "2015" gets the general one.
    const bool is2015 = scriptbridge::gInDesignAppPath && contains(*scriptbridge::gInDesignAppPath, "2015");
    setMessage(shellText(is2015 ? ShellText::modalDialogOpenCC2015 : ShellText::modalDialogOpen));
}

// Works by prefix: the general modal text is the beginning of the CC 2015 text, so one test covers
// both. Translations must keep that relation, or the CC 2015 message would stay visible after the
// dialog closes.
void Window::hideModalMessage() {
    // Only a modal message goes; the not-running message stays.
    if (bezelInfoTextField && bezelInfoTextField->stringValue().starts_with(shellText(ShellText::modalDialogOpen)))
        bezelInfoTextField->setHidden(true);
    if (mainWindow) mainWindow->display();
}

// ---- package folder ----

void Window::createTempThumbnailFolder() {
    // Reset first, so every way out except success leaves no folder path behind.
    scriptbridge::gTempCacheFolderPath.reset();
    const auto caches = userCachesFolder();
    // Without a home folder the method ends silently; the alert below is for a folder that could
    // not be prepared.
    if (!caches) return;
    const PackageFolder folder = makePackageFolder(*caches, cocoa::Application::shared().bundleIdentifier());
    if (!folder.failed && folder.path) {
        scriptbridge::gTempCacheFolderPath = folder.path;
        return;
    }
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(shellText(ShellText::cacheFolderCorrupt));
    alert.setInformativeText(shellText(ShellText::cacheFolderContact));
    alert.addButtonWithTitle(shellText(ShellText::okButton));
    // Start-up carries on after the alert, with no cache folder path set.
    alert.runModal();
}

// ---- activation ----

void Window::applicationDidBecomeActive(const cocoa::Notification&) {
    // Start-up has just loaded everything.
    if (gIsFirstTimeOpening) {
        // Skips one activation only; the next one refreshes.
        gIsFirstTimeOpening = false;
        return;
    }
    gApplicationInBackground = false;
    updateRunningInDesignAppPath();
    updateLotvane();
}

void Window::applicationDidResignActive(const cocoa::Notification&) { gApplicationInBackground = true; }

void Window::appTerminated(const cocoa::Notification& notification) {
    const auto path = notification.userInfo.find(cocoa::ApplicationPathKey);
    // The match is wide, taking any path with "InDesign" in it, because updateLotvane() determines
    // for itself what is still running. In the background it does nothing, and the next activation
    // catches up.
    if (path != notification.userInfo.end() && contains(path->second.stringValue(), "InDesign")) updateLotvane();
}

// ---- closing and quitting ----

cocoa::TerminateReply Window::applicationShouldTerminate(cocoa::Application&) {
    // Quitting is refused with a beep during an export; otherwise the preferences are saved before
    // the reply lets the application end.
    if (engine::IsExportInProgress()) {
        cocoa::beep();
        return cocoa::TerminateReply::cancel;
    }
    SaveNewPreferences();
    return cocoa::TerminateReply::now;
}

bool Window::windowShouldClose(cocoa::Window&) {
    // Closing the window quits the application, so it is refused under the same condition as
    // quitting.
    if (!engine::IsExportInProgress()) return true;
    cocoa::beep();
    return false;
}

void Window::windowWillClose(const cocoa::Notification& notification) {
    // Lets through only the main window's own closing, and not a second notification that arrives
    // while terminate() is at work.
    if (closing_ || mainWindow == nullptr || notification.object != mainWindow) return;
    closing_ = true;
    SaveNewPreferences();
    cocoa::Application::shared().terminate(this);
    // Reached when terminate() returns, as after a refusal, so that a later close is handled
    // again.
    closing_ = false;
}

void Window::windowDidResize(const cocoa::Notification& notification) {
    if (lotvaneWindowOutlet) lotvaneWindowOutlet->windowDidResize(notification);
}

void Window::windowDidEnterFullScreen(const cocoa::Notification& notification) {
    if (lotvaneWindowOutlet) lotvaneWindowOutlet->windowDidEnterFullScreen(notification);
}

void Window::windowDidExitFullScreen(const cocoa::Notification& notification) {
    if (lotvaneWindowOutlet) lotvaneWindowOutlet->windowDidExitFullScreen(notification);
}

// ---- plain entries ----

void ForceUpdateLotvane() { Window::sharedWindowInstance().updateLotvane(); }

// Lets code outside the window tell a reload under way from a change made by the user.
bool IsUpdateLotvaneInProgress() { return updateLotvaneInProgress; }

// Does one check and returns; if a dialog is open, the timer carries the wait on.
void WaitForNoModalDialogInInDesign() { Window::sharedWindowInstance().waitForNoModalDialogInInDesign(nullptr); }

void SaveNewPreferences() { engine::LotvaneGlobals().saveAllGlobalsToDisk(); }

}  // namespace indesign9
