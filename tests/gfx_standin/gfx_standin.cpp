// Temporary stand-in for the presentation layer, compiled only while
// src/gfx has no implementation of its own: the surface table, the camera
// conversion and the rectangle copies that stage loading, map drawing and
// their tests use, done as the gfx headers describe. Remove this folder (and
// its hook in tests/CMakeLists.txt) once the presentation layer is in place.
#include <allegro.h>
#include <loadpng.h>

#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"

namespace {

// Holds all drawing state: the surface slots, the back buffer, the camera position and its limits
// in world units, and the background mode. Bitmaps in the slots and the back buffer are owned here
// and destroyed when they are replaced.
struct StandIn {
    BITMAP* slots[SurfaceCount] = {};
    BITMAP* back = nullptr;
    int32_t cameraX = 0, cameraY = 0;
    // These defaults equal what setCameraLimits(21, 16) gives: (21 - 1) << 13 = 163840 and (16 -
    // 1) << 13 = 122880. resetCamera restores them.
    int32_t limitX = 163840, limitY = 122880;
    int32_t backgroundMode = 0;
};

StandIn gfx;

// Goes through setSurface, so the slot's previous bitmap is destroyed even when load_png returns
// null.
void replaceSlot(SurfaceId id, const char* path) {
    BITMAP* loaded = load_png(path, nullptr);
    setSurface(id, loaded);
}

// Compares only the right and bottom edges with the bitmap's size.
bool rectInside(BITMAP* source, const Rect& r) {
    return r.right <= source->w && r.bottom <= source->h;
}

}  // namespace

// Ids outside 0..SurfaceCount-1 are ignored, and the bitmap then stays with the caller. Otherwise
// the slot takes ownership and frees what it held before.
void setSurface(SurfaceId id, BITMAP* bitmap) {
    if (id < 0 || id >= SurfaceCount)
        return;
    if (gfx.slots[id])
        destroy_bitmap(gfx.slots[id]);
    gfx.slots[id] = bitmap;
}

// Takes ownership the way setSurface does, freeing the previous back buffer.
void setBackBuffer(BITMAP* bitmap) {
    if (gfx.back)
        destroy_bitmap(gfx.back);
    gfx.back = bitmap;
}

BITMAP* surface(SurfaceId id) { return id >= 0 && id < SurfaceCount ? gfx.slots[id] : nullptr; }
BITMAP* backBuffer() { return gfx.back; }

void loadTileset(const char* path) { replaceSlot(SurfaceTileset, path); }
void loadBackground(const char* path) { replaceSlot(SurfaceBackground, path); }
void loadStageSheets(const char* first, const char* second) {
    replaceSlot(SurfaceStageSheet1, first);
    replaceSlot(SurfaceStageSheet2, second);
}
// Counts 32-pixel rows of the tileset, and gives 0 while no tileset is loaded.
int tilesetRows() { return gfx.slots[SurfaceTileset] ? gfx.slots[SurfaceTileset]->h / 32 : 0; }
void clearBackBuffer() {
    if (gfx.back)
        clear_to_color(gfx.back, 0);
}

// Each limit is the last tile's left or top edge in world units, one tile being 1 << 13. Example:
// a map 30 tiles wide gives 29 << 13 = 237568.
void setCameraLimits(int32_t widthTiles, int32_t heightTiles) {
    gfx.limitX = (widthTiles - 1) << 13;
    gfx.limitY = (heightTiles - 1) << 13;
}
int32_t cameraX() { return gfx.cameraX; }
int32_t cameraY() { return gfx.cameraY; }
int32_t cameraLimitX() { return gfx.limitX; }
int32_t cameraLimitY() { return gfx.limitY; }
// A negative coordinate leaves that axis unchanged, so one axis can be moved on its own.
void setCameraPosition(int32_t x, int32_t y) {
    if (x >= 0)
        gfx.cameraX = x;
    if (y >= 0)
        gfx.cameraY = y;
}
void resetCamera() {
    gfx.cameraX = gfx.cameraY = 0;
    gfx.limitX = 163840;
    gfx.limitY = 122880;
}
// Drops the low sub-pixel byte, subtracts the camera, then shifts right by 8 to get pixels.
// Example: wx 1000 becomes 768; with the camera at 256 that is 512 >> 8 = 2.
int32_t worldToScreenX(int32_t wx) { return ((wx & ~0xFF) - gfx.cameraX) >> 8; }
int32_t worldToScreenY(int32_t wy) { return ((wy & ~0xFF) - gfx.cameraY) >> 8; }

// Draws nothing without a source or a back buffer. masked_blit skips the source's mask-colour
// pixels.
void drawRect(SurfaceId id, const Rect& r, int sx, int sy) {
    BITMAP* source = surface(id);
    if (!source || !gfx.back)
        return;
    masked_blit(source, gfx.back, r.left, r.top, sx, sy, r.right - r.left, r.bottom - r.top);
}

void drawRectWorld(SurfaceId id, const Rect& r, int32_t wx, int32_t wy) {
    drawRect(id, r, worldToScreenX(wx), worldToScreenY(wy));
}

void drawRectWorldScaled(SurfaceId id, const Rect& r, int32_t wx, int32_t wy, float scale) {
    BITMAP* source = surface(id);
    if (!source || !gfx.back || !rectInside(source, r))
        return;
    int w = r.right - r.left, h = r.bottom - r.top;
    // The destination size is the source size times scale, truncated to int.
    masked_stretch_blit(source, gfx.back, r.left, r.top, w, h, worldToScreenX(wx),
                        worldToScreenY(wy), int(w * scale), int(h * scale));
}

void drawRectWorldTranslucentScaled(SurfaceId id, const Rect& r, int32_t wx, int32_t wy, int alpha,
                                    float scale) {
    BITMAP* source = surface(id);
    if (!source || !gfx.back || !rectInside(source, r))
        return;
    int w = r.right - r.left, h = r.bottom - r.top;
    int sw = int(w * scale), sh = int(h * scale);
    // Example: a rectangle 2 pixels wide at scale 0.4 gives int(0.8) = 0, so the call returns
    // before it creates a bitmap.
    if (sw <= 0 || sh <= 0)
        return;
    // The scaled copy goes into a temporary bitmap first because draw_trans_sprite draws a whole
    // bitmap, not a region of one.
    BITMAP* temporary = create_bitmap(sw, sh);
    stretch_blit(source, temporary, r.left, r.top, w, h, 0, 0, sw, sh);
    // The blender set here stays in force for every later translucent draw until it is set again.
    set_trans_blender(alpha, alpha, alpha, alpha);
    draw_trans_sprite(gfx.back, temporary, worldToScreenX(wx), worldToScreenY(wy));
    destroy_bitmap(temporary);
}

void drawRectTranslucent(SurfaceId id, const Rect& r, int sx, int sy, int alpha) {
    BITMAP* source = surface(id);
    if (!source || !gfx.back)
        return;
    // A sub-bitmap views the source's pixels without copying them, so destroying it leaves the
    // source intact.
    BITMAP* part = create_sub_bitmap(source, r.left, r.top, r.right - r.left, r.bottom - r.top);
    set_trans_blender(alpha, alpha, alpha, alpha);
    draw_trans_sprite(gfx.back, part, sx, sy);
    destroy_bitmap(part);
}

// The mode is only stored and returned. Nothing in these functions draws by it.
void setBackgroundMode(int32_t mode) { gfx.backgroundMode = mode; }
int32_t getBackgroundMode() { return gfx.backgroundMode; }
