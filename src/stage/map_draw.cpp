// Map drawing: the four layers through the camera or the editor's zoomed
// view, tile animation, and the attribute overlays of the editors.
//
// Only cells that reach the back buffer's clip rectangle are visited: every
// other cell's blit would be clipped away entirely, so the picture is the
// same as drawing every cell, at a cost set by the view instead of the map.
#include <allegro.h>

#include <algorithm>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "stage/stage_local.h"
#include "stage/stage_map.h"

namespace {

const int TileSize = 32;             // back-buffer pixels per tile at 1:1
const int32_t TileUnits = 8192;      // world units per tile
const int32_t HalfTileUnits = 4096;  // tiles are centred on multiples of TileUnits
const int AnimationFrameTicks = 8;   // drawn frames per animation frame
const int AnimationCycle = 32;
const int OverlayAlpha = 128;
const int TilesetAttributeLeft = 768;  // where the debug overlay shows the tileset

// Cells [first, end) of one axis whose destination meets the clip span.
struct CellSpan {
    int first;
    int end;
};

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Cell i is drawn at firstPixel + i * step, size pixels wide; the clip span
// is [clipLow, clipHigh).
CellSpan visibleCells(int count, int64_t firstPixel, int64_t step, int64_t size, int clipLow,
                      int clipHigh) {
    if (step <= 0 || size <= 0)
        return {0, size <= 0 ? 0 : count};
    int64_t first = floorDiv(clipLow - size - firstPixel, step) + 1;
    int64_t end = floorDiv(clipHigh - firstPixel - 1, step) + 1;
    first = std::max<int64_t>(first, 0);
    end = std::min<int64_t>(end, count);
    return {int(first), int(std::max(first, end))};
}

// Where the cells of a layer go: world position of cell (0, 0), the world
// step between cells and the destination size of one cell in pixels.
struct CellLayout {
    bool scaled;
    float scale;
    int32_t originX, originY;  // world units
    int32_t step;              // world units
    int size;                  // back-buffer pixels
};

CellLayout gameLayout() {
    return {false, 1.0f, -HalfTileUnits, -HalfTileUnits, TileUnits, TileSize};
}

CellLayout editorLayout() {
    int32_t zoom = editorZoom();
    float scale = float(zoom) / TileSize;
    return {true, scale, 0, 0, zoom * 256, int(TileSize * scale)};
}

CellLayout currentLayout() {
    return editorViewActive() ? editorLayout() : gameLayout();
}

// The rows and columns of the map whose cells reach the back buffer.
void visibleArea(const CellLayout& layout, CellSpan& columns, CellSpan& rows) {
    BITMAP* target = backBuffer();
    if (!target) {
        columns = rows = {0, 0};
        return;
    }
    int64_t stepPixels = layout.step / 256;
    columns = visibleCells(stageMap.map.width, worldToScreenX(layout.originX), stepPixels,
                           layout.size, target->cl, target->cr);
    rows = visibleCells(stageMap.map.height, worldToScreenY(layout.originY), stepPixels,
                        layout.size, target->ct, target->cb);
}

Rect cellRect(int index) {
    int left = TileSize * (index % 16);
    int top = TileSize * (index / 16);
    return {left, top, left + TileSize, top + TileSize};
}

void drawCell(SurfaceId id, const CellLayout& layout, const Rect& r, int x, int y) {
    int32_t wx = layout.originX + x * layout.step;
    int32_t wy = layout.originY + y * layout.step;
    if (layout.scaled)
        drawRectWorldScaled(id, r, wx, wy, layout.scale);
    else
        drawRectWorld(id, r, wx, wy);
}

}  // namespace

void gameViewCells(int* firstX, int* endX, int* firstY, int* endY) {
    CellSpan columns, rows;
    visibleArea(gameLayout(), columns, rows);
    *firstX = columns.first;
    *endX = columns.end;
    *firstY = rows.first;
    *endY = rows.end;
}

void advanceTileAnimation() {
    if (++stageMap.tileAnimationCounter >= AnimationCycle)
        stageMap.tileAnimationCounter = 0;
}

int32_t tileAnimationCounter() {
    return stageMap.tileAnimationCounter;
}

void drawMapLayer(int k) {
    if (!stageMap.hasLayers || k < 0 || k >= MapLayerCount || !surface(SurfaceTileset))
        return;
    CellLayout layout = currentLayout();
    CellSpan columns, rows;
    visibleArea(layout, columns, rows);
    int frameOffset = TileSize * (stageMap.tileAnimationCounter / AnimationFrameTicks);
    for (int y = rows.first; y < rows.end; ++y) {
        for (int x = columns.first; x < columns.end; ++x) {
            int t = tileAt(x, y, k);
            int a = attributeOf(t);
            if (a == AttributeNone)
                continue;
            Rect r = cellRect(t);
            if (a % 16 > 7) {
                r.top += frameOffset;
                r.bottom += frameOffset;
            }
            drawCell(SurfaceTileset, layout, r, x, y);
        }
    }
}

void drawAttributeOverlay() {
    if (!stageMap.hasLayers || !surface(SurfaceTileTypes))
        return;
    CellLayout layout = editorLayout();
    CellSpan columns, rows;
    visibleArea(layout, columns, rows);
    for (int y = rows.first; y < rows.end; ++y) {
        for (int x = columns.first; x < columns.end; ++x) {
            Rect r = cellRect(attributeAt(x, y));
            drawRectWorldTranslucentScaled(SurfaceTileTypes, r, x * layout.step, y * layout.step,
                                           OverlayAlpha, layout.scale);
        }
    }
}

void drawTilesetAttributes() {
    // A tileset taller than 16 rows has more cells than the attribute table.
    int tiles = std::min(16 * tilesetRows(), int(AttributeCount));
    for (int i = 0; i < tiles; ++i) {
        Rect r = cellRect(stageMap.attributes[i]);
        drawRectTranslucent(SurfaceTileTypes, r, TilesetAttributeLeft + TileSize * (i % 16),
                            TileSize * (i / 16), OverlayAlpha);
    }
}
