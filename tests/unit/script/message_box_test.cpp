// The message box: characters at fixed 11-pixel steps drawn twice, the three
// rotating line images, the frame slices and what each operation keeps.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gfx/font.h"
#include "gfx/surfaces.h"
#include "gfx/gfx_test_support.h"
#include "script/message_box.h"

namespace {

// The game's own font on this system.
const char* const DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// Each frame slice gets its own colour so that a pixel's colour tells which slice landed there;
// MiddleFirstRow marks where each copy of the middle slice begins.
const uint32_t Background = 0x101010;
const uint32_t Top = 0xC00000;
const uint32_t Middle = 0x00A000;
const uint32_t MiddleFirstRow = 0xE0E000;
const uint32_t Bottom = 0x0000C0;

class MessageBoxTest : public testing::Test {
protected:
    // The font is loaded and installed before anything draws. Line images start as MaskColour so
    // that masked blits skip the pixels no character touched. The box is closed last so every test
    // begins from a closed box.
    void SetUp() override {
        ASSERT_EQ(fontLayerInit(), 0);
        Font* font = loadFont(DejaVu);
        ASSERT_NE(font, nullptr);
        setFontHeight(font, 20);
        setGameFont(font);
        // Walks the ids from SurfaceTextLine0 to SurfaceTextLine2 with ++, treating the three line
        // ids as consecutive.
        for (SurfaceId id = SurfaceTextLine0; id <= SurfaceTextLine2; ++id)
            setSurface(id, filledBitmap(460, 20, MaskColour));
        setSurface(SurfaceTextBox, makeFrame());
        setBackBuffer(filledBitmap(640, 480, Background));
        closeMessageBox();
    }
    void TearDown() override {
        closeMessageBox();
        releaseSurfaces();
    }

    // Three slices of 488 x 16: top, middle (its first row marked), bottom.
    static BITMAP* makeFrame() {
        // Rows 0 to 15 are Top, 16 to 31 are Middle with row 16 in MiddleFirstRow, and 32 to 47
        // are Bottom.
        BITMAP* frame = filledBitmap(488, 48, Top);
        rectfill(frame, 0, 16, 487, 31, pixelOf(frame, Middle));
        hline(frame, 0, 16, 487, pixelOf(frame, MiddleFirstRow));
        rectfill(frame, 0, 32, 487, 47, pixelOf(frame, Bottom));
        return frame;
    }

    // The back buffer as the frame alone should leave it.
    static BITMAP* expectedFrame() {
        BITMAP* b = filledBitmap(640, 480, Background);
        // The drawn frame covers x from 77 to 564, which is the slices' 488 pixels. Rows 320 to
        // 447 hold one top slice, six middle copies and one bottom slice, eight slices of 16 rows
        // in all.
        rectfill(b, 77, 320, 564, 335, pixelOf(b, Top));
        for (int i = 0; i < 6; ++i) {
            // Copy i starts at row 336 + 16i, so copy 5 covers rows 416 to 431 and the bottom
            // slice follows at 432.
            hline(b, 77, 336 + 16 * i, 564, pixelOf(b, MiddleFirstRow));
            rectfill(b, 77, 337 + 16 * i, 564, 351 + 16 * i, pixelOf(b, Middle));
        }
        rectfill(b, 77, 432, 564, 447, pixelOf(b, Bottom));
        return b;
    }

    // A line image holding the given characters typed from the start.
    static BITMAP* expectedLine(const char* text) {
        BITMAP* line = filledBitmap(460, 20, MaskColour);
        int white = pixelOf(line, 0xFFFFFF);
        // Character n, counting from 1, is drawn at x = 11n and again at 11n + 1. For "XYZ" that
        // puts X at 11 and 12, Y at 22 and 23, and Z at 33 and 34.
        for (int n = 1; text[n - 1] != '\0'; ++n) {
            char one[2] = {text[n - 1], '\0'};
            drawFontText(line, gameFont(), one, 11 * n, 0, white, -1);
            drawFontText(line, gameFont(), one, 11 * n + 1, 0, white, -1);
        }
        return line;
    }

    // Reads only a's dimensions, so b must be at least as large as a.
    static int differences(BITMAP* a, BITMAP* b) {
        int n = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x)
                n += getpixel(a, x, y) != getpixel(b, x, y);
        return n;
    }

    // Compares a line image with the characters it should hold.
    static int lineDifferences(SurfaceId id, const char* text) {
        BITMAP* expected = expectedLine(text);
        int n = differences(surface(id), expected);
        destroy_bitmap(expected);
        return n;
    }

    static void type(const char* text) {
        for (const char* c = text; *c; ++c)
            typeCharacter(uint8_t(*c));
    }

    // The frame with the three given line images masked over it, top to bottom.
    static int boxDifferences(SurfaceId first, SurfaceId second, SurfaceId third) {
        // Line images go at x 97 and y 340, 372 and 404, one every 32 rows, in the order given
        // from top to bottom.
        BITMAP* expected = expectedFrame();
        SurfaceId order[3] = {first, second, third};
        for (int i = 0; i < 3; ++i)
            masked_blit(surface(order[i]), expected, 0, 0, 97, 340 + 32 * i, 460, 20);
        int n = differences(backBuffer(), expected);
        destroy_bitmap(expected);
        return n;
    }

    static int whitePixels(SurfaceId id) { return countColour(surface(id), 0xFFFFFF, 0, 0, 460, 20); }
};

TEST_F(MessageBoxTest, charactersStandElevenPixelsApartDrawnTwice) {
    openMessageBox();
    type("XYZ");
    EXPECT_EQ(messageColumn(), 3);
    EXPECT_EQ(lineDifferences(SurfaceTextLine0, "XYZ"), 0);
    // Guards against a font that draws nothing, which would make the expected and actual images
    // both blank and equal.
    EXPECT_GT(whitePixels(SurfaceTextLine0), 60);
    // The first character stands 11 pixels in; each is two pixels thicker.
    EXPECT_EQ(countColour(surface(SurfaceTextLine0), 0xFFFFFF, 0, 0, 11, 20), 0);
    EXPECT_GT(countColour(surface(SurfaceTextLine0), 0xFFFFFF, 11, 0, 22, 20), 0);
    EXPECT_EQ(whitePixels(SurfaceTextLine1), 0);
    EXPECT_EQ(whitePixels(SurfaceTextLine2), 0);
}

TEST_F(MessageBoxTest, fourthLineReusesTheFirstImageAndScrollsTheBox) {
    openMessageBox();
    type("A");
    newLine();
    type("B");
    newLine();
    type("C");
    EXPECT_EQ(messageLine(), 2);
    drawMessageBox();
    EXPECT_EQ(boxDifferences(SurfaceTextLine0, SurfaceTextLine1, SurfaceTextLine2), 0);
    EXPECT_EQ(lineDifferences(SurfaceTextLine2, "C"), 0);

    // Line index 3 wraps to the first image, which is wiped and reused, while the column returns
    // to 0.
    newLine();
    EXPECT_EQ(messageLine(), 3);
    EXPECT_EQ(messageColumn(), 0);
    EXPECT_EQ(whitePixels(SurfaceTextLine0), 0);
    type("D");
    EXPECT_EQ(lineDifferences(SurfaceTextLine0, "D"), 0);
    EXPECT_EQ(lineDifferences(SurfaceTextLine1, "B"), 0);
    EXPECT_EQ(lineDifferences(SurfaceTextLine2, "C"), 0);
    // The back buffer is reset before redrawing, since masked line images would leave earlier text
    // showing through.
    clear_to_color(backBuffer(), pixelOf(backBuffer(), Background));
    drawMessageBox();
    EXPECT_EQ(boxDifferences(SurfaceTextLine1, SurfaceTextLine2, SurfaceTextLine0), 0);
    // Shows that the rotated order really differs, so the previous check cannot pass vacuously.
    EXPECT_NE(boxDifferences(SurfaceTextLine0, SurfaceTextLine1, SurfaceTextLine2), 0);

    // Line index 4 reuses the second image and rotates the order once more, to images 2, 0 and 1.
    newLine();
    type("E");
    clear_to_color(backBuffer(), pixelOf(backBuffer(), Background));
    drawMessageBox();
    EXPECT_EQ(lineDifferences(SurfaceTextLine1, "E"), 0);
    EXPECT_EQ(boxDifferences(SurfaceTextLine2, SurfaceTextLine0, SurfaceTextLine1), 0);
}

TEST_F(MessageBoxTest, frameSlicesStandAtTheirPlaces) {
    openMessageBox();
    EXPECT_EQ(messageBoxFlags(), BoxTextShown | BoxFrameShown);
    drawMessageBox();
    BITMAP* expected = expectedFrame();
    EXPECT_EQ(differences(backBuffer(), expected), 0);
    destroy_bitmap(expected);
}

// Clearing resets the line and column and wipes all three images, but keeps both flags, so the
// frame still draws and typing restarts in the first image.
TEST_F(MessageBoxTest, clearingTheTextKeepsTheFrame) {
    openMessageBox();
    type("Q");
    newLine();
    type("R");
    clearMessageText();
    EXPECT_EQ(messageBoxFlags(), BoxTextShown | BoxFrameShown);
    EXPECT_EQ(messageLine(), 0);
    EXPECT_EQ(messageColumn(), 0);
    for (SurfaceId id = SurfaceTextLine0; id <= SurfaceTextLine2; ++id)
        EXPECT_EQ(whitePixels(id), 0) << id;
    drawMessageBox();
    BITMAP* expected = expectedFrame();
    EXPECT_EQ(differences(backBuffer(), expected), 0);
    destroy_bitmap(expected);
    type("S");
    EXPECT_EQ(lineDifferences(SurfaceTextLine0, "S"), 0);
}

// A closed box leaves the back buffer untouched, yet its line images keep their text until the
// next open.
TEST_F(MessageBoxTest, closedBoxDrawsNothingAndKeepsItsLines) {
    openMessageBox();
    type("W");
    closeMessageBox();
    EXPECT_EQ(messageBoxFlags(), 0);
    EXPECT_FALSE(isTextShown());
    drawMessageBox();
    EXPECT_EQ(countColour(backBuffer(), Background, 0, 0, 640, 480), 640 * 480);
    EXPECT_EQ(lineDifferences(SurfaceTextLine0, "W"), 0);
    // Opening again wipes them.
    openMessageBox();
    EXPECT_EQ(whitePixels(SurfaceTextLine0), 0);
}

TEST_F(MessageBoxTest, longLineIsCutAtTheImageEdge) {
    openMessageBox();
    // Characters 41 to 45 would start at x = 451 and beyond, past the 460-pixel image. The column
    // still counts to 45, and nothing spills into the next line.
    for (int i = 0; i < 45; ++i)
        typeCharacter('M');
    EXPECT_EQ(messageColumn(), 45);
    EXPECT_GT(countColour(surface(SurfaceTextLine0), 0xFFFFFF, 440, 0, 460, 20), 0);
    EXPECT_EQ(whitePixels(SurfaceTextLine1), 0);
}

}  // namespace
