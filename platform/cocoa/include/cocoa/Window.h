#pragma once
// Windows, panels and sheets. A window holds a content view, a toolbar and
// standard buttons; it lists itself with the application while it exists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocoa/Button.h"
#include "cocoa/Notification.h"
#include "cocoa/Toolbar.h"
#include "cocoa/View.h"

namespace cocoa {

class Window;

class WindowDelegate {
public:
    virtual ~WindowDelegate();
    // Asked before the close button (performClose) closes the window.
    virtual bool windowShouldClose(Window& window);
    virtual void windowWillClose(const Notification& notification);
    virtual void windowDidResize(const Notification& notification);
    virtual void windowDidBecomeKey(const Notification& notification);
    virtual void windowDidEnterFullScreen(const Notification& notification);
    virtual void windowDidExitFullScreen(const Notification& notification);
};

enum class WindowButton { close, miniaturize, zoom };

class Window : public Object {
public:
    Window();
    explicit Window(const Rect& frame, std::string title = {});
    ~Window() override;

    // The id of the interface file, or one given in code; the scripted user
    // finds windows by it or by the title.
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // "title" (identifier), for messages.
    std::string describe() const;

    // Geometry (the frame and the content have one size here).
    const Rect& frame() const { return frame_; }
    // Resizes the content view along; posts WindowDidResize when the size
    // changed. Min and max sizes bind the user, not code.
    void setFrame(const Rect& frame, bool display = true);
    void setFrameOrigin(const Point& origin);
    void setContentSize(const Size& size);
    Size minSize() const { return minSize_; }
    void setMinSize(Size size) { minSize_ = size; }
    Size maxSize() const { return maxSize_; }
    void setMaxSize(Size size) { maxSize_ = size; }
    // Centres the window on the application's screen frame.
    void center();

    // Visibility and order.
    bool isVisible() const { return visible_; }
    void makeKeyAndOrderFront(Object* sender = nullptr);
    void orderFront(Object* sender = nullptr);
    void orderFrontRegardless() { orderFront(nullptr); }
    void orderOut(Object* sender = nullptr);
    void makeKeyWindow();
    void makeMainWindow();
    bool isKeyWindow() const;
    bool isMainWindow() const;
    // Closes: WindowWillClose to the delegate and the default centre, then
    // ordered out. A modal session on the window goes on (as on the
    // platform); a sheet is ended first.
    void close();
    // What the close button does: beeps when the window has no usable close
    // button, asks the delegate, then closes.
    void performClose(Object* sender = nullptr);
    long closeCount() const { return closeCount_; }

    // Content.
    View& contentView() const { return *contentView_; }
    void setContentView(std::shared_ptr<View> view);
    View* viewWithIdentifier(const std::string& identifier) const;
    template <class T>
    T* viewAs(const std::string& identifier) const {
        return dynamic_cast<T*>(viewWithIdentifier(identifier));
    }
    View* firstResponder() const { return firstResponder_; }
    bool makeFirstResponder(View* view);

    // Standard buttons: close (with Command-W by default off), miniaturize
    // and zoom, each a button whose hidden and enabled states matter.
    Button* standardWindowButton(WindowButton which) const;
    Button& closeButton() const { return *standardWindowButton(WindowButton::close); }

    Toolbar* toolbar() const { return toolbar_.get(); }
    void setToolbar(std::shared_ptr<Toolbar> toolbar) { toolbar_ = std::move(toolbar); }

    WindowDelegate* delegate() const { return delegate_; }
    void setDelegate(WindowDelegate* delegate) { delegate_ = delegate; }

    // Sheets: `sheet` is shown attached to this window; the completion runs
    // when endSheet is called. One sheet at a time per window.
    bool beginSheet(Window& sheet, std::function<void(ModalResponse)> completion = {});
    void endSheet(Window& sheet, ModalResponse returnCode = ModalResponseStop);
    Window* attachedSheet() const { return attachedSheet_; }
    Window* sheetParent() const { return sheetParent_; }
    bool isSheet() const { return sheetParent_ != nullptr; }

    // Full screen.
    bool isFullScreen() const { return fullScreen_; }
    void toggleFullScreen(Object* sender = nullptr);

    // Redraw requests (counted only).
    void display();
    void displayIfNeeded() { display(); }
    void update() {}
    long displayCount() const { return displayCount_; }

    void declareConnections(Connections& connections) override;

private:
    void post(const char* name);
    void init();

    std::string identifier_;
    std::string title_;
    Rect frame_{0, 0, 480, 360};
    Size minSize_{0, 0};
    Size maxSize_{1e9, 1e9};
    bool visible_ = false;
    std::shared_ptr<View> contentView_;
    View* firstResponder_ = nullptr;
    std::shared_ptr<Button> closeButton_;
    std::shared_ptr<Button> miniaturizeButton_;
    std::shared_ptr<Button> zoomButton_;
    std::shared_ptr<Toolbar> toolbar_;
    WindowDelegate* delegate_ = nullptr;
    Window* attachedSheet_ = nullptr;
    Window* sheetParent_ = nullptr;
    std::function<void(ModalResponse)> sheetCompletion_;
    bool fullScreen_ = false;
    long displayCount_ = 0;
    long closeCount_ = 0;
};

// A panel is a window that serves a window (sheets, palettes).
class Panel : public Window {
public:
    using Window::Window;
    bool isFloatingPanel() const { return floating_; }
    void setFloatingPanel(bool on) { floating_ = on; }

private:
    bool floating_ = false;
};

}  // namespace cocoa
