/*
 * Tests the stage map: tile and attribute lookups, edits, layer copies, the tile animation
 * counter, and drawing the map's layers and its attribute overlays. StageMapTest writes a
 * one-stage table and its files through the fixture, then calls loadStageTable and loadStage(0),
 * so each test starts from a map it built. The drawing tests read one back-buffer pixel and
 * compare it with cellColour of the tileset cell they expect. The culling test draws through
 * drawMapLayer and drawAttributeOverlay and, separately, through plain loops over every cell, then
 * requires identical pictures for many zooms, cameras and clip rectangles.
 */
#include "stage/stage_map.h"

#include <allegro.h>

#include <cstring>
#include <memory>
#include <random>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_load.h"
#include "stage_fixture.h"

namespace {

class StageMapTest : public StageTest {
protected:
    // Loads a one-stage table whose map has the given layers and attributes.
    void loadMap(int width, int height, const std::vector<std::vector<uint8_t>>& layers,
                 const std::vector<std::pair<int, int>>& attributes) {
        // All four files are written before loading, because loadStage(0) reads the files that
        // entry 0 ("Test") names.
        writeTable({makeEntry("Test", "Test")});
        writeAttributes("Test", attributes);
        writeMap("Test", width, height, layers);
        writePlacements("Test");
        loadStageTable();
        loadStage(0);
    }

    // A tileset of 16 x 16 coloured cells and a back buffer filled with fill.
    void prepareDrawing(int fill = 0) {
        // The tileset and the tile-type sheet both need cells, because layers draw from the first
        // and overlays from the second.
        setSurface(SurfaceTileset, makeTileset(16, 16));
        setSurface(SurfaceTileTypes, makeTileset(16, 16));
        // The back buffer is 1280 x 800, the same size drawnPicture uses, so pictures from either
        // path compare pixel for pixel.
        setBackBuffer(create_bitmap(1280, 800));
        clear_to_color(backBuffer(), fill);
    }
};

TEST_F(StageMapTest, lookupsAtAndBeyondTheEdges) {
    std::vector<uint8_t> layer2 = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> empty(6, 0);
    // On a 3 x 2 map a layer is stored row by row. For example, tileAt(0, 1, 2) reads index 1 * 3
    // + 0 = 3 of layer2, which is 4. attributeAt(2, 0) gives 0x41 because the layer-2 tile there
    // is 3, and tile 3 is given 0x41.
    loadMap(3, 2, {empty, empty, layer2, empty}, {{3, 0x41}, {4, 0x60}});
    EXPECT_EQ(tileAt(2, 0, 2), 3);
    EXPECT_EQ(tileAt(0, 1, 2), 4);
    EXPECT_EQ(attributeAt(2, 0), 0x41);
    EXPECT_EQ(attributeAt(0, 1), 0x60);
    // Any x outside 0-2 or y outside 0-1 gives -1 rather than a tile's attribute.
    EXPECT_EQ(attributeAt(-1, 0), -1);
    EXPECT_EQ(attributeAt(3, 0), -1);
    EXPECT_EQ(attributeAt(0, 2), -1);
    EXPECT_EQ(attributeAt(0, -1), -1);
    // Layer numbers run 0-3; 4 and -1 give -1.
    EXPECT_EQ(tileAt(0, 0, 4), -1);
    EXPECT_EQ(tileAt(0, 0, -1), -1);
    EXPECT_EQ(tileAt(0, 0, 0), 0);  // layers the file lacks are 0
    // The attribute table has entries 0-255; an entry the file doesn't set reads as 0.
    EXPECT_EQ(attributeOf(-1), -1);
    EXPECT_EQ(attributeOf(256), -1);
    EXPECT_EQ(attributeOf(255), 0);
}

TEST_F(StageMapTest, editsStayOnTheMap) {
    loadMap(3, 2, {std::vector<uint8_t>(6, 0)}, {});
    // Only the low byte is stored: 0x1FF becomes 0xFF.
    setTile(0x1FF, 2, 1, 0);
    EXPECT_EQ(tileAt(2, 1, 0), 0xFF);
    // Each of these four writes falls outside the map or the layers and must change nothing, which
    // the loop below checks over all 24 cells.
    setTile(7, 3, 0, 0);
    setTile(7, 0, 2, 0);
    setTile(7, -1, 0, 0);
    setTile(7, 0, 0, 4);
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(tileAt(x, y, k), (k == 0 && x == 2 && y == 1) ? 0xFF : 0);
    // The tile number wraps to its low byte: 300 - 256 = 44.
    setAttribute(300, 0x41);
    EXPECT_EQ(attributeOf(44), 0x41);
    // The tile number -1 wraps to 255, and the value keeps only its low byte: 0x160 becomes 0x60.
    setAttribute(-1, 0x160);
    EXPECT_EQ(attributeOf(255), 0x60);
}

TEST_F(StageMapTest, layerCopiesAreTheCallersOwn) {
    loadMap(2, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}}, {});
    // copyLayer returns a new array that the caller frees with delete[]. The unique_ptr<uint8_t[]>
    // frees it that way.
    std::unique_ptr<uint8_t[]> copy(copyLayer(1));
    EXPECT_EQ(std::vector<uint8_t>(copy.get(), copy.get() + 4), (std::vector<uint8_t>{5, 6, 7, 8}));
    // Editing the map after copying leaves the copy at 5, so the copy shares no storage with the
    // map.
    setTile(9, 0, 0, 1);
    EXPECT_EQ(copy[0], 5);
    const uint8_t tiles[] = {11, 12, 13, 14};
    // Layer 3 was absent from the file. replaceLayer fills it from four row-major bytes, so (1, 1)
    // reads index 3, which is 14.
    replaceLayer(3, tiles);
    EXPECT_EQ(tileAt(1, 1, 3), 14);
}

TEST_F(StageMapTest, tileAnimationCountsThirtyTwoDrawnFrames) {
    loadMap(1, 1, {{0}}, {});
    // The counter is wound to 0 first, because the test doesn't rely on where the counter stands
    // after loading.
    while (tileAnimationCounter() != 0)
        advanceTileAnimation();
    for (int i = 1; i < 32; ++i) {
        advanceTileAnimation();
        EXPECT_EQ(tileAnimationCounter(), i);
    }
    // The 32nd advance from 0 wraps the counter back to 0, so it only takes the values 0-31.
    advanceTileAnimation();
    EXPECT_EQ(tileAnimationCounter(), 0);
}

// The colour at the middle of map cell (1, 1) with the camera at 0: the cell
// spans back-buffer pixels 16-47.
int cellPixel() {
    // With the camera at 0, the game view places tile x at x * 8192 - 4096 in 1/256-pixel units.
    // Tile 1 therefore starts at 32 - 16 = 16, and pixel 30 lies inside it on both axes.
    return getpixel(backBuffer(), 30, 30);
}

TEST_F(StageMapTest, tileWithAttributeZeroIsNeverDrawn) {
    std::vector<uint8_t> layer(4, 0x12);
    // Tile 0x12 is given attribute 0 on every layer. The fill colour must survive all four draws.
    loadMap(2, 2, {layer, layer, layer, layer}, {{0x12, 0}});
    prepareDrawing(makecol24(1, 2, 3));
    for (int k = 0; k < 4; ++k)
        drawMapLayer(k);
    EXPECT_EQ(cellPixel(), makecol24(1, 2, 3));
}

TEST_F(StageMapTest, tilePicturesComeFromTheirColumnAndRow) {
    const int tiles[] = {0, 17, 255};
    for (int t : tiles) {
        std::vector<uint8_t> layer(4, uint8_t(t));
        // The attribute 0x41 makes tile t drawable and unanimated (0x41 % 16 = 1, not above 7).
        // For example, tile 17 draws from column 1, row 1, and tile 255 from column 15, row 15.
        loadMap(2, 2, {layer}, {{t, 0x41}});
        prepareDrawing();
        drawMapLayer(0);
        EXPECT_EQ(cellPixel(), cellColour(t % 16, t / 16)) << "tile " << t;
    }
}

TEST_F(StageMapTest, animatedTilesShowTheRowsBeneathEveryEightFrames) {
    std::vector<uint8_t> layer(4, 0x12);
    // 0x68 % 16 = 8 is above 7, so 0x68 animates; 0x60 % 16 = 0 does not. Tile 0x12 (18) sits at
    // column 2, row 1.
    for (int attribute : {0x68, 0x60}) {
        loadMap(2, 2, {layer}, {{0x12, attribute}});
        prepareDrawing();
        while (tileAnimationCounter() != 0)
            advanceTileAnimation();
        for (int frame = 0; frame < 40; ++frame) {
            // An animated tile moves down one row every 8 frames. Frames 0-7 show row 1, frames
            // 24-31 show row 4, and frame 32 wraps back to row 1. The 40 frames therefore cover
            // the wrap.
            int row = attribute == 0x68 ? 1 + (frame % 32) / 8 : 1;
            drawMapLayer(0);
            ASSERT_EQ(cellPixel(), cellColour(2, row)) << "attribute " << attribute << " frame " << frame;
            advanceTileAnimation();
        }
    }
}

// Every cell drawn as the plain rule says, without skipping any.
void drawEveryCell(int k) {
    // This reference rule draws each cell and skips only attribute 0. The editor view places tile
    // x at x * s * 256 and scales by s / 32. The game view offsets each tile by half a tile (4096
    // units).
    bool editor = editorViewActive();
    int s = editorZoom();
    for (int y = 0; y < mapHeight(); ++y) {
        for (int x = 0; x < mapWidth(); ++x) {
            int t = tileAt(x, y, k);
            int a = attributeOf(t);
            if (a == 0)
                continue;
            // The source rectangle is the 32-pixel tileset cell at column t % 16, row t / 16.
            Rect r{32 * (t % 16), 32 * (t / 16), 32 * (t % 16) + 32, 32 * (t / 16) + 32};
            if (a % 16 > 7) {
                r.top += 32 * (tileAnimationCounter() / 8);
                r.bottom = r.top + 32;
            }
            if (editor)
                drawRectWorldScaled(SurfaceTileset, r, x * s * 256, y * s * 256, s / 32.0f);
            else
                drawRectWorld(SurfaceTileset, r, x * 8192 - 4096, y * 8192 - 4096);
        }
    }
}

void drawEveryOverlayCell() {
    int s = editorZoom();
    for (int y = 0; y < mapHeight(); ++y) {
        for (int x = 0; x < mapWidth(); ++x) {
            // The overlay picks the tile-type cell from the attribute value itself and draws it at
            // alpha 128 with the editor's scale.
            int a = attributeAt(x, y);
            Rect r{32 * (a % 16), 32 * (a / 16), 32 * (a % 16) + 32, 32 * (a / 16) + 32};
            drawRectWorldTranslucentScaled(SurfaceTileTypes, r, x * s * 256, y * s * 256, 128, s / 32.0f);
        }
    }
}

bool sameBitmap(BITMAP* a, BITMAP* b) {
    // Each row is compared through its line pointer for w * 3 bytes. Both bitmaps are expected to
    // have a's size.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], size_t(a->w) * 3) != 0)
            return false;
    return true;
}

// Draws with draw() onto a fresh back buffer clipped to clip, and returns it.
BITMAP* drawnPicture(void (*draw)(), const int clip[4]) {
    setBackBuffer(create_bitmap(1280, 800));
    // Every picture starts from the same fill colour, so a pixel that neither drawing touches
    // still compares equal.
    clear_to_color(backBuffer(), makecol24(9, 9, 9));
    // The clip is set before drawing, so the culled drawing sees the same visible area the
    // reference loop is clipped to.
    set_clip_rect(backBuffer(), clip[0], clip[1], clip[2], clip[3]);
    draw();
    // The result is copied out because the next call installs a new back buffer.
    BITMAP* picture = create_bitmap(1280, 800);
    blit(backBuffer(), picture, 0, 0, 0, 0, 1280, 800);
    return picture;
}

TEST_F(StageMapTest, skippingUnseenCellsGivesTheSamePicture) {
    const int width = 70, height = 50;
    // A fixed seed keeps the random map the same on every run.
    std::mt19937 random(7);
    std::vector<std::vector<uint8_t>> layers(4, std::vector<uint8_t>(width * height));
    for (auto& layer : layers)
        for (uint8_t& t : layer)
            t = uint8_t(random() % 192);  // animated tiles need three rows beneath
    std::vector<std::pair<int, int>> attributes;
    for (int t = 0; t < 256; ++t)
        attributes.push_back({t, t % 5 == 0 ? 0 : int(random() % 256)});
    loadMap(width, height, layers, attributes);
    prepareDrawing();
    advanceTileAnimation();
    // Camera positions are in 1/256 pixels. 900000 is about 3515 pixels, past the map's 70 * 32 =
    // 2240, so the cameras also cover views partly or wholly off the map.
    const int32_t cameras[][2] = {{0, 0}, {12345, 6789}, {550000, 420000}, {900000, 900000}};
    const int zooms[] = {0, 8, 16, 32, 64};  // 0: the game view
    const int clips[][4] = {{0, 0, 1279, 799}, {100, 50, 700, 500}};
    for (int zoom : zooms) {
        // Zoom 0 stands for the game view, which still gets editor zoom 32 set. The other zooms
        // use the map editor view.
        setEditorMode(zoom ? EditorMap : EditorPlaying);
        setEditorZoom(zoom ? zoom : 32);
        for (const auto& camera : cameras) {
            for (const auto& clip : clips) {
                setCameraPosition(camera[0], camera[1]);
                BITMAP* culled = drawnPicture([] { for (int k = 0; k < 4; ++k) drawMapLayer(k); }, clip);
                BITMAP* full = drawnPicture([] { for (int k = 0; k < 4; ++k) drawEveryCell(k); }, clip);
                EXPECT_TRUE(sameBitmap(culled, full))
                    << "zoom " << zoom << " camera " << camera[0] << "," << camera[1] << " clip " << clip[2];
                destroy_bitmap(culled);
                destroy_bitmap(full);
                // The attribute overlay is compared only in editor views.
                if (zoom == 0)
                    continue;
                culled = drawnPicture(drawAttributeOverlay, clip);
                full = drawnPicture(drawEveryOverlayCell, clip);
                EXPECT_TRUE(sameBitmap(culled, full)) << "overlay zoom " << zoom;
                destroy_bitmap(culled);
                destroy_bitmap(full);
            }
        }
    }
}

TEST_F(StageMapTest, tilesetAttributesCoverAtMostTheAttributeTable) {
    // Tile 0 gets 0x41, so its overlay is tile-type cell (1, 4). Tile 255 gets 0x12, so its
    // overlay is cell (2, 1).
    loadMap(1, 1, {{0}}, {{0, 0x41}, {255, 0x12}});
    prepareDrawing(makecol24(0, 0, 0));
    // The 17-row tileset holds 272 cells. Row 16 has no attribute entry, so its overlay must stay
    // black.
    setSurface(SurfaceTileset, makeTileset(16, 17));  // one row more than the table
    drawTilesetAttributes();
    BITMAP* back = backBuffer();
    // Half of the tile-type cell over black: about half its colour.
    int first = getpixel(back, 768 + 5, 5);
    // The overlay is blended at half strength over black, so each channel is about half the cell's
    // colour. A tolerance of 2 allows for rounding.
    EXPECT_NEAR(getr24(first), getr24(cellColour(1, 4)) / 2, 2);
    EXPECT_NEAR(getg24(first), getg24(cellColour(1, 4)) / 2, 2);
    int last = getpixel(back, 768 + 15 * 32 + 5, 15 * 32 + 5);
    EXPECT_NEAR(getg24(last), getg24(cellColour(2, 1)) / 2, 2);
    EXPECT_EQ(getpixel(back, 768 + 5, 16 * 32 + 5), makecol24(0, 0, 0));
}

}  // namespace
