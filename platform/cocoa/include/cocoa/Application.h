#pragma once
// The process-wide application: identity, activation, hiding, termination
// (recorded, never exiting), windows, modal sessions, the main menu, the
// event queue, the beep counter and the objects kept for its lifetime.
//
// Modal sessions take the scripted user's queued steps (automation::User) one by
// one. When the steps run out while a session is still open, the session
// fails with automation::Error naming the window; nothing ever waits.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Event.h"
#include "cocoa/Notification.h"
#include "cocoa/Object.h"
#include "cocoa/Types.h"
#include "foundation/Value.h"

namespace cocoa {

class Application;
class Menu;
class Window;

enum class TerminateReply { now, cancel, later };

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate();
    virtual void applicationWillFinishLaunching(const Notification& notification);
    virtual void applicationDidFinishLaunching(const Notification& notification);
    virtual void applicationDidBecomeActive(const Notification& notification);
    virtual void applicationDidResignActive(const Notification& notification);
    virtual TerminateReply applicationShouldTerminate(Application& application);
    virtual void applicationWillTerminate(const Notification& notification);
};

// An open modal session (opaque to the product).
class ModalSession;

class Application : public Object {
public:
    static Application& shared();

    // Who this process is (the host or a companion application).
    const std::string& name() const { return name_; }
    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    // The application bundle folder (".app"); its Contents/Resources serve
    // Image::named and Sound::named.
    const std::string& mainBundlePath() const { return bundlePath_; }
    void setIdentity(std::string name, std::string bundleIdentifier, std::string bundlePath = {});
    void setMainBundlePath(std::string path) { bundlePath_ = std::move(path); }
    std::string resourcePath() const;

    ApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }

    // Launch: will/did finish launching to the delegate and the centre; the
    // application is then running and active.
    void finishLaunching();
    // The main loop: takes the scripted user's steps until none are left or
    // the application terminated. Running out of steps is a normal end here.
    void run();
    bool isRunning() const { return running_; }

    // Termination is recorded: the delegate may refuse; when allowed, the
    // will-terminate notification goes out and the main loop ends.
    void terminate(Object* sender = nullptr);
    bool hasTerminated() const { return terminated_; }
    // Answers a delegate that replied "later".
    void replyToApplicationShouldTerminate(bool shouldTerminate);

    // Activation (the frontmost application) and hiding.
    bool isActive() const { return active_; }
    void activateIgnoringOtherApps(bool ignoring = true);
    void deactivate();
    bool isHidden() const { return hidden_; }
    void hide(Object* sender = nullptr);
    void unhide(Object* sender = nullptr);
    long activationCount() const { return activationCount_; }

    // The system beep: counted.
    void beep();
    long beepCount() const { return beeps_; }

    // The screen windows are centred on.
    Rect screenFrame() const { return screen_; }
    void setScreenFrame(const Rect& frame) { screen_ = frame; }

    // Windows alive now, in creation order.
    const std::vector<Window*>& windows() const { return windows_; }
    Window* mainWindow() const { return mainWindow_; }
    Window* keyWindow() const { return keyWindow_; }
    // By identifier first, then by title; nullptr when none.
    Window* windowNamed(const std::string& identifierOrTitle) const;

    // Modal sessions. runModalForWindow shows the window and takes steps
    // until stopModal, stopModalWithCode or abortModal ends the session.
    ModalResponse runModalForWindow(Window& window);
    ModalSession* beginModalSession(Window& window);
    // One pass: due timers of the modal mode, then one scripted step.
    // Returns ModalResponseContinue while the session goes on.
    ModalResponse runModalSession(ModalSession* session);
    void endModalSession(ModalSession* session);
    // End the innermost session; ignored outside a session.
    void stopModal();
    void stopModalWithCode(ModalResponse code);
    void abortModal();
    // The window of the innermost session, nullptr when none.
    Window* modalWindow() const;
    bool isModalSessionOpen() const { return !sessions_.empty(); }
    // Whether the innermost session has been asked to end.
    bool modalStopRequested() const;

    // The standard About panel: a window "About <name>" showing the
    // application's name, version and copyright, brought to the front (made
    // anew each time). The options "ApplicationName", "ApplicationVersion"
    // and "Copyright" give them; the name defaults to the application's.
    void orderFrontStandardAboutPanelWithOptions(const foundation::Dictionary& options = {});
    Window* aboutPanel() const { return aboutPanel_.get(); }

    // The main menu.
    Menu* mainMenu() const { return mainMenu_.get(); }
    const std::shared_ptr<Menu>& mainMenuPtr() const { return mainMenu_; }
    void setMainMenu(std::shared_ptr<Menu> menu) { mainMenu_ = std::move(menu); }

    // The event queue.
    void postEvent(const Event& event, bool atStart = false);
    // The first event matching (removed when `dequeue`), or nullopt.
    std::optional<Event> nextEventMatching(const std::function<bool(const Event&)>& matches, bool dequeue = true);
    std::size_t pendingEventCount() const { return events_.size(); }
    void discardEvents() { events_.clear(); }
    // True when the queue holds the user's cancel key combination
    // (Command-period or Escape); that event is taken out of the queue.
    bool checkForUserCancel();
    // The same without taking it out.
    bool commandPeriodPressed() const;
    // Modifier keys held down now (see automation::User::holdModifierKeys).
    ModifierFlags currentModifierFlags() const { return modifiers_; }
    void setCurrentModifierFlags(ModifierFlags flags) { modifiers_ = flags; }

    // Objects kept for the application's lifetime (what interface files
    // make); released by resetForTesting.
    void keepAlive(std::shared_ptr<Object> object);
    std::size_t keptObjectCount() const { return kept_.size(); }

    void declareConnections(Connections& connections) override;

    // Restores the state of a freshly started process.
    void reset();

private:
    friend class Window;
    Application();
    void windowCreated(Window* w);
    void windowDestroyed(Window* w);
    void windowBecameKey(Window* w);
    void windowBecameMain(Window* w);
    void windowOrderedOut(Window* w);
    void setActive(bool active);
    void performTermination();

    std::string name_ = "Application";
    std::string bundleIdentifier_;
    std::string bundlePath_;
    ApplicationDelegate* delegate_ = nullptr;
    bool running_ = false;
    bool terminated_ = false;
    bool terminatePending_ = false;
    bool active_ = false;
    bool hidden_ = false;
    long activationCount_ = 0;
    long beeps_ = 0;
    Rect screen_{0, 0, 1920, 1200};
    std::vector<Window*> windows_;
    Window* mainWindow_ = nullptr;
    Window* keyWindow_ = nullptr;
    std::vector<std::unique_ptr<ModalSession>> sessions_;
    std::shared_ptr<Menu> mainMenu_;
    std::deque<Event> events_;
    ModifierFlags modifiers_ = 0;
    std::vector<std::shared_ptr<Object>> kept_;
    std::shared_ptr<Window> aboutPanel_;
};

// The system beep (Application::shared().beep()).
void beep();

// Clears every part of process-wide state of the headless AppKit and the
// scripted user: windows and kept objects, sessions, timers, the clock,
// menus, events, queues, records, pasteboards, observers, the workspace and
// the class registry. Registered with foundation::resetProcess as soon as any
// of that exists; tests reset the whole process through it rather than
// calling this.
void resetForTesting();

}  // namespace cocoa
