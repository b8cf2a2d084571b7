// FreeType rendering of build-time text.
#include "text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <stdexcept>

// These are fixed system paths; renderText throws when a font file is absent.
const char* const SansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const SansBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const SerifBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
const char* const CondensedBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

namespace {

// Starts FreeType on first use and keeps that one library handle for the rest of the run.
FT_Library library() {
    static FT_Library lib = nullptr;
    if (!lib && FT_Init_FreeType(&lib) != 0)
        throw std::runtime_error("FreeType cannot start");
    return lib;
}

// Opens each font file once and caches its face by path. Faces are shared, so a face's size is
// whatever the last renderText set.
FT_Face face(const char* path) {
    static std::map<std::string, FT_Face> faces;
    auto it = faces.find(path);
    if (it != faces.end())
        return it->second;
    FT_Face f = nullptr;
    if (FT_New_Face(library(), path, 0, &f) != 0)
        throw std::runtime_error(std::string("cannot open font ") + path);
    faces[path] = f;
    return f;
}

// Merges one glyph bitmap into the mask with max, so overlapping glyphs never add up past 1;
// pixels outside the mask are dropped. In mono bitmaps each byte holds eight pixels, most
// significant bit first, so column 10 reads bit 5 of byte 1.
void copyGlyph(TextMask& m, const FT_Bitmap& bm, int left, int top, bool mono) {
    for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
            const unsigned char* line = bm.buffer + int(row) * bm.pitch;
            float v = mono ? ((line[col >> 3] >> (7 - (col & 7))) & 1 ? 1.0f : 0.0f)
                           : line[col] / 255.0f;
            int x = left + int(col), y = top + int(row);
            if (x >= 0 && y >= 0 && x < m.w && y < m.h)
                m.a[size_t(y) * m.w + x] = std::max(m.a[size_t(y) * m.w + x], v);
        }
}

}  // namespace

TextMask renderText(const char* fontFile, int pixelSize, const std::string& text, bool mono) {
    FT_Face f = face(fontFile);
    // This must be set on every call because the cached face is shared between sizes.
    FT_Set_Pixel_Sizes(f, 0, pixelSize);
    FT_Int32 load = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    // FreeType metrics are 26.6 fixed point, so shifting by 6 gives whole pixels; the descender is
    // negative, hence the sign change.
    int ascent = int(f->size->metrics.ascender >> 6);
    int descent = int(-(f->size->metrics.descender >> 6));
    // The first pass sums the advances to size the mask, which is two columns wider than that sum
    // and ascent + descent tall. Characters that fail to load are skipped in both passes, so the
    // pen positions stay within this width.
    int width = 0;
    for (char ch : text) {
        if (FT_Load_Char(f, FT_ULong((unsigned char)ch), load) == 0)
            width += int(f->glyph->advance.x >> 6);
    }
    TextMask m;
    m.w = width + 2;
    m.h = ascent + descent;
    m.baseline = ascent;
    m.a.assign(size_t(m.w) * m.h, 0.0f);
    int pen = 0;
    for (char ch : text) {
        if (FT_Load_Char(f, FT_ULong((unsigned char)ch), load) != 0)
            continue;
        FT_GlyphSlot g = f->glyph;
        // bitmap_top is measured upward from the baseline, so ascent minus bitmap_top gives the
        // glyph's top row in the mask.
        copyGlyph(m, g->bitmap, pen + g->bitmap_left, ascent - g->bitmap_top,
                  g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO);
        pen += int(g->advance.x >> 6);
    }
    return m;
}

// Each covered mask pixel becomes a scale x scale block, blended with its coverage as the opacity.
void stampText(Canvas& c, const TextMask& m, int x, int y, Rgb colour, int scale) {
    for (int my = 0; my < m.h; ++my)
        for (int mx = 0; mx < m.w; ++mx) {
            float a = m.at(mx, my);
            if (a <= 0.0f)
                continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    c.blend(x + mx * scale + sx, y + my * scale + sy, colour, a);
        }
}

void stampOutline(Canvas& c, const TextMask& m, int x, int y, Rgb colour, int scale, int radius) {
    // The loops run radius pixels past every edge so the outline can extend beyond the mask. Each
    // pixel takes the largest coverage within the radius. The test dx²+dy² <= r²+r admits all
    // eight neighbours at radius 1, and at radius 2 it admits (2,1) but not (2,2). The glyph
    // interior is covered as well, and only the text stamped over it afterwards leaves a ring.
    for (int my = -radius; my < m.h + radius; ++my)
        for (int mx = -radius; mx < m.w + radius; ++mx) {
            float a = 0.0f;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius + radius)
                        a = std::max(a, m.at(mx + dx, my + dy));
            if (a <= 0.0f)
                continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    c.blend(x + mx * scale + sx, y + my * scale + sy, colour, a);
        }
}

void stampOutlinedText(Canvas& c, const TextMask& m, int x, int y, Rgb colour, Rgb outline,
                       int scale) {
    // Order matters here. The shadow goes first, offset by one mask pixel (scale canvas pixels)
    // down and right, then the outline in place, then the text on top.
    stampOutline(c, m, x + scale, y + scale, outline, scale, 1);
    stampOutline(c, m, x, y, outline, scale, 1);
    stampText(c, m, x, y, colour, scale);
}
