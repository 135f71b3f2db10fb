/*
 * Copies rectangles field by field, top, left, bottom, right, between the library's type and the
 * system's around two QuickDraw calls.
 */
#include "MyLibrariesQ8XT/Drawing.h"

namespace mylib {

void MyFrameRect(const QDRect& rect) { carbon::FrameRect(carbon::Rect{rect.top, rect.left, rect.bottom, rect.right}); }

void MyGetPortRect(carbon::CGrafPtr port, QDRect& out) {
    carbon::Rect bounds;
    if (carbon::GetPortBounds(port, &bounds) != carbon::noErr) bounds = carbon::Rect{};
    out = QDRect{bounds.top, bounds.left, bounds.bottom, bounds.right};
}

}  // namespace mylib
