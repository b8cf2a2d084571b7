// Background tiling: the grid of copies for each scroll mode.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx_test_support.h"

namespace {

// Colour of the one pixel that marks each copy's top-left corner; corners() finds the copies by
// it.
const uint32_t Marker = 0xFF0000;
const uint32_t Fill = 0x204060;

class BackgroundTest : public testing::Test {
protected:
    // The back buffer starts black (0), so any pixel still black afterwards was covered by no
    // copy.
    void SetUp() override {
        resetCamera();
        setCameraLimits(1000, 1000);
        setBackBuffer(filledBitmap(1280, 800, 0));
    }
    void TearDown() override {
        releaseSurfaces();
        resetCamera();
        // Back to mode 0, so the next test starts in the fixed mode.
        setBackgroundMode(0);
    }

    // A w x h background whose only marked pixel is its top-left corner.
    void useBackground(int w, int h) {
        BITMAP* image = filledBitmap(w, h, Fill);
        putpixel(image, 0, 0, pixelOf(image, Marker));
        setSurface(SurfaceBackground, image);
    }

    // Where the corners of the copies landed: the marked pixels.
    std::vector<std::pair<int, int>> corners() {
        std::vector<std::pair<int, int>> found;
        // Scans row by row, so corners come out sorted by y and then by x, and front() is the
        // topmost, leftmost corner.
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1280; ++x)
                if (rgbAt(backBuffer(), x, y) == Marker)
                    found.emplace_back(x, y);
        return found;
    }
};

// originX and originY are where the first copy's top-left lands on the buffer; columns and rows
// are the numbers of copies.
struct GridCase {
    int32_t mode;
    int32_t cameraX, cameraY;
    int w, h;
    int originX, originY, columns, rows;
};

TEST_F(BackgroundTest, gridOriginsAndCountsForEachMode) {
    // In the scrolling modes the expected origin is minus the shift modulo the picture size, less
    // one more picture. At full speed, camera y 512 * 256 + 100 is 512 pixels; 512 mod 100 is 12,
    // so originY is -12 - 100 = -112.
    const GridCase cases[] = {
        // Fixed: from the corner, one column and row past the far edges.
        {0, 0, 0, 640, 480, 0, 0, 2, 1},
        {0, 123456, 0, 64, 64, 0, 0, 20, 12},
        // Quarter speed: camera x 4096 is 16 pixels, a 4-pixel shift.
        {1, 4096, 0, 100, 100, -104, -100, 13, 9},
        {1, 0, 0, 64, 64, -64, -64, 21, 13},
        // Full speed.
        {2, 0, 0, 64, 64, -64, -64, 21, 13},
        {2, 4096, 512 * 256 + 100, 100, 100, -116, -112, 13, 9},
    };
    for (const GridCase& c : cases) {
        setBackgroundMode(c.mode);
        setCameraPosition(c.cameraX, c.cameraY);
        BackgroundGrid grid;
        // Each tiling mode must give a grid for a 1280 x 800 buffer.
        ASSERT_TRUE(backgroundGrid(c.w, c.h, 1280, 800, &grid)) << "mode " << c.mode;
        EXPECT_EQ(grid.originX, c.originX) << "mode " << c.mode << " camera " << c.cameraX;
        EXPECT_EQ(grid.originY, c.originY) << "mode " << c.mode << " camera " << c.cameraY;
        EXPECT_EQ(grid.columns, c.columns) << "mode " << c.mode;
        EXPECT_EQ(grid.rows, c.rows) << "mode " << c.mode;
    }
}

TEST_F(BackgroundTest, hiddenAndUnknownModesHaveNoGrid) {
    BackgroundGrid grid;
    // Modes 3 to 8 and negative modes give no grid.
    for (int32_t mode : {3, 4, 5, 6, 7, 8, -1}) {
        setBackgroundMode(mode);
        EXPECT_FALSE(backgroundGrid(64, 64, 1280, 800, &grid)) << mode;
    }
}

TEST_F(BackgroundTest, fixedModeTilesFromTheCorner) {
    useBackground(640, 480);
    setBackgroundMode(0);
    drawBackground();
    // Copies at x 0 and 640 and at y 0 and 480; the copies starting at y 480 cover rows 480..799.
    std::vector<std::pair<int, int>> expected = {{0, 0}, {640, 0}, {0, 480}, {640, 480}};
    EXPECT_EQ(corners(), expected);
    // No black pixel left means the copies cover the whole buffer.
    EXPECT_EQ(countColour(backBuffer(), 0, 0, 0, 1280, 800), 0);
}

TEST_F(BackgroundTest, slowModeScrollsAtAQuarterOfTheCamera) {
    useBackground(100, 100);
    setBackgroundMode(1);
    setCameraPosition(4096, 0);
    drawBackground();
    // Columns at -104, -4, 96, ...; only those from 96 on show their corner.
    std::vector<std::pair<int, int>> found = corners();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), std::make_pair(96, 0));
    EXPECT_EQ(rgbAt(backBuffer(), 95, 0), Fill) << "the column at -4 covers x 0..95";
    EXPECT_EQ(countColour(backBuffer(), 0, 0, 0, 1280, 800), 0);
}

TEST_F(BackgroundTest, followModeMovesOnePixelPerCameraPixel) {
    useBackground(64, 64);
    setBackgroundMode(2);
    // The camera at 10 * 256, 3 * 256 is 10 and 3 pixels, so with a 64-pixel picture the first
    // corner fully on screen is at 64 - 10 = 54 and 64 - 3 = 61.
    setCameraPosition(10 * 256, 3 * 256);
    drawBackground();
    std::vector<std::pair<int, int>> found = corners();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), std::make_pair(54, 61));
    EXPECT_EQ(countColour(backBuffer(), 0, 0, 0, 1280, 800), 0);
}

// An opaque picture is copied plainly; one with mask-coloured pixels, put in
// the slot after it, leaves the buffer's pixels there as they were.
TEST_F(BackgroundTest, maskColouredPixelsOfThePictureLeaveTheBufferAsItWas) {
    useBackground(64, 64);
    drawBackground();
    // In the default mode 0, x 69 is pixel 5 of the second copy.
    EXPECT_EQ(rgbAt(backBuffer(), 69, 5), Fill);
    BITMAP* holed = filledBitmap(64, 64, Fill);
    // 0xFF00FF is the mask colour that masked drawing skips.
    putpixel(holed, 5, 5, pixelOf(holed, 0xFF00FF));
    setSurface(SurfaceBackground, holed);
    clear_to_color(backBuffer(), pixelOf(backBuffer(), 0x00FF00));
    drawBackground();
    EXPECT_EQ(rgbAt(backBuffer(), 69, 5), 0x00FF00u);
    EXPECT_EQ(rgbAt(backBuffer(), 70, 5), Fill);
    // The skipped pixel shows once in each copy that reaches it: 20 columns, and 13 rows because
    // 12 * 64 + 5 = 773 is still below 800.
    EXPECT_EQ(countColour(backBuffer(), 0x00FF00, 0, 0, 1280, 800), 20 * 13);
}

TEST_F(BackgroundTest, onlyAnOpaquePictureInATilingModeCoversTheBuffer) {
    // With nothing in the background slot nothing can cover the buffer.
    EXPECT_FALSE(backgroundCoversBuffer()) << "no picture";
    useBackground(100, 70);
    for (int32_t mode : {0, 1, 2}) {
        setBackgroundMode(mode);
        EXPECT_TRUE(backgroundCoversBuffer()) << mode;
    }
    setBackgroundMode(3);
    EXPECT_FALSE(backgroundCoversBuffer()) << "a mode that draws nothing";
    setBackgroundMode(1);
    BITMAP* holed = filledBitmap(100, 70, Fill);
    // A single mask-coloured pixel, even in the far corner, means the buffer can show through.
    putpixel(holed, 99, 69, pixelOf(holed, 0xFF00FF));
    setSurface(SurfaceBackground, holed);
    EXPECT_FALSE(backgroundCoversBuffer()) << "a mask-coloured pixel";
}

TEST_F(BackgroundTest, missingImageOrHiddenModeLeavesTheBufferBlack) {
    setBackgroundMode(0);
    drawBackground();
    useBackground(64, 64);
    setBackgroundMode(3);
    drawBackground();
    // Neither draw touches the buffer, so all 1280 x 800 pixels stay black.
    EXPECT_EQ(countColour(backBuffer(), 0, 0, 0, 1280, 800), 1280 * 800);
}

}  // namespace
