// Outlines that the editors draw over the map: the map's bounds with an
// optional tile grid, and the selected rectangle of tiles.
#include <allegro.h>

#include <cstdint>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/gfx_local.h"

namespace {

const uint32_t BoundsColour = 0x00FF00;
const uint32_t GridColour = 0xFF49FB;
const uint32_t SelectionColour = 0xFFFFFF;
const int ShadowColour = 1;  // raw pixel value 1: near black at any depth

// The grid inside the bounds: shadowed lines one tile apart, from the far
// edges toward 0.
void drawGrid(BITMAP* dest, int right, int bottom, int zoom) {
    int grid = colourOf(dest, GridColour);
    for (int x = right - zoom; x > 0; x -= zoom) {
        vline(dest, x + 1, 0, bottom, ShadowColour);
        vline(dest, x, 0, bottom, grid);
    }
    for (int y = bottom - zoom; y > 0; y -= zoom) {
        hline(dest, 0, y + 1, right, ShadowColour);
        hline(dest, 0, y, right, grid);
    }
}

}  // namespace

void drawMapBounds(bool withGrid) {
    BITMAP* dest = backBuffer();
    int32_t zoom = editorZoom();
    if (dest == nullptr || zoom <= 0)
        return;
    int64_t ex = int64_t(cameraLimitX()) * zoom / 32;
    int64_t ey = int64_t(cameraLimitY()) * zoom / 32;
    int64_t o = int64_t(zoom) * 256 - 1;
    int right = int(((o + ex) >> 8) - (cameraX() >> 8));
    int bottom = int(((o + ey) >> 8) - (cameraY() >> 8));
    int green = colourOf(dest, BoundsColour);
    hline(dest, 0, bottom, right, green);
    vline(dest, right, 0, bottom, green);
    if (withGrid)
        drawGrid(dest, right, bottom, zoom);
}

void drawTileSelection(const TileRect& tiles) {
    BITMAP* dest = backBuffer();
    if (dest == nullptr)
        return;
    int32_t z = editorZoom();
    int x1 = tiles.left * z - (cameraX() >> 8);
    int x2 = tiles.right * z - (cameraX() >> 8);
    if (x2 < x1)
        x1 += z;
    int y1 = tiles.top * z - (cameraY() >> 8);
    int y2 = tiles.bottom * z - (cameraY() >> 8);
    if (y2 < y1)
        y1 += z;
    rect(dest, x1 + 1, y1 + 1, x2 + 1, y2 + 1, ShadowColour);
    rect(dest, x1, y1, x2, y2, colourOf(dest, SelectionColour));
}
