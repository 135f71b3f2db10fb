#pragma once
// Points between a view's frame coordinates (its superview's) and its
// window's: a drag's location is in window coordinates, a frame in its
// superview's.

#include "cocoa/Types.h"
#include "cocoa/View.h"

namespace cocoa {

// A point in the coordinates `view`'s frame is in, as window coordinates.
inline Point windowPointFromFrame(const View& view, Point point) {
    for (const View* above = view.superview(); above != nullptr; above = above->superview()) {
        point.x += above->frame().minX();
        point.y += above->frame().minY();
    }
    return point;
}

// A window point in the coordinates `view`'s frame is in.
inline Point framePointFromWindow(const View& view, Point point) {
    for (const View* above = view.superview(); above != nullptr; above = above->superview()) {
        point.x -= above->frame().minX();
        point.y -= above->frame().minY();
    }
    return point;
}

// The middle of the view, in window coordinates: where a drop over it lets go.
inline Point centreInWindow(const View& view) {
    const Rect& frame = view.frame();
    return windowPointFromFrame(view, {frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2});
}

}  // namespace cocoa
