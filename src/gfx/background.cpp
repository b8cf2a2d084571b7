// The stage background: surface 28 tiled over the whole back buffer, fixed
// or scrolled with the camera according to the stage's mode.
#include "gfx/background.h"

#include <allegro.h>

#include "gfx/draw.h"
#include "gfx/gfx_local.h"
#include "gfx/surfaces.h"

namespace {

struct BackgroundState {
    int32_t mode = BackgroundFixed;
    // Whether the picture in the background slot holds the mask colour,
    // found out once per picture: without it, a plain copy draws the same.
    uint32_t checkedVersion = 0;
    bool masked = true;
};

BackgroundState state;

// A grid scrolled by the camera shifted right by shift. Its origin lies in
// (-2w, -w], so it starts off the left and top edges and runs past the far
// ones at any camera position.
BackgroundGrid scrolledGrid(int shift, int w, int h, int screenW, int screenH) {
    BackgroundGrid grid;
    grid.originX = -(cameraX() >> shift) % w - w;  // the remainder takes the dividend's sign
    grid.originY = -(cameraY() >> shift) % h - h;
    grid.columns = (screenW - grid.originX) / w;
    grid.rows = (screenH - grid.originY) / h;
    return grid;
}

// True when the picture needs masked copies.
bool pictureMasked(BITMAP* image) {
    uint32_t version = surfaceVersion(SurfaceBackground);
    if (version != state.checkedVersion) {
        state.checkedVersion = version;
        state.masked = !is_memory_bitmap(image) || !holdsNoMaskColour(image, 0, 0, image->w, image->h);
    }
    return state.masked;
}

}  // namespace

void setBackgroundMode(int32_t mode) {
    state.mode = mode;
}

int32_t getBackgroundMode() {
    return state.mode;
}

bool backgroundGrid(int w, int h, int screenW, int screenH, BackgroundGrid* grid) {
    if (w <= 0 || h <= 0)
        return false;
    switch (state.mode) {
    case BackgroundFixed:
        *grid = BackgroundGrid{0, 0, screenW / w, screenH / h};
        return true;
    case BackgroundMoveSlow:
        *grid = scrolledGrid(10, w, h, screenW, screenH);
        return true;
    case BackgroundFollow:
        *grid = scrolledGrid(8, w, h, screenW, screenH);
        return true;
    default:
        return false;
    }
}

bool backgroundCoversBuffer() {
    BITMAP* image = surface(SurfaceBackground);
    BITMAP* dest = backBuffer();
    BackgroundGrid grid;
    return image != nullptr && dest != nullptr &&
           backgroundGrid(image->w, image->h, dest->w, dest->h, &grid) && !pictureMasked(image);
}

void drawBackground() {
    BITMAP* image = surface(SurfaceBackground);
    BITMAP* dest = backBuffer();
    BackgroundGrid grid;
    if (image == nullptr || dest == nullptr ||
        !backgroundGrid(image->w, image->h, dest->w, dest->h, &grid))
        return;
    const bool masked = pictureMasked(image);
    for (int r = 0; r <= grid.rows; ++r) {
        for (int c = 0; c <= grid.columns; ++c) {
            const int x = grid.originX + c * image->w, y = grid.originY + r * image->h;
            if (masked)
                draw_sprite(dest, image, x, y);
            else
                blit(image, dest, 0, 0, x, y, image->w, image->h);
        }
    }
}
