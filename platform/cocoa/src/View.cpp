/*
 * Maintains a tree of views: parents share ownership of their children, while children point back
 * with plain pointers. Size changes flow down through setFrame and the autoresizing masks;
 * questions about visibility and the window climb up through the superviews. Redraw requests are
 * also counted across all views, so one number tells whether any display work is waiting.
 */
#include "cocoa/View.h"

#include <algorithm>
#include <atomic>

#include "cocoa/Menu.h"
#include "cocoa/Window.h"

namespace cocoa {

namespace {

// How many views, in every window, wait for a redraw. A window's display
// runs on every tick of a long run; when nothing asked for a redraw it need
// not visit its views.
std::atomic<long> viewsWaiting{0};

}  // namespace

View::~View() {
    // Children may outlive this view through other owners, so their back pointers are cleared.
    for (auto& s : subviews_) s->superview_ = nullptr;
    // A view destroyed while waiting must give up its place in the count, or the count would never
    // return to zero.
    if (needsDisplay_) --viewsWaiting;
}

void View::setNeedsDisplay(bool needs) {
    // Repeated requests stop here, so each view adds at most one to the count.
    if (needs == needsDisplay_) return;
    needsDisplay_ = needs;
    if (needs)
        ++viewsWaiting;
    else
        --viewsWaiting;
}

bool View::anyViewNeedsDisplay() { return viewsWaiting.load() > 0; }

void View::setFrame(const Rect& frame) {
    Size old = frame_.size;
    frame_ = frame;
    // Moving without resizing leaves the children alone, since their frames are relative to this
    // view.
    if (!(old == frame.size)) resizeSubviewsWithOldSize(old);
}

void View::setFrameOrigin(const Point& origin) { frame_.origin = origin; }

void View::setFrameSize(const Size& size) { setFrame(Rect(frame_.origin.x, frame_.origin.y, size.width, size.height)); }

// Each sizable child takes the full difference, not a share: if the parent grows from 200 to 260,
// a child of 100 becomes 160. Origins stay put, and setFrame carries the change on to the child's
// own subviews.
void View::resizeSubviewsWithOldSize(const Size& oldSize) {
    double dw = frame_.size.width - oldSize.width;
    double dh = frame_.size.height - oldSize.height;
    for (auto& s : subviews_) {
        Rect f = s->frame();
        if (s->autoresizingMask_ & ViewWidthSizable) f.size.width = std::max(0.0, f.size.width + dw);
        if (s->autoresizingMask_ & ViewHeightSizable) f.size.height = std::max(0.0, f.size.height + dh);
        if (!(f == s->frame())) s->setFrame(f);
    }
}

bool View::isHiddenOrHasHiddenAncestor() const {
    const View* v = this;
    while (v != nullptr) {
        if (v->hidden_) return true;
        const View* parent = v->superview_;
        // A parent can hide a child without setting the child's flag, as a tab view does with its
        // unselected tabs.
        if (parent != nullptr && parent->hidesSubview(*v)) return true;
        v = parent;
    }
    return false;
}

bool View::hidesSubview(const View&) const { return false; }

Window* View::window() const {
    const View* v = this;
    while (v->superview_ != nullptr) v = v->superview_;
    // Only the root's window pointer is consulted, so a view inside a detached tree gets whatever
    // its root holds.
    return v->window_;
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view.get() == this) return;
    // Leaving the old parent first keeps a view in one list only. Adding it again to the same
    // parent moves it to the end.
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(std::move(view));
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (parent == nullptr) return;
    superview_ = nullptr;
    auto& list = parent->subviews_;
    // Keep this view alive until it is out of the list.
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it != list.end()) {
        std::shared_ptr<View> keep = *it;
        list.erase(it);
    }
}

View* View::viewWithIdentifier(const std::string& identifier) {
    // Without this, an empty search would match the first view that has no identifier.
    if (identifier.empty()) return nullptr;
    if (identifier_ == identifier) return this;
    for (auto& s : subviews_)
        if (View* v = s->viewWithIdentifier(identifier)) return v;
    return nullptr;
}

View* View::viewWithTag(long tag) {
    if (tag_ == tag) return this;
    for (auto& s : subviews_)
        if (View* v = s->viewWithTag(tag)) return v;
    return nullptr;
}

// Parents are visited before their children. The callback must not add or remove subviews of a
// view being walked, because that would invalidate the loop over its list.
void View::forEachView(const std::function<void(View&)>& fn) {
    fn(*this);
    for (auto& s : subviews_) s->forEachView(fn);
}

void View::registerForDraggedTypes(const std::vector<std::string>& types) {
    for (const auto& t : types)
        if (std::find(draggedTypes_.begin(), draggedTypes_.end(), t) == draggedTypes_.end()) draggedTypes_.push_back(t);
}

bool View::acceptsDraggedType(const std::string& type) const {
    return std::find(draggedTypes_.begin(), draggedTypes_.end(), type) != draggedTypes_.end();
}

// By default a view takes no part in a drop: it offers no operation on entry and performs none.
DragOperation View::draggingEntered(DraggingInfo&) { return DragOperationNone; }
void View::draggingExited(DraggingInfo*) {}
bool View::prepareForDragOperation(DraggingInfo&) { return true; }
bool View::performDragOperation(DraggingInfo&) { return false; }

// Nothing is drawn; the request is cleared and the display counted.
void View::display() {
    setNeedsDisplay(false);
    ++displayCount_;
}

}  // namespace cocoa
