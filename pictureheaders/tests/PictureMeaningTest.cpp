/*
 * Checks how raw header numbers become resolution, picture kind and colour space, with facts set
 * by hand and no file read. Two outcomes are kept apart throughout: no answer, for missing or
 * unusable input, and a real answer that may be 0 or held at the upper limit.
 */
#include "pictureheaders/PictureHeaders.h"

#include <gtest/gtest.h>

namespace pictureheaders {
namespace {

TEST(PictureMeaning, TiffResolutionInDotsPerInch) {
    struct Case {
        std::int32_t numerator, denominator;
        std::int16_t unit;
        std::optional<int> dpi;
    };
    // 118.11 per centimetre is divided by about 0.3937 and gives 300.006, so 300. 13000 per
    // centimetre would be about 33020 and is held at 32767. A -1 in a field means "not found", so
    // the unsigned value with the same bits also gives no answer.
    const Case cases[] = {
        {300, 1, 2, 300},
        {11811, 100, 3, 300},  // 118.11 dots per centimetre
        {72, 1, 1, 72},        // no unit is read as inches
        {1, 3, 2, 0},
        {3, 2, 2, 2},  // 1.5 rounds up
        {300, 1, -1, std::nullopt},
        {-1, 1, 2, std::nullopt},
        {300, -1, 2, std::nullopt},
        {300, 0, 2, std::nullopt},
        {0, 0, 3, std::nullopt},
        {32767, 1, 2, 32767},
        {40000, 1, 2, 32767},
        {13000, 1, 3, 32767},
        // The RATIONAL's numbers are unsigned: these are 4,294,967,294 / 1
        // and 1 / 4,294,967,294.
        {-2, 1, 3, 32767},
        {1, -2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.numerator << "/" << c.denominator << " unit " << c.unit);
        TiffFacts facts;
        facts.yResolutionNumerator = c.numerator;
        facts.yResolutionDenominator = c.denominator;
        facts.resolutionUnit = c.unit;
        EXPECT_EQ(tiffResolutionDpi(facts), c.dpi);
    }
}

TEST(PictureMeaning, EpsResolutionFromColumnsAndBoundingBoxWidth) {
    // One point in 16.16, the form in which the box width is passed.
    constexpr std::int32_t kPoint = 0x10000;
    EXPECT_EQ(epsResolutionDpi(1000, 240 * kPoint), 300);
    // 1000 × 72 / 240.5 is 299.38, which rounds down.
    EXPECT_EQ(epsResolutionDpi(1000, 240 * kPoint + kPoint / 2), 299);
    EXPECT_EQ(epsResolutionDpi(0, 240 * kPoint), 0);
    EXPECT_EQ(epsResolutionDpi(1000, 0), std::nullopt);
    EXPECT_EQ(epsResolutionDpi(1000, -240 * kPoint), std::nullopt);
    EXPECT_EQ(epsResolutionDpi(-1, 240 * kPoint), std::nullopt);
    // The narrowest width, 1/65536 of a point, with the largest pixel count: the product must stay
    // within 64 bits before the result is capped.
    EXPECT_EQ(epsResolutionDpi(INT32_MAX, 1), 32767);
}

TEST(PictureMeaning, TiffKindAndColourSpace) {
    // A compression that was not found (-1) still gets a kind, whereas the colour space below has
    // no answer for -1.
    const std::pair<std::int16_t, int> kinds[] = {{1, kKindTiff},
                                                  {5, kKindTiffLzw},
                                                  {6, kKindTiffJpeg},
                                                  {7, kKindTiffOtherCompression},
                                                  {8, kKindTiffOtherCompression},
                                                  {-1, kKindTiffOtherCompression}};
    for (const auto& [compression, kind] : kinds) EXPECT_EQ(tiffKind(compression), kind) << compression;

    EXPECT_EQ(tiffColourSpace(-1, false), std::nullopt);
    EXPECT_EQ(tiffColourSpace(0, false), kGrayscale);
    EXPECT_EQ(tiffColourSpace(1, true), kBitmap);
    // The one-bit flag matters only for photometric 0 and 1; here it is set and changes nothing.
    EXPECT_EQ(tiffColourSpace(2, true), kRgb);
    EXPECT_EQ(tiffColourSpace(3, false), kIndexed);
    EXPECT_EQ(tiffColourSpace(5, false), kCmyk);
    EXPECT_EQ(tiffColourSpace(4, false), kOtherColour);
    EXPECT_EQ(tiffColourSpace(8, false), kOtherColour);
}

TEST(PictureMeaning, EpsColourSpaceAndJpegEncoding) {
    // Mode comes first and depth second, the reverse of their order in the image comment.
    auto eps = [](std::int32_t mode, std::int32_t depth) {
        PhotoshopEpsFacts facts;
        facts.colourMode = mode;
        facts.bitDepth = depth;
        return facts;
    };
    // Depth 1 is tested before the ink count, so two inks do not make this a duotone.
    EXPECT_EQ(epsColourSpace(eps(1, 1), 0, 2), kBitmap);
    EXPECT_EQ(epsColourSpace(eps(1, 8), 0, 0), kGrayscale);
    EXPECT_EQ(epsColourSpace(eps(1, 8), 0, 2), kDuotone);
    EXPECT_EQ(epsColourSpace(eps(2, 8), 0, 0), kLab);
    EXPECT_EQ(epsColourSpace(eps(3, 8), 0, 0), kRgb);
    EXPECT_EQ(epsColourSpace(eps(4, 8), 0, 0), kCmyk);
    EXPECT_EQ(epsColourSpace(eps(5, 8), 0, 0), kMultichannel);
    EXPECT_EQ(epsColourSpace(eps(9, 8), 0, 0), kOtherColour);
    // A multi-file EPS is CMYK or multichannel whatever its comment says.
    EXPECT_EQ(epsColourSpace(eps(3, 8), kEpsMultiFileCmyk, 0), kCmyk);
    EXPECT_EQ(epsColourSpace(eps(3, 8), kEpsMultiFileMultichannel, 0), kMultichannel);
    // With both bits set the CMYK one is tested first and wins.
    EXPECT_EQ(epsColourSpace(eps(3, 8), kEpsMultiFileCmyk | kEpsMultiFileMultichannel, 0), kCmyk);

    PhotoshopEpsFacts facts;
    facts.fifth = 0;
    facts.sixth = 1;
    EXPECT_TRUE(epsIsJpegEncoded(facts));
    // Both numbers must match: fifth is still 0 here, and sixth alone turns the answer.
    facts.sixth = 2;
    EXPECT_FALSE(epsIsJpegEncoded(facts));
}

}  // namespace
}  // namespace pictureheaders
