// The stage background (surface 28), tiled by scroll mode.
#pragma once

#include <cstdint>

enum BackgroundMode : int32_t {
    BackgroundFixed = 0,
    BackgroundMoveSlow = 1,
    BackgroundFollow = 2,
};

// Where the copies of a w x h background go on a screenW x screenH buffer:
// at (originX + c * w, originY + r * h) for c in 0..columns, r in 0..rows.
struct BackgroundGrid {
    int originX = 0;
    int originY = 0;
    int columns = 0;
    int rows = 0;
};

void setBackgroundMode(int32_t mode);
int32_t getBackgroundMode();
// Tiles the background over the whole back buffer for the current mode.
void drawBackground();
// True when drawBackground sets every pixel of the back buffer's clip
// rectangle: a picture without mask-coloured pixels, in a mode that tiles.
bool backgroundCoversBuffer();
// The grid of the current mode and camera; false when the mode draws nothing.
bool backgroundGrid(int w, int h, int screenW, int screenH, BackgroundGrid* grid);
