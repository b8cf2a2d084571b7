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
#include "runtime/timing.h"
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
        // What the frame before left must not show through.
        clear_to_color(backBuffer(), makecol(200, 100, 50));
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

// A background with mask-coloured pixels shows the cleared buffer through
// them; without any it covers the world's area by itself.
TEST_F(FrameTest, aBackgroundWithHolesLetsTheClearedBufferShow) {
    BITMAP* holed = patterned(100, 70, 40);
    rectfill(holed, 10, 10, 30, 20, makecol(255, 0, 255));
    setSurface(SurfaceBackground, holed);
    // A hole in every layer shows the background.
    for (int y = 2; y < 18; ++y)
        for (int x = 5; x < 25; ++x)
            for (int k = 0; k < 4; ++k)
                setTile(0, x, y, k);
    for (int offset : {0, 300, 766})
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

// The screen shows exactly the drawn frame after every present, while only
// some parts change from one frame to the next: the world, the panel's
// numbers, the world-slot icons, the panel sliding away and back, and
// another picture presented in between.
TEST_F(FrameTest, theScreenShowsEveryWholeFrameWhileOnlyPartsChange) {
    BITMAP* kept = screen;
    screen = create_bitmap(1280, 800);
    clear_to_color(screen, makecol(9, 9, 9));
    forgetPresentedFrame();
    const int32_t ticks = ticksPerSecond;
    int step = 0;
    // The buffer holds something else before each frame: only what the
    // frame draws may reach the screen.
    auto expectShown = [&](const char* what) {
        SCOPED_TRACE(testing::Message() << what << " #" << ++step);
        clear_to_color(backBuffer(), makecol(200, 100, 50 + step));
        drawFrame();
        BITMAP* expected = referenceFrame();
        EXPECT_EQ(differingPixels(screen, expected), 0);
        destroy_bitmap(expected);
    };
    ticksPerSecond = 50;
    expectShown("first frame");
    expectShown("nothing changed");
    setCameraPosition(72000, 30000);
    expectShown("the world scrolled");
    ticksPerSecond = 7;
    expectShown("a number got shorter");
    ticksPerSecond = 12345;
    setCameraPosition(72000, 31000);
    expectShown("a number got longer, the world scrolled");
    setSelectedSlot(3);
    expectShown("another world slot selected");
    setPanelTarget(766);
    for (int i = 0; i < 6; ++i)
        expectShown("the panel sliding away");
    ticksPerSecond = 8;
    expectShown("a number changed on the sliding panel");
    setPanelTarget(0);
    for (int i = 0; i < 8; ++i)
        expectShown("the panel sliding back");
    setPanelX(0);
    expectShown("the panel back in place");
    ticksPerSecond = 60;
    expectShown("a number changed on the resting panel");
    clear_to_color(backBuffer(), makecol(1, 200, 1));
    presentFrame();
    expectShown("another picture presented between");
    ticksPerSecond = ticks;
    setSelectedSlot(0);
    destroy_bitmap(screen);
    screen = kept;
    forgetPresentedFrame();
}

BITMAP* filled(int w, int h, int colour) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    return b;
}

// Back layers, then the entities, then the player, then the front layers,
// then the HUD: each is told apart by its own colour where they overlap.
TEST_F(FrameTest, entitiesAndThePlayerLieBetweenTheLayersAndUnderTheHud) {
    const int back = makecol(10, 20, 30), column = makecol(200, 40, 40);
    const int front = makecol(40, 200, 40), entityColour = makecol(40, 40, 200);
    const int playerColour = makecol(220, 220, 20), hud = makecol(20, 220, 220);
    BITMAP* tiles = filled(512, 512, makecol(255, 0, 255));
    rectfill(tiles, 32, 0, 63, 31, back);     // tile 1
    rectfill(tiles, 64, 0, 95, 31, column);   // tile 2
    rectfill(tiles, 96, 0, 127, 31, front);   // tile 3
    setSurface(SurfaceTileset, tiles);
    setSurface(SurfaceStageSheet1, filled(48, 48, entityColour));
    setSurface(SurfaceMyChar, filled(256, 256, playerColour));
    setSurface(SurfaceTextBox, filled(488, 320, hud));
    createEmptyMap(60, 40);
    for (int t = 1; t < 4; ++t)
        setAttribute(t, 0x41);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            setTile(1, x, y, 0);
            setTile(1, x, y, 1);
            if (x == 11)
                setTile(2, x, y, 2);  // a column over the player's right half
            if (y < 5)
                setTile(3, x, y, 3);  // a band across the top, under the HUD
        }
    }
    resetCamera();
    setCameraPosition(0, 0);
    Player player;
    player.condition = Present;
    player.life = player.maxLife = 3;
    player.x = 10 * 8192 + 4096;  // the sprite's left edge on column 10's centre
    player.y = 10 * 8192;
    player.hitFlags = HitGround;
    setCurrentPlayer(&player);
    Entity entity;
    entity.x = player.x;
    entity.y = player.y;
    entity.surface = SurfaceStageSheet1;
    entity.src = Rect{0, 0, 48, 48};
    entity.viewFront = entity.viewTop = 24 * 512;
    clearEntities();
    entityList(0).push_back(entity);

    drawFrame();
    // A row through the player's upper half and the entity's lower part.
    const int cx = worldToScreenX(player.x), cy = worldToScreenY(player.y) - 8;
    EXPECT_EQ(getpixel(backBuffer(), cx - 8, cy), playerColour);   // over the entity
    EXPECT_EQ(getpixel(backBuffer(), cx + 8, cy), column);         // under layer 2
    EXPECT_EQ(getpixel(backBuffer(), cx - 30, cy), entityColour);  // over layer 1
    EXPECT_EQ(getpixel(backBuffer(), cx - 60, cy), back);
    EXPECT_EQ(getpixel(backBuffer(), 10, 25), hud);                // over layer 3
    EXPECT_EQ(getpixel(backBuffer(), 300, 25), front);

    clearEntities();
    setCurrentPlayer(nullptr);
    for (SurfaceId id : {SurfaceStageSheet1, SurfaceMyChar, SurfaceTextBox})
        setSurface(id, nullptr);
}

}  // namespace
