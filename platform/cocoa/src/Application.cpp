/*
 * Runs the application's life cycle, its modal sessions and its event queue for a scripted user.
 * Launching, activation and termination tell the delegate first and then the default notification
 * centre. The main loop and a modal session both take turns of due timers, one user step and
 * pending run-loop work, and flags that other methods set tell them when to leave. Windows are
 * held as plain pointers, so each must be reported when it is created and destroyed. Modal
 * sessions form a stack whose last entry is the one that stop calls reach.
 */
#include "cocoa/Application.h"

#include <algorithm>
#include <filesystem>

#include "CocoaReset.h"
#include "automation/User.h"
#include "cocoa/Menu.h"
#include "cocoa/RunLoop.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"

namespace cocoa {

ApplicationDelegate::~ApplicationDelegate() = default;
void ApplicationDelegate::applicationWillFinishLaunching(const Notification&) {}
void ApplicationDelegate::applicationDidFinishLaunching(const Notification&) {}
void ApplicationDelegate::applicationDidBecomeActive(const Notification&) {}
void ApplicationDelegate::applicationDidResignActive(const Notification&) {}
// Without an override, a request to terminate goes through at once.
TerminateReply ApplicationDelegate::applicationShouldTerminate(Application&) { return TerminateReply::now; }
void ApplicationDelegate::applicationWillTerminate(const Notification&) {}

class ModalSession {
public:
    explicit ModalSession(Window* w) : window(w) {}
    // Not owned; windowDestroyed sets it to null and stops the session when the window goes first.
    Window* window;
    bool stopped = false;
    ModalResponse code = ModalResponseStop;
};

// Escape counts whatever the modifiers, a period just with Command held. Other modifiers held
// along with Command make no difference, since a single bit is tested.
bool Event::isUserCancel() const {
    if (type != EventType::keyDown) return false;
    if (characters == u"\x1b") return true;
    return characters == u"." && (modifierFlags & CommandKeyMask) != 0;
}

Application::Application() = default;

Application& Application::shared() {
    // Never destroyed: windows and objects kept elsewhere may outlive any
    // static, and each unregisters itself here when it goes.
    static Application* app = new Application();
    registerCocoaReset();
    return *app;
}

void Application::setIdentity(std::string name, std::string bundleIdentifier, std::string bundlePath) {
    name_ = std::move(name);
    bundleIdentifier_ = std::move(bundleIdentifier);
    bundlePath_ = std::move(bundlePath);
}

std::string Application::resourcePath() const {
    // Without a bundle path the result is empty, not a relative "Contents/Resources".
    if (bundlePath_.empty()) return {};
    return (std::filesystem::path(bundlePath_) / "Contents" / "Resources").string();
}

void Application::finishLaunching() {
    Notification will{ApplicationWillFinishLaunchingNotification, this, {}};
    if (delegate_ != nullptr) delegate_->applicationWillFinishLaunching(will);
    NotificationCenter::defaultCenter().post(will);
    // Set between the two notices: handlers of the first see an application not yet running,
    // handlers of the second one that runs and is active.
    running_ = true;
    activateIgnoringOtherApps(true);
    Notification did{ApplicationDidFinishLaunchingNotification, this, {}};
    if (delegate_ != nullptr) delegate_->applicationDidFinishLaunching(did);
    NotificationCenter::defaultCenter().post(did);
}

void Application::run() {
    running_ = true;
    RunLoop& loop = RunLoop::current();
    loop.pushMode(DefaultRunLoopMode);
    // Takes the mode off again on each way out, including an exception thrown by a user step.
    struct PopMode {
        RunLoop& loop;
        ~PopMode() { loop.popMode(); }
    } pop{loop};
    for (;;) {
        // Timers already due fire before the user acts.
        loop.runUntil(loop.now(), DefaultRunLoopMode, [this] { return terminated_; });
        // The loop ends when termination has gone through or when the script has no step left.
        // Termination is tested first, so a timer that terminates the application keeps the next
        // step from being played.
        if (terminated_ || !automation::User::shared().performNextStep()) break;
        loop.runPending();
    }
    running_ = false;
}

// Without a delegate the answer is "now". "Cancel" changes nothing, and "later" just marks the
// request as pending until replyToApplicationShouldTerminate settles it.
void Application::terminate(Object*) {
    if (terminated_) return;
    TerminateReply reply = delegate_ != nullptr ? delegate_->applicationShouldTerminate(*this) : TerminateReply::now;
    if (reply == TerminateReply::cancel) return;
    if (reply == TerminateReply::later) {
        terminatePending_ = true;
        return;
    }
    performTermination();
}

void Application::replyToApplicationShouldTerminate(bool shouldTerminate) {
    // A reply counts once and only after a "later" answer; a stray or second one is ignored.
    if (!terminatePending_) return;
    terminatePending_ = false;
    if (shouldTerminate) performTermination();
}

void Application::performTermination() {
    Notification n{ApplicationWillTerminateNotification, this, {}};
    if (delegate_ != nullptr) delegate_->applicationWillTerminate(n);
    NotificationCenter::defaultCenter().post(n);
    // Set after the notices, so their handlers still run in an application that is not yet
    // terminated.
    terminated_ = true;
    running_ = false;
    // The process would be gone: no modal session goes on.
    for (auto& s : sessions_) {
        // Marks nested sessions too, so each runModalSession on the way out returns the abort code
        // to its caller. The sessions themselves stay listed until endModalSession removes them.
        s->stopped = true;
        s->code = ModalResponseAbort;
    }
}

void Application::setActive(bool active) {
    // Repeated calls with the same state post nothing and leave the activation count alone.
    if (active == active_) return;
    active_ = active;
    if (active) {
        ++activationCount_;
        automation::User::shared().recordFrontmostApplication(name());
    }
    Notification n{active ? ApplicationDidBecomeActiveNotification : ApplicationDidResignActiveNotification, this, {}};
    if (delegate_ != nullptr) {
        if (active)
            delegate_->applicationDidBecomeActive(n);
        else
            delegate_->applicationDidResignActive(n);
    }
    NotificationCenter::defaultCenter().post(n);
}

void Application::activateIgnoringOtherApps(bool) {
    // Unhiding comes first, so observers hear of it before the application becomes active. The
    // argument has no effect here.
    if (hidden_) unhide(nullptr);
    setActive(true);
}

void Application::deactivate() { setActive(false); }

void Application::hide(Object*) {
    if (hidden_) return;
    hidden_ = true;
    // Posted while the application is still active; the resign notice follows from setActive.
    NotificationCenter::defaultCenter().post(ApplicationDidHideNotification, this);
    setActive(false);
}

void Application::unhide(Object*) {
    if (!hidden_) return;
    hidden_ = false;
    NotificationCenter::defaultCenter().post(ApplicationDidUnhideNotification, this);
}

void Application::beep() {
    ++beeps_;
    automation::User::shared().recordBeep();
}

void beep() { Application::shared().beep(); }

Window* Application::windowNamed(const std::string& name) const {
    // An empty name would otherwise match the first window that has no identifier or title.
    if (name.empty()) return nullptr;
    // Identifiers are searched through before titles, so a window whose identifier fits wins over
    // an earlier one whose title does.
    for (Window* w : windows_)
        if (w->identifier() == name) return w;
    for (Window* w : windows_)
        if (w->title() == name) return w;
    return nullptr;
}

void Application::windowCreated(Window* w) { windows_.push_back(w); }

// Drops each pointer to the window held here, since it is about to dangle. A session on the window
// is stopped with the abort code, so its loop returns instead of waiting for a window that is
// gone.
void Application::windowDestroyed(Window* w) {
    std::erase(windows_, w);
    if (mainWindow_ == w) mainWindow_ = nullptr;
    if (keyWindow_ == w) keyWindow_ = nullptr;
    for (auto& s : sessions_)
        if (s->window == w) {
            s->window = nullptr;
            s->stopped = true;
            s->code = ModalResponseAbort;
        }
}

void Application::windowBecameKey(Window* w) { keyWindow_ = w; }

void Application::windowBecameMain(Window* w) { mainWindow_ = w; }

// No other window takes over as key or main; both stay null until a window claims the role.
void Application::windowOrderedOut(Window* w) {
    if (keyWindow_ == w) keyWindow_ = nullptr;
    if (mainWindow_ == w) mainWindow_ = nullptr;
}

// ---- modal sessions ----

ModalSession* Application::beginModalSession(Window& window) {
    window.makeKeyAndOrderFront(nullptr);
    // Each session is allocated on its own, so the pointer returned to the caller stays valid when
    // a nested session makes the vector grow.
    sessions_.push_back(std::make_unique<ModalSession>(&window));
    RunLoop::current().pushMode(ModalPanelRunLoopMode);
    return sessions_.back().get();
}

// Plays one turn of the session and returns ModalResponseContinue while it is open, so the caller
// has to call again. The stopped flag is tested after each stage that can run foreign code; a
// timer that stops the session thus prevents a further user step.
ModalResponse Application::runModalSession(ModalSession* session) {
    if (session == nullptr) return ModalResponseAbort;
    if (session->stopped) return session->code;
    RunLoop& loop = RunLoop::current();
    loop.runPending();
    // Timers already due fire before the user acts.
    loop.runUntil(loop.now(), ModalPanelRunLoopMode, [session] { return session->stopped; });
    if (session->stopped) return session->code;
    std::string name = session->window ? session->window->describe() : std::string("(gone)");
    // With no step left nothing more would come from the user, so an error naming the window
    // replaces an endless loop.
    if (!automation::User::shared().performNextStep())
        throw automation::Error("The scripted user has no more actions, but the modal session of window " + name +
                                " is still open.");
    loop.runPending();
    if (session->stopped) return session->code;
    return ModalResponseContinue;
}

void Application::endModalSession(ModalSession* session) {
    // The session is looked up by address without being dereferenced, so ending one twice is
    // harmless and its run-loop mode is popped just once.
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [session](const auto& s) { return s.get() == session; });
    if (it == sessions_.end()) return;
    sessions_.erase(it);
    RunLoop::current().popMode();
}

ModalResponse Application::runModalForWindow(Window& window) {
    ModalSession* session = beginModalSession(window);
    // Ends the session on return and also when runModalSession throws, which keeps the session
    // stack and the run-loop modes in step.
    struct End {
        Application& app;
        ModalSession* session;
        ~End() { app.endModalSession(session); }
    } end{*this, session};
    for (;;) {
        ModalResponse r = runModalSession(session);
        if (r != ModalResponseContinue) return r;
    }
}

void Application::stopModal() { stopModalWithCode(ModalResponseStop); }

// Reaches the innermost session alone; outer ones go on. It merely sets the flag and the code,
// which runModalSession returns at its next test.
void Application::stopModalWithCode(ModalResponse code) {
    if (sessions_.empty()) return;
    sessions_.back()->stopped = true;
    sessions_.back()->code = code;
}

void Application::abortModal() { stopModalWithCode(ModalResponseAbort); }

// Null without a session, and also when the innermost session's window has been destroyed.
Window* Application::modalWindow() const { return sessions_.empty() ? nullptr : sessions_.back()->window; }

bool Application::modalStopRequested() const { return !sessions_.empty() && sessions_.back()->stopped; }

// ---- events ----

void Application::postEvent(const Event& event, bool atStart) {
    if (atStart)
        events_.push_front(event);
    else
        events_.push_back(event);
}

std::optional<Event> Application::nextEventMatching(const std::function<bool(const Event&)>& matches, bool dequeue) {
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        // An empty function matches each event, so the call then yields the front of the queue.
        if (matches && !matches(*it)) continue;
        // Copied before the erase, which destroys the queued event.
        Event e = *it;
        if (dequeue) events_.erase(it);
        return e;
    }
    return std::nullopt;
}

// Removes the first cancel event and leaves the rest in order: a queue of "a", Escape, Escape
// becomes "a", Escape. commandPeriodPressed asks the same question without removing anything.
bool Application::checkForUserCancel() {
    return nextEventMatching([](const Event& e) { return e.isUserCancel(); }, true).has_value();
}

bool Application::commandPeriodPressed() const {
    return std::any_of(events_.begin(), events_.end(), [](const Event& e) { return e.isUserCancel(); });
}

void Application::keepAlive(std::shared_ptr<Object> object) {
    // Holds an object once, compared by pointer, and keeps it until reset; null is ignored.
    if (object && std::find(kept_.begin(), kept_.end(), object) == kept_.end()) kept_.push_back(std::move(object));
}

void Application::declareConnections(Connections& c) {
    c.outlet<ApplicationDelegate>("delegate", [this](ApplicationDelegate* d) { delegate_ = d; });
}

void Application::orderFrontStandardAboutPanelWithOptions(const foundation::Dictionary& options) {
    auto text = [&options](const char* key, const std::string& fallback) {
        const auto found = options.find(key);
        // A missing key and a value that is not a string both give the fallback.
        return found != options.end() && found->second.isString() ? found->second.stringValue() : fallback;
    };
    const std::string appName = text("ApplicationName", name_);
    const std::string version = text("ApplicationVersion", "");
    const std::string copyright = text("Copyright", "");
    // The previous panel is taken off screen before its replacement is built, so repeated calls
    // don't pile up panels.
    if (aboutPanel_) aboutPanel_->orderOut();
    aboutPanel_ = std::make_shared<Panel>(Rect(0, 0, 300, 180), "About " + appName);
    aboutPanel_->setIdentifier("aboutPanel");
    const std::pair<const char*, std::string> lines[] = {
        {"aboutApplicationName", appName},
        {"aboutApplicationVersion", version.empty() ? std::string() : "Version " + version},
        {"aboutCopyright", copyright}};
    double y = 130;
    for (const auto& [id, line] : lines) {
        auto label = std::make_shared<TextField>(line, false);
        label->setIdentifier(id);
        label->setFrame(Rect(20, y, 260, 20));
        aboutPanel_->contentView().addSubview(label);
        y -= 30;
    }
    aboutPanel_->center();
    aboutPanel_->makeKeyAndOrderFront(nullptr);
}

void Application::reset() {
    // Sessions first, so windows going away below find none.
    while (!sessions_.empty()) {
        sessions_.pop_back();
    }
    // Moved into a local so that the objects are released at the clear below, after the menu and
    // the delegate pointer are gone. A delegate kept alive here is therefore no longer pointed to
    // when it is destroyed.
    std::vector<std::shared_ptr<Object>> kept = std::move(kept_);
    kept_.clear();
    mainMenu_.reset();
    delegate_ = nullptr;
    kept.clear();
    aboutPanel_.reset();
    name_ = "Application";
    bundleIdentifier_.clear();
    bundlePath_.clear();
    running_ = terminated_ = terminatePending_ = active_ = hidden_ = false;
    activationCount_ = 0;
    beeps_ = 0;
    screen_ = Rect(0, 0, 1920, 1200);
    // The window list itself is not emptied: windows owned elsewhere still exist and leave it
    // through windowDestroyed.
    mainWindow_ = keyWindow_ = nullptr;
    events_.clear();
    modifiers_ = 0;
}

}  // namespace cocoa
