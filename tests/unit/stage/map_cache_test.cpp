// The game frame's cached map layers give exactly the picture of drawing
// every layer tile by tile, while the camera moves, tiles animate and the
// map, its attributes and the tileset change under the cache.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_map.h"

namespace {

// A tileset whose cells are opaque, empty or holed in different shapes:
// cell i has its own colour, and magenta where its pattern says.
BITMAP* holedTileset(int depth, int rows, int seed) {
    BITMAP* tiles = create_bitmap_ex(depth, 512, rows * 32);
    const int magenta = makecol_depth(depth, 255, 0, 255);
    for (int i = 0; i < 16 * rows; ++i) {
        const int left = 32 * (i % 16), top = 32 * (i / 16);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                bool hole = false;
                switch ((i + seed) % 6) {
                case 0: hole = false; break;                     // opaque
                case 1: hole = true; break;                      // empty
                case 2: hole = x + y < 31; break;                // slope
                case 3: hole = (x / 4 + y / 4) % 2 == 0; break;  // chequered
                case 4: hole = y < 12 || x == 31; break;         // low, open right edge
                default: hole = x > 0 && x < 31; break;          // two thin posts
                }
                int colour = makecol_depth(depth, (i * 37 + x * 3 + seed) & 0xFF, (i * 11 + y * 5) & 0xFF,
                                           (i * 3 + x + y) & 0x7F);
                putpixel(tiles, left + x, top + y, hole ? magenta : colour);
            }
        }
    }
    return tiles;
}

class MapCacheTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        depth = GetParam();
        resetCamera();
        setEditorMode(EditorPlaying);
        setBackBuffer(create_bitmap_ex(depth, 1280, 800));
        setSurface(SurfaceTileset, holedTileset(depth, 20, 0));
        fillMap(60, 40, 1);
    }
    void TearDown() override {
        releaseSurfaces();
        resetCamera();
        createEmptyMap(0, 0);
    }

    // Random tiles on all four layers; a fifth of the tiles are not drawn
    // (attribute 0) and some animate. Every third row holds one tile per
    // layer across the map, as walls and open air do: cells the camera
    // brings in there show the same tiles as the cells they replace.
    void fillMap(int width, int height, unsigned seed) {
        std::mt19937 random(seed);
        createEmptyMap(width, height);
        for (int t = 0; t < 256; ++t)
            setAttribute(t, t % 5 == 0 ? 0 : (t % 7 == 0 ? 0x68 : 0x41));
        for (int k = 0; k < 4; ++k) {
            for (int y = 0; y < height; ++y) {
                const int rowTile = int(random() % 192);
                for (int x = 0; x < width; ++x)
                    setTile(y % 3 == 0 ? rowTile : int(random() % 192), x, y, k);
            }
        }
    }

    // The frame's map part, with a sprite standing between the pairs.
    BITMAP* picture(bool cached, const int clip[4]) {
        BITMAP* back = backBuffer();
        set_clip_rect(back, 0, 0, back->w - 1, back->h - 1);
        clear_to_color(back, makecol_depth(depth, 20, 30, 40));
        set_clip_rect(back, clip[0], clip[1], clip[2], clip[3]);
        if (cached) {
            drawBackLayers();
        } else {
            drawMapLayer(0);
            drawMapLayer(1);
        }
        rectfill(back, 200, 150, 420, 330, makecol_depth(depth, 250, 250, 10));
        if (cached) {
            drawFrontLayers();
        } else {
            drawMapLayer(2);
            drawMapLayer(3);
        }
        BITMAP* copy = create_bitmap_ex(depth, back->w, back->h);
        blit(back, copy, 0, 0, 0, 0, back->w, back->h);
        return copy;
    }

    // Both ways at every clip; the cached way first, so that it sees each
    // change before the tile-by-tile drawing does anything.
    void expectSamePicture(const std::string& step) {
        const int clips[][4] = {{0, 0, 639, 479}, {0, 0, 1279, 799}, {37, 21, 1000, 611}};
        for (const auto& clip : clips) {
            BITMAP* fast = picture(true, clip);
            BITMAP* slow = picture(false, clip);
            long differing = 0;
            const size_t bytes = size_t(fast->w) * size_t((depth + 7) / 8);
            for (int y = 0; y < fast->h; ++y)
                differing += std::memcmp(fast->line[y], slow->line[y], bytes) != 0;
            EXPECT_EQ(differing, 0) << step << ", clip right " << clip[2] << ": rows differing";
            destroy_bitmap(fast);
            destroy_bitmap(slow);
        }
    }

    int depth = 24;
};

TEST_P(MapCacheTest, cachedLayersDrawTheTileByTilePictureWhileTheCameraMovesAndTilesAnimate) {
    // A walk to the right and down with sub-pixel steps, across cell edges
    // and past the cache's margin, jumps, and back; the animation steps
    // with every frame.
    std::vector<std::pair<int32_t, int32_t>> path;
    for (int i = 0; i < 40; ++i)
        path.push_back({i * 900 + 77, i * 333});
    path.push_back({400000, 250000});
    path.push_back({399999, 250255});
    // Sideways past the view but not past the cache: the cells brought in
    // replace cells of the same rows.
    path.push_back({250000, 250255});
    path.push_back({30000, 250255});
    path.push_back({400000, 250255});
    for (int i = 0; i < 12; ++i)
        path.push_back({400000 - i * 30000, 250000 - i * 20000});
    int frame = 0;
    for (const auto& camera : path) {
        resetCamera();
        setCameraPosition(camera.first, camera.second);
        advanceTileAnimation();
        expectSamePicture("frame " + std::to_string(frame++) + " camera " + std::to_string(camera.first) +
                          "," + std::to_string(camera.second));
    }
}

TEST_P(MapCacheTest, cachedLayersFollowEveryChangeOfTheMapAttributesAndTileset) {
    setCameraPosition(50000, 40000);
    expectSamePicture("start");
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"setTile on each layer", [] { for (int k = 0; k < 4; ++k) setTile(3 + k, 10 + k, 8, k); }},
        {"a tile erased", [] { setTile(0, 11, 9, 2); }},
        {"written through layerCells", [] { layerCells(1)[60 * 7 + 12] = 9; layerCells(3)[60 * 6 + 15] = 0; }},
        {"a layer replaced", [] {
             std::vector<uint8_t> tiles(60 * 40);
             for (size_t i = 0; i < tiles.size(); ++i)
                 tiles[i] = uint8_t(i * 13 % 200);
             replaceLayer(0, tiles.data());
         }},
        {"an attribute cleared", [] { setAttribute(13, 0); }},
        {"a tile made animated", [] { setAttribute(3, 0x68); }},
        {"animation steps", [] { for (int i = 0; i < 8; ++i) advanceTileAnimation(); }},
        {"the tileset replaced", [this] { setSurface(SurfaceTileset, holedTileset(depth, 20, 3)); }},
        {"a map of another size", [this] { fillMap(30, 20, 5); }},
        {"a map smaller than the view", [this] { fillMap(12, 9, 6); }},
        {"a tileset of fewer rows", [this] { setSurface(SurfaceTileset, holedTileset(depth, 5, 1)); }},
    };
    for (const auto& change : changes) {
        change.second();
        expectSamePicture(change.first);
    }
}

TEST_P(MapCacheTest, theEditorsZoomedViewDrawsTileByTile) {
    setEditorMode(EditorMap);
    setEditorZoom(16);
    setCameraPosition(30000, 20000);
    expectSamePicture("zoom 16");
    setEditorMode(EditorPlaying);
    setEditorZoom(32);
    expectSamePicture("back to the game");
}

INSTANTIATE_TEST_SUITE_P(Depths, MapCacheTest, testing::Values(24, 32),
                         [](const testing::TestParamInfo<int>& info) {
                             return "depth" + std::to_string(info.param);
                         });

}  // namespace
