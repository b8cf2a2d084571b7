// Whole-stage pictures: what the game shows of a stage through its camera is
// the same rectangle of the stage's picture, pixel for pixel; the options add
// what the editors show; the PNG bytes hold the picture.
#include <allegro.h>
#include <gtest/gtest.h>
#include <loadpng.h>

#include <filesystem>

#include "editor/editor_state.h"
#include "editor/entity_info.h"
#include "entity/entity.h"
#include "entity/entity_table.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "player/player.h"
#include "runtime/game_loop.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"
#include "stage_render.h"
#include "test_support.h"
#include "world_index.h"

namespace fs = std::filesystem;

namespace {

const int ViewWidth = 640;  // the game's view in the back buffer
const int ViewHeight = 480;
const int HalfTile = 16;    // the game's camera never shows the map's outer half tile

// A copy of the demo game as the working folder.
class StageRenderTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::copy(fs::path(QUILL_SOURCE_DIR) / "game", dir, fs::copy_options::recursive);
    }
    void TearDown() override {
        setBackBuffer(nullptr);
        resetCamera();
        setEditorMode(EditorPlaying);
        TempDirTest::TearDown();
    }

    // The picture of stage n, or null with a test failure.
    BITMAP* render(int n, const RenderOptions& options) {
        StageFiles files;
        std::string error;
        EXPECT_TRUE(findStage(".", std::to_string(n), files, error)) << error;
        EXPECT_TRUE(loadStageForRender(files, options, error)) << error;
        return renderStage(options);
    }
};

struct ViewCase {
    int stage;
    int cameraX;  // pixels
    int cameraY;
};

class GameViewTest : public StageRenderTest, public testing::WithParamInterface<ViewCase> {};

// The pixels that differ between the game's view and the picture's rectangle
// at the camera; a few of them described in `first`.
int differences(BITMAP* view, BITMAP* picture, int cameraX, int cameraY, std::string& first) {
    int count = 0;
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = 0; x < ViewWidth; ++x) {
            int a = getpixel(view, x, y);
            int b = getpixel(picture, x + cameraX + HalfTile, y + cameraY + HalfTile);
            if (a == b)
                continue;
            if (++count <= 3)
                first += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
        }
    }
    return count;
}

TEST_P(GameViewTest, gameViewIsTheSameRectangleOfThePicture) {
    ViewCase c = GetParam();
    BITMAP* picture = render(c.stage, RenderOptions());
    ASSERT_NE(picture, nullptr);

    // The game's own frame of the stage at the camera, without actors.
    loadStageTable();
    loadStage(c.stage);
    clearEntities();
    setCurrentPlayer(nullptr);
    setBackBuffer(create_bitmap(1280, 800));
    resetCamera();
    setCameraPosition(c.cameraX * 256, c.cameraY * 256);
    drawFrame();

    std::string first;
    EXPECT_EQ(differences(backBuffer(), picture, c.cameraX, c.cameraY, first), 0)
        << "first differing view pixels: " << first;
    destroy_bitmap(picture);
}

// Every background mode that draws, views at the maps' far corners too.
INSTANTIATE_TEST_SUITE_P(DemoStages, GameViewTest,
                         testing::Values(ViewCase{15, 0, 0},      // "Fixed", pool of animated water
                                         ViewCase{5, 0, 0},       // "Move Slow"
                                         ViewCase{1, 400, 0},     // "Follow FG"
                                         ViewCase{3, 928, 128},   // the largest, far corner
                                         ViewCase{2, 96, 448}),   // a tall one
                         [](const testing::TestParamInfo<ViewCase>& info) {
                             return "stage" + std::to_string(info.param.stage);
                         });

TEST_F(StageRenderTest, animatedTilesShowTheirFirstFrame) {
    BITMAP* first = render(15, RenderOptions());
    for (int i = 0; i < 20; ++i)
        advanceTileAnimation();
    BITMAP* later = render(15, RenderOptions());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    std::string where;
    EXPECT_EQ(differences(first, later, -HalfTile, -HalfTile, where), 0) << where;
    EXPECT_EQ(tileAnimationCounter(), 0);
    destroy_bitmap(first);
    destroy_bitmap(later);
}


// The 32 x 32 cell (x, y) of two pictures differs somewhere.
bool cellDiffers(BITMAP* a, BITMAP* b, int x, int y) {
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            if (getpixel(a, x * 32 + i, y * 32 + j) != getpixel(b, x * 32 + i, y * 32 + j))
                return true;
        }
    }
    return false;
}

// The overlay reaches past the first 1280 x 800 pixels of a picture.
TEST_F(StageRenderTest, tileTypesCoverTheWholePicture) {
    RenderOptions plain;
    plain.layers[0] = plain.layers[1] = plain.layers[3] = false;
    RenderOptions types = plain;
    types.attributes = true;
    struct Cell { int stage, x, y; };
    // Solid tiles at the far right of the caves (x 1440-1472) and at the
    // bottom of the stairs (y 928-960).
    for (Cell c : {Cell{3, 2, 19}, Cell{3, 45, 19}, Cell{2, 0, 29}, Cell{2, 23, 29}}) {
        BITMAP* without = render(c.stage, plain);
        BITMAP* with = render(c.stage, types);
        ASSERT_NE(with, nullptr);
        EXPECT_EQ(attributeAt(c.x, c.y), 0x41);
        EXPECT_TRUE(cellDiffers(with, without, c.x, c.y)) << c.stage << ": " << c.x << ", " << c.y;
        destroy_bitmap(without);
        destroy_bitmap(with);
    }
}

// At half size a tile is 16 pixels: each cell's last column is the pink
// grid line with its shadow beyond it; the map's far edges are green.
TEST_F(StageRenderTest, gridLinesFollowTheZoom) {
    RenderOptions options;
    options.zoom = 16;
    options.grid = true;
    BITMAP* picture = render(15, options);  // 40 x 16 tiles
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 640);
    ASSERT_EQ(picture->h, 256);
    EXPECT_EQ(getpixel(picture, 15, 40), rgbPixel(picture, 0xFF49FB));
    EXPECT_EQ(getpixel(picture, 16, 40), 1);
    EXPECT_EQ(getpixel(picture, 40, 31), rgbPixel(picture, 0xFF49FB));
    EXPECT_EQ(getpixel(picture, 639, 40), rgbPixel(picture, 0x00FF00));
    EXPECT_EQ(getpixel(picture, 40, 255), rgbPixel(picture, 0x00FF00));
    destroy_bitmap(picture);
}

// The door of the loft (kind 18, at tile 37, 10) shows its picture from the
// entity info where the entity editor puts it; the inspect point (kind 2,
// never drawn, at tile 25, 10) shows its number in white.
TEST_F(StageRenderTest, placementsShowPicturesOrKindNumbers) {
    RenderOptions options;
    options.entities = true;
    BITMAP* picture = render(15, options);
    ASSERT_NE(picture, nullptr);
    const Rect door = entityInfoTable()[18].spriteRect;
    BITMAP* sheet = surface(SurfaceId(entityTable().surface[18]));
    BITMAP* marker = surface(SurfaceDebugParts);
    ASSERT_NE(sheet, nullptr);
    const uint8_t* view = entityTable().viewBox[18];
    int left = 37 * 32 - (16 * view[0] - 128) / 8, top = 10 * 32 - (16 * view[1] - 128) / 8;
    int mask = rgbPixel(sheet, MaskColour), compared = 0;
    for (int y = 0; y < door.bottom - door.top; ++y) {
        for (int x = 0; x < door.right - door.left; ++x) {
            int mx = left + x - 37 * 32, my = top + y - 10 * 32;
            bool underMarker = mx >= 0 && mx < 32 && my >= 0 && my < 32 &&
                               getpixel(marker, 160 + mx, my) != mask;
            int c = getpixel(sheet, door.left + x, door.top + y);
            if (c == mask || underMarker)
                continue;
            ASSERT_EQ(getpixel(picture, left + x, top + y), c) << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 500);
    int white = 0;
    for (int y = 10 * 32 + 8; y < 10 * 32 + 24; ++y)
        for (int x = 25 * 32 + 8; x < 25 * 32 + 24; ++x)
            white += getpixel(picture, x, y) == rgbPixel(picture, 0xFFFFFF);
    EXPECT_GT(white, 5);
    destroy_bitmap(picture);
}

TEST_F(StageRenderTest, pngBytesHoldThePicture) {
    BITMAP* picture = render(9, RenderOptions());
    ASSERT_NE(picture, nullptr);
    writeBytes("shaft.png", encodePng(picture));
    BITMAP* back = load_png("shaft.png", nullptr);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->w, picture->w);
    ASSERT_EQ(back->h, picture->h);
    int differing = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            differing += getpixel(back, x, y) != getpixel(picture, x, y);
    EXPECT_EQ(differing, 0);
    destroy_bitmap(back);
    destroy_bitmap(picture);
}

TEST(WorldIndex, doorsLinkToTheStagesTheyLeadTo) {
    std::string script = "#0100\r\n<TRA0003:0090:0010:0005\r\n#0200\r\n<FLJ0001:0201<TRA0099:0091:0001:0002\r\n"
                         "#0201\r\n<END\r\n";
    Placement door;
    door.tileX = 4;
    door.tileY = 6;
    door.event = 100;
    std::vector<StageDoor> doors =
        findDoors(reinterpret_cast<const uint8_t*>(script.data()), script.size(), {door});
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0].event, 100);
    EXPECT_EQ(doors[0].targetStage, 3);
    EXPECT_EQ(doors[0].targetEvent, 90);
    EXPECT_EQ(doors[0].arrivalX, 10);
    EXPECT_EQ(doors[0].arrivalY, 5);
    ASSERT_EQ(doors[0].placedAt.size(), 1u);
    EXPECT_EQ(doors[1].targetStage, 99);
    EXPECT_TRUE(doors[1].placedAt.empty());

    IndexedStage from;
    from.number = 0;
    from.name = "Dock";
    from.doors = doors;
    IndexedStage to;
    to.number = 3;
    to.name = "Tide <caves> & pools";
    std::string page = indexPage({from, to});
    EXPECT_NE(page.find("<li>event 0100, placed at tile (4, 6) &rarr; <a href=\"#stage-3\">3 Tide "
                        "&lt;caves&gt; &amp; pools</a>, event 0090, arriving at tile (10, 5)</li>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<li>event 0200 &rarr; stage 99 (not in the table), event 0091"),
              std::string::npos);
    EXPECT_NE(page.find("<section id=\"stage-3\">"), std::string::npos);
    EXPECT_NE(page.find("<p>No doors.</p>"), std::string::npos);
}

}  // namespace
