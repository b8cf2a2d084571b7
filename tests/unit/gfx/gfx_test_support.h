// Bitmap helpers for the presentation-layer tests.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <utility>

#include "gfx/surfaces.h"

// The pixel at (x, y) as packed 0xRRGGBB, read through the colour helpers.
inline uint32_t rgbAt(BITMAP* bitmap, int x, int y) {
    int depth = bitmap_color_depth(bitmap);
    int c = getpixel(bitmap, x, y);
    return (uint32_t(getr_depth(depth, c)) << 16) | (uint32_t(getg_depth(depth, c)) << 8) |
           uint32_t(getb_depth(depth, c));
}

// The packed 0xRRGGBB colour as a pixel value of the bitmap's depth.
inline int pixelOf(BITMAP* bitmap, uint32_t rgb) {
    return makecol_depth(bitmap_color_depth(bitmap), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
                         rgb & 0xFF);
}

// A new bitmap of the current depth filled with one colour.
inline BITMAP* filledBitmap(int w, int h, uint32_t rgb) {
    BITMAP* bitmap = create_bitmap(w, h);
    clear_to_color(bitmap, pixelOf(bitmap, rgb));
    return bitmap;
}

// Number of pixels of the given colour inside the rectangle [x0, x1) x [y0, y1).
inline int countColour(BITMAP* bitmap, uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += rgbAt(bitmap, x, y) == rgb;
    return n;
}

// A sheet whose pixels carry their own coordinates, so that a drawn pixel
// tells where in the sheet it came from (sheetPixelAt).
inline BITMAP* coordinateSheet(int w, int h) {
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(b, x, y, makecol(x & 0xFF, y & 0xFF, 1 + ((x >> 8) | (y >> 8) << 2)));
    return b;
}

// The coordinate-sheet pixel drawn at back-buffer (x, y), as (sheet x, sheet y).
inline std::pair<int, int> sheetPixelAt(int x, int y) {
    int c = getpixel(backBuffer(), x, y);
    int high = getb(c) - 1;
    return {getr(c) | (high & 3) << 8, getg(c) | (high >> 2) * 256};
}
