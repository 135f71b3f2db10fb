#pragma once
// Split views: panes (the subviews) side by side or stacked, with movable
// dividers whose range the delegate may limit.

#include "cocoa/Notification.h"
#include "cocoa/View.h"

namespace cocoa {

class SplitView;

class SplitViewDelegate {
public:
    virtual ~SplitViewDelegate();
    // Limits for a divider the user drags; the defaults keep the proposal.
    virtual double constrainMinCoordinate(SplitView& splitView, double proposedMinimum, long dividerIndex);
    virtual double constrainMaxCoordinate(SplitView& splitView, double proposedMaximum, long dividerIndex);
    // Whether a pane takes part in a size change of the split view.
    virtual bool shouldAdjustSizeOfSubview(SplitView& splitView, View& subview);
    virtual void splitViewDidResizeSubviews(const Notification& notification);
};

class SplitView : public View {
public:
    SplitView() = default;
    explicit SplitView(const Rect& frame) : View(frame) {}

    // Vertical dividers: panes side by side (widths change).
    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical) { vertical_ = vertical; }
    double dividerThickness() const { return thickness_; }
    void setDividerThickness(double t) { thickness_ = t; }
    SplitViewDelegate* delegate() const { return delegate_; }
    void setDelegate(SplitViewDelegate* delegate) { delegate_ = delegate; }

    // Lays the panes out along the split view from their present sizes.
    void adjustSubviews();
    // Where the divider sits: the end of the pane before it.
    double positionOfDivider(long index) const;
    // Moves the divider from code: no delegate limits.
    void setPosition(double position, long dividerIndex);
    // The user drags the divider to `proposed`: the position is kept
    // between the delegate's minimum and maximum (proposed limits: the start
    // of the pane before and the end of the pane after the divider, less the
    // divider), then set. Returns the position taken.
    double dragDivider(long dividerIndex, double proposed);

    void declareConnections(Connections& connections) override;

protected:
    // Shares a size change among the panes the delegate lets change
    // (proportionally to their sizes; the last pane when none may).
    void resizeSubviewsWithOldSize(const Size& oldSize) override;

private:
    double along(const View& v) const;
    double endOfPaneAfter(long dividerIndex) const;
    void setAlong(View& v, double origin, double length);
    void didResize();

    bool vertical_ = true;
    double thickness_ = 1.0;
    SplitViewDelegate* delegate_ = nullptr;
};

}  // namespace cocoa
