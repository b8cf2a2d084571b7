// A drawn frame: the world is drawn only where the debug panel leaves it
// visible, and the finished picture is the same as drawing it everywhere.
#include <allegro.h>
#include <gtest/gtest.h>

#include "editor/debug_overlay.h"
#include "entity/entity.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "player/player.h"
#include "runtime/game_loop.h"
#include "stage/stage_map.h"

namespace {

BITMAP* patterned(int w, int h, int seed) {
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(b, x, y, makecol((x * 7 + seed) & 0xFF, (y * 5 + seed) & 0xFF, (x ^ y) & 0x7F));
    return b;
}

// The panel: opaque, with a mask-coloured window over the game view and a
// few mask pixels scattered inside the window's box.
BITMAP* panelImage() {
    BITMAP* panel = patterned(1280, 800, 3);
    rectfill(panel, 0, 0, 639, 479, makecol(255, 0, 255));
    putpixel(panel, 100, 100, makecol(1, 2, 3));
    return panel;
}

class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        setBackBuffer(create_bitmap(1280, 800));
        setSurface(SurfaceDebugFrame, panelImage());
        setSurface(SurfaceTileset, patterned(512, 512, 9));
        setSurface(SurfaceBackground, patterned(100, 70, 40));
        setSurface(SurfaceDebugParts, patterned(224, 52, 1));
        setBackgroundMode(BackgroundMoveSlow);
        createEmptyMap(60, 40);
        for (int t = 1; t < 256; ++t)
            setAttribute(t, 0x41);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                for (int k = 0; k < 4; ++k)
                    setTile((x * 3 + y * 5 + k * 11) % 97, x, y, k);
        resetCamera();
        setCameraPosition(70000, 30000);
        setCurrentPlayer(nullptr);
    }
    void TearDown() override {
        setPanelX(0);
        setPanelTarget(0);
        for (SurfaceId id : {SurfaceDebugFrame, SurfaceTileset, SurfaceBackground, SurfaceDebugParts})
            setSurface(id, nullptr);
        setBackgroundMode(0);
    }

    // The frame drawn with no shortcut: everything everywhere, then the
    // panel as one masked copy, then the overlay's numbers alone.
    BITMAP* referenceFrame() {
        BITMAP* out = create_bitmap(1280, 800);
        BITMAP* panel = surface(SurfaceDebugFrame);
        BITMAP* kept = create_bitmap(panel->w, panel->h);
        blit(panel, kept, 0, 0, 0, 0, panel->w, panel->h);
        clearBackBuffer();
        drawBackground();
        for (int k = 0; k < 4; ++k)
            drawMapLayer(k);
        drawEntities();
        draw_sprite(backBuffer(), kept, panelX(), 0);
        setSurface(SurfaceDebugFrame, nullptr);
        drawDebugOverlay();
        setSurface(SurfaceDebugFrame, kept);
        drawWorldSlotIcons();
        blit(backBuffer(), out, 0, 0, 0, 0, 1280, 800);
        return out;
    }

    // drawFrame at the panel offset, the panel at rest there.
    void expectSameFrameAt(int offset) {
        SCOPED_TRACE(offset);
        setPanelX(offset);
        setPanelTarget(offset);
        BITMAP* expected = referenceFrame();
        drawFrame();
        EXPECT_EQ(panelX(), offset);
        EXPECT_EQ(differingPixels(expected, backBuffer()), 0);
        destroy_bitmap(expected);
    }

    long differingPixels(BITMAP* a, BITMAP* b) {
        long n = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1280; ++x)
                n += getpixel(a, x, y) != getpixel(b, x, y);
        return n;
    }
};

TEST_F(FrameTest, drawingOnlyWhatThePanelLeavesVisibleGivesTheSamePicture) {
    for (int offset : {0, 1, 15, 300, 327, 328, 574, 575, 640, 766})
        expectSameFrameAt(offset);
}

TEST_F(FrameTest, aPanelImageSmallerThanTheBufferLeavesTheWorldVisibleAroundIt) {
    BITMAP* small = patterned(1000, 700, 5);
    rectfill(small, 0, 0, 639, 479, makecol(255, 0, 255));
    setSurface(SurfaceDebugFrame, small);
    for (int offset : {0, 200, 766})
        expectSameFrameAt(offset);
    // Wholly opaque: only what lies outside the image is drawn under it.
    setSurface(SurfaceDebugFrame, patterned(1280, 800, 6));
    for (int offset : {0, 33, 766})
        expectSameFrameAt(offset);
}

TEST_F(FrameTest, panelSlidesOneStepPerDrawnFrame) {
    setPanelTarget(766);
    drawFrame();
    EXPECT_EQ(panelX(), 16);
    drawFrame();
    EXPECT_EQ(panelX(), 32);
}

TEST_F(FrameTest, visibleAreaIsTheGameViewWhenThePanelIsShown) {
    int right = 0, bottom = 0;
    visibleBehindPanel(&right, &bottom);
    EXPECT_EQ(right, 640);
    EXPECT_EQ(bottom, 480);
    setPanelX(766);
    visibleBehindPanel(&right, &bottom);
    EXPECT_EQ(right, 1280);
    EXPECT_EQ(bottom, 800);
    // Without a panel image nothing covers the world.
    setPanelX(0);
    setSurface(SurfaceDebugFrame, nullptr);
    visibleBehindPanel(&right, &bottom);
    EXPECT_EQ(right, 1280);
    EXPECT_EQ(bottom, 800);
}

}  // namespace
