/*
 * Runs the main panel window as a modal session, from restoring its size to saving it again. An
 * opening reloads the globals, asks the host about its open document and then loads the panels in
 * the profile's order, because panels read that document state while loading. The session ends
 * through one routine, reached from the Done button, from a repeating timer that notices a closed
 * window, or from the close notification when the profile uses no timer. One shared instance
 * serves the interface file and the free functions alike, and its methods expect that outlets may
 * be null.
 */
#include "engine/panels/LotvaneWindow.h"

#include <algorithm>

#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Image.h"
#include "cocoa/ImageView.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/RunLoop.h"
#include "engine/core/ApplicationGlobals.h"
#include "engine/core/DocumentStatus.h"
#include "engine/panels/LotvaneCustomSlug.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/LotvanePreferences.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/PanelProfile.h"
#include "engine/run/OutputHost.h"
#include "foundation/ProcessReset.h"

namespace engine {

// Lives outside the window object, but its callback uses that object, so it has to be stopped
// before the window goes.
std::shared_ptr<cocoa::Timer> gCheckWindowClosedTimer;
// Arms the closed-window check: set when the timer starts and cleared by the tick that ends the
// session, so one closing is handled once.
bool gCheckForWindowClosed = false;

namespace {
// Runs after the window's own reset, which stops the timer it made.
const foundation::ProcessResetRegistration gWindowClosedTimerReset{"engine.windowclosedtimer",
                                                                   foundation::ResetLayer::Product + 1, [] {
                                                                       // Invalidated before it is released, because the run
                                                                       // loop holds its own reference and would keep a
                                                                       // repeating timer firing.
                                                                       if (gCheckWindowClosedTimer)
                                                                           gCheckWindowClosedTimer->invalidate();
                                                                       gCheckWindowClosedTimer.reset();
                                                                       gCheckForWindowClosed = false;
                                                                   }};
}  // namespace

namespace {

// Returns a reference so that sharedPointer can fill the slot and resetSharedInstance can empty
// it.
std::shared_ptr<LotvaneWindow>& slot() {
    static std::shared_ptr<LotvaneWindow> instance;
    static const foundation::ProcessResetRegistration reset{"engine.window", foundation::ResetLayer::Product + 1,
                                                            [] { LotvaneWindow::resetSharedInstance(); }};
    return instance;
}

// Gives the panel's place in the fixed kPanelLoadOrder, which serves as its index in panelLoaders_
// whatever order the profile loads in. A panel absent from that list would yield the list's size,
// one past the last entry, so a new panel must be added there first.
std::size_t panelIndex(Panel panel) {
    return static_cast<std::size_t>(std::find(kPanelLoadOrder.begin(), kPanelLoadOrder.end(), panel) -
                                    kPanelLoadOrder.begin());
}

// "LotvaneToolbar.png" -> name "LotvaneToolbar", type "png".
std::string resourcePath(const cf::Bundle& bundle, const std::string& file) {
    // Splits at the last dot: "a.b.png" gives "a.b" and "png". A name without a dot is looked up
    // whole, with an empty type.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos) return bundle.pathForResource(file, "");
    return bundle.pathForResource(file.substr(0, dot), file.substr(dot + 1));
}

}  // namespace

// ---- the instance ----

LotvaneWindow::LotvaneWindow() {
    // Panels load through their outlets (an outlet the interface file did
    // not connect loads nothing). The preflight panel's controller installs
    // its loader with setPanelLoader when it exists.
    setPanelLoader(Panel::sourceDocuments, [this] {
        // The outlet is tested when the loader runs, not when it is installed, since nothing is
        // connected yet during construction. The captured pointer stays valid because the loader
        // is stored in the object it points to.
        if (sourceDocumentsOutlet) sourceDocumentsOutlet->loadSourceDocumentsControls();
    });
    setPanelLoader(Panel::destinationFolder, [this] {
        if (destinationFolderOutlet) destinationFolderOutlet->loadDestinationFolderControls();
    });
    setPanelLoader(Panel::pages, [this] {
        if (pagesOutlet) pagesOutlet->loadPagesControls();
    });
    setPanelLoader(Panel::customSlug, [this] {
        if (customSlugOutlet) customSlugOutlet->loadCustomSlugControls();
    });
    setPanelLoader(Panel::preferences, [this] {
        if (preferencesOutlet) preferencesOutlet->loadPreferencesControls();
    });
    setPanelLoader(Panel::renameAtPrint, [this] {
        if (renameAtPrintOutlet) renameAtPrintOutlet->loadRenameAtPrintControls();
    });
    setPanelLoader(Panel::saveToFile, [this] {
        if (saveToFileOutlet) saveToFileOutlet->loadSaveToFileControls();
    });
    setPanelLoader(Panel::output, [this] {
        if (printOutlet) printOutlet->loadPrintControls();
    });
}

std::shared_ptr<LotvaneWindow> LotvaneWindow::sharedPointer() {
    // Made on the first request and kept in the slot, so later callers get the same object.
    if (!slot()) slot().reset(new LotvaneWindow());
    return slot();
}

LotvaneWindow& LotvaneWindow::sharedWindowInstance() { return *sharedPointer(); }

void LotvaneWindow::resetSharedInstance() {
    if (slot()) {
        // The timer goes first because its callback holds a plain pointer to this object. The
        // outlets are then cleared, so anyone still holding the instance finds nulls instead of
        // old views.
        slot()->removeCheckWindowClosedTimer();
        slot()->disconnect();
    }
    slot().reset();
}

void LotvaneWindow::registerInterfaceClass() {
    // Hands the loader the shared object and not a new one, so the outlets land in the instance
    // the rest of the code asks for.
    cocoa::InterfaceLoader::registerClass("LotvaneWindow", [] { return sharedPointer(); });
}

void LotvaneWindow::disconnect() {
    mainWindow = nullptr;
    mainSplitView = nullptr;
    fileListSplitViewSubview = settingsAndOutputSplitViewSubview = nullptr;
    doneButton = nullptr;
    mainToolbar = nullptr;
    globalsOutlet = preflightOutlet = nullptr;
    destinationFolderOutlet = nullptr;
    pagesOutlet = nullptr;
    customSlugOutlet = nullptr;
    preferencesOutlet = nullptr;
    sourceDocumentsOutlet = nullptr;
    renameAtPrintOutlet = nullptr;
    saveToFileOutlet = nullptr;
    printOutlet = nullptr;
}

void LotvaneWindow::setPanelLoader(Panel panel, std::function<void()> loader) {
    // Replaces any earlier loader for the panel. An empty function takes the panel out, since
    // loadPanels skips empty ones.
    panelLoaders_[panelIndex(panel)] = std::move(loader);
}

void LotvaneWindow::declareConnections(cocoa::Connections& c) {
    c.outlet("mainWindow", mainWindow);
    c.outlet("mainSplitView", mainSplitView);
    c.outlet("fileListSplitViewSubview", fileListSplitViewSubview);
    c.outlet("settingsAndOutputSplitViewSubview", settingsAndOutputSplitViewSubview);
    c.outlet("doneButton", doneButton);
    c.outlet("mainToolbar", mainToolbar);
    c.outlet("globalsOutlet", globalsOutlet);
    c.outlet("sourceDocumentsOutlet", sourceDocumentsOutlet);
    c.outlet("destinationFolderOutlet", destinationFolderOutlet);
    c.outlet("pagesOutlet", pagesOutlet);
    c.outlet("preflightOutlet", preflightOutlet);
    c.outlet("customSlugOutlet", customSlugOutlet);
    c.outlet("renameAtPrintOutlet", renameAtPrintOutlet);
    c.outlet("saveToFileOutlet", saveToFileOutlet);
    c.outlet("preferencesOutlet", preferencesOutlet);
    c.outlet("printOutlet", printOutlet);
    c.action("doneButtonAction", this, &LotvaneWindow::doneButtonAction);
}

// ---- start ----

void LotvaneWindow::awakeFromNib() {
    const PanelProfile& profile = panelProfile();
    LoadApplicationCGlobals();

    // The globals are loaded before the window is touched, because the size below is read from
    // them. They are loaded even if no window is connected.
    LotvaneGlobals globals;
    globals.loadPreferencesGlobals();
    globals.loadFileListGlobals();
    SetNavigationDialogSizeDefaults();

    if (mainWindow == nullptr) return;
    mainWindow->setDelegate(this);
    if (mainSplitView) mainSplitView->setDelegate(this);

    // The stored size, never smaller than the window was designed for.
    const double width = std::max(static_cast<double>(getGlobal("windowWidth").integerValue()), profile.minimumWidth);
    // With a minimum of 600, a stored height of 450 opens at 600 and a stored 700 stays 700. A
    // stored 0 also ends at the minimum.
    const double height =
        std::max(static_cast<double>(getGlobal("windowHeight").integerValue()), profile.minimumHeight);
    cocoa::Rect frame = mainWindow->frame();
    frame.size = cocoa::Size{width, height};
    mainWindow->setFrame(frame, true);
    mainWindow->display();
    // Centred only after resizing, since the centred position depends on the size.
    mainWindow->center();

    if (mainToolbar) {
        // If the bundle or the image file is not found, the toolbar keeps whatever image it has.
        if (auto bundle = cf::Bundle::withIdentifier(profile.bundleIdentifier)) {
            const std::string path = resourcePath(*bundle, profile.toolbarImage);
            if (!path.empty()) mainToolbar->setImage(cocoa::Image::fromFile(path));
        }
    }

    if (profile.setsStandardButtons) {
        cocoa::Button& close = mainWindow->closeButton();
        close.setHidden(false);
        close.setEnabled(true);
        close.setKeyEquivalent(u"w");
        close.setKeyEquivalentModifierMask(cocoa::CommandKeyMask);
        // The result is tested because a window may have been made without this button.
        if (cocoa::Button* minimise = mainWindow->standardWindowButton(cocoa::WindowButton::miniaturize))
            minimise->setHidden(true);
    }
}

// ---- opening ----

void LotvaneWindow::invokeLotvane() {
    // Everything has to be ready before the modal call below, which returns only when the session
    // has been stopped.
    resetAndLoadAgain();
    if (panelProfile().usesWindowClosedTimer) startCheckWindowClosedTimer();
    if (mainWindow == nullptr) return;
    try {
        cocoa::Application::shared().runModalForWindow(*mainWindow);
    } catch (...) {
        // A session that failed must not leave its timer behind.
        removeCheckWindowClosedTimer();
        throw;
    }
    // Usually the window has already closed by now, through Done or its close button; this covers
    // a session stopped in some other way.
    if (mainWindow->isVisible()) mainWindow->close();
}

void LotvaneWindow::resetAndLoadAgain() {
    LoadApplicationCGlobals();
    runFullIQuarkAndDocumentLoading();
}

void LotvaneWindow::runFullIQuarkAndDocumentLoading() {
    // Comes first because it also sets documentOpen, which the document-list panel reads while
    // loading, and because the count decides whether the names are fetched.
    updateQuarkLayoutCount();
    if (gQuarkLayoutCount != 0) storeDocumentInfo();
    loadPanels();
}

void LotvaneWindow::loadPanels() {
    // The profile decides which panels load and in what order. A panel with no loader installed is
    // passed over.
    for (Panel panel : panelProfile().panelLoadOrder)
        if (const auto& load = panelLoaders_[panelIndex(panel)]) load();
}

// ---- the document open in the host ----

std::int32_t LotvaneWindow::determineQuarkLayoutCount() {
    OutputHost* host = outputHost();
    // No host at all is treated like a host with no document: the flag is cleared and the count is
    // 0.
    if (host == nullptr || host->currentDocument() == kNoDocument) {
        G_DOCSTATUS.documentOpen = 0;
        return 0;
    }
    G_DOCSTATUS.documentOpen = 1;
    // A host that cannot tell the number counts as one layout, since a document is open. A 0 here
    // would make the caller skip the document's names.
    return host->layoutCount(host->currentProject()).value_or(1);
}

void LotvaneWindow::updateQuarkLayoutCount() { gQuarkLayoutCount = determineQuarkLayoutCount(); }

void LotvaneWindow::storeDocumentInfo() {
    OutputHost* host = outputHost();
    std::optional<std::string> layout;
    std::optional<std::string> project;
    if (host != nullptr) {
        layout = host->currentLayoutName();
        const ProjectId current = host->currentProject();
        if (current != kNoProject) project = host->projectName(current);
    }
    // Only a missing layout name is replaced; an empty one is kept, and the document-list panel
    // shows it as "?". For the project, a missing and an empty name both become "Unknown Project".
    G_DOCSTATUS.layoutName = layout.value_or("Unknown Layout");
    G_DOCSTATUS.projectName = project && !project->empty() ? *project : "Unknown Project";
}

// Creates the shared window object if there is none yet.
void StoreDocumentInfo() { LotvaneWindow::sharedWindowInstance().storeDocumentInfo(); }

// ---- closing ----

void LotvaneWindow::doneButtonAction(cocoa::Object*) { endSession(true); }

// Pass false when the window is already closing, so that it is not closed a second time from
// inside its own notification.
void LotvaneWindow::endSession(bool closeWindow) {
    // Closing the window below comes back through windowWillClose.
    struct Guard {
        // The destructor clears the flag on every way out, including an exception; a flag left set
        // would make windowWillClose ignore later closings.
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(endingSession_);
    // The size goes into the globals before they are saved, and while the window still has its
    // frame.
    if (mainWindow) {
        setGlobal(foundation::Value(mainWindow->frame().width()), "windowWidth");
        setGlobal(foundation::Value(mainWindow->frame().height()), "windowHeight");
    }
    LotvaneGlobals().saveAllGlobalsToDisk();
    if (closeWindow && mainWindow) mainWindow->close();
    // Lets runModalForWindow in invokeLotvane return.
    cocoa::Application::shared().stopModal();
    removeCheckWindowClosedTimer();
}

// Holds the window open during a run. Cocoa asks this when the user closes the window; a direct
// close(), as in endSession, does not ask.
bool LotvaneWindow::windowShouldClose(cocoa::Window&) { return !IsExportInProgress(); }

void LotvaneWindow::windowWillClose(const cocoa::Notification& notification) {
    // With the timer, its next tick ends the session. Without it nothing
    // else would, and the host would be left in a modal session with no
    // window: the session ends now, as Done ends it.
    if (panelProfile().usesWindowClosedTimer || endingSession_) return;
    if (mainWindow == nullptr || notification.object != mainWindow) return;
    const cocoa::Application& app = cocoa::Application::shared();
    // Goes on only if this window's own session is still running. When invokeLotvane closes the
    // window after its session is over, nothing is saved or stopped again.
    if (app.modalWindow() != mainWindow || app.modalStopRequested()) return;
    endSession(false);
}

void LotvaneWindow::startCheckWindowClosedTimer() {
    // Clears any earlier timer, so two never tick at once.
    removeCheckWindowClosedTimer();
    gCheckForWindowClosed = true;
    gCheckWindowClosedTimer = cocoa::Timer::scheduledTimer(panelProfile().windowClosedInterval, true,
                                                           [this](cocoa::Timer& timer) { checkWindowClosed(&timer); });
    // Also while the modal session runs and while the user drags or holds a menu.
    cocoa::RunLoop& loop = cocoa::RunLoop::current();
    // A scheduled timer fires only in the default mode, while a modal session runs the loop in the
    // modal panel mode; without this the check would stand still for as long as the window is
    // open.
    loop.addTimer(gCheckWindowClosedTimer, cocoa::ModalPanelRunLoopMode);
    loop.addTimer(gCheckWindowClosedTimer, cocoa::EventTrackingRunLoopMode);
}

// May be called when no timer exists: starting, ending, a failed session and the reset all come
// through here.
void LotvaneWindow::removeCheckWindowClosedTimer() {
    if (gCheckWindowClosedTimer) gCheckWindowClosedTimer->invalidate();
    gCheckWindowClosedTimer.reset();
    gCheckForWindowClosed = false;
}

void LotvaneWindow::checkWindowClosed(cocoa::Timer*) {
    // The modal session does not end when the close button closes the
    // window; this tick ends it as Done would, once the window is really
    // gone and no run is going on.
    if (IsExportInProgress() || !gCheckForWindowClosed || mainWindow == nullptr) return;
    // Hiding the application makes its windows invisible without closing them, so that alone must
    // not end the session.
    if (mainWindow->isVisible() || cocoa::Application::shared().isHidden()) return;
    // Cleared before the call, so that a tick arriving while the session is being ended returns at
    // once.
    gCheckForWindowClosed = false;
    doneButtonAction(nullptr);
}

// ---- window and split view ----

void LotvaneWindow::windowDidResize(const cocoa::Notification& notification) {
    if (!panelProfile().storesSizeOnResize || mainWindow == nullptr || notification.object != mainWindow) return;
    // Cut to a whole number, matching the integer read in awakeFromNib: a width of 800.5 is stored
    // as 800.
    setGlobal(foundation::Value(static_cast<long long>(mainWindow->frame().width())), "windowWidth");
    setGlobal(foundation::Value(static_cast<long long>(mainWindow->frame().height())), "windowHeight");
}

void LotvaneWindow::windowDidEnterFullScreen(const cocoa::Notification&) {
    if (mainWindow && panelProfile().handlesFullScreen) mainWindow->closeButton().setHidden(true);
}

void LotvaneWindow::windowDidExitFullScreen(const cocoa::Notification&) {
    if (mainWindow == nullptr) return;
    if (panelProfile().handlesFullScreen) {
        mainWindow->closeButton().setHidden(false);
        // Comes back disabled if a run is on, in keeping with windowShouldClose.
        mainWindow->closeButton().setEnabled(!IsExportInProgress());
    }
    mainWindow->makeKeyAndOrderFront(nullptr);
}

bool LotvaneWindow::isMainDivider(const cocoa::SplitView& splitView, long dividerIndex) const {
    // Also proves that both panes are connected, so callers may use them without a null test once
    // this returns true.
    return panelProfile().limitsSplitView && &splitView == mainSplitView && dividerIndex == 0 &&
           fileListSplitViewSubview != nullptr && settingsAndOutputSplitViewSubview != nullptr;
}

double LotvaneWindow::constrainMinCoordinate(cocoa::SplitView& splitView, double proposedMinimum, long dividerIndex) {
    if (!isMainDivider(splitView, dividerIndex)) return proposedMinimum;
    // The left pane starts at 0, so the first divider's position equals that pane's width, and a
    // width limit can be returned as a coordinate.
    return panelProfile().leftPaneMinimum;
}

double LotvaneWindow::constrainMaxCoordinate(cocoa::SplitView& splitView, double proposedMaximum, long dividerIndex) {
    if (!isMainDivider(splitView, dividerIndex)) return proposedMaximum;
    const PanelProfile& profile = panelProfile();
    cocoa::View& right = *settingsAndOutputSplitViewSubview;
    if (right.frame().width() > profile.rightPaneMinimum) {
        // The left pane may grow to its maximum, but never so far in one
        // move that the right pane ends up narrower than its minimum.
        const double keepsRight = splitView.frame().width() - splitView.dividerThickness() - profile.rightPaneMinimum;
        // In a split view 1000 wide, with a divider of 10 and a right minimum of 400, keepsRight
        // is 590. A left maximum of 700 is then cut to 590, while one of 500 stays 500.
        return std::min(profile.leftPaneMaximum, keepsRight);
    }
    // The right pane is at or below its minimum: it is set to exactly that width, and the left
    // pane's present width becomes the limit, so the divider cannot move further right.
    cocoa::Rect frame = right.frame();
    frame.size.width = profile.rightPaneMinimum;
    right.setFrame(frame);
    return fileListSplitViewSubview->frame().width();
}

bool LotvaneWindow::shouldAdjustSizeOfSubview(cocoa::SplitView& splitView, cocoa::View& subview) {
    // The question names a pane and no divider, so the first one is passed to reuse the same
    // checks. Returning true leaves the normal resizing alone.
    if (!isMainDivider(splitView, 0)) return true;
    const PanelProfile& profile = panelProfile();
    const double left = fileListSplitViewSubview->frame().width();
    const double right = settingsAndOutputSplitViewSubview->frame().width();
    // With minimums of 200 and 400 and panes of 200 and 600, the left pane holds its width and the
    // right one takes the change, until it too is down to its minimum.
    if (&subview == fileListSplitViewSubview) return left > profile.leftPaneMinimum && right > profile.rightPaneMinimum;
    if (&subview == settingsAndOutputSplitViewSubview) return right > profile.rightPaneMinimum;
    return true;
}

// ---- redrawing ----

void LotvaneWindow::forceWindowUpdate() {
    if (mainWindow) mainWindow->displayIfNeeded();
    cocoa::RunLoop& loop = cocoa::RunLoop::current();
    // The time limit has already been reached when the loop starts, so it deals with what is
    // waiting and returns without waiting for more.
    loop.runMode(cocoa::DefaultRunLoopMode, loop.now());
}

void ForceWindowUpdate() { LotvaneWindow::sharedWindowInstance().forceWindowUpdate(); }

}  // namespace engine
