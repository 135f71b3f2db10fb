/*
 * Keeps a window's frame, visibility, first responder and sheet links, and announces changes
 * through post, which calls the delegate before the observers of the default notification center.
 * Which window is key or main is held by the shared Application, so a window registers there in
 * init and must unregister in its destructor. performClose asks the close button and the delegate
 * first, while close goes straight ahead. Parent and sheet point at each other with raw pointers,
 * so whatever breaks the link has to clear both ends.
 */
#include "cocoa/Window.h"

#include "cocoa/Application.h"
#include "cocoa/TextField.h"

namespace cocoa {

WindowDelegate::~WindowDelegate() = default;
bool WindowDelegate::windowShouldClose(Window&) { return true; }
void WindowDelegate::windowWillClose(const Notification&) {}
void WindowDelegate::windowDidResize(const Notification&) {}
void WindowDelegate::windowDidBecomeKey(const Notification&) {}
void WindowDelegate::windowDidEnterFullScreen(const Notification&) {}
void WindowDelegate::windowDidExitFullScreen(const Notification&) {}

Window::Window() { init(); }

Window::Window(const Rect& frame, std::string title) : title_(std::move(title)), frame_(frame) { init(); }

void Window::init() {
    // The content view starts at 0,0 whatever the window's origin, so moving the window never has
    // to touch it.
    contentView_ = std::make_shared<View>(Rect(0, 0, frame_.width(), frame_.height()));
    contentView_->window_ = this;
    closeButton_ = std::make_shared<Button>("", ButtonType::momentaryPush);
    closeButton_->setIdentifier("_closeButton");
    closeButton_->setAction([this](Object* sender) { performClose(sender); });
    miniaturizeButton_ = std::make_shared<Button>("", ButtonType::momentaryPush);
    miniaturizeButton_->setIdentifier("_miniaturizeButton");
    zoomButton_ = std::make_shared<Button>("", ButtonType::momentaryPush);
    zoomButton_->setIdentifier("_zoomButton");
    Application::shared().windowCreated(this);
}

Window::~Window() {
    // The parent is changed only if it still names this window. The completion given to beginSheet
    // is not called when a window is destroyed.
    if (sheetParent_ != nullptr && sheetParent_->attachedSheet_ == this) sheetParent_->attachedSheet_ = nullptr;
    if (attachedSheet_ != nullptr) attachedSheet_->sheetParent_ = nullptr;
    // The content view is shared and can outlive the window, so its raw back pointer must be
    // cleared.
    contentView_->window_ = nullptr;
    Application::shared().windowDestroyed(this);
}

std::string Window::describe() const {
    std::string s = "\"" + title_ + "\"";
    if (!identifier_.empty()) s += " (" + identifier_ + ")";
    return s;
}

void Window::post(const char* name) {
    Notification n{name, this, {}};
    if (delegate_ != nullptr) {
        // As a std::string the name is compared by its text, not by its address. A name outside
        // this chain reaches observers only.
        std::string s = name;
        if (s == WindowWillCloseNotification)
            delegate_->windowWillClose(n);
        else if (s == WindowDidResizeNotification)
            delegate_->windowDidResize(n);
        else if (s == WindowDidBecomeKeyNotification)
            delegate_->windowDidBecomeKey(n);
        else if (s == WindowDidEnterFullScreenNotification)
            delegate_->windowDidEnterFullScreen(n);
        else if (s == WindowDidExitFullScreenNotification)
            delegate_->windowDidExitFullScreen(n);
    }
    NotificationCenter::defaultCenter().post(n);
}

void Window::setFrame(const Rect& frame, bool display) {
    // Must be compared before frame_ is overwritten. Moving a 100 by 100 window to 50,50 at the
    // same size changes the frame but posts nothing.
    bool resized = !(frame.size == frame_.size);
    frame_ = frame;
    contentView_->setFrame(Rect(0, 0, frame.width(), frame.height()));
    if (display) ++displayCount_;
    if (resized) post(WindowDidResizeNotification);
}

void Window::setFrameOrigin(const Point& origin) { frame_.origin = origin; }

void Window::setContentSize(const Size& size) {
    setFrame(Rect(frame_.origin.x, frame_.origin.y, size.width, size.height), true);
}

void Window::center() {
    Rect screen = Application::shared().screenFrame();
    // On a screen 1000 wide starting at 0, a window 600 wide gets x = 0 + (1000 - 600) / 2 = 200.
    // Adding minX keeps this right for screens that start elsewhere.
    frame_.origin.x = screen.minX() + (screen.width() - frame_.width()) / 2;
    frame_.origin.y = screen.minY() + (screen.height() - frame_.height()) / 2;
}

void Window::makeKeyAndOrderFront(Object*) {
    visible_ = true;
    makeKeyWindow();
    if (!isSheet()) makeMainWindow();
}

void Window::orderFront(Object*) { visible_ = true; }

void Window::orderOut(Object*) {
    visible_ = false;
    Application::shared().windowOrderedOut(this);
}

void Window::makeKeyWindow() {
    // Read before the application is told, so that a window which is key already posts no second
    // notice.
    bool wasKey = isKeyWindow();
    Application::shared().windowBecameKey(this);
    if (!wasKey) post(WindowDidBecomeKeyNotification);
}

void Window::makeMainWindow() { Application::shared().windowBecameMain(this); }

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

bool Window::isMainWindow() const { return Application::shared().mainWindow() == this; }

void Window::close() {
    if (attachedSheet_ != nullptr) {
        // endSheet clears attachedSheet_, so the pointer is kept here for ordering the sheet out
        // afterwards.
        Window* sheet = attachedSheet_;
        endSheet(*sheet, ModalResponseAbort);
        sheet->orderOut(nullptr);
    }
    // The cast gives null for a null responder and for views that are no text field. Editing ends
    // before the closing notice goes out.
    if (auto* field = dynamic_cast<TextField*>(firstResponder_)) field->endEditing();
    post(WindowWillCloseNotification);
    ++closeCount_;
    orderOut(nullptr);
}

void Window::performClose(Object*) {
    // A hidden or disabled button refuses with a beep, and the delegate is not asked at all.
    if (closeButton_->isHidden() || !closeButton_->isEnabled()) {
        Application::shared().beep();
        return;
    }
    if (delegate_ != nullptr && !delegate_->windowShouldClose(*this)) return;
    close();
}

void Window::setContentView(std::shared_ptr<View> view) {
    if (!view) return;
    // Passing the present content view again works, because its back pointer is cleared here and
    // set again below.
    contentView_->window_ = nullptr;
    contentView_ = std::move(view);
    contentView_->removeFromSuperview();
    contentView_->window_ = this;
    contentView_->setFrame(Rect(0, 0, frame_.width(), frame_.height()));
}

View* Window::viewWithIdentifier(const std::string& identifier) const {
    return contentView_->viewWithIdentifier(identifier);
}

bool Window::makeFirstResponder(View* view) {
    // Choosing the same view again returns early and so leaves an edit in progress alone.
    if (view == firstResponder_) return true;
    if (auto* field = dynamic_cast<TextField*>(firstResponder_)) field->endEditing();
    firstResponder_ = view;
    return true;
}

Button* Window::standardWindowButton(WindowButton which) const {
    switch (which) {
        case WindowButton::close: return closeButton_.get();
        case WindowButton::miniaturize: return miniaturizeButton_.get();
        case WindowButton::zoom: return zoomButton_.get();
    }
    return nullptr;
}

bool Window::beginSheet(Window& sheet, std::function<void(ModalResponse)> completion) {
    // One sheet per window, no window on itself, and no sheet on two parents. On refusal the
    // completion is dropped without being called.
    if (attachedSheet_ != nullptr || &sheet == this || sheet.sheetParent_ != nullptr) return false;
    attachedSheet_ = &sheet;
    sheet.sheetParent_ = this;
    sheetCompletion_ = std::move(completion);
    sheet.visible_ = true;
    sheet.makeKeyWindow();
    return true;
}

void Window::endSheet(Window& sheet, ModalResponse returnCode) {
    if (attachedSheet_ != &sheet) return;
    attachedSheet_ = nullptr;
    sheet.sheetParent_ = nullptr;
    // The links and the stored completion are cleared before the call, so the completion can begin
    // another sheet on this window without its handler being wiped afterwards. The sheet itself is
    // not ordered out here.
    auto completion = std::move(sheetCompletion_);
    sheetCompletion_ = nullptr;
    if (isVisible()) makeKeyWindow();
    if (completion) completion(returnCode);
}

void Window::toggleFullScreen(Object*) {
    fullScreen_ = !fullScreen_;
    post(fullScreen_ ? WindowDidEnterFullScreenNotification : WindowDidExitFullScreenNotification);
}

void Window::display() {
    ++displayCount_;
    // The question is put to the View class, not to this window, and a no saves walking the whole
    // view tree.
    if (View::anyViewNeedsDisplay()) contentView_->forEachView([](View& v) { v.setNeedsDisplay(false); });
}

void Window::declareConnections(Connections& c) {
    c.outlet<WindowDelegate>("delegate", [this](WindowDelegate* d) { delegate_ = d; });
    // Sets the responder directly, without the end of editing that makeFirstResponder performs.
    c.outlet<View>("initialFirstResponder", [this](View* v) { firstResponder_ = v; });
}

}  // namespace cocoa
