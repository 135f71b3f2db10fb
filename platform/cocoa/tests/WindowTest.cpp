#include "CocoaFixture.h"
#include "cocoa/ViewCoordinates.h"

using namespace cocoa;

namespace {

// The main window's divider limits: left pane 294..550 while the right pane
// keeps more than 721 points.
class Limits : public SplitViewDelegate, public WindowDelegate {
public:
    bool allowClose = true;
    int willClose = 0;
    int resized = 0;
    double constrainMinCoordinate(SplitView&, double, long) override { return 294; }
    double constrainMaxCoordinate(SplitView& s, double proposed, long) override {
        return s.subviews()[1]->frame().width() > 721 ? 550 : std::min(proposed, s.subviews()[0]->frame().width());
    }
    bool shouldAdjustSizeOfSubview(SplitView&, View& v) override { return v.frame().width() > 294; }
    bool windowShouldClose(Window&) override { return allowClose; }
    void windowWillClose(const Notification&) override { ++willClose; }
    void windowDidResize(const Notification&) override { ++resized; }
};

class WindowTest : public CocoaTest {
protected:
    void SetUp() override {
        CocoaTest::SetUp();
        window = std::make_shared<Window>(Rect(0, 0, 1400, 900), "Main");
        window->setMinSize(Size{1025, 819});
        window->setDelegate(&limits);
        split = std::make_shared<SplitView>(Rect(0, 0, 1400, 900));
        split->setIdentifier("mainSplitView");
        split->setAutoresizingMask(ViewWidthSizable | ViewHeightSizable);
        split->addSubview(std::make_shared<View>(Rect(0, 0, 400, 900)));
        split->addSubview(std::make_shared<View>(Rect(0, 0, 999, 900)));
        split->adjustSubviews();
        split->setDelegate(&limits);
        window->contentView().addSubview(split);
        window->makeKeyAndOrderFront();
    }
    Limits limits;
    std::shared_ptr<Window> window;
    std::shared_ptr<SplitView> split;
};

TEST_F(WindowTest, DividerDragsStopAtTheDelegateLimits) {
    EXPECT_DOUBLE_EQ(user.dragDivider("mainSplitView", 0, 100), 294);
    EXPECT_DOUBLE_EQ(split->subviews()[1]->frame().minX(), 295);
    EXPECT_DOUBLE_EQ(split->subviews()[1]->frame().width(), 1105);
    EXPECT_DOUBLE_EQ(user.dragDivider("mainSplitView", 0, 900), 550);
    EXPECT_THROW(user.dragDivider("mainSplitView", 1, 10), automation::Error);
}

TEST_F(WindowTest, ResizingSharesTheChangeAndKeepsTheMinimumSize) {
    user.dragDivider("mainSplitView", 0, 0);  // the left pane at its narrowest
    user.resizeWindow("Main", 800, 600);      // held at the minimum size
    EXPECT_EQ(window->frame().size, (Size{1025, 819}));
    EXPECT_EQ(limits.resized, 1);
    // Only the right pane may change size now.
    const auto& panes = split->subviews();
    EXPECT_DOUBLE_EQ(panes[0]->frame().width(), 294);
    EXPECT_DOUBLE_EQ(panes[1]->frame().width(), 730);
    EXPECT_DOUBLE_EQ(panes[1]->frame().height(), 819);

    window->setFrame(Rect(0, 0, 1400, 900));
    window->center();
    EXPECT_EQ(window->frame().origin, (Point{260, 150}));
}

TEST_F(WindowTest, CloseButtonAsksTheDelegate) {
    limits.allowClose = false;
    user.closeWindow("Main");
    EXPECT_TRUE(window->isVisible());
    limits.allowClose = true;
    window->closeButton().setEnabled(false);
    EXPECT_THROW(user.closeWindow("Main"), automation::Error);
    window->performClose();  // a disabled close button only beeps
    EXPECT_EQ(user.beepCount(), 1);
    window->closeButton().setEnabled(true);
    window->closeButton().setKeyEquivalent(u"w");
    window->closeButton().setKeyEquivalentModifierMask(CommandKeyMask);
    EXPECT_TRUE(user.pressKey(u'w', CommandKeyMask));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(limits.willClose, 1);
    EXPECT_EQ(app.keyWindow(), nullptr);
}

}  // namespace

namespace {

// Display skips the walk over the views when none waits for a redraw, so the
// waiting views must be counted right through marks, repeats, a view's own
// display and its destruction.
TEST_F(WindowTest, DisplayClearsEveryWaitingViewHoweverTheyWereMarked) {
    View& pane = *split->subviews()[1];
    Window other(Rect(0, 0, 200, 200), "Other");
    auto gone = std::make_shared<View>(Rect(0, 0, 10, 10));
    other.contentView().addSubview(gone);

    gone->setNeedsDisplay(true);
    gone->setNeedsDisplay(true);  // a repeated mark counts once
    gone->removeFromSuperview();
    gone.reset();  // destroyed while waiting
    window->display();

    pane.setNeedsDisplay(true);
    pane.setNeedsDisplay(true);
    pane.setNeedsDisplay(false);
    window->display();
    EXPECT_FALSE(pane.needsDisplay());

    pane.setNeedsDisplay(true);
    split->setNeedsDisplay(true);
    split->display();  // its own display leaves the pane waiting
    EXPECT_TRUE(pane.needsDisplay());
    const long before = window->displayCount();
    window->display();
    EXPECT_FALSE(pane.needsDisplay());
    EXPECT_FALSE(split->needsDisplay());
    EXPECT_EQ(window->displayCount(), before + 1);
}

TEST(ViewCoordinates, PointsGoThroughEverySuperviewOnTheWayToTheWindow) {
    Window window(Rect(0, 0, 800, 600), "Nested");
    auto box = std::make_shared<View>(Rect(100, 50, 400, 300));
    auto inner = std::make_shared<View>(Rect(20, 10, 200, 100));
    auto area = std::make_shared<View>(Rect(5, 7, 40, 20));
    window.contentView().addSubview(box);
    box->addSubview(inner);
    inner->addSubview(area);
    // The area's frame is in inner's coordinates: inner is at 20,10 in box,
    // box at 100,50 in the content view.
    EXPECT_EQ(windowPointFromFrame(*area, Point{5, 7}), (Point{125, 67}));
    EXPECT_EQ(framePointFromWindow(*area, Point{125, 67}), (Point{5, 7}));
    EXPECT_EQ(centreInWindow(*area), (Point{145, 77}));
    // The content view's frame is the window's own coordinates.
    EXPECT_EQ(centreInWindow(*box), (Point{300, 200}));
}

}  // namespace
