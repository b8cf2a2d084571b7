// The surface table: loading, fatal messages, stage slots, clearing.
#include <allegro.h>
#include <loadpng.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "gfx/font.h"
#include "gfx/surfaces.h"
#include "gfx_test_support.h"
#include "test_support.h"

namespace {

class SurfacesTest : public TempDirTest {
protected:
    void TearDown() override {
        releaseSurfaces();
        // Passing null puts the font lookup back to its default path, so a test that points it
        // elsewhere cannot affect the next one.
        setSystemFontPath(nullptr);
        TempDirTest::TearDown();
    }

    // Writes a PNG of the given size and colour at path.
    void writePng(const std::string& name, int w, int h, uint32_t rgb) {
        BITMAP* bitmap = filledBitmap(w, h, rgb);
        ASSERT_EQ(save_png(name.c_str(), bitmap, nullptr), 0);
        destroy_bitmap(bitmap);
    }
};

// The fatal tests check only the end of debug.txt, so that any text written earlier in the log
// does not matter.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(SurfacesTest, clearSurfaceBelowZeroFillsTheBackBufferWithMagenta) {
    setBackBuffer(filledBitmap(64, 32, 0x123456));
    // A negative slot number stands for the back buffer, which is filled with magenta;
    // clearBackBuffer, in contrast, fills it with black.
    clearSurface(-1);
    EXPECT_EQ(countColour(backBuffer(), 0xFF00FF, 0, 0, 64, 32), 64 * 32);
    clearBackBuffer();
    EXPECT_EQ(countColour(backBuffer(), 0x000000, 0, 0, 64, 32), 64 * 32);
}

// Black fills the clip rectangle, as clear_to_color does, at both depths.
TEST_F(SurfacesTest, clearingTheBackBufferFillsItsClipRectangle) {
    for (int depth : {24, 32}) {
        BITMAP* back = create_bitmap_ex(depth, 40, 30);
        clear_to_color(back, makecol_depth(depth, 10, 20, 30));
        setBackBuffer(back);
        set_clip_rect(back, 3, 4, 21, 12);
        clearBackBuffer();
        // The clip corners are inclusive, so 3..21 by 4..12 is 19 x 9 pixels, and no pixel outside
        // it turns black.
        EXPECT_EQ(countColour(back, 0x000000, 0, 0, 40, 30), 19 * 9) << depth;
        EXPECT_EQ(countColour(back, 0x000000, 3, 4, 22, 13), 19 * 9) << depth;
    }
}

TEST_F(SurfacesTest, clearSurfaceAboveLastSlotChangesNothing) {
    setBackBuffer(filledBitmap(8, 8, 0x123456));
    setSurface(32, filledBitmap(8, 8, 0x654321));
    // Slot 33 is past the last slot and is ignored; slot 32 is the last valid one and is cleared
    // to magenta.
    clearSurface(33);
    EXPECT_EQ(countColour(backBuffer(), 0x123456, 0, 0, 8, 8), 64);
    EXPECT_EQ(countColour(surface(32), 0x654321, 0, 0, 8, 8), 64);
    clearSurface(32);
    EXPECT_EQ(countColour(surface(32), 0xFF00FF, 0, 0, 8, 8), 64);
}

TEST_F(SurfacesTest, tilesetRowsCountsWhole32PixelRows) {
    // Rows are height / 32 rounded down: 100 gives 3, 31 gives 0 and 512 gives 16.
    const int cases[][2] = {{96, 3}, {100, 3}, {31, 0}, {512, 16}};
    for (const auto& c : cases) {
        setSurface(SurfaceTileset, filledBitmap(32, c[0], 0));
        EXPECT_EQ(tilesetRows(), c[1]) << c[0] << " pixels high";
    }
    setSurface(SurfaceTileset, nullptr);
    EXPECT_EQ(tilesetRows(), 0);
}

TEST_F(SurfacesTest, loadSurfaceReadsPngAndOtherFormats) {
    writePng("a.png", 20, 10, 0x00FF00);
    BITMAP* bmp = filledBitmap(5, 6, 0x0000FF);
    ASSERT_EQ(save_bitmap("b.bmp", bmp, nullptr), 0);
    destroy_bitmap(bmp);
    // The third argument picks the format: 1 for PNG, 0 for the other formats such as BMP. The
    // call returns the slot number.
    EXPECT_EQ(loadSurface(12, "a.png", 1), 12);
    ASSERT_NE(surface(12), nullptr);
    EXPECT_EQ(surface(12)->w, 20);
    EXPECT_EQ(rgbAt(surface(12), 3, 3), 0x00FF00u);
    // Loading into an occupied slot replaces its bitmap, which the new 5-pixel width shows.
    EXPECT_EQ(loadSurface(12, "b.bmp", 0), 12);
    EXPECT_EQ(surface(12)->w, 5);
    EXPECT_EQ(rgbAt(surface(12), 1, 1), 0x0000FFu);
}

TEST_F(SurfacesTest, missingImageIsFatalWithItsPath) {
    // Fatal errors end the process, so they run in a child. The parent then reads exit code 2 and
    // the message appended to debug.txt.
    ChildResult r = runInChild([] { loadSurface(12, "data/ArmsImage.png", 1); });
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(endsWith(readFile("debug.txt"), "Can't find image data/ArmsImage.png"))
        << readFile("debug.txt");
}

TEST_F(SurfacesTest, failedReloadOfOccupiedSlotIsFatalForTheNewPath) {
    writePng("old.png", 4, 4, 0xFF0000);
    ChildResult r = runInChild([] {
        loadSurface(3, "old.png", 1);
        // The second load names a missing file while the slot already holds old.png, and the
        // message names the new path.
        loadSurface(3, "gone.bmp", 0);
    });
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(endsWith(readFile("debug.txt"), "Can't find image gone.bmp")) << readFile("debug.txt");
}

TEST_F(SurfacesTest, unknownFormatNumberIsFatal) {
    writePng("a.png", 4, 4, 0xFF0000);
    // The format number 2 is outside the accepted values, so the call is fatal even though the
    // file exists.
    ChildResult r = runInChild([] { loadSurface(4, "a.png", 2); });
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(endsWith(readFile("debug.txt"), "Invalid img format number")) << readFile("debug.txt");
}

TEST_F(SurfacesTest, stageLoadersEmptyTheirSlotWhenTheFileIsMissing) {
    writePng("tiles.png", 64, 96, 0x101010);
    writePng("bg.png", 16, 16, 0x202020);
    writePng("s1.png", 8, 8, 0x303030);
    loadTileset("tiles.png");
    loadBackground("bg.png");
    loadStageSheets("s1.png", "s1.png");
    EXPECT_EQ(tilesetRows(), 3);
    EXPECT_NE(surface(SurfaceBackground), nullptr);
    EXPECT_NE(surface(SurfaceStageSheet1), nullptr);
    EXPECT_NE(surface(SurfaceStageSheet2), nullptr);
    // Unlike loadSurface, a stage loader whose file is missing empties its slot and does not end
    // the process. The second sheet goes while the first stays.
    loadTileset("none.png");
    loadBackground("none.png");
    loadStageSheets("s1.png", "none.png");
    EXPECT_EQ(surface(SurfaceTileset), nullptr);
    EXPECT_EQ(surface(SurfaceBackground), nullptr);
    EXPECT_NE(surface(SurfaceStageSheet1), nullptr);
    EXPECT_EQ(surface(SurfaceStageSheet2), nullptr);
}

TEST_F(SurfacesTest, releaseEmptiesEverySlotAndTheBackBuffer) {
    setBackBuffer(filledBitmap(4, 4, 0));
    for (SurfaceId id = 0; id < SurfaceCount; ++id)
        setSurface(id, filledBitmap(2, 2, 0));
    releaseSurfaces();
    EXPECT_EQ(backBuffer(), nullptr);
    // Releasing the surfaces also clears the game font.
    EXPECT_EQ(gameFont(), nullptr);
    for (SurfaceId id = 0; id < SurfaceCount; ++id)
        EXPECT_EQ(surface(id), nullptr) << id;
    // Slot numbers outside the table read as null, not as an error.
    EXPECT_EQ(surface(-1), nullptr);
    EXPECT_EQ(surface(33), nullptr);
}

}  // namespace

namespace {

struct StartUpImage {
    SurfaceId id;
    const char* path;
};

// The slots and paths the start-up loader is expected to fill from files, in table order; slot
// numbers not listed here are checked separately.
const StartUpImage startUpImages[] = {
    {0, "data/Title.png"},        {1, "data/Particle.png"},    {3, "DEBUG/frame.png"},
    {4, "DEBUG/parts.png"},       {5, "DEBUG/VL_Tiles32.png"}, {6, "data/Fade.png"},
    {8, "data/ItemImage.png"},    {11, "data/Arms.png"},       {12, "data/ArmsImage.png"},
    {14, "data/StageImage.png"},  {16, "data/MyChar.png"},     {17, "data/Bullet.png"},
    {19, "data/Caret.png"},       {20, "data/npc/NpcSym.png"}, {23, "data/npc/NpcRegu.png"},
    {26, "data/TextBox.png"},     {27, "data/Face.png"},
};

// Writes every start-up image, each id + 1 pixels wide, but the skipped ones.
void writeStartUpImages(const char* skipA = nullptr, const char* skipB = nullptr) {
    mkdir("data", 0755);
    mkdir("data/npc", 0755);
    mkdir("DEBUG", 0755);
    for (const StartUpImage& image : startUpImages) {
        std::string path = image.path;
        if ((skipA && path == skipA) || (skipB && path == skipB))
            continue;
        // Each image is id + 1 pixels wide, so the width found in a slot shows which file went
        // into it.
        BITMAP* bitmap = filledBitmap(image.id + 1, 3, 0x405060);
        save_png(image.path, bitmap, nullptr);
        destroy_bitmap(bitmap);
    }
}

TEST_F(SurfacesTest, startUpFillsEveryStartUpSlotAndNoOther) {
    writeStartUpImages();
    loadSurfaces();
    for (const StartUpImage& image : startUpImages) {
        ASSERT_NE(surface(image.id), nullptr) << image.path;
        EXPECT_EQ(surface(image.id)->w, image.id + 1) << image.path;
    }
    ASSERT_NE(surface(7), nullptr);
    // Slot 7 is not loaded from a listed file yet has a fixed 452x279 size.
    EXPECT_EQ(surface(7)->w, 452);
    EXPECT_EQ(surface(7)->h, 279);
    for (SurfaceId id : {30, 31, 32}) {
        ASSERT_NE(surface(id), nullptr);
        EXPECT_EQ(surface(id)->w, 460);
        // Slots 30 to 32 are 460 pixels wide and are expected to start out fully magenta in at
        // least their top 20 rows.
        EXPECT_EQ(countColour(surface(id), 0xFF00FF, 0, 0, 460, 20), 460 * 20);
    }
    for (SurfaceId id : {2, 9, 10, 13, 15, 18, 21, 22, 24, 25, 28, 29})
        EXPECT_EQ(surface(id), nullptr) << id;
    ASSERT_NE(gameFont(), nullptr);
    EXPECT_EQ(gameFont()->height, 20);
}

TEST_F(SurfacesTest, startUpStopsAtTheFirstMissingImageInLoadingOrder) {
    // Two images are missing, and the message names Fade.png, so slot 6 is loaded before slot 27
    // and loading stops at the first failure.
    writeStartUpImages("data/Face.png", "data/Fade.png");
    ChildResult r = runInChild([] { loadSurfaces(); });
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(endsWith(readFile("debug.txt"), "Can't find image data/Fade.png")) << readFile("debug.txt");
}

// On a machine without the system font, start-up opens the game's own
// bitmap font through the font layer at its one 20-pixel strike.
TEST_F(SurfacesTest, withoutTheSystemFontTheGamesOwnFontIsUsed) {
    setSystemFontPath("no-such-system-font.ttf");
    writeStartUpImages();
    // Copies the game's own font file from the source tree into the temporary directory.
    writeBytes("data/coure.fon", readBytes(QUILL_SOURCE_DIR "/game/data/coure.fon"));
    loadSurfaces();
    Font* font = gameFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height, 20);
    EXPECT_EQ(font->ascent, 16);
    // Each 'A' advances 12 pixels in this font's 20-pixel strike.
    EXPECT_EQ(fontTextWidth(font, "AA"), 24);
    BITMAP* canvas = filledBitmap(40, 30, 0);
    drawFontText(canvas, font, "A", 0, 0, pixelOf(canvas, 0xFFFFFF), -1);
    EXPECT_EQ(countColour(canvas, 0xFFFFFF, 0, 2, 12, 3), 6) << "the top of the A, x 3-8";
    EXPECT_EQ(countColour(canvas, 0xFFFFFF, 0, 0, 40, 2), 0) << "nothing above the caps";
    destroy_bitmap(canvas);
}

TEST_F(SurfacesTest, withNeitherFontStartUpEnds) {
    setSystemFontPath("no-such-system-font.ttf");
    writeStartUpImages();
    // Neither the system font nor data/coure.fon exists here, so start-up ends with exit code 2.
    ChildResult r = runInChild([] { loadSurfaces(); });
    EXPECT_EQ(r.exitCode, 2);
    // The check compares the whole of debug.txt, so this message must be the only thing written to
    // it.
    EXPECT_EQ(readFile("debug.txt"), "Can't load the font!");
}

}  // namespace
