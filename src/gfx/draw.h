// The camera and every rectangle-copy drawing operation.
#pragma once

#include <cstdint>

#include "gfx/surfaces.h"

// A source rectangle in a surface, in pixels; right and bottom exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The base shared by the player and every entity.
struct SpriteObject {
    int32_t x = 0;         // world units
    int32_t y = 0;         // world units
    uint32_t surface = 0;  // SurfaceId of the sheet
    Rect src;              // source rectangle in the sheet
};

// Camera. World units: 256 per back-buffer pixel, 8192 per tile.
void setCameraLimits(int32_t widthTiles, int32_t heightTiles);
int32_t cameraX();
int32_t cameraY();
int32_t cameraLimitX();
int32_t cameraLimitY();
// Both camera coordinates at once.
void getCamera(int32_t* x, int32_t* y);
// A negative argument leaves that axis unchanged.
void setCameraPosition(int32_t x, int32_t y);
void setCameraTarget(const int32_t* x, const int32_t* y, int32_t divisor);
// Targets the object's x and y when it is not null; always sets the divisor.
void followObject(const SpriteObject* object, int32_t divisor);
bool isCameraTarget(const int32_t* x, const int32_t* y);
// One tick of smoothing toward the target, then the limits.
void updateCamera();
// Puts the camera back to its start-up state (tests, new process state).
void resetCamera();

// World coordinate to back-buffer pixel on each axis.
int32_t worldToScreenX(int32_t wx);
int32_t worldToScreenY(int32_t wy);

// The packed 0xRRGGBB colour as a pixel value of the bitmap's colour depth.
int rgbPixel(BITMAP* bitmap, uint32_t rgb);

void drawRect(SurfaceId id, const Rect& r, int sx, int sy);
void drawRectToScreen(SurfaceId id, const Rect& r, int sx, int sy);
void drawRectWorld(SurfaceId id, const Rect& r, int32_t wx, int32_t wy);
void drawRectWorldScaled(SurfaceId id, const Rect& r, int32_t wx, int32_t wy, float scale);
void drawRectWorldTranslucentScaled(SurfaceId id, const Rect& r, int32_t wx, int32_t wy, int alpha,
                                    float scale);
void drawRectTranslucent(SurfaceId id, const Rect& r, int sx, int sy, int alpha);
void drawRectOnBackdrop(SurfaceId id, const Rect& r, int sx, int sy);

// Masked copy of the back buffer onto the screen, the mouse pointer hidden
// meanwhile; nothing when either does not exist. Only what differs from
// the frame presented before is copied (presentFrameChangesOnto).
void presentFrame();
// A rectangle of the back buffer, right and bottom exclusive.
struct FrameArea {
    int left, top, right, bottom;
};
// presentFrame for a frame drawn with a layout: a non-zero number standing
// for everything that decides the frame's pixels outside `areas` (count of
// them). When the frame presented last had the same layout, its pixels
// outside the areas are the same, and only the areas are searched for
// changes; otherwise the whole frame is.
void presentFrameWithin(const FrameArea* areas, int count, uint64_t layout);
// True when presentFrameWithin with this layout will search only its areas,
// so that the back buffer's pixels outside them need not be drawn.
bool presentKeepsOutside(uint64_t layout);
// The copy itself: the back buffer drawn masked onto dest at (0, 0), so
// magenta back-buffer pixels keep dest's previous pixel.
void presentFrameOnto(BITMAP* dest);
// The same picture on dest, copying only the areas where the frame differs
// from what the last call put on dest. Valid while nothing else draws on
// dest; whatever does calls forgetPresentedFrame, and the next present
// copies the whole frame.
void presentFrameChangesOnto(BITMAP* dest);
// The screen may show something other than the last frame presented (a
// dialog or a widget drew on it).
void forgetPresentedFrame();
// A number, never 0, that changes at every presentFrame and every
// forgetPresentedFrame: while it holds, the screen shows what was presented
// when it was read.
uint32_t presentedFrameNumber();

// Editor overlays at the editor zoom.
void drawMapBounds(bool withGrid);
struct TileRect {
    int32_t left, top, right, bottom;  // tiles
};
void drawTileSelection(const TileRect& tiles);
