// The game's own fallback font opens with FreeType as a 20-pixel bitmap font
// the way the font layer asks for it.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

class FallbackFont : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, QUILL_SOURCE_DIR "/game/data/coure.fon", 0, &face), 0);
    }
    void TearDown() override {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TEST_F(FallbackFont, isOneFixedSizeTwentyPixelsHigh) {
    EXPECT_FALSE(FT_IS_SCALABLE(face));
    ASSERT_EQ(face->num_fixed_sizes, 1);
    EXPECT_EQ(face->available_sizes[0].height, 20);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 20), 0);
    long ascent = face->size->metrics.ascender >> 6;
    long descent = face->size->metrics.descender >> 6;
    EXPECT_EQ(ascent, 16);
    EXPECT_EQ(ascent - descent, 20);  // the line height the font layer looks for
}

TEST_F(FallbackFont, rendersTheLetterAWithItsShape) {
    ASSERT_GT(face->num_charmaps, 0);
    ASSERT_EQ(FT_Set_Charmap(face, face->charmaps[0]), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 20), 0);
    FT_UInt index = FT_Get_Char_Index(face, 'A');
    ASSERT_NE(index, 0u);
    ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT), 0);
    ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), 0);
    const FT_Bitmap& bm = face->glyph->bitmap;
    ASSERT_EQ(bm.width, 12u);
    ASSERT_EQ(bm.rows, 20u);
    EXPECT_EQ(face->glyph->advance.x >> 6, 12);
    auto ink = [&](int x, int y) {
        return (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1;
    };
    // The top of the A spans x 3-8 on its first row (y 2), both legs reach
    // the baseline (y 15), and nothing stands above the caps.
    EXPECT_EQ(ink(1, 2), 0);
    EXPECT_EQ(ink(3, 2), 1);
    EXPECT_EQ(ink(8, 2), 1);
    EXPECT_EQ(ink(9, 2), 0);
    EXPECT_EQ(ink(1, 15), 1);
    EXPECT_EQ(ink(10, 15), 1);
    EXPECT_EQ(ink(5, 15), 0);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(ink(x, 1), 0) << "nothing above the caps at x " << x;
}

}  // namespace
