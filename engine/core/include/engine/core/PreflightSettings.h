#pragma once
// The preflight options a layout is checked against, as plain data, and what
// to do with a layout that fails.

#include <cstdint>

namespace engine {

// Preflight actions, as the settings store them (the pop-up's index); 2 is
// the pop-up's separator and does nothing.
inline constexpr long kPreflightSkipDocument = 0;
inline constexpr long kPreflightStopPrinting = 1;
inline constexpr long kPreflightNothing = 2;
inline constexpr long kPreflightContinueAnyway = 3;
inline constexpr long kPreflightAsk = 4;

struct PreflightSettings {
    bool textOverflows = false;
    bool missingFonts = false;
    // Suppressed items and pictures that do not print.
    bool suppressedImages = false;
    // Pictures in a colour space that does not separate cleanly: RGB and LAB,
    // and duotone and indexed where the rules check them.
    bool rgb = false;
    // Compressed pictures, where the rules check them.
    bool compressedPictures = false;
    bool missingFontsInEPS = false;
    bool missingLinks = false;
    bool modifiedLinks = false;
    // Brings modified pictures up to date instead of reporting them.
    bool autoUpdateModified = false;
    bool hairlines = false;
    bool lowResolution = false;
    // Dots per inch below which a picture's effective resolution is low.
    std::int64_t resolutionAmount = 300;
    long whatToDo = kPreflightAsk;
};

}  // namespace engine
