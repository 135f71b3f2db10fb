/*
 * Draws frames into small offscreen worlds and reads the pixels back, either through the port or
 * from a PNG file. FrameRect takes no port and draws into the current one, so each drawing test
 * runs through NewGWorld, SetGWorld, FrameRect and DisposeGWorld in that order. The current port
 * and the count of live worlds are shared state, which is why the tests dispose what they create
 * and two of them end by checking that the count is zero.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "carbon/QuickDraw.h"
#include "testsupport/ProcessTest.h"

namespace carbon {
namespace {

class QuickDrawTest : public testsupport::ProcessTest {};

// A port of 6 by 4 pixels whose top-left pixel is at v 10, h 20.
constexpr Rect kBounds{10, 20, 14, 26};

// The port's pixels as rows of '#' (black) and '.' (white).
std::string picture(CGrafPtr port) {
    // Rect lists top, left, bottom, right, and the last two are exclusive: kBounds gives 14 - 10 =
    // 4 rows of 26 - 20 = 6 characters.
    Rect b;
    EXPECT_EQ(GetPortBounds(port, &b), noErr);
    std::string out;
    for (int v = b.top; v < b.bottom; ++v) {
        for (int h = b.left; h < b.right; ++h) {
            // The start value is neither black nor white, so a read that fails to set it shows up
            // as '?' and spoils the picture.
            std::uint32_t c = 0xABCDEF;
            EXPECT_EQ(GetPixelColor(port, static_cast<std::int16_t>(h), static_cast<std::int16_t>(v), &c), noErr);
            out += c == 0 ? '#' : (c == 0xFFFFFF ? '.' : '?');
        }
        out += '\n';
    }
    return out;
}

TEST_F(QuickDrawTest, FrameRectDrawsTheRectanglesOutermostPixelsClippedToThePort) {
    struct Row {
        const char* what;
        Rect rect;
        const char* expected;
    };
    // In the partly outside case, {8, 24, 12, 30} has its left side at h 24, which is column 4,
    // and its bottom side at v 11, which is row 1. Its top at v 8 and its right side at h 29 lie
    // beyond the port, leaving one pixel in row 0 and two in row 1.
    const Row rows[] = {
        {"the whole port", kBounds,
         "######\n"
         "#....#\n"
         "#....#\n"
         "######\n"},
        {"the bottom and right edges are outside",
         {11, 21, 13, 24},
         "......\n"
         ".###..\n"
         ".###..\n"
         "......\n"},
        {"one pixel",
         {12, 22, 13, 23},
         "......\n"
         "......\n"
         "..#...\n"
         "......\n"},
        {"partly outside: its top and right sides are not drawn",
         {8, 24, 12, 30},
         "....#.\n"
         "....##\n"
         "......\n"
         "......\n"},
        {"empty",
         {12, 22, 12, 25},
         "......\n"
         "......\n"
         "......\n"
         "......\n"},
        {"inside out",
         {13, 25, 11, 21},
         "......\n"
         "......\n"
         "......\n"
         "......\n"},
        {"wholly outside",
         {0, 0, 10, 20},
         "......\n"
         "......\n"
         "......\n"
         "......\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each case gets its own world, so pixels drawn by one case cannot appear in the next.
        GWorldPtr world = nullptr;
        ASSERT_EQ(NewGWorld(&world, 8, kBounds), noErr);
        ASSERT_EQ(SetGWorld(world), noErr);
        FrameRect(r.rect);
        EXPECT_EQ(picture(world), r.expected);
        DisposeGWorld(world);
    }
    EXPECT_EQ(liveGWorldCount(), 0);
}

TEST_F(QuickDrawTest, WorldsAndTheCurrentPort) {
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 16, kBounds), paramErr) << "only 8 and 32 bits (0: the screen's)";
    EXPECT_EQ(NewGWorld(&world, 8, Rect{10, 20, 10, 26}), paramErr) << "no pixels";
    // Each side spans 65535 pixels, more than a 16-bit number holds, and at 4 bytes a pixel the
    // world would need about 17 GB.
    EXPECT_EQ(NewGWorld(&world, 32, Rect{-32768, -32768, 32767, 32767}), memFullErr);
    EXPECT_EQ(world, nullptr);

    EXPECT_EQ(GetGWorld(), nullptr);
    FrameRect(kBounds);  // no port: nothing happens

    ASSERT_EQ(NewGWorld(&world, 0, kBounds), noErr);
    EXPECT_EQ(GetPixDepth(world), 32);
    GWorldPtr other = nullptr;
    ASSERT_EQ(NewGWorld(&other, 8, Rect{0, 0, 2, 2}), noErr);
    EXPECT_EQ(GetPixDepth(other), 8);
    ASSERT_EQ(SetGWorld(world), noErr);
    EXPECT_EQ(GetGWorld(), world);
    Rect bounds;
    ASSERT_EQ(GetPortBounds(world, &bounds), noErr);
    EXPECT_EQ(bounds, kBounds);

    // A world disposed is refused, not read; the current port stays.
    DisposeGWorld(other);
    EXPECT_EQ(SetGWorld(other), paramErr);
    EXPECT_EQ(GetGWorld(), world);
    // These values differ from any real bounds here, so a refused call that still wrote to its
    // output would be caught.
    bounds = Rect{1, 2, 3, 4};
    EXPECT_EQ(GetPortBounds(other, &bounds), paramErr);
    EXPECT_EQ(bounds, (Rect{1, 2, 3, 4}));
    std::uint32_t pixel = 0;
    // The port covers h 20 to 25, so 26 is the first column outside while v 10 is a valid row.
    EXPECT_EQ(GetPixelColor(world, 26, 10, &pixel), paramErr) << "past the right edge";

    // Disposing the current port leaves none.
    DisposeGWorld(world);
    EXPECT_EQ(GetGWorld(), nullptr);
    EXPECT_EQ(liveGWorldCount(), 0);
}

TEST_F(QuickDrawTest, AWorldIsWrittenAsPNG) {
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 8, kBounds), noErr);
    ASSERT_EQ(SetGWorld(world), noErr);
    // This covers v 10 to 11 and h 20 to 22, which become x 0 to 2 and y 0 to 1 in the image.
    FrameRect(Rect{10, 20, 12, 23});
    const std::string path = home() + "/frame.png";
    ASSERT_EQ(WriteGWorldPNG(world, path), noErr);
    EXPECT_EQ(WriteGWorldPNG(world, home() + "/no such folder/frame.png"), ioErr);
    DisposeGWorld(world);

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 6);
    EXPECT_EQ(cairo_image_surface_get_height(png), 4);
    const auto pixel = [&](int x, int y) {
        // Rows are stepped by the stride in bytes, since cairo may pad a row beyond its pixels.
        // The mask drops the top byte, which holds alpha or nothing, and keeps the colour.
        const unsigned char* row =
            cairo_image_surface_get_data(png) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(png);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(2, 1), 0u);
    EXPECT_EQ(pixel(1, 1), 0u) << "a frame two pixels high has no inside";
    EXPECT_EQ(pixel(3, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(5, 3), 0xFFFFFFu);
    cairo_surface_destroy(png);
}

}  // namespace
}  // namespace carbon
