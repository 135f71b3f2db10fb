/*
 * Keeps offscreen drawing worlds as cairo image surfaces, draws frames into them and reads their
 * pixels. One process-wide registry owns the ports, and a pointer from a caller is looked up there
 * before it is followed. Drawing goes to the current port, so SetGWorld has to come before
 * FrameRect. Callers use port coordinates, and the top left of the bounds is subtracted before
 * they reach the surface.
 */
#include "carbon/QuickDraw.h"

#include <algorithm>
#include <map>
#include <memory>

#include <cairo.h>

#include "foundation/ProcessReset.h"

// Owns one reference to its cairo surface. A port must not be copied, since both copies would
// release that same reference.
struct carbon::GrafPort {
    Rect bounds;
    std::int16_t depth = 32;
    cairo_surface_t* surface = nullptr;

    ~GrafPort() {
        if (surface) cairo_surface_destroy(surface);
    }
};

namespace carbon {

namespace {

// The key is the address that the unique_ptr owns, so a raw pointer can be looked up without being
// dereferenced. The current port is either null or a key of the map.
struct Worlds {
    std::map<GrafPort*, std::unique_ptr<GrafPort>> alive;
    CGrafPtr current = nullptr;
};

Worlds& worlds() {
    static Worlds w;
    // Registered once, on first use. A reset replaces the whole state, which frees the ports and
    // leaves none current.
    static const foundation::ProcessResetRegistration reset{"carbon.quickdraw", foundation::ResetLayer::Cocoa + 10,
                                                            [] { w = Worlds{}; }};
    return w;
}

// This is 67,108,864 pixels, or 256 MiB at four bytes each. A world of 8192 by 8192 is exactly at
// the limit and still allowed.
constexpr long kMaxPixels = 64L * 1024 * 1024;

bool alive(CGrafPtr port) { return port != nullptr && worlds().alive.count(port) != 0; }

int width(const Rect& r) { return r.right - r.left; }
int height(const Rect& r) { return r.bottom - r.top; }

// Fills the pixels of a rectangle in port coordinates, clipped to the port.
void fillPixels(GrafPort& port, int top, int left, int bottom, int right, double grey) {
    // With bounds from 10,10 to 20,20, a request for top 5, left 5, bottom 12, right 30 is clipped
    // to 10, 10, 12, 20. Cairo then fills a rectangle at 0,0 that is 10 wide and 2 high.
    top = std::max(top, static_cast<int>(port.bounds.top));
    left = std::max(left, static_cast<int>(port.bounds.left));
    bottom = std::min(bottom, static_cast<int>(port.bounds.bottom));
    right = std::min(right, static_cast<int>(port.bounds.right));
    if (bottom <= top || right <= left) return;
    cairo_t* cr = cairo_create(port.surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, left - port.bounds.left, top - port.bounds.top, right - left, bottom - top);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so it is flushed before the image bytes are read directly.
    cairo_surface_flush(port.surface);
}

}  // namespace

// The output is written only on success. Depth 0 is stored as 32, which is what GetPixDepth then
// reports.
OSErr NewGWorld(GWorldPtr* out, std::int16_t depth, const Rect& bounds) {
    if (out == nullptr || (depth != 0 && depth != 8 && depth != 32) || width(bounds) <= 0 || height(bounds) <= 0)
        return paramErr;
    // Far past any dialog or preview: refused as the system refuses a world
    // it has no memory for.
    if (static_cast<long>(width(bounds)) * height(bounds) > kMaxPixels) return memFullErr;
    auto port = std::make_unique<GrafPort>();
    port->bounds = bounds;
    port->depth = depth == 0 ? std::int16_t{32} : depth;
    // Every depth is kept as 24-bit colour: the worlds only ever hold what
    // their depth can show.
    port->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width(bounds), height(bounds));
    // On failure cairo returns a surface in an error state, not null, so the status must be asked.
    // The port releases that surface on return.
    if (cairo_surface_status(port->surface) != CAIRO_STATUS_SUCCESS) return memFullErr;
    fillPixels(*port, bounds.top, bounds.left, bounds.bottom, bounds.right, 1.0);
    *out = port.get();
    // The move is only a cast until emplace builds the entry, so the order in which the two
    // arguments are evaluated does not matter.
    worlds().alive.emplace(port.get(), std::move(port));
    return noErr;
}

// A null or unknown pointer is ignored. Disposing of the current world leaves no port current, and
// FrameRect then draws nothing.
void DisposeGWorld(GWorldPtr world) {
    Worlds& w = worlds();
    if (!alive(world)) return;
    if (w.current == world) w.current = nullptr;
    w.alive.erase(world);
}

CGrafPtr GetGWorld() { return worlds().current; }

OSErr SetGWorld(CGrafPtr port) {
    if (!alive(port)) return paramErr;
    worlds().current = port;
    return noErr;
}

OSErr GetPortBounds(CGrafPtr port, Rect* out) {
    if (!alive(port) || out == nullptr) return paramErr;
    *out = port->bounds;
    return noErr;
}

std::int16_t GetPixDepth(CGrafPtr port) { return alive(port) ? port->depth : std::int16_t{0}; }

// The frame lies inside the rectangle, whose bottom and right edges are exclusive. For top 0, left
// 0, bottom 10, right 20, the last row drawn is 9 and the last column is 19.
void FrameRect(const Rect& rect) {
    CGrafPtr port = worlds().current;
    if (!alive(port) || width(rect) <= 0 || height(rect) <= 0) return;
    const int t = rect.top, l = rect.left, b = rect.bottom, r = rect.right;
    fillPixels(*port, t, l, t + 1, r, 0.0);  // top
    fillPixels(*port, b - 1, l, b, r, 0.0);  // bottom
    fillPixels(*port, t, l, b, l + 1, 0.0);  // left
    fillPixels(*port, t, r - 1, b, r, 0.0);  // right
}

OSErr GetPixelColor(CGrafPtr port, std::int16_t h, std::int16_t v, std::uint32_t* out) {
    if (!alive(port) || out == nullptr) return paramErr;
    const Rect& b = port->bounds;
    if (h < b.left || h >= b.right || v < b.top || v >= b.bottom) return paramErr;
    cairo_surface_flush(port->surface);
    const unsigned char* data = cairo_image_surface_get_data(port->surface);
    const int stride = cairo_image_surface_get_stride(port->surface);
    std::uint32_t pixel = 0;
    // Rows are stride bytes apart and a pixel takes four bytes. With bounds starting at 10,10, the
    // pixel at h 12, v 11 is at 1 * stride + 8.
    const std::ptrdiff_t offset =
        static_cast<std::ptrdiff_t>(v - b.top) * stride + static_cast<std::ptrdiff_t>(h - b.left) * 4;
    // Cairo stores RGB24 as a native 32-bit value whose upper eight bits are unused, so they are
    // masked off before the colour is returned.
    std::copy_n(data + offset, 4, reinterpret_cast<unsigned char*>(&pixel));
    *out = pixel & 0xFFFFFFu;
    return noErr;
}

OSErr WriteGWorldPNG(CGrafPtr port, const std::string& path) {
    if (!alive(port)) return paramErr;
    return cairo_surface_write_to_png(port->surface, path.c_str()) == CAIRO_STATUS_SUCCESS ? noErr : ioErr;
}

int liveGWorldCount() { return static_cast<int>(worlds().alive.size()); }

}  // namespace carbon
