// The font layer: text in a FreeType-readable font (scalable or bitmap)
// drawn onto Allegro bitmaps as one-colour masks, with a per-glyph cache.
#pragma once

#include <cstdint>

struct BITMAP;
struct FT_FaceRec_;

// The cached form of one glyph at the font's current height.
struct GlyphEntry {
    bool cached = false;   // the entry has been filled
    bool hasMask = false;  // a one-bit mask was rendered
    int32_t maskWidth = 0;  // pixels
    int32_t maskRows = 0;   // pixels
    int32_t maskLeft = 0;   // bearing from the pen position, pixels
    int32_t maskTop = 0;    // bearing above the baseline, pixels
    uint8_t* mask = nullptr;  // maskWidth x maskRows bytes, nonzero where set
    int32_t advanceX = 0;   // pixels
    int32_t advanceY = 0;   // pixels
};

// One loaded font.
struct Font {
    FT_FaceRec_* face = nullptr;
    int32_t height = 0;          // requested line height, pixels
    int32_t pixelSize = 0;       // size chosen for height
    int32_t ascent = 0;          // baseline below the top of a line, pixels
    int32_t* fixedSizes = nullptr;  // bitmap strike heights, ended by -1
    int32_t fixedSizeCount = 0;  // -1 for a scalable face
    int32_t spacing = 0;         // extra pixels after each advance
    GlyphEntry* glyphs = nullptr;  // one per glyph index of the face
    int32_t glyphCount = 0;
};

// Starts FreeType once; returns 0 on success (also when already started).
int fontLayerInit();
// Shuts FreeType down if it was started.
void fontLayerExit();

// Opens the font file at path; null when it cannot be opened.
Font* loadFont(const char* path);
// Frees the font and everything it owns; null is ignored.
void destroyFont(Font* font);

// Chooses the size whose line is exactly height pixels, or the largest below;
// returns 0, or -1 keeping the old height when no size fits.
int setFontHeight(Font* font, int height);

// Width in pixels of text as drawn with font.
int fontTextWidth(Font* font, const char* text);

// Draws text with its top-left corner at (x, y) in colour; a background of 0
// or more fills the text's box first, -1 leaves it transparent.
void drawFontText(BITMAP* bitmap, Font* font, const char* text, int x, int y, int colour,
                  int background);
// Formats with Allegro's printf rules (512 bytes at most), then draws at (x, y).
void drawFontTextFormatted(BITMAP* bitmap, Font* font, int x, int y, int colour, int background,
                           const char* format, ...);
// As drawFontTextFormatted, but the text ends at x.
void drawFontTextFormattedRight(BITMAP* bitmap, Font* font, int x, int y, int colour,
                                int background, const char* format, ...);
