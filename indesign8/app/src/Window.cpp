/*
 * Brings up the main window, fills its panels from the stored settings and saves those settings
 * when the session ends. At start the globals come first, then the script's report on the open
 * document, then the window size and the panels, since each step reads what an earlier one loaded.
 * Closing and quitting share one clean-up and are both refused while Print reports a run. While
 * another application is active, a repeating timer watches for InDesign in front and then brings
 * this application forward.
 */
#include "indesign8/Window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/RunLoop.h"
#include "cocoa/TextField.h"
#include "cocoa/Workspace.h"
#include "engine/core/ApplicationGlobals.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "foundation/DateFormat.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/NamingBox.h"
#include "indesign8/Pages.h"
#include "indesign8/Preferences.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/Print.h"
#include "indesign8/ScriptCategory.h"
#include "indesign8/UpdateChecker.h"
#include "indesign8/UserAction.h"

namespace indesign8 {
namespace {

// Field numbers of the preferences record, as the CGlobal accessors take them. The tests use the
// same fields as plain 11, 12 and 48, so both places must change together.
constexpr int kPrintLogWidthId = 11;
constexpr int kPrintLogHeightId = 12;
constexpr int kIncludeCurrentDocumentId = 48;

struct WindowState {
    std::shared_ptr<Window> instance;
    std::function<void()> ownDocumentControls;
};

WindowState& state() {
    static WindowState s;
    static const foundation::ProcessResetRegistration reset{"indesign8.window", foundation::ResetLayer::Product + 1,
                                                            [] {
                                                                // The timer's callback holds a bare pointer to the
                                                                // window and the run loop knows the timer too, so it
                                                                // is invalidated before the instance is let go.
                                                                if (s.instance)
                                                                    s.instance->removeBringAppToFrontTimer();
                                                                // This also drops the loader given to
                                                                // setOwnDocumentControlsLoader, which has to be set
                                                                // again after a reset.
                                                                s = WindowState{};
                                                            }};
    return s;
}

}  // namespace

// Takes effect if set before awakeFromNib. The loader then replaces the loading of both the source
// documents panel and the destination folder panel; an empty function leaves the panels to load
// themselves.
void setOwnDocumentControlsLoader(std::function<void()> load) { state().ownDocumentControls = std::move(load); }

std::shared_ptr<Window> Window::sharedPointer() {
    if (!state().instance) state().instance.reset(new Window());
    return state().instance;
}

Window& Window::sharedWindowInstance() { return *sharedPointer(); }

void Window::registerInterfaceClass() {
    // The name is read from the active generation at this moment, so the generation has to be
    // chosen before the class is registered.
    cocoa::InterfaceLoader::registerClass(std::string(activeGeneration().windowClassName),
                                          [] { return sharedPointer(); });
}

void Window::declareConnections(cocoa::Connections& c) {
    c.outlet("mainWindow", mainWindow);
    c.outlet("printLogWindow", printLogWindow);
    c.outlet("preferencesOutlet", preferencesOutlet);
    c.outlet("sourceDocumentsOutlet", sourceDocumentsOutlet);
    c.outlet("destinationFolderOutlet", destinationFolderOutlet);
    c.outlet("pagesOutlet", pagesOutlet);
    c.outlet("printOutlet", printOutlet);
    c.outlet("renameAtPrintOutlet", renameAtPrintOutlet);
    c.outlet("saveToFileOutlet", saveToFileOutlet);
    c.outlet("lastCheckTextField", lastCheckTextField);
    c.outlet("currentDocumentNameTextField", currentDocumentNameTextField);
    c.outlet("currentDocumentButton", currentDocumentButton);
    c.action("checkForUpdatesAction", this, &Window::checkForUpdatesAction);
    c.action("launchUserGuide", this, &Window::launchUserGuide);
    c.action("currentDocumentButtonAction", this, &Window::currentDocumentButtonAction);
}

// ---- start ----

void Window::awakeFromNib() {
    // The answer is not used, so the start goes on whatever the script finds.
    CallASRoutine(handler::checkValidDocument);

    LoadApplicationCGlobals();
    loadPreferencesGlobals();
    loadFileListGlobals();
    engine::SetNavigationDialogSizeDefaults();

    GetPreferences();

    // The script reports the document open in InDesign before the panels
    // show it.
    CallASRoutine(handler::loadDocumentGlobals);

    // Needs the globals loaded above, because the stored width and height are read from them.
    sizeMainWindow();

    cocoa::Application::shared().setDelegate(this);
    // Set after sizing, so the frame change made by sizeMainWindow is not reported back through
    // this delegate as a resize by the user.
    if (mainWindow) mainWindow->setDelegate(this);

    if (preferencesOutlet) preferencesOutlet->loadPreferencesControls();
    loadSourceDocumentsControls();
    if (destinationFolderOutlet && !state().ownDocumentControls)
        destinationFolderOutlet->loadDestinationFolderControls();
    if (pagesOutlet) pagesOutlet->loadPagesControls();
    if (renameAtPrintOutlet) renameAtPrintOutlet->loadNamingControls();
    if (saveToFileOutlet) saveToFileOutlet->loadNamingControls();
    if (printOutlet) printOutlet->loadPrintControls();

    if (mainWindow) mainWindow->makeKeyAndOrderFront(nullptr);
}

void Window::sizeMainWindow() {
    if (!mainWindow) return;
    cocoa::Rect frame = mainWindow->frame();
    // The minimum is a floor on each side separately: with the sizes the tests use, a stored 800
    // by 600 opens at 1025 by 827, while 1300 by 900 is kept.
    frame.size.height =
        std::max(static_cast<double>(engine::GlobalsAccess::intGlobal("windowHeight")), kMinimumMainWindowHeight);
    frame.size.width =
        std::max(static_cast<double>(engine::GlobalsAccess::intGlobal("windowWidth")), kMinimumMainWindowWidth);
    mainWindow->setFrame(frame, true);
    mainWindow->display();
    // Centering depends on the final size, so it follows setFrame.
    mainWindow->center();
}

void Window::loadSourceDocumentsControls() {
    // The list itself is the generation-9 panel's; the current document is
    // this application's, from the status the script reported.
    if (state().ownDocumentControls)
        state().ownDocumentControls();
    else if (sourceDocumentsOutlet)
        sourceDocumentsOutlet->loadSourceDocumentsControls();
    // Filled by the loadDocumentGlobals handler, which awakeFromNib calls before this method.
    const DocumentStatus& document = G_DOCSTATUS();
    if (document.hasCurrentDocument) {
        if (currentDocumentNameTextField)
            currentDocumentNameTextField->setStringValue(document.name.empty() ? "?" : document.name);
        if (currentDocumentButton) {
            currentDocumentButton->setEnabled(true);
            // With a document open the button shows the choice kept in the record, which may come
            // from an earlier session.
            currentDocumentButton->setState(GetBoolValueFromCGlobal(kIncludeCurrentDocumentId) ? cocoa::StateOn
                                                                                               : cocoa::StateOff);
        }
        return;
    }
    if (currentDocumentNameTextField)
        currentDocumentNameTextField->setStringValue(std::string(activeGeneration().texts.noCurrentDocument));
    if (currentDocumentButton) {
        currentDocumentButton->setEnabled(false);
        currentDocumentButton->setState(cocoa::StateOff);
    }
    // Without a document the stored choice is cleared as well, not just the button; otherwise an
    // inclusion saved by an earlier session would remain set behind a disabled button.
    SetBoolValueToCGlobal(kIncludeCurrentDocumentId, false);
}

void Window::currentDocumentButtonAction(cocoa::Object*) {
    if (currentDocumentButton)
        SetBoolValueToCGlobal(kIncludeCurrentDocumentId, currentDocumentButton->state() == cocoa::StateOn);
}

// ---- bring to front ----

void Window::applicationDidBecomeActive(const cocoa::Notification&) { removeBringAppToFrontTimer(); }

void Window::applicationDidResignActive(const cocoa::Notification&) {
    // Resigning can happen twice without becoming active in between, for example on a switch from
    // one other application to another. Removing the old timer first keeps a single one running.
    removeBringAppToFrontTimer();
    bringToFrontTimer_ = cocoa::Timer::timer(kBringToFrontInterval, true,
                                             [this](cocoa::Timer& timer) { bringApplicationToFront(&timer); });
    // The common modes let the timer fire during modal panels and event tracking too, not just in
    // the default mode.
    cocoa::RunLoop::current().addTimer(bringToFrontTimer_, cocoa::CommonRunLoopModes);
}

void Window::bringApplicationToFront(cocoa::Timer*) {
    const auto front = cocoa::Workspace::shared().frontmostApplication();
    if (!front) return;
    // Only the last path component is compared, so a folder named after InDesign does not count.
    // The match is case-sensitive and accepts any version in the name.
    const std::string fileName = foundation::lastPathComponent(front->bundlePath);
    if (fileName.find("InDesign") != std::string::npos) cocoa::Application::shared().activateIgnoringOtherApps(true);
}

// Invalidating is what stops the timer; dropping the pointer alone would leave the run loop firing
// it. Calling this without a timer does nothing, so callers need not check.
void Window::removeBringAppToFrontTimer() {
    if (!bringToFrontTimer_) return;
    bringToFrontTimer_->invalidate();
    bringToFrontTimer_.reset();
}

// ---- the window ----

bool Window::windowShouldClose(cocoa::Window&) {
    // Closing ends the application; while the script runs a batch that
    // would kill the run half-way.
    if (Print::IsPrintInProgress()) {
        cocoa::Application::shared().beep();
        return false;
    }
    return true;
}

void Window::windowWillClose(const cocoa::Notification&) {
    // Saving comes first, because terminate may not return.
    cleanUpBeforeTerminating();
    removeBringAppToFrontTimer();
    // Tells applicationShouldTerminate that the clean-up is done, so it agrees at once and does
    // not save a second time.
    closing_ = true;
    cocoa::Application::shared().terminate(this);
    // Reached when terminate does return, as it does in the tests; a later quit is then handled in
    // full again.
    closing_ = false;
}

cocoa::TerminateReply Window::applicationShouldTerminate(cocoa::Application&) {
    if (closing_) return cocoa::TerminateReply::now;
    // As closing: quitting during the script's run would end it half-way.
    if (Print::IsPrintInProgress()) {
        cocoa::Application::shared().beep();
        return cocoa::TerminateReply::cancel;
    }
    // Quitting with the window open ends the session as closing it does: the
    // record and the dictionary hold every change the session made, and are
    // written nowhere else unless a run asked for it.
    cleanUpBeforeTerminating();
    removeBringAppToFrontTimer();
    return cocoa::TerminateReply::now;
}

void Window::cleanUpBeforeTerminating() {
    if (printLogWindow) {
        // A smaller size would make the record fail its range check at the
        // next start, and every setting would fall back to its default.
        const cocoa::Size size = printLogWindow->frame().size;
        const Generation& generation = activeGeneration();
        // The size is cut to a whole number and then raised to the generation's minimum. In the
        // tests a log window of 900.7 by 500.2 gives 900 by 500, which is stored as 1190 by 776.
        SetIntValueToCGlobal(kPrintLogWidthId, static_cast<std::int32_t>(std::max(
                                                   std::trunc(size.width), double(generation.minimumCheckedWidth))));
        SetIntValueToCGlobal(kPrintLogHeightId, static_cast<std::int32_t>(std::max(
                                                    std::trunc(size.height), double(generation.minimumCheckedHeight))));
    }
    // Comes after the log window's size has been put in the record, since this writes the record
    // out; the next call writes the dictionary and the list.
    SaveUserPrefs();
    saveAllGlobalsToDisk();
}

void Window::windowDidResize(const cocoa::Notification& notification) {
    const auto* window = dynamic_cast<const cocoa::Window*>(notification.object);
    // A notification whose object is absent or not a window leaves the stored size alone.
    if (window == nullptr) return;
    const engine::GlobalsAccess globals;
    // Changes the globals in memory; they reach the disk in cleanUpBeforeTerminating. Fractions
    // are cut off by the cast.
    globals.setGlobal(foundation::Value(static_cast<std::int64_t>(window->frame().size.height)), "windowHeight");
    globals.setGlobal(foundation::Value(static_cast<std::int64_t>(window->frame().size.width)), "windowWidth");
}

// ---- InDesign and the document status ----

std::optional<std::string> Window::getCurrentInDesignAppPath() { return GetCurrentInDesignAppPath(); }

std::optional<std::string> Window::GetCurrentInDesignAppPath() {
    // Any version will do, and InDesign may have quit or started since the
    // last call: looked up anew each time.
    return currentInDesignAppPath();
}

// ---- update and help ----

void Window::checkForUpdatesAction(cocoa::Object* sender) {
    UpdateChecker& checker = UpdateChecker::shared();
    checker.checkForUpdates(sender);
    // Read after the check, so the field shows the time of the check just made; without a date the
    // old text stays.
    if (lastCheckTextField && checker.lastUpdateCheckDate())
        lastCheckTextField->setStringValue(
            foundation::DateFormatter(foundation::DateFormatter::Style::Medium, foundation::DateFormatter::Style::Short)
                .stringFromDate(*checker.lastUpdateCheckDate()));
}

void Window::launchUserGuide(cocoa::Object*) {
    const std::string resources = cocoa::Application::shared().resourcePath();
    if (resources.empty()) return;
    const std::string guide = foundation::joinPath(resources, std::string(activeGeneration().userGuideResource));
    std::error_code ec;
    // The error code overload reports a missing or unreadable path as false instead of throwing,
    // so a bundle without the guide opens nothing.
    if (std::filesystem::is_regular_file(guide, ec)) cocoa::Workspace::shared().openFile(guide);
}

}  // namespace indesign8
