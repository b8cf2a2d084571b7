// The debug panel: its slide, which columns of numbers it prints at which
// offsets, what the numbers look like, and the map editor's tile palette,
// checked pixel by pixel on a memory back buffer.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/debug_overlay.h"
#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/gfx_test_support.h"
#include "gfx/surfaces.h"
#include "player/player.h"
#include "runtime/timing.h"
#include "script/script_run.h"

namespace {

const uint32_t White = 0xFFFFFF;
const uint32_t PanelGrey = 0x303030;

// The white pixels of an 8-pixel text row from (x, y), w pixels wide, as
// '#' and '.'.
std::string whiteRow(BITMAP* b, int x, int y, int w) {
    std::string out;
    for (int yy = y; yy < y + 8; ++yy) {
        for (int xx = x; xx < x + w; ++xx)
            out += rgbAt(b, xx, yy) == White ? '#' : '.';
        out += '\n';
    }
    return out;
}

// What the built-in font draws for text, in the same form.
std::string textRow(const char* text, int w) {
    BITMAP* b = filledBitmap(w, 8, 0);
    textout_ex(b, font, text, 0, 0, pixelOf(b, White), -1);
    std::string out = whiteRow(b, 0, 0, w);
    destroy_bitmap(b);
    return out;
}

class DebugOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        // Wider than the window, so that numbers placed beyond its right
        // edge would still be seen.
        setBackBuffer(filledBitmap(2600, 800, 0));
        setSurface(SurfaceDebugFrame, filledBitmap(1280, 800, PanelGrey));
        setPanelX(0);
        setPanelTarget(0);
        setEditorMode(EditorPlaying);
        tileSelection() = TileSelection();
        setShowTileTypes(false);
        resetScriptState();
        setGameMode(PlayerControl);
        player.x = 16 << 13;
        player.y = 9 << 13;
        setCurrentPlayer(&player);
    }
    void TearDown() override {
        setCurrentPlayer(nullptr);
        setPanelX(0);
        setPanelTarget(0);
        setEditorMode(EditorPlaying);
        tileSelection() = TileSelection();
        releaseSurfaces();
    }

    int whiteIn(int x0, int y0, int x1, int y1) {
        return countColour(backBuffer(), White, x0, y0, x1, y1);
    }
    void redraw() {
        clear_to_color(backBuffer(), 0);
        drawDebugOverlay();
    }

    Player player;
};

int framesToReach(int32_t target) {
    setPanelTarget(target);
    int frames = 0;
    while (panelX() != target && frames < 1000) {
        slideDebugPanel();
        ++frames;
    }
    return frames;
}

TEST_F(DebugOverlayTest, slideTakesNinetyNineFramesEachWay) {
    EXPECT_EQ(framesToReach(766), 99);
    EXPECT_EQ(framesToReach(0), 99);
}

TEST_F(DebugOverlayTest, slideStepsAreSixteenThenASixteenthThenOne) {
    setPanelTarget(766);
    std::vector<int32_t> seen;
    for (int i = 0; i < 40; ++i) {
        slideDebugPanel();
        seen.push_back(panelX());
    }
    EXPECT_EQ(seen[0], 16);
    EXPECT_EQ(seen[30], 496);  // 31 steps of 16: 270 pixels left
    EXPECT_EQ(seen[31], 512);  // 270 / 16 = 16
    EXPECT_EQ(seen[32], 527);  // 254 / 16 = 15
    // The last 15 pixels, one per frame.
    setPanelX(751);
    slideDebugPanel();
    EXPECT_EQ(panelX(), 752);
    // At the target nothing moves.
    setPanelX(766);
    slideDebugPanel();
    EXPECT_EQ(panelX(), 766);
}

TEST_F(DebugOverlayTest, columnsShowOnlyWhileThePanelIsFarEnoughIn) {
    struct Case {
        int32_t x;
        bool system;
        bool player;
    } cases[] = {{0, true, true}, {327, true, true}, {328, true, false},
                 {400, true, false}, {574, true, false}, {575, false, false},
                 {600, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        setPanelX(c.x);
        redraw();
        // The system column's numbers lie from x + 712 to x + 900; the
        // player's from x + 974 on.
        EXPECT_EQ(whiteIn(c.x + 700, 40, c.x + 940, 330) > 0, c.system);
        EXPECT_EQ(whiteIn(c.x + 960, 40, c.x + 1300, 180) > 0, c.player);
    }
}

TEST_F(DebugOverlayTest, noPlayerNoPlayerColumn) {
    setCurrentPlayer(nullptr);
    redraw();
    EXPECT_EQ(whiteIn(960, 40, 1300, 180), 0);
    EXPECT_GT(whiteIn(700, 40, 940, 330), 0);
}

TEST_F(DebugOverlayTest, valuesArePrintedInTheirFormats) {
    player.hitFlags = 0x108;
    player.equip = 0;
    player.xVel = -512;
    setGameMode(PlayerControl);
    ticksPerSecond = 50;
    redraw();
    EXPECT_EQ(whiteRow(backBuffer(), 762, 194, 48), textRow("0X2", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 762, 164, 48), textRow("-1", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 712, 44, 48), textRow("50", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 974, 44, 48), textRow("16", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 974, 74, 48), textRow("9", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 992, 104, 48), textRow("0X108", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 984, 164, 48), textRow("0", 48));
    EXPECT_EQ(whiteRow(backBuffer(), 1132, 44, 48), textRow("-32", 48));
    setGameMode(0);
    setPanelX(5);
    redraw();
    EXPECT_EQ(whiteRow(backBuffer(), 767, 194, 48), textRow("0", 48));
}

TEST_F(DebugOverlayTest, paletteShowsTheTilesetAndTheSelection) {
    // Half a tileset: the palette's lower half keeps the palette colour.
    setSurface(SurfaceTileset, filledBitmap(512, 256, 0xFF00FF));
    redraw();
    EXPECT_EQ(rgbAt(backBuffer(), 1000, 300), PanelGrey);  // not in the map editor
    setEditorMode(EditorMap);
    tileSelection() = TileSelection{35, -2, 1};
    redraw();
    EXPECT_EQ(rgbAt(backBuffer(), 1000, 300), 0x7582B6u);
    EXPECT_EQ(rgbAt(backBuffer(), 1000, 100), 0x182041u);
    // Tile 35 is column 3, row 2: two tiles to the left and itself.
    const int y = 64;
    EXPECT_EQ(countColour(backBuffer(), 0x00FF00, 768, y, 1280, y + 1), 896 - 800 + 1);
    EXPECT_EQ(rgbAt(backBuffer(), 800, y), 0x00FF00u);
    EXPECT_EQ(rgbAt(backBuffer(), 896, y), 0x00FF00u);
    EXPECT_EQ(rgbAt(backBuffer(), 896, 96), 0x00FF00u);
    setEditorMode(EditorAttributes);
    tileSelection() = TileSelection{35, 2, -1};
    redraw();
    EXPECT_EQ(countColour(backBuffer(), 0x00FF00, 768, 32, 1280, 33), 64 + 1);
    EXPECT_EQ(rgbAt(backBuffer(), 864, 32), 0x00FF00u);
    EXPECT_EQ(rgbAt(backBuffer(), 864, 96), 0x00FF00u);
}

TEST_F(DebugOverlayTest, aNewPanelImageIsMeasuredAgainEvenAtTheSameAddress) {
    // The first image has a mask-coloured window; the second has none.
    BITMAP* windowed = filledBitmap(1280, 800, PanelGrey);
    rectfill(windowed, 0, 0, 639, 479, pixelOf(windowed, 0xFF00FF));
    setSurface(SurfaceDebugFrame, windowed);
    setBackBuffer(filledBitmap(1280, 800, 0));
    setPanelX(600);
    redraw();
    EXPECT_EQ(rgbAt(backBuffer(), 700, 100), 0x000000u);
    for (int attempt = 0; attempt < 2; ++attempt) {
        setSurface(SurfaceDebugFrame, nullptr);
        setSurface(SurfaceDebugFrame, filledBitmap(1280, 800, 0x123456));
        redraw();
        EXPECT_EQ(rgbAt(backBuffer(), 700, 100), 0x123456u);
        int right = 0, bottom = 0;
        visibleBehindPanel(&right, &bottom);
        EXPECT_EQ(right, 600);
    }
}

}  // namespace
