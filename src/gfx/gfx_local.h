// Helpers shared by the files of the presentation layer.
#pragma once

#include <allegro.h>

#include <cstdint>

// Destroys the copy of the presented frame (shutdown).
void releasePresentedFrame();

// The packed 0xRRGGBB colour as a pixel value of bitmap's colour depth.
inline int colourOf(BITMAP* bitmap, uint32_t rgb) {
    return makecol_depth(bitmap_color_depth(bitmap), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
                         rgb & 0xFF);
}
