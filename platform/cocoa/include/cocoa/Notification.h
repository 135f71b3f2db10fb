#pragma once
// Notifications posted by name, and the centres that deliver them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cocoa/Object.h"
#include "foundation/Value.h"

namespace cocoa {

// Names of the notifications the stand-in posts.
inline constexpr const char* ControlTextDidChangeNotification = "ControlTextDidChange";
inline constexpr const char* ControlTextDidBeginEditingNotification = "ControlTextDidBeginEditing";
inline constexpr const char* ControlTextDidEndEditingNotification = "ControlTextDidEndEditing";
inline constexpr const char* WindowWillCloseNotification = "WindowWillClose";
inline constexpr const char* WindowDidResizeNotification = "WindowDidResize";
inline constexpr const char* WindowDidBecomeKeyNotification = "WindowDidBecomeKey";
inline constexpr const char* WindowDidEnterFullScreenNotification = "WindowDidEnterFullScreen";
inline constexpr const char* WindowDidExitFullScreenNotification = "WindowDidExitFullScreen";
inline constexpr const char* TableViewSelectionDidChangeNotification = "TableViewSelectionDidChange";
inline constexpr const char* SplitViewDidResizeSubviewsNotification = "SplitViewDidResizeSubviews";
inline constexpr const char* ApplicationWillFinishLaunchingNotification = "ApplicationWillFinishLaunching";
inline constexpr const char* ApplicationDidFinishLaunchingNotification = "ApplicationDidFinishLaunching";
inline constexpr const char* ApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActive";
inline constexpr const char* ApplicationDidResignActiveNotification = "ApplicationDidResignActive";
inline constexpr const char* ApplicationDidHideNotification = "ApplicationDidHide";
inline constexpr const char* ApplicationDidUnhideNotification = "ApplicationDidUnhide";
inline constexpr const char* ApplicationWillTerminateNotification = "ApplicationWillTerminate";
// Posted on the workspace's centre; userInfo holds the application's keys
// (see Workspace.h).
inline constexpr const char* WorkspaceDidLaunchApplicationNotification = "WorkspaceDidLaunchApplication";
inline constexpr const char* WorkspaceDidTerminateApplicationNotification = "WorkspaceDidTerminateApplication";
inline constexpr const char* WorkspaceDidActivateApplicationNotification = "WorkspaceDidActivateApplication";

struct Notification {
    std::string name;
    Object* object = nullptr;
    foundation::Dictionary userInfo;
};

class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;
    using Token = std::uint64_t;

    // The application's centre.
    static NotificationCenter& defaultCenter();

    // Observes `name` (every name when empty) posted by `object` (any
    // object when nullptr). `owner` tags the observation so that an object
    // can remove all of its own at once.
    Token addObserver(const std::string& name, Object* object, Observer observer, const void* owner = nullptr);
    void removeObserver(Token token);
    void removeObserversOwnedBy(const void* owner);
    void removeAllObservers();

    // Delivers to the matching observers in the order they were added; an
    // observer added or removed during delivery takes effect next time.
    void post(const Notification& notification);
    void post(const std::string& name, Object* object, foundation::Dictionary userInfo = {});

    std::size_t observerCount() const { return observers_.size(); }

private:
    struct Entry {
        Token token;
        std::string name;
        Object* object;
        Observer observer;
        const void* owner;
    };
    std::vector<Entry> observers_;
    Token next_ = 1;
};

}  // namespace cocoa
