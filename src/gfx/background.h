// The stage background (surface 28), tiled by scroll mode.
#pragma once

#include <cstdint>

enum BackgroundMode : int32_t {
    BackgroundFixed = 0,
    BackgroundMoveSlow = 1,
    BackgroundFollow = 2,
};

void setBackgroundMode(int32_t mode);
int32_t getBackgroundMode();
// Tiles the background over the whole back buffer for the current mode.
void drawBackground();
