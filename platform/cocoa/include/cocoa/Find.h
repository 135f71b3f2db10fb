#pragma once
// Finding windows and controls as the scripted user does (automation/User.h):
// a window by identifier or title ("" the active window: the sheet on the
// modal window, else the modal window, else the key window, else the main
// window); a view by identifier, then by title, in it. What is not found
// throws automation::Error. Tests use these to read the state of what the
// user acted on.

#include <string>

#include "automation/Error.h"

namespace cocoa {

class View;
class Window;

Window* activeWindow();
Window& findWindow(const std::string& window = {});
View& findView(const std::string& identifierOrTitle, const std::string& window = {});

// A control of a given class; throws when it is of another kind.
template <class T>
T& findControl(const std::string& identifierOrTitle, const std::string& window = {}) {
    T* t = dynamic_cast<T*>(&findView(identifierOrTitle, window));
    if (t == nullptr)
        throw automation::Error("The control \"" + identifierOrTitle + "\" is not of the kind this action needs.");
    return *t;
}

}  // namespace cocoa
