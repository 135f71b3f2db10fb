/*
 * Does the rectangle arithmetic so that it saturates instead of wrapping: 16-bit sides are worked
 * out in 32 bits and narrowed through one helper, and Fixed coordinates stop at their maximum.
 */
#include "MyLibrariesQ8XT/Geometry.h"

#include <algorithm>
#include <limits>
#include <string>

namespace mylib {
namespace {

std::int16_t held(std::int32_t v) {
    return static_cast<std::int16_t>(
        std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

foundation::Fixed plusOne(foundation::Fixed f) {
    // The room is tested before the addition, so the sum itself can't overflow.
    return f > foundation::kFixedMax - foundation::kFixedOne ? foundation::kFixedMax : f + foundation::kFixedOne;
}

}  // namespace

void MyOSTypeToString(std::uint32_t code, foundation::Str255& out) {
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    out = foundation::Str255::fromMacRoman(text);
}

void MyAdd1Point(FixedRect& rect) {
    rect.top = plusOne(rect.top);
    rect.left = plusOne(rect.left);
    rect.bottom = plusOne(rect.bottom);
    rect.right = plusOne(rect.right);
}

std::int32_t MyMinPoint(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) { return std::min({a, b, c, d}); }
std::int32_t MyMaxPoint(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) { return std::max({a, b, c, d}); }

void MyInsetRect(QDRect& rect, std::int16_t dh, std::int16_t dv) {
    QDRect r{held(rect.top + dv), held(rect.left + dh), held(rect.bottom - dv), held(rect.right - dh)};
    // Sides that meet count as empty: left 0 and right 10 inset by 5 both become 5, which gives
    // all zeros.
    if (r.bottom <= r.top || r.right <= r.left) r = QDRect{};
    rect = r;
}

void MyOffSetXRect(QDRect& rect, std::int16_t dh, std::int16_t dv) {
    // Each side is held separately, so a rectangle at the limit gets narrower: left 32700 and
    // right 32760 moved by 20 become 32720 and 32767.
    rect = QDRect{held(rect.top + dv), held(rect.left + dh), held(rect.bottom + dv), held(rect.right + dh)};
}

bool MyPtInRect(QDPoint point, const QDRect& rect) {
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

}  // namespace mylib
