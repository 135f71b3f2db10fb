// What the facts mean to the picture checks: resolution in dots per inch,
// the refined picture kind and the colour space.

#include "pictureheaders/PictureHeaders.h"

#include <algorithm>

namespace pictureheaders {

namespace {

constexpr std::int64_t kFixedOne = 0x10000;
// 0.3937 inches to the centimetre, in 16.16.
constexpr std::int64_t kInchesPerCentimetre = 0x64C9;
constexpr std::int16_t kUnitCentimetre = 3;

// a / b rounded to the nearest, for a ≥ 0 and b > 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b) { return (a + b / 2) / b; }

int saturated(std::int64_t fixed) {
    return static_cast<int>(std::min<std::int64_t>(roundedQuotient(fixed, kFixedOne), kMaxResolution));
}

}  // namespace

std::optional<int> tiffResolutionDpi(const TiffFacts& facts) {
    if (facts.yResolutionNumerator == -1 || facts.yResolutionDenominator == -1 || facts.resolutionUnit == -1)
        return std::nullopt;
    // The RATIONAL's numbers are unsigned.
    const std::int64_t numerator = static_cast<std::uint32_t>(facts.yResolutionNumerator);
    const std::int64_t denominator = static_cast<std::uint32_t>(facts.yResolutionDenominator);
    if (denominator == 0) return std::nullopt;
    // Anything this large is past the limit already; capping it keeps the
    // centimetre step within 64 bits.
    std::int64_t fixed =
        std::min(roundedQuotient(numerator * kFixedOne, denominator), std::int64_t{kMaxResolution + 1} * kFixedOne);
    if (facts.resolutionUnit == kUnitCentimetre) fixed = roundedQuotient(fixed * kFixedOne, kInchesPerCentimetre);
    return saturated(fixed);
}

std::optional<int> epsResolutionDpi(std::int32_t pixelWidth, std::int32_t boundingBoxWidthFixed) {
    if (pixelWidth < 0 || boundingBoxWidthFixed <= 0) return std::nullopt;
    // pixels × 72 points per inch ÷ the width in points (16.16): below 2^54
    // before the division.
    const std::int64_t dpi = roundedQuotient(std::int64_t{pixelWidth} * 72 * kFixedOne, boundingBoxWidthFixed);
    return static_cast<int>(std::min<std::int64_t>(dpi, kMaxResolution));
}

int tiffKind(std::int16_t compression) {
    switch (compression) {
        case 1: return kKindTiff;
        case 5: return kKindTiffLzw;
        case 6: return kKindTiffJpeg;
        default: return kKindTiffOtherCompression;
    }
}

std::optional<ColourSpace> tiffColourSpace(std::int16_t photometric, bool oneBit) {
    switch (photometric) {
        case -1: return std::nullopt;
        case 0:
        case 1: return oneBit ? kBitmap : kGrayscale;
        case 2: return kRgb;
        case 3: return kIndexed;
        case 5: return kCmyk;
        default: return kOtherColour;
    }
}

ColourSpace epsColourSpace(const PhotoshopEpsFacts& facts, std::uint8_t multiFileBits, int inkCount) {
    int mode = facts.colourMode;
    if (multiFileBits & kEpsMultiFileCmyk)
        mode = 4;
    else if (multiFileBits & kEpsMultiFileMultichannel)
        mode = 5;
    switch (mode) {
        case 1:
            if (facts.bitDepth == 1) return kBitmap;
            return inkCount == 0 ? kGrayscale : kDuotone;
        case 2: return kLab;
        case 3: return kRgb;
        case 4: return kCmyk;
        case 5: return kMultichannel;
        default: return kOtherColour;
    }
}

bool epsIsJpegEncoded(const PhotoshopEpsFacts& facts) { return facts.fifth == 0 && facts.sixth == 1; }

}  // namespace pictureheaders
