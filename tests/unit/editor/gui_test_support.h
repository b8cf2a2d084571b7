// Dialog procedures without a display: the GUI draws on a memory back buffer.
#pragma once

#include <allegro.h>

#include "gfx/gfx_test_support.h"
#include "gfx/surfaces.h"

// Gives the GUI a w x h black back buffer to draw on. The dialog manager
// brackets drawing with the screen's acquire, so a small memory bitmap
// stands in for the screen meanwhile.
inline void startGuiOnBackBuffer(int w, int h) {
    setBackBuffer(filledBitmap(w, h, 0x000000));
    gui_set_screen(backBuffer());
    screen = create_bitmap(16, 16);
}

// Undoes startGuiOnBackBuffer and empties the surface table.
inline void stopGuiOnBackBuffer() {
    gui_set_screen(nullptr);
    destroy_bitmap(screen);
    screen = nullptr;
    releaseSurfaces();
}
