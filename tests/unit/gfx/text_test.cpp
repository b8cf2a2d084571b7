// Text operations: white, transparent, on the right bitmap and in the right
// format.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gfx/font.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "gfx_test_support.h"

namespace {

// The game's own font on this system.
const char* const DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class TextTest : public testing::Test {
protected:
    // Back buffer and expected picture start as the same fill, so any pixel the call under test
    // draws shows up as a difference. white is 0xFFFFFF as a pixel value in expected's format, for
    // comparing with getpixel.
    void SetUp() override {
        ASSERT_EQ(fontLayerInit(), 0);
        Font* f = loadFont(DejaVu);
        ASSERT_NE(f, nullptr);
        setFontHeight(f, 20);
        setGameFont(f);
        setBackBuffer(filledBitmap(400, 100, 0x102030));
        expected = filledBitmap(400, 100, 0x102030);
        white = pixelOf(expected, 0xFFFFFF);
    }
    void TearDown() override {
        destroy_bitmap(expected);
        releaseSurfaces();
    }

    // Pixels where the back buffer differs from the expected picture.
    int differences(BITMAP* actual) {
        int n = 0;
        // The loops are fixed to the 400 x 100 size that SetUp gives both bitmaps.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                n += getpixel(actual, x, y) != getpixel(expected, x, y);
        return n;
    }

    BITMAP* expected = nullptr;
    int white = 0;
};

TEST_F(TextTest, fontTextIsWhiteOnTransparent) {
    drawText("Quill", 4, 6);
    // A background of -1 asks for none, so only glyph pixels change and the fill shows between
    // them.
    drawFontText(expected, gameFont(), "Quill", 4, 6, white, -1);
    EXPECT_EQ(differences(backBuffer()), 0);
    // An empty drawing would also match the untouched picture; more than 20 white pixels shows the
    // word was actually drawn.
    EXPECT_GT(countColour(backBuffer(), 0xFFFFFF, 0, 0, 400, 100), 20);
}

TEST_F(TextTest, numbersUseDecimalFormatAndRightAlignmentEndsAtX) {
    drawNumber(10, 10, -305);
    drawNumberRight(168, 30, 12);
    drawFontText(expected, gameFont(), "-305", 10, 10, white, -1);
    // Right alignment starts the text its own width left of x, so the text ends at 168.
    drawFontText(expected, gameFont(), "12", 168 - fontTextWidth(gameFont(), "12"), 30, white, -1);
    EXPECT_EQ(differences(backBuffer()), 0);
}

TEST_F(TextTest, textTwiceThickensOnTheSurface) {
    setSurface(SurfaceTextLine1, filledBitmap(400, 100, 0x102030));
    drawTextTwice(SurfaceTextLine1, "Hm", 2, 0);
    drawFontText(expected, gameFont(), "Hm", 2, 0, white, -1);
    // The second pass, one pixel to the right, is what thickens the strokes.
    drawFontText(expected, gameFont(), "Hm", 3, 0, white, -1);
    EXPECT_EQ(differences(surface(SurfaceTextLine1)), 0);
    // Drawing goes only to the named surface, so the back buffer holds no white.
    EXPECT_EQ(countColour(backBuffer(), 0xFFFFFF, 0, 0, 400, 100), 0);
}

TEST_F(TextTest, plainOperationsUseTheBuiltInFontAndFormats) {
    drawPlainText("abc", 0, 0);
    drawPlainNumber(0, 10, 42);
    drawPlainNumberRight(200, 20, 42);
    drawPlainHex(0, 30, 0x210);
    drawPlainHex(0, 40, 0);
    // font is Allegro's built-in global font, not the game font loaded in SetUp.
    textout_ex(expected, font, "abc", 0, 0, white, -1);
    textout_ex(expected, font, "42", 0, 10, white, -1);
    textout_ex(expected, font, "42", 200 - text_length(font, "42"), 20, white, -1);
    // Hex comes out in capitals with a 0X prefix, so 0x210 gives "0X210", while 0 gives a bare
    // "0".
    textout_ex(expected, font, "0X210", 0, 30, white, -1);
    textout_ex(expected, font, "0", 0, 40, white, -1);
    EXPECT_EQ(differences(backBuffer()), 0);
}

TEST_F(TextTest, emptyPlainTextDrawsNothing) {
    drawPlainText("", 0, 0);
    // A null pointer, like the empty string, counts as nothing to draw.
    drawPlainText(nullptr, 0, 0);
    EXPECT_EQ(differences(backBuffer()), 0);
}

}  // namespace
