// Helpers shared by the files of the presentation layer.
#pragma once

#include <allegro.h>

#include <cstdint>

// True when the memory bitmap's pixels [left, right) x [top, bottom) surely
// hold no mask colour, so that a plain copy gives the same picture as a
// masked one. Only 24- and 32-bit bitmaps are searched; for other depths the
// answer is false.
bool holdsNoMaskColour(BITMAP* bitmap, int left, int top, int right, int bottom);

// Destroys the copy of the presented frame (shutdown).
void releasePresentedFrame();

// The packed 0xRRGGBB colour as a pixel value of bitmap's colour depth.
inline int colourOf(BITMAP* bitmap, uint32_t rgb) {
    return makecol_depth(bitmap_color_depth(bitmap), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
                         rgb & 0xFF);
}
