/*
 * Lays out panes one after another along a single axis, with a divider's thickness between
 * neighbours. Moving a divider trades length between the two panes beside it, while a change in
 * the split view's own size is shared among the panes the delegate lets adjust. The pane frames
 * are the only record of divider positions, so positions are read back from them. Both kinds of
 * change end in didResize, which tells the delegate and then the notification center.
 */
#include "cocoa/SplitView.h"

#include <algorithm>

#include "cocoa/Notification.h"

namespace cocoa {

SplitViewDelegate::~SplitViewDelegate() = default;
double SplitViewDelegate::constrainMinCoordinate(SplitView&, double proposed, long) { return proposed; }
double SplitViewDelegate::constrainMaxCoordinate(SplitView&, double proposed, long) { return proposed; }
bool SplitViewDelegate::shouldAdjustSizeOfSubview(SplitView&, View&) { return true; }
void SplitViewDelegate::splitViewDidResizeSubviews(const Notification&) {}

// Vertical refers to the dividers: the panes then sit side by side and their length is a width.
double SplitView::along(const View& v) const { return vertical_ ? v.frame().width() : v.frame().height(); }

// The pane always fills the split view across the other axis, and a negative length becomes zero.
void SplitView::setAlong(View& v, double origin, double length) {
    length = std::max(0.0, length);
    if (vertical_)
        v.setFrame(Rect(origin, 0, length, frame().height()));
    else
        v.setFrame(Rect(0, origin, frame().width(), length));
}

// The index must name an existing divider; both callers check that first. With two panes and
// divider 0, i is 1, the last pane, so the split view's own extent is returned.
double SplitView::endOfPaneAfter(long dividerIndex) const {
    // The last pane reaches the end of the split view, whatever its frame says.
    const auto& panes = subviews();
    std::size_t i = static_cast<std::size_t>(dividerIndex) + 1;
    if (i + 1 >= panes.size()) return vertical_ ? frame().width() : frame().height();
    return vertical_ ? panes[i]->frame().maxX() : panes[i]->frame().maxY();
}

// Keeps every length and only closes gaps or overlaps: lengths 100 and 50 with a thickness of 1
// start at 0 and 101. No resize notification is sent.
void SplitView::adjustSubviews() {
    double pos = 0;
    for (auto& s : subviews()) {
        double len = along(*s);
        setAlong(*s, pos, len);
        pos += len + thickness_;
    }
}

// A divider sits where the pane before it ends. An index without a divider gives 0, which is also
// a possible real position.
double SplitView::positionOfDivider(long index) const {
    const auto& panes = subviews();
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= panes.size()) return 0;
    const Rect& f = panes[static_cast<std::size_t>(index)]->frame();
    return vertical_ ? f.maxX() : f.maxY();
}

void SplitView::setPosition(double position, long dividerIndex) {
    const auto& panes = subviews();
    if (dividerIndex < 0 || static_cast<std::size_t>(dividerIndex) + 1 >= panes.size()) return;
    View& before = *panes[static_cast<std::size_t>(dividerIndex)];
    View& after = *panes[static_cast<std::size_t>(dividerIndex) + 1];
    double beforeStart = vertical_ ? before.frame().minX() : before.frame().minY();
    double afterEnd = endOfPaneAfter(dividerIndex);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With a start of 0, an end of 300 and a thickness of 1, a request for 500 becomes
    // 299 and leaves the pane after it at length 0.
    position = std::clamp(position, beforeStart, std::max(beforeStart, afterEnd - thickness_));
    setAlong(before, beforeStart, position - beforeStart);
    setAlong(after, position + thickness_, afterEnd - position - thickness_);
    didResize();
}

double SplitView::dragDivider(long dividerIndex, double proposed) {
    const auto& panes = subviews();
    if (dividerIndex < 0 || static_cast<std::size_t>(dividerIndex) + 1 >= panes.size()) return proposed;
    View& before = *panes[static_cast<std::size_t>(dividerIndex)];
    double minimum = vertical_ ? before.frame().minX() : before.frame().minY();
    double maximum = endOfPaneAfter(dividerIndex) - thickness_;
    // The delegate's limits apply to drags only; setPosition called directly does not ask for
    // them.
    if (delegate_ != nullptr) {
        minimum = delegate_->constrainMinCoordinate(*this, minimum, dividerIndex);
        maximum = delegate_->constrainMaxCoordinate(*this, maximum, dividerIndex);
    }
    // The minimum is applied last, so it wins if the delegate returns limits that cross.
    double position = std::max(minimum, std::min(proposed, maximum));
    setPosition(position, dividerIndex);
    // setPosition clamps once more, so the result is read from the frame and may differ from the
    // position asked for.
    return positionOfDivider(dividerIndex);
}

void SplitView::resizeSubviewsWithOldSize(const Size& oldSize) {
    const auto& panes = subviews();
    if (panes.empty()) return;
    double delta = vertical_ ? frame().width() - oldSize.width : frame().height() - oldSize.height;
    std::vector<View*> adjustable;
    for (auto& s : panes)
        if (delegate_ == nullptr || delegate_->shouldAdjustSizeOfSubview(*this, *s)) adjustable.push_back(s.get());
    // If the delegate holds every pane fixed, the last one takes the whole change.
    if (adjustable.empty()) adjustable.push_back(panes.back().get());
    double total = 0;
    for (View* v : adjustable) total += along(*v);
    std::vector<double> lengths;
    lengths.reserve(panes.size());
    // New lengths are collected first and frames set in a later loop, because the shares are
    // computed from the old frames.
    for (auto& s : panes) lengths.push_back(along(*s));
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (std::find(adjustable.begin(), adjustable.end(), panes[i].get()) == adjustable.end()) continue;
        // Shares follow current length: panes of 100 and 300 split a change of 40 into 10 and 30.
        // If all adjustable panes have zero length, the change is split evenly, which also avoids
        // dividing by zero.
        double share = total > 0 ? delta * along(*panes[i]) / total : delta / static_cast<double>(adjustable.size());
        lengths[i] = std::max(0.0, lengths[i] + share);
    }
    double pos = 0;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        setAlong(*panes[i], pos, lengths[i]);
        pos += lengths[i] + thickness_;
    }
    didResize();
}

void SplitView::didResize() {
    Notification n{SplitViewDidResizeSubviewsNotification, this, {}};
    if (delegate_ != nullptr) delegate_->splitViewDidResizeSubviews(n);
    NotificationCenter::defaultCenter().post(n);
}

void SplitView::declareConnections(Connections& c) {
    View::declareConnections(c);
    c.outlet<SplitViewDelegate>("delegate", [this](SplitViewDelegate* d) { delegate_ = d; });
}

}  // namespace cocoa
