#pragma once
// Small helpers of the dialog-generation XTensions: four-character codes as
// text and rectangle arithmetic in the system's two forms (16.16 coordinates
// of page items, 16-bit QuickDraw rectangles of dialogs).

#include <cstdint>

#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"

namespace mylib {

// The four characters of a code, the most significant byte first.
void MyOSTypeToString(std::uint32_t code, foundation::Str255& out);

struct FixedRect {
    foundation::Fixed top = 0;
    foundation::Fixed left = 0;
    foundation::Fixed bottom = 0;
    foundation::Fixed right = 0;
    bool operator==(const FixedRect&) const = default;
};

// Adds 1.0 to each coordinate (a coordinate at the largest Fixed stays there).
void MyAdd1Point(FixedRect& rect);
std::int32_t MyMinPoint(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
std::int32_t MyMaxPoint(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

struct QDRect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    bool operator==(const QDRect&) const = default;
};
struct QDPoint {
    std::int16_t v = 0;
    std::int16_t h = 0;
};

// Moves the sides inwards by dh and dv (outwards when negative); a rectangle
// that becomes empty is set to all zeros, as the system does.
void MyInsetRect(QDRect& rect, std::int16_t dh, std::int16_t dv);
// Moves the rectangle by dh and dv. Coordinates stay within 16 bits.
void MyOffSetXRect(QDRect& rect, std::int16_t dh, std::int16_t dv);
// Inside means on the top or left edge or within; the bottom and right
// edges are outside.
bool MyPtInRect(QDPoint point, const QDRect& rect);

}  // namespace mylib
