#pragma once
// The system's frame drawing and port bounds in the library's 16-bit
// rectangles (Geometry.h).

#include "MyLibrariesQ8XT/Geometry.h"
#include "carbon/QuickDraw.h"

namespace mylib {

// Frames the rectangle in the current port (one pixel, black, inside it).
void MyFrameRect(const QDRect& rect);
// The port's bounds; all zeros for a port that is not there.
void MyGetPortRect(carbon::CGrafPtr port, QDRect& out);

}  // namespace mylib
