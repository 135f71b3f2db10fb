#pragma once
// The main window: restores its size, loads the settings, keeps the
// information of the document open in the host, loads every panel in the order
// its deliverable gives, runs as an application-modal session from the menu command, and
// saves the settings when it closes, by Done or by its close button.
//
// One instance per process (sharedWindowInstance); the interface file's
// "LotvaneWindow" object is that instance.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "cocoa/Object.h"
#include "cocoa/SplitView.h"
#include "cocoa/Window.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/PanelLoadOrder.h"

namespace cocoa {
class Button;
class ImageView;
class Timer;
class View;
}  // namespace cocoa

namespace engine {

class LotvaneCustomSlug;
class LotvaneDestinationFolder;
class LotvanePages;
class LotvanePreferences;
class LotvanePrint;
class LotvaneRenameAtPrint;
class LotvaneSaveToFile;
class LotvaneSourceDocuments;

// The window-closed timer and the flag that lets it act.
extern std::shared_ptr<cocoa::Timer> gCheckWindowClosedTimer;
extern bool gCheckForWindowClosed;

class LotvaneWindow : public cocoa::Object,
                      public cocoa::WindowDelegate,
                      public cocoa::SplitViewDelegate,
                      public GlobalsAccess {
public:
    static LotvaneWindow& sharedWindowInstance();
    static std::shared_ptr<LotvaneWindow> sharedPointer();
    // Drops the instance, its outlets and its timer (tests, plug-in unload).
    static void resetSharedInstance();
    // Lets interface files make (that is, find) the instance by its name.
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    // ---- opening ----
    // Reloads everything, runs the window modally and closes it at the end.
    void invokeLotvane();
    void resetAndLoadAgain();
    void runFullIQuarkAndDocumentLoading();
    // Loads the panels in the profile's order (what the document state
    // needs was stored before).
    void loadPanels();
    // What loading a panel does. Panels whose controllers exist are loaded
    // through their outlets; the others load nothing until their controller
    // installs its loader here.
    void setPanelLoader(Panel panel, std::function<void()> loader);

    // ---- the document open in the host ----
    // Sets the document-open flag; the layout count of the current project
    // (1 when the host gives none), 0 without a document.
    std::int32_t determineQuarkLayoutCount();
    void updateQuarkLayoutCount();
    void loadDocument() { storeDocumentInfo(); }
    void storeDocumentInfo();

    // ---- closing ----
    void doneButtonAction(cocoa::Object* sender);
    void startCheckWindowClosedTimer();
    void removeCheckWindowClosedTimer();
    void checkWindowClosed(cocoa::Timer* timer);

    // ---- window and split-view delegate ----
    // The close button does nothing while a run is going on.
    bool windowShouldClose(cocoa::Window& window) override;
    // Where no window-closed timer watches the window, its close button
    // ends the modal session here, as Done does.
    void windowWillClose(const cocoa::Notification& notification) override;
    void windowDidResize(const cocoa::Notification& notification) override;
    void windowDidEnterFullScreen(const cocoa::Notification& notification) override;
    void windowDidExitFullScreen(const cocoa::Notification& notification) override;
    double constrainMinCoordinate(cocoa::SplitView& splitView, double proposedMinimum, long dividerIndex) override;
    double constrainMaxCoordinate(cocoa::SplitView& splitView, double proposedMaximum, long dividerIndex) override;
    bool shouldAdjustSizeOfSubview(cocoa::SplitView& splitView, cocoa::View& subview) override;

    // Redraws the window and lets pending events and due timers through.
    void forceWindowUpdate();

    // Outlets (nullptr until an interface file connects them).
    cocoa::Window* mainWindow = nullptr;
    cocoa::SplitView* mainSplitView = nullptr;
    cocoa::View* fileListSplitViewSubview = nullptr;
    cocoa::View* settingsAndOutputSplitViewSubview = nullptr;
    cocoa::Button* doneButton = nullptr;
    cocoa::ImageView* mainToolbar = nullptr;
    cocoa::Object* globalsOutlet = nullptr;
    LotvaneSourceDocuments* sourceDocumentsOutlet = nullptr;
    LotvaneDestinationFolder* destinationFolderOutlet = nullptr;
    LotvanePages* pagesOutlet = nullptr;
    cocoa::Object* preflightOutlet = nullptr;
    LotvaneCustomSlug* customSlugOutlet = nullptr;
    LotvaneRenameAtPrint* renameAtPrintOutlet = nullptr;
    LotvaneSaveToFile* saveToFileOutlet = nullptr;
    LotvanePreferences* preferencesOutlet = nullptr;
    LotvanePrint* printOutlet = nullptr;

private:
    LotvaneWindow();
    void disconnect();
    bool isMainDivider(const cocoa::SplitView& splitView, long dividerIndex) const;
    // Done's work: stores the size, saves, ends the session (closing the
    // window unless it is closing already).
    void endSession(bool closeWindow);
    bool endingSession_ = false;

    std::array<std::function<void()>, kPanelLoadOrder.size()> panelLoaders_;
};

// The shared window's storeDocumentInfo (the engine calls it per document).
void StoreDocumentInfo();
// The shared window's forceWindowUpdate (the engine calls it from long work).
void ForceWindowUpdate();

}  // namespace engine
