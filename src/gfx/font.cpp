// The font layer over FreeType: face opening, the pixel-size search for an
// exact line height, the one-bit glyph cache and single-pixel text drawing.
#include "gfx/font.h"

#include <allegro.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_WINFONTS_H

#include <cstdarg>
#include <cstdlib>

namespace {

struct FontLayer {
    FT_Library library = nullptr;
    bool ready = false;
};

FontLayer layer;

// Sizes above this are never tried: a face whose line height never grows
// would otherwise keep the search going for ever.
const int MaxPixelSize = 4096;

// Sets pixel size n: scaled for a scalable face, the strike of that height
// for a bitmap face. Returns FreeType's error code, 0 on success.
FT_Error setPixelSize(FT_Face face, int n) {
    if (FT_IS_SCALABLE(face))
        return FT_Set_Pixel_Sizes(face, 0, n);
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].height == n)
            return FT_Select_Size(face, i);
    }
    return FT_Err_Invalid_Pixel_Size;
}

// Ascent and line height of the current size in whole pixels. Bitmap faces
// whose size metrics are empty take both from their Windows font header.
void lineMetrics(FT_Face face, int* ascent, int* lineHeight) {
    const FT_Size_Metrics& m = face->size->metrics;
    *ascent = int(m.ascender >> 6);
    *lineHeight = std::abs(int(m.ascender >> 6)) + std::abs(int(m.descender >> 6));
    if (m.ascender != 0 || m.descender != 0)
        return;
    FT_WinFNT_HeaderRec header;
    if (FT_Get_WinFNT_Header(face, &header) == 0) {
        *ascent = header.ascent;
        *lineHeight = header.pixel_height;
    }
}

void forgetGlyphs(Font* font) {
    for (int i = 0; i < font->glyphCount; ++i) {
        GlyphEntry& e = font->glyphs[i];
        delete[] e.mask;
        e = GlyphEntry();
    }
}

// Expands a one-bit FreeType bitmap into one byte per pixel.
void copyMonoMask(GlyphEntry& e, const FT_Bitmap& bitmap, int left, int top) {
    e.hasMask = true;
    e.maskWidth = int(bitmap.width);
    e.maskRows = int(bitmap.rows);
    e.maskLeft = left;
    e.maskTop = top;
    int stride = std::abs(bitmap.pitch);
    if (e.maskWidth * e.maskRows < 1 || stride * 8 < e.maskWidth)
        return;
    e.mask = new uint8_t[size_t(e.maskWidth) * size_t(e.maskRows)];
    for (int row = 0; row < e.maskRows; ++row) {
        // A negative pitch stores the rows bottom first.
        int stored = bitmap.pitch >= 0 ? row : e.maskRows - 1 - row;
        const unsigned char* src = bitmap.buffer + size_t(stored) * size_t(stride);
        for (int col = 0; col < e.maskWidth; ++col)
            e.mask[row * e.maskWidth + col] = (src[col >> 3] >> (7 - (col & 7))) & 1;
    }
}

// Renders the glyph in the face's slot to a mask (if it can) into e.
void renderGlyph(GlyphEntry& e, FT_Glyph glyph) {
    FT_Glyph copy = nullptr;
    if (FT_Glyph_Copy(glyph, &copy) != 0)
        return;
    if (copy->format != FT_GLYPH_FORMAT_BITMAP)
        FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_MONO, nullptr, 1);
    if (copy->format == FT_GLYPH_FORMAT_BITMAP) {
        FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
        if (bitmapGlyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
            copyMonoMask(e, bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top);
    }
    FT_Done_Glyph(copy);
}

// The cache entry of glyph g, filled on first use; null outside the face.
GlyphEntry* cachedGlyph(Font* font, unsigned g) {
    if (g >= unsigned(font->glyphCount))
        return nullptr;
    GlyphEntry& e = font->glyphs[g];
    if (e.cached)
        return &e;
    e.cached = true;
    e.hasMask = false;
    FT_Face face = font->face;
    if (face == nullptr || FT_Load_Glyph(face, g, FT_LOAD_DEFAULT) != 0)
        return &e;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return &e;
    renderGlyph(e, glyph);
    e.advanceX = int32_t(face->glyph->advance.x >> 6);
    e.advanceY = int32_t(face->glyph->advance.y >> 6);
    FT_Done_Glyph(glyph);
    return &e;
}

// The glyph of one code point: through the face's character map when it has
// one, else the code point is the glyph index.
GlyphEntry* glyphFor(Font* font, int codePoint) {
    unsigned g = unsigned(codePoint);
    if (font->face != nullptr && font->face->charmap != nullptr)
        g = FT_Get_Char_Index(font->face, FT_ULong(codePoint));
    return cachedGlyph(font, g);
}

void setFixedSizes(Font* font) {
    FT_Face face = font->face;
    font->fixedSizeCount = FT_IS_SCALABLE(face) ? -1 : face->num_fixed_sizes;
    font->fixedSizes = new int32_t[face->num_fixed_sizes + 1];
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        font->fixedSizes[i] = face->available_sizes[i].height;
    font->fixedSizes[face->num_fixed_sizes] = -1;
}

// Pixel size n accepted for height h: the cache is emptied.
int acceptSize(Font* font, int n, int h) {
    forgetGlyphs(font);
    int ascent = 0;
    int lineHeight = 0;
    lineMetrics(font->face, &ascent, &lineHeight);
    font->pixelSize = n;
    font->height = h;
    font->ascent = ascent;
    return 0;
}

int refuseSize(Font* font) {
    if (font->pixelSize > 0)
        setPixelSize(font->face, font->pixelSize);
    return -1;
}

void drawGlyphMask(BITMAP* bitmap, const GlyphEntry& e, int x, int y, int colour) {
    if (e.mask == nullptr)
        return;
    for (int row = 0; row < e.maskRows; ++row) {
        const uint8_t* bits = e.mask + row * e.maskWidth;
        int py = y + row;
        for (int col = 0; col < e.maskWidth; ++col) {
            if (bits[col])
                putpixel(bitmap, x + col, py, colour);
        }
    }
}

}  // namespace

int fontLayerInit() {
    if (layer.ready)
        return 0;
    FT_Error error = FT_Init_FreeType(&layer.library);
    layer.ready = error == 0;
    return error;
}

void fontLayerExit() {
    if (!layer.ready)
        return;
    FT_Done_FreeType(layer.library);
    layer = FontLayer();
}

Font* loadFont(const char* path) {
    if (!layer.ready || path == nullptr)
        return nullptr;
    Font* font = new Font();
    FT_Face face = nullptr;
    if (FT_New_Face(layer.library, path, 0, &face) != 0) {
        delete font;
        return nullptr;
    }
    // Bitmap faces often have character maps that FreeType does not select.
    if (face->charmap == nullptr && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    font->face = face;
    setFixedSizes(font);
    font->glyphCount = int32_t(face->num_glyphs > 0 ? face->num_glyphs : 0);
    font->glyphs = new GlyphEntry[font->glyphCount]();
    int start = 8;
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0)
        start = face->available_sizes[0].height;
    setFontHeight(font, start);
    font->spacing = 0;
    return font;
}

void destroyFont(Font* font) {
    if (font == nullptr)
        return;
    forgetGlyphs(font);
    delete[] font->glyphs;
    if (font->face != nullptr)
        FT_Done_Face(font->face);
    delete[] font->fixedSizes;
    delete font;
}

int setFontHeight(Font* font, int h) {
    if (font == nullptr || font->face == nullptr)
        return -1;
    if (h == font->height)
        return 0;
    if (h <= 0)
        return -1;
    int n = h;
    int d = 0;
    while (n > 0 && n <= MaxPixelSize) {
        if (setPixelSize(font->face, n) != 0)
            return refuseSize(font);
        int ascent = 0;
        int lineHeight = 0;
        lineMetrics(font->face, &ascent, &lineHeight);
        if (lineHeight == h)
            return acceptSize(font, n, h);
        if (d == 0) {
            d = lineHeight > h ? -1 : 1;
        } else if (d == 1 && lineHeight > h) {
            // Went past: the size before is the largest below h.
            if (setPixelSize(font->face, n - 1) != 0)
                return refuseSize(font);
            return acceptSize(font, n - 1, h);
        } else if (d == -1 && lineHeight < h) {
            return acceptSize(font, n, h);
        }
        n += d;
    }
    return refuseSize(font);
}

int fontTextWidth(Font* font, const char* text) {
    if (font == nullptr || text == nullptr)
        return 0;
    int width = 0;
    const char* p = text;
    int c;
    while ((c = ugetxc(&p)) != 0) {
        GlyphEntry* e = glyphFor(font, c);
        if (e != nullptr && e->advanceX != 0)
            width += e->advanceX + font->spacing;
    }
    return width;
}

void drawFontText(BITMAP* bitmap, Font* font, const char* text, int x, int y, int colour,
                  int background) {
    if (bitmap == nullptr || font == nullptr || text == nullptr)
        return;
    if (y + font->height < bitmap->ct || y > bitmap->cb || x > bitmap->cr)
        return;
    if (background >= 0) {
        int width = fontTextWidth(font, text);
        if (width > 0)
            rectfill(bitmap, x, y, x + width - 1, y + font->height - 1, background);
    }
    acquire_bitmap(bitmap);
    const char* p = text;
    int c;
    while (x <= bitmap->cr && (c = ugetxc(&p)) != 0) {
        GlyphEntry* e = glyphFor(font, c);
        if (e == nullptr)
            continue;
        if (e->hasMask)
            drawGlyphMask(bitmap, *e, x + e->maskLeft, y + font->ascent - e->maskTop, colour);
        if (e->advanceX != 0)
            x += e->advanceX + font->spacing;
        if (e->advanceY != 0)
            y += e->advanceY + font->spacing;
    }
    release_bitmap(bitmap);
}

void drawFontTextFormatted(BITMAP* bitmap, Font* font, int x, int y, int colour, int background,
                           const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    uvszprintf(text, sizeof text, format, args);
    va_end(args);
    drawFontText(bitmap, font, text, x, y, colour, background);
}

void drawFontTextFormattedRight(BITMAP* bitmap, Font* font, int x, int y, int colour,
                                int background, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    uvszprintf(text, sizeof text, format, args);
    va_end(args);
    drawFontText(bitmap, font, text, x - fontTextWidth(font, text), y, colour, background);
}
