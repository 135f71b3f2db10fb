#pragma once
// Views: a tree of state-holding rectangles. Nothing is drawn; "display"
// only counts, so tests can see that a redraw was asked for.

#include <memory>
#include <string>
#include <vector>

#include "cocoa/Object.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/Types.h"

namespace cocoa {

class Menu;
class Window;

// How a view follows its superview's size changes.
using AutoresizingMask = unsigned;
inline constexpr AutoresizingMask ViewNotSizable = 0;
inline constexpr AutoresizingMask ViewWidthSizable = 2;
inline constexpr AutoresizingMask ViewHeightSizable = 16;

class View : public Object {
public:
    View() = default;
    explicit View(const Rect& frame) : frame_(frame) {}
    ~View() override;

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    const Rect& frame() const { return frame_; }
    void setFrame(const Rect& frame);
    void setFrameOrigin(const Point& origin);
    void setFrameSize(const Size& size);
    Rect bounds() const { return Rect(0, 0, frame_.size.width, frame_.size.height); }
    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Hidden itself, inside a hidden view, or on a tab that is not selected.
    bool isHiddenOrHasHiddenAncestor() const;
    double alphaValue() const { return alpha_; }
    void setAlphaValue(double alpha) { alpha_ = alpha; }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string tip) { toolTip_ = std::move(tip); }

    // The tree.
    View* superview() const { return superview_; }
    Window* window() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(std::shared_ptr<View> view);
    void removeFromSuperview();
    // Depth-first search, this view included.
    View* viewWithIdentifier(const std::string& identifier);
    View* viewWithTag(long tag);
    // Calls fn for this view and every view below it.
    void forEachView(const std::function<void(View&)>& fn);

    // The context menu.
    Menu* menu() const { return menu_.get(); }
    const std::shared_ptr<Menu>& menuPtr() const { return menu_; }
    void setMenu(std::shared_ptr<Menu> menu) { menu_ = std::move(menu); }

    // Drag and drop.
    void registerForDraggedTypes(const std::vector<std::string>& types);
    void unregisterDraggedTypes() { draggedTypes_.clear(); }
    const std::vector<std::string>& registeredDraggedTypes() const { return draggedTypes_; }
    bool acceptsDraggedType(const std::string& type) const;
    virtual DragOperation draggingEntered(DraggingInfo& info);
    virtual void draggingExited(DraggingInfo* info);
    virtual bool prepareForDragOperation(DraggingInfo& info);
    virtual bool performDragOperation(DraggingInfo& info);

    // Redraw requests.
    void setNeedsDisplay(bool needs);
    bool needsDisplay() const { return needsDisplay_; }
    void display();
    long displayCount() const { return displayCount_; }

    // Whether `child`, one of this view's subviews, is out of sight for a
    // reason of this view's own (a tab view hides its unselected items).
    virtual bool hidesSubview(const View& child) const;

protected:
    // Called after the frame's size changed; the default resizes
    // subviews by their autoresizing masks.
    virtual void resizeSubviewsWithOldSize(const Size& oldSize);

private:
    friend class Window;
    // Whether any view of the process waits for a redraw.
    static bool anyViewNeedsDisplay();
    std::string identifier_;
    long tag_ = 0;
    Rect frame_;
    AutoresizingMask autoresizingMask_ = ViewNotSizable;
    bool hidden_ = false;
    double alpha_ = 1.0;
    std::string toolTip_;
    View* superview_ = nullptr;
    Window* window_ = nullptr;  // set on a window's content view only
    std::vector<std::shared_ptr<View>> subviews_;
    std::shared_ptr<Menu> menu_;
    std::vector<std::string> draggedTypes_;
    bool needsDisplay_ = false;
    long displayCount_ = 0;
};

}  // namespace cocoa
