// The font layer: size search, glyph cache, width and drawing, on the
// system's DejaVuSans and on a small bitmap font built here.
#include <allegro.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx_test_support.h"
#include "test_support.h"

namespace {

// The tests need this system path to exist; if loadFont returns null here, the fixture's SetUp
// assertion stops the test.
const char* const DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The font layer must be initialised before loadFont; TearDown undoes the steps in reverse
        // order, destroying the font before fontLayerExit.
        ASSERT_EQ(fontLayerInit(), 0);
        font = loadFont(DejaVu);
        ASSERT_NE(font, nullptr);
        canvas = filledBitmap(400, 100, 0);
        white = pixelOf(canvas, 0xFFFFFF);
    }
    void TearDown() override {
        destroyFont(font);
        destroy_bitmap(canvas);
        fontLayerExit();
        TempDirTest::TearDown();
    }

    // Line height of pixel size n: whole-pixel ascender plus descender.
    int lineHeightAt(int n) {
        // FreeType keeps one active size per face, so the size under test is set only for this
        // measurement, and the font's own pixelSize is restored before returning so that later
        // drawing is unaffected.
        FT_Set_Pixel_Sizes(font->face, 0, n);
        const FT_Size_Metrics& m = font->face->size->metrics;
        // The metrics are 26.6 fixed point, so >> 6 gives whole pixels; the descender is negative
        // in FreeType, hence the abs.
        int h = std::abs(int(m.ascender >> 6)) + std::abs(int(m.descender >> 6));
        FT_Set_Pixel_Sizes(font->face, 0, font->pixelSize);
        return h;
    }

    int lit() { return countColour(canvas, 0xFFFFFF, 0, 0, canvas->w, canvas->h); }

    // Leftmost and rightmost lit columns; -1 when nothing is lit.
    std::pair<int, int> litColumns() {
        int first = -1, last = -1;
        // Scans column by column, so the first white pixel found marks the leftmost lit column and
        // the last marks the rightmost.
        for (int x = 0; x < canvas->w; ++x)
            for (int y = 0; y < canvas->h; ++y)
                if (rgbAt(canvas, x, y) == 0xFFFFFF) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }

    Font* font = nullptr;
    BITMAP* canvas = nullptr;
    int white = 0;
};

// The requested height is kept in font->height even when no pixel size renders it exactly.
// DejaVuSans at pixel size 16 has a 19-pixel line, and size 17 already goes past 20.
TEST_F(FontTest, heightSearchGivesExactLineOrLargestBelow) {
    ASSERT_EQ(setFontHeight(font, 20), 0);
    EXPECT_EQ(font->height, 20);
    int line = lineHeightAt(font->pixelSize);
    // Prints the measured values, so a failure on a machine with another build of the font shows
    // the size that was chosen.
    std::printf("DejaVuSans height 20: pixel size %d, line %d\n", font->pixelSize, line);
    EXPECT_LE(line, 20);
    if (line < 20) {
        EXPECT_GT(lineHeightAt(font->pixelSize + 1), 20);
    }
    EXPECT_EQ(line, 19);
    EXPECT_EQ(font->pixelSize, 16);
    EXPECT_EQ(font->ascent, int(font->face->size->metrics.ascender >> 6));
}

// The game's font, DejaVuSansMono, asked for height 20: no pixel size
// renders a 20-pixel line (16 gives 19, 17 gives 21), so the search settles
// on 16 and its 19-pixel line; every letter and digit then advances 10
// pixels, which the message box's 11-pixel cells hold with a pixel to spare
// for the second, thickening copy.
TEST(GameFont, monospacedFaceSettlesOnSize16AndAdvancesTenPixels) {
    // Plain TEST with no fixture, so the font layer is set up and shut down here by hand.
    ASSERT_EQ(fontLayerInit(), 0);
    Font* mono = loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_NE(mono, nullptr);
    ASSERT_EQ(setFontHeight(mono, 20), 0);
    EXPECT_EQ(mono->pixelSize, 16);
    EXPECT_EQ(mono->height, 20);
    EXPECT_EQ(mono->ascent, 15);
    const FT_Size_Metrics& m = mono->face->size->metrics;
    EXPECT_EQ(std::abs(int(m.ascender >> 6)) + std::abs(int(m.descender >> 6)), 19);
    for (const char* text : {"I", "l", "i", ".", "W", "M", "m", "0", "7"})
        EXPECT_EQ(fontTextWidth(mono, text), 10) << text;
    // Twelve characters at 10 pixels each gives 120, so no kerning or extra spacing is added
    // between them.
    EXPECT_EQ(fontTextWidth(mono, "Illumination"), 120);
    destroyFont(mono);
    fontLayerExit();
}

TEST_F(FontTest, heightSearchGoesDownWhenTheFirstSizeIsTooTall) {
    ASSERT_EQ(setFontHeight(font, 40), 0);
    int line = lineHeightAt(font->pixelSize);
    EXPECT_LE(line, 40);
    EXPECT_GT(lineHeightAt(font->pixelSize + 1), 40);
    // A line is taller than its pixel size, so the size that fits a 40-pixel line is below 40.
    EXPECT_LT(font->pixelSize, 40);
}

TEST_F(FontTest, sameHeightKeepsTheCacheAndANewHeightEmptiesIt) {
    setFontHeight(font, 20);
    // The glyphs array is indexed by FreeType glyph index, not by character code.
    unsigned g = FT_Get_Char_Index(font->face, 'A');
    drawFontText(canvas, font, "A", 0, 0, white, -1);
    ASSERT_TRUE(font->glyphs[g].cached);
    // Keeps the mask pointer, so the next checks can tell that an unchanged height keeps the very
    // same cached bitmap.
    uint8_t* mask = font->glyphs[g].mask;
    EXPECT_EQ(setFontHeight(font, 20), 0);
    EXPECT_TRUE(font->glyphs[g].cached);
    EXPECT_EQ(font->glyphs[g].mask, mask);
    EXPECT_EQ(setFontHeight(font, 30), 0);
    // A different height empties the entry, clearing both the flag and the mask pointer.
    EXPECT_FALSE(font->glyphs[g].cached);
    EXPECT_EQ(font->glyphs[g].mask, nullptr);
}

TEST_F(FontTest, zeroOrNegativeHeightIsRefusedAndChangesNothing) {
    setFontHeight(font, 20);
    drawFontText(canvas, font, "A", 0, 0, white, -1);
    unsigned g = FT_Get_Char_Index(font->face, 'A');
    int size = font->pixelSize;
    for (int h : {0, -1, -20}) {
        // Each refused height returns -1 and leaves height, pixel size and cache exactly as they
        // were.
        EXPECT_EQ(setFontHeight(font, h), -1) << h;
        EXPECT_EQ(font->height, 20);
        EXPECT_EQ(font->pixelSize, size);
        EXPECT_TRUE(font->glyphs[g].cached);
    }
}

TEST_F(FontTest, textIsDrawnAsOneColourMaskBelowItsTop) {
    setFontHeight(font, 20);
    drawFontText(canvas, font, "Hello", 10, 30, white, -1);
    EXPECT_GT(lit(), 50);
    // No anti-aliasing: every pixel is either untouched or the text colour.
    EXPECT_EQ(lit() + countColour(canvas, 0, 0, 0, canvas->w, canvas->h), canvas->w * canvas->h);
    // Text drawn with its top at y 30 stays within rows 30..49 for a 20-pixel height.
    EXPECT_EQ(countColour(canvas, 0xFFFFFF, 0, 0, canvas->w, 30), 0);
    EXPECT_EQ(countColour(canvas, 0xFFFFFF, 0, 50, canvas->w, canvas->h), 0);
    EXPECT_GE(litColumns().first, 10);
}

TEST_F(FontTest, textBelowTheClipOrRightOfItDrawsNothing) {
    setFontHeight(font, 20);
    set_clip_rect(canvas, 0, 0, 199, 49);
    drawFontText(canvas, font, "Hello", 10, 51, white, 0x0000FF);
    drawFontText(canvas, font, "Hello", 201, 10, white, 0x0000FF);
    // With a 20-pixel height, text at y -22 ends above row 0. Together with the text below the
    // clip and the text right of it, nothing is drawn, including the background colour passed as
    // 0x0000FF.
    drawFontText(canvas, font, "Hello", 10, -22, white, 0x0000FF);
    set_clip_rect(canvas, 0, 0, canvas->w - 1, canvas->h - 1);
    EXPECT_EQ(countColour(canvas, 0, 0, 0, canvas->w, canvas->h), canvas->w * canvas->h);
}

TEST_F(FontTest, backgroundFillsTheTextBoxFirst) {
    setFontHeight(font, 20);
    int width = fontTextWidth(font, "Hi");
    drawFontText(canvas, font, "Hi", 5, 5, white, pixelOf(canvas, 0x0000FF));
    int box = countColour(canvas, 0x0000FF, 5, 5, 5 + width, 25) +
              countColour(canvas, 0xFFFFFF, 5, 5, 5 + width, 25);
    // The background covers the whole box, width by the 20-pixel height, and the glyphs then cover
    // part of it in white.
    EXPECT_EQ(box, width * 20);
    EXPECT_EQ(countColour(canvas, 0x0000FF, 0, 0, canvas->w, canvas->h),
              countColour(canvas, 0x0000FF, 5, 5, 5 + width, 25));
}

TEST_F(FontTest, widthSkipsZeroAdvanceGlyphsAndTheirSpacing) {
    // A Font built by hand with four cached entries and no face, so only the advance and spacing
    // arithmetic is tested. The bytes 1 to 3 in the strings pick entries 1 to 3.
    Font constructed;
    GlyphEntry glyphs[4];
    const int advances[4] = {0, 10, 0, 12};
    for (int i = 0; i < 4; ++i) {
        glyphs[i].cached = true;
        glyphs[i].advanceX = advances[i];
    }
    constructed.glyphs = glyphs;
    constructed.glyphCount = 4;
    // Advances 10, 0 and 12 sum to 22.
    EXPECT_EQ(fontTextWidth(&constructed, "\x01\x02\x03"), 22);
    constructed.spacing = 1;
    // With spacing 1 the sum is 24: spacing is added only after the two glyphs with a nonzero
    // advance.
    EXPECT_EQ(fontTextWidth(&constructed, "\x01\x02\x03"), 24);
    // A code point past the face's glyphs has no glyph at all.
    EXPECT_EQ(fontTextWidth(&constructed, "\x01\x7F"), 11);
}

TEST_F(FontTest, rightAlignedNumberEndsAtItsX) {
    setFontHeight(font, 20);
    int width = fontTextWidth(font, "12");
    ASSERT_GT(width, 0);
    // Right alignment puts the text's start at 168 minus its width, so the pixels must match plain
    // drawing at that x.
    drawFontTextFormattedRight(canvas, font, 168, 10, white, -1, "%d", 12);
    BITMAP* expected = filledBitmap(400, 100, 0);
    drawFontText(expected, font, "12", 168 - width, 10, white, -1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(getpixel(canvas, x, y), getpixel(expected, x, y)) << x << "," << y;
    destroy_bitmap(expected);
    EXPECT_LT(litColumns().second, 168);
    // The last lit column is below 168 and no more than 4 pixels short of it, the room left by the
    // digit's side bearing.
    EXPECT_GE(litColumns().second, 168 - 4);
}

TEST_F(FontTest, formattedTextMatchesThePlainText) {
    setFontHeight(font, 20);
    // "%d-%s" with -45 and "ab" formats to "-45-ab", the string drawn plainly for comparison.
    drawFontTextFormatted(canvas, font, 3, 4, white, -1, "%d-%s", -45, "ab");
    BITMAP* expected = filledBitmap(400, 100, 0);
    drawFontText(expected, font, "-45-ab", 3, 4, white, -1);
    int same = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            same += getpixel(canvas, x, y) == getpixel(expected, x, y);
    EXPECT_EQ(same, 400 * 100);
    EXPECT_GT(lit(), 0);
    destroy_bitmap(expected);
}

TEST_F(FontTest, missingFileGivesNoFont) {
    EXPECT_EQ(loadFont("no-such-font.ttf"), nullptr);
    // A file that exists but is not a font must also give null.
    writeFile("junk.ttf", "not a font at all");
    EXPECT_EQ(loadFont("junk.ttf"), nullptr);
}

// A Windows FNT (version 2) bitmap font: one 16-pixel strike, ascent 13,
// characters 'A' to 'C', each 8 pixels wide. 'A' is a full top row and a
// left column; 'B' and 'C' are empty.
std::vector<uint8_t> smallFnt() {
    const int first = 'A', last = 'C', height = 16, glyphs = last - first + 1;
    // A version 2 FNT header takes 118 bytes. The character table has one 4-byte entry (width,
    // bits offset) per character plus one extra entry.
    const int tableStart = 118, tableSize = (glyphs + 1) * 4;
    const int nameStart = tableStart + tableSize;
    const std::string name = "Probe";
    const int bitsStart = nameStart + int(name.size()) + 1;
    const int fileSize = bitsStart + glyphs * height;
    std::vector<uint8_t> f;
    putLE16(f, 0x200);
    putLE32(f, fileSize);
    f.resize(66, 0);             // copyright
    putLE16(f, 0);               // raster type
    putLE16(f, 12);              // points
    putLE16(f, 96);              // vertical resolution
    putLE16(f, 96);              // horizontal resolution
    putLE16(f, 13);              // ascent
    putLE16(f, 0);               // internal leading
    putLE16(f, 0);               // external leading
    f.push_back(0);              // italic
    f.push_back(0);              // underline
    f.push_back(0);              // strike out
    putLE16(f, 400);             // weight
    f.push_back(0);              // charset
    putLE16(f, 0);               // pixel width (variable)
    putLE16(f, height);          // pixel height
    f.push_back(0);              // pitch and family
    putLE16(f, 8);               // average width
    putLE16(f, 8);               // maximum width
    f.push_back(first);
    f.push_back(last);
    f.push_back(0);              // default character, relative
    f.push_back(0);              // break character, relative
    putLE16(f, 2);               // bytes per row
    putLE32(f, 0);               // device name
    putLE32(f, nameStart);       // face name
    putLE32(f, 0);               // bits pointer
    putLE32(f, bitsStart);       // bits offset
    f.push_back(0);              // reserved
    for (int i = 0; i <= glyphs; ++i) {
        putLE16(f, 8);
        // The extra entry after the last character reuses the last glyph's bits.
        putLE16(f, bitsStart + (i < glyphs ? i : glyphs - 1) * height);
    }
    f.insert(f.end(), name.begin(), name.end());
    f.push_back(0);
    for (int g = 0; g < glyphs; ++g)
        for (int row = 0; row < height; ++row)
            f.push_back(g == 0 ? (row == 0 ? 0xFF : 0x80) : 0x00);
    // Pads the file to 160 bytes, and then writes the padded length into the low 16 bits of the
    // size field, bytes 2 and 3.
    while (f.size() < 160)
        f.push_back(0);
    f[2] = uint8_t(f.size()), f[3] = uint8_t(f.size() >> 8);
    return f;
}

TEST_F(FontTest, bitmapFntFaceDrawsItsStrike) {
    writeBytes("probe.fnt", smallFnt());
    Font* fnt = loadFont("probe.fnt");
    ASSERT_NE(fnt, nullptr);
    EXPECT_EQ(fnt->fixedSizeCount, 1);
    EXPECT_EQ(fnt->fixedSizes[0], 16);
    // The list of fixed sizes ends with -1 after the one strike.
    EXPECT_EQ(fnt->fixedSizes[1], -1);
    EXPECT_EQ(fnt->height, 16);
    EXPECT_EQ(fnt->ascent, 13);
    EXPECT_EQ(fontTextWidth(fnt, "ABC"), 24);
    // A bitmap face accepts only its strike heights, so 20 is refused and the height stays at 16.
    EXPECT_EQ(setFontHeight(fnt, 20), -1) << "a height the strike does not have";
    EXPECT_EQ(fnt->height, 16);
    drawFontText(canvas, fnt, "BAC", 10, 20, white, -1);
    // The empty 'B' comes first and advances 8 pixels, so 'A' starts at x 18.
    EXPECT_EQ(countColour(canvas, 0xFFFFFF, 18, 20, 26, 21), 8) << "top row of A";
    EXPECT_EQ(countColour(canvas, 0xFFFFFF, 18, 20, 19, 36), 16) << "left column of A";
    // The 8-pixel top row and the 16-pixel left column share one pixel, so 8 + 15 pixels are lit.
    EXPECT_EQ(lit(), 8 + 15);
    destroyFont(fnt);
}

}  // namespace
