#pragma once
// Small value types shared by every part of the headless AppKit: geometry,
// text ranges, named colours, modifier masks, function keys and the modal
// response codes.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace cocoa {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

// Origin at the lower left corner, as the platform measures windows.
struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool operator==(const Rect&) const = default;
};

// A run of text counted in UTF-16 code units.
struct Range {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const Range&) const = default;
};

// Named text colours; the stand-in draws nothing, so a name is all a test
// needs to see.
enum class Color { black, darkGray, blue, red, white, orange, disabledControlText };
const char* colorName(Color c);

// A colour given by hue, saturation, brightness and alpha (0..1 each), as
// used for table cell backgrounds.
struct HSBColor {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double alpha = 1;
    bool operator==(const HSBColor&) const = default;
};

// Row and item indexes; signed so that -1 can mean "none" as on the platform.
using IndexSet = std::set<long>;

// Modifier-key masks with the platform's values.
using ModifierFlags = unsigned long;
inline constexpr ModifierFlags ShiftKeyMask = 0x20000;
inline constexpr ModifierFlags ControlKeyMask = 0x40000;
inline constexpr ModifierFlags OptionKeyMask = 0x80000;
inline constexpr ModifierFlags CommandKeyMask = 0x100000;

// Function keys as the one character a key equivalent holds.
inline constexpr char16_t F1FunctionKey = 0xF704;
inline constexpr char16_t F15FunctionKey = 0xF712;
inline constexpr char16_t functionKey(int n) { return static_cast<char16_t>(F1FunctionKey + (n - 1)); }

// Results of modal sessions, alerts and panels.
using ModalResponse = long;
inline constexpr ModalResponse ModalResponseCancel = 0;
inline constexpr ModalResponse ModalResponseOK = 1;
inline constexpr ModalResponse ModalResponseStop = -1000;
inline constexpr ModalResponse ModalResponseAbort = -1001;
inline constexpr ModalResponse ModalResponseContinue = -1002;
inline constexpr ModalResponse AlertFirstButtonReturn = 1000;
inline constexpr ModalResponse AlertSecondButtonReturn = 1001;
inline constexpr ModalResponse AlertThirdButtonReturn = 1002;

// Button and menu-item states.
using ControlStateValue = int;
inline constexpr ControlStateValue StateMixed = -1;
inline constexpr ControlStateValue StateOff = 0;
inline constexpr ControlStateValue StateOn = 1;

}  // namespace cocoa
