// Rectangle copies and the frame presentation, checked pixel by pixel on
// memory bitmaps.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx_test_support.h"

namespace {

// The mask colour: pixels of this value in a sheet are skipped by the masked copies, and in the
// back buffer they are left out of the presented frame.
const uint32_t Magenta = 0xFF00FF;

// Gives each test a black 1280x800 back buffer and a reset camera, then releases every surface and
// puts the zoom back to 32, so a test that changes the zoom or the camera cannot affect the next
// one.
class DrawTest : public testing::Test {
protected:
    void SetUp() override {
        resetCamera();
        setBackBuffer(filledBitmap(1280, 800, 0x000000));
    }
    void TearDown() override {
        releaseSurfaces();
        resetCamera();
        setEditorZoom(32);
    }
    // Shorthand for the current back buffer; the fixture holds no pointer of its own, so a test
    // that replaces the buffer gets the new one here.
    BITMAP* back() { return backBuffer(); }
};

// A 16x16 sheet: a red 8x8 square at the top left, magenta elsewhere.
BITMAP* redSquareSheet() {
    BITMAP* sheet = filledBitmap(16, 16, Magenta);
    // rectfill takes inclusive corners, so 0..7 makes the 8x8 square of 64 red pixels that the
    // tests count.
    rectfill(sheet, 0, 0, 7, 7, pixelOf(sheet, 0xFF0000));
    return sheet;
}

TEST_F(DrawTest, maskedCopyLeavesMagentaPixelsUntouched) {
    clear_to_color(back(), pixelOf(back(), 0x0000FF));
    setSurface(16, redSquareSheet());
    drawRect(16, Rect{0, 0, 16, 16}, 100, 50);
    // Only the 64 red pixels land on the buffer; the window up to 108 and 58 holds exactly the 8x8
    // square drawn at (100, 50).
    EXPECT_EQ(countColour(back(), 0xFF0000, 100, 50, 108, 58), 64);
    // The other 192 pixels of the 16x16 area stay blue because the magenta sheet pixels are
    // skipped rather than copied.
    EXPECT_EQ(countColour(back(), 0x0000FF, 100, 50, 116, 66), 16 * 16 - 64);
    EXPECT_EQ(countColour(back(), 0xFF0000, 0, 0, 1280, 800), 64);
}

TEST_F(DrawTest, worldCopyUsesTheCameraConversion) {
    setSurface(16, redSquareSheet());
    setCameraLimits(100, 100);
    setCameraPosition(0x1000, 0x800);
    // World units are 1/256 pixel. After subtracting the camera, x is 10 * 256 + 0xFF, which
    // truncates to screen column 10. y is -256, screen row -1, so the top sheet row is clipped off
    // and 8 x 7 = 56 red pixels remain.
    drawRectWorld(16, Rect{0, 0, 8, 8}, 0x1000 + 10 * 256 + 0xFF, 0x800 - 256);
    EXPECT_EQ(countColour(back(), 0xFF0000, 10, 0, 18, 7), 8 * 7);
    EXPECT_EQ(countColour(back(), 0xFF0000, 0, 0, 1280, 800), 8 * 7);
}

// Slot 9 holds no bitmap, and -1 and 40 fall outside the table. The test expects every draw call
// to return without touching the buffer, which therefore stays all black.
TEST_F(DrawTest, emptySlotDrawsNothing) {
    Rect r{0, 0, 16, 16};
    drawRect(9, r, 0, 0);
    drawRectWorld(9, r, 0, 0);
    drawRectWorldScaled(9, r, 0, 0, 2.0f);
    drawRectWorldTranslucentScaled(9, r, 0, 0, 128, 2.0f);
    drawRectTranslucent(9, r, 0, 0, 128);
    drawRectOnBackdrop(9, r, 0, 0);
    drawRect(-1, r, 0, 0);
    drawRect(40, r, 0, 0);
    EXPECT_EQ(countColour(back(), 0x000000, 0, 0, 64, 64), 64 * 64);
}

TEST_F(DrawTest, scaledCopyDoublesTheRectangleAndKeepsTheMask) {
    setSurface(16, redSquareSheet());
    // At scale 2.0 the 8x8 red square of the 16x16 rectangle becomes 16x16 = 256 pixels at screen
    // (20, 30). Magenta is still skipped, so no other pixel turns red.
    drawRectWorldScaled(16, Rect{0, 0, 16, 16}, 20 * 256, 30 * 256, 2.0f);
    EXPECT_EQ(countColour(back(), 0xFF0000, 20, 30, 36, 46), 256);
    EXPECT_EQ(countColour(back(), 0xFF0000, 0, 0, 1280, 800), 256);
}

TEST_F(DrawTest, scaledCopyReachingPastTheSurfaceDrawsNothing) {
    setSurface(16, redSquareSheet());
    // The sheet is 16 pixels on each side, so a rectangle 17 wide, or 17 high, reaches past it;
    // the test expects neither call to draw anything, not even the part that lies inside the
    // sheet.
    drawRectWorldScaled(16, Rect{0, 0, 17, 8}, 0, 0, 1.0f);
    drawRectWorldScaled(16, Rect{0, 0, 8, 17}, 0, 0, 1.0f);
    EXPECT_EQ(countColour(back(), 0xFF0000, 0, 0, 64, 64), 0);
}

TEST_F(DrawTest, translucentCopyAtHalfAlphaBlends) {
    clear_to_color(back(), pixelOf(back(), 0x0000C8));
    setSurface(16, redSquareSheet());
    // Screen (12, 12) takes sheet pixel (2, 2), which is red. At alpha 128 of 256, red 255 over
    // blue 0xC8 (200) gives about 128 for red and 100 for blue, each within 2.
    drawRectTranslucent(16, Rect{0, 0, 16, 16}, 10, 10, 128);
    uint32_t blended = rgbAt(back(), 12, 12);
    EXPECT_NEAR(int(blended >> 16), 128, 2);
    EXPECT_EQ(int((blended >> 8) & 0xFF), 0);
    EXPECT_NEAR(int(blended & 0xFF), 100, 2);
    EXPECT_EQ(rgbAt(back(), 20, 20), 0x0000C8u) << "the mask colour is skipped";
}

TEST_F(DrawTest, translucentScaledCopyBlendsAndCullsOffScreen) {
    clear_to_color(back(), pixelOf(back(), 0x0000C8));
    setSurface(16, redSquareSheet());
    // The 8x8 rectangle scaled by 3 covers screen 40 to 63 on each axis. The whole 24x24 block is
    // either red or blended, so no pure background pixel is left in it, and column 64 stays
    // untouched.
    drawRectWorldTranslucentScaled(16, Rect{0, 0, 8, 8}, 40 * 256, 40 * 256, 128, 3.0f);
    EXPECT_EQ(countColour(back(), 0x0000C8, 40, 40, 64, 64), 0);
    EXPECT_NEAR(int(rgbAt(back(), 63, 63) >> 16), 128, 2);
    EXPECT_EQ(rgbAt(back(), 64, 64), 0x0000C8u);
    clear_to_color(back(), pixelOf(back(), 0x0000C8));
    // Unscaled width 8 at x -8 ends at 0: culled although the scaled copy
    // would reach into the buffer.
    drawRectWorldTranslucentScaled(16, Rect{0, 0, 8, 8}, -8 * 256, 0, 128, 3.0f);
    // This one starts at x 1280, the right edge of the buffer; the next reads a 17-pixel width
    // from the 16-pixel sheet. The test expects neither to draw.
    drawRectWorldTranslucentScaled(16, Rect{0, 0, 8, 8}, 1280 * 256, 0, 128, 3.0f);
    drawRectWorldTranslucentScaled(16, Rect{0, 0, 17, 8}, 0, 0, 128, 1.0f);
    EXPECT_EQ(countColour(back(), 0x0000C8, 0, 0, 32, 32), 32 * 32);
}

TEST_F(DrawTest, backdropFillsExactlyTheClippedArea) {
    clear_to_color(back(), pixelOf(back(), 0x7582B6));
    setSurface(2, redSquareSheet());
    // The 512x512 rectangle is clipped to the 16x16 sheet, so only screen 768..783 by 0..15
    // changes. The red pixels are copied as they are, and each magenta pixel becomes the fixed
    // fill colour counted below.
    drawRectOnBackdrop(2, Rect{0, 0, 512, 512}, 768, 0);
    EXPECT_EQ(countColour(back(), 0xFF0000, 768, 0, 776, 8), 64);
    EXPECT_EQ(countColour(back(), 0x182041, 760, 0, 800, 40), 16 * 16 - 64);
    EXPECT_EQ(countColour(back(), 0x182041, 0, 0, 1280, 800), 16 * 16 - 64);
    // Column 784 and row 16 lie just past the clipped 16x16 area and keep the original background.
    EXPECT_EQ(rgbAt(back(), 784, 0), 0x7582B6u);
    EXPECT_EQ(rgbAt(back(), 768, 16), 0x7582B6u);
}

TEST_F(DrawTest, presentCopiesAllButMagentaOntoTheDestination) {
    BITMAP* dest = filledBitmap(1280, 800, 0x00FF00);
    clear_to_color(back(), pixelOf(back(), Magenta));
    rectfill(back(), 0, 0, 639, 479, pixelOf(back(), 0x000000));
    putpixel(back(), 700, 10, pixelOf(back(), 0x123456));
    // Every non-magenta back-buffer pixel, the black 640x480 block and the single pixel at (700,
    // 10), is expected to replace the destination. All other destination pixels keep their green.
    presentFrameOnto(dest);
    EXPECT_EQ(countColour(dest, 0x000000, 0, 0, 1280, 800), 640 * 480);
    EXPECT_EQ(rgbAt(dest, 700, 10), 0x123456u);
    EXPECT_EQ(countColour(dest, 0x00FF00, 0, 0, 1280, 800), 1280 * 800 - 640 * 480 - 1);
    destroy_bitmap(dest);
}

// Both depths the frame may have: 24 and 32 bits, where the shortcut that
// copies a frame without magenta plainly looks at 3- and 4-byte pixels.
TEST_F(DrawTest, presentGivesTheMaskedCopysPictureWithOrWithoutMagenta) {
    // Green then blue side by side puts the bytes FF 00 FF across two pixels
    // at 24 bits, red then blue at 32, without a magenta pixel; then the same
    // with one magenta pixel added.
    const uint32_t pattern[] = {0x00FF00, 0x0000FF, 0xFF0000, 0x0000FF, 0xFFFF00, 0x00FFFF};
    // The pattern index is (x + y) % 6, so each colour runs along diagonals and every pixel has
    // different neighbours on its left and right. At (1000, 700) the index is 1700 % 6 = 2, which
    // picks red; that explains the expectation at the end when no magenta is added.
    for (int depth : {24, 32}) {
        for (bool withMagenta : {false, true}) {
            SCOPED_TRACE(std::to_string(depth) + (withMagenta ? " with magenta" : ""));
            setBackBuffer(create_bitmap_ex(depth, 1280, 800));
            for (int y = 0; y < 800; ++y)
                for (int x = 0; x < 1280; ++x)
                    putpixel(back(), x, y, pixelOf(back(), pattern[(x + y) % 6]));
            if (withMagenta)
                putpixel(back(), 1000, 700, pixelOf(back(), Magenta));
            BITMAP* expected = create_bitmap_ex(depth, 1280, 800);
            clear_to_color(expected, pixelOf(expected, 0x123456));
            // draw_sprite skips the mask colour, so the expected picture is simply the masked copy
            // of the frame over the 0x123456 background.
            draw_sprite(expected, back(), 0, 0);
            BITMAP* dest = create_bitmap_ex(depth, 1280, 800);
            clear_to_color(dest, pixelOf(dest, 0x123456));
            presentFrameOnto(dest);
            // Compares raw pixel values rather than packed RGB, so even a one-byte difference at
            // either depth is counted.
            long differing = 0;
            for (int y = 0; y < 800; ++y)
                for (int x = 0; x < 1280; ++x)
                    differing += getpixel(dest, x, y) != getpixel(expected, x, y);
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(rgbAt(dest, 1000, 700), withMagenta ? 0x123456u : 0xFF0000u);
            destroy_bitmap(dest);
            destroy_bitmap(expected);
        }
    }
}

TEST_F(DrawTest, mapBoundsAtZoom32OutlineTheLastTileCentres) {
    setCameraLimits(10, 8);  // limits 9 and 7 tiles
    drawMapBounds(false);
    // 8192 is one 32-pixel tile in 1/256 units. The 9-tile limit gives (8191 + 73728) >> 8 = 319,
    // and the 7-tile limit gives (8191 + 57344) >> 8 = 255.
    int re = ((32 * 256 - 1 + 9 * 8192) >> 8);
    int be = ((32 * 256 - 1 + 7 * 8192) >> 8);
    EXPECT_EQ(re, 319);
    EXPECT_EQ(rgbAt(back(), 0, be), 0x00FF00u);
    EXPECT_EQ(rgbAt(back(), re, 0), 0x00FF00u);
    // The outline is one line of re + 1 pixels and one of be + 1 pixels that share a single pixel,
    // and nothing else on the buffer is green.
    EXPECT_EQ(countColour(back(), 0x00FF00, 0, 0, 1280, 800), (re + 1) + (be + 1) - 1);
}

TEST_F(DrawTest, mapGridDrawsShadowedLinesOneTileApart) {
    setEditorZoom(16);
    setCameraLimits(5, 5);  // edges at 4 * 16 + 15 = 79
    drawMapBounds(true);
    EXPECT_EQ(rgbAt(back(), 79, 5), 0x00FF00u);
    // Grid lines are one 16-pixel tile apart, counting down from the bound at 79.
    for (int x : {63, 47, 31, 15})
        EXPECT_EQ(rgbAt(back(), x, 5), 0xFF49FBu) << x;
    EXPECT_EQ(rgbAt(back(), 5, 63), 0xFF49FBu);
    EXPECT_NE(rgbAt(back(), 64, 5), 0u) << "shadow pixel of value 1";
    // The shadow has raw pixel value 1, which is nearly black; so rgbAt reads it as nonzero only
    // through the depth's colour conversion, and the raw value is checked on the next line.
    EXPECT_EQ(getpixel(back(), 64, 5), 1);
    EXPECT_EQ(rgbAt(back(), 0, 5), 0u) << "no line at x 0";
}

TEST_F(DrawTest, tileSelectionOutlinesWithShadow) {
    setEditorZoom(32);
    setCameraPosition(32 * 256, 0);
    drawTileSelection(TileRect{2, 1, 4, 3});
    // x1 = 64 - 32 = 32, x2 = 96; y1 = 32, y2 = 96.
    EXPECT_EQ(rgbAt(back(), 32, 32), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(back(), 96, 96), 0xFFFFFFu);
    // The shadow sits one pixel down and to the right of the white corner at (96, 96).
    EXPECT_EQ(getpixel(back(), 97, 97), 1);
    // A reversed rectangle moves its start one tile on.
    clear_to_color(back(), 0);
    drawTileSelection(TileRect{4, 3, 2, 1});
    EXPECT_EQ(rgbAt(back(), 96 + 32, 96 + 32), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(back(), 32, 32), 0xFFFFFFu);
}

}  // namespace
