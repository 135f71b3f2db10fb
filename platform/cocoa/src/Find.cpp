/*
 * Finds the window and the view a scripted user means, by name or, with no window name, by what is
 * active. findView goes through findWindow, which falls back on activeWindow. Both throw
 * automation::Error where activeWindow returns null.
 */
#include "cocoa/Find.h"

#include "cocoa/Application.h"
#include "cocoa/Control.h"
#include "cocoa/Window.h"

namespace cocoa {

namespace {

// A sheet can carry a sheet, so the chain is followed to its end; null comes back as null.
Window* topSheet(Window* w) {
    while (w != nullptr && w->attachedSheet() != nullptr) w = w->attachedSheet();
    return w;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

Window* activeWindow() {
    Application& app = Application::shared();
    if (Window* m = app.modalWindow()) return topSheet(m);
    if (Window* k = app.keyWindow()) return topSheet(k);
    if (Window* m = app.mainWindow()) return topSheet(m);
    // Searched from the end of the list; sheets are skipped because topSheet reaches them through
    // their parent.
    const auto& all = app.windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->isSheet()) return topSheet(*it);
    return nullptr;
}

Window& findWindow(const std::string& name) {
    if (name.empty()) {
        Window* w = activeWindow();
        if (w == nullptr) throw automation::Error("No window is open for the scripted user to act in.");
        return *w;
    }
    Window* w = Application::shared().windowNamed(name);
    if (w == nullptr) throw automation::Error("There is no window " + quoted(name) + ".");
    return *w;
}

View& findView(const std::string& name, const std::string& windowName) {
    Window& w = findWindow(windowName);
    if (View* v = w.viewWithIdentifier(name)) return *v;
    View* found = nullptr;
    w.contentView().forEachView([&](View& v) {
        // The walk goes on after a match, so this keeps the first one.
        if (found != nullptr) return;
        if (auto* c = dynamic_cast<Control*>(&v); c != nullptr && !name.empty() && c->title() == name) found = &v;
    });
    if (found != nullptr) return *found;
    throw automation::Error("No control " + quoted(name) + " in window " + w.describe() + ".");
}

}  // namespace cocoa
