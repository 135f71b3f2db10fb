#pragma once
// The part of QuickDraw the older generations draw with: offscreen worlds
// (ports with bounds, drawn into cairo image surfaces), the current port,
// and framing a rectangle with the pen (one pixel, black). A world can be
// written as PNG, so what was drawn can be looked at.
//
// Coordinates are the port's own: a world made with bounds (10, 20, 110,
// 220) has its top-left pixel at v 10, h 20. A rectangle covers the pixels
// from its top-left corner up to, but not including, its bottom and right
// edges. Worlds are checked on every call: one already disposed, or never
// made here, answers paramErr and draws nothing.

#include <cstdint>
#include <string>

#include "carbon/MacErrors.h"

namespace carbon {

struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    bool operator==(const Rect&) const = default;
};

struct GrafPort;
using CGrafPtr = GrafPort*;
using GWorldPtr = GrafPort*;

// A world of that depth (0: the screen's, 32) covering `bounds`, all white.
// paramErr for another depth than 0, 8 or 32, or for empty bounds.
OSErr NewGWorld(GWorldPtr* out, std::int16_t depth, const Rect& bounds);
// Frees the world; when it was the current port, there is none after.
void DisposeGWorld(GWorldPtr world);

// The port drawing goes to; nullptr before any is set.
CGrafPtr GetGWorld();
// paramErr (and the current port kept) for a world that is not alive.
OSErr SetGWorld(CGrafPtr port);

// The port's bounds; paramErr with `out` untouched for a world that is not alive.
OSErr GetPortBounds(CGrafPtr port, Rect* out);
std::int16_t GetPixDepth(CGrafPtr port);

// Frames the rectangle in the current port: its outermost pixels inside
// the rectangle, one pixel wide, in black; clipped to the port. An empty
// rectangle draws nothing.
void FrameRect(const Rect& rect);

// The pixel at (h, v) of the port as 0xRRGGBB; paramErr outside the port.
OSErr GetPixelColor(CGrafPtr port, std::int16_t h, std::int16_t v, std::uint32_t* out);
// Writes the world as a PNG file; ioErr when it cannot be written.
OSErr WriteGWorldPNG(CGrafPtr port, const std::string& path);

// Worlds made and not yet disposed (to see a caller release them).
int liveGWorldCount();

}  // namespace carbon
