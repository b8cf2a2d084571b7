// Rectangle copies from the surface table onto the back buffer (masked,
// scaled, translucent).
#include "gfx/draw.h"

#include <allegro.h>

#include "gfx/gfx_local.h"

namespace {

// A packed 0xRRGGBB value, turned into a pixel of the destination's depth by colourOf when it is
// drawn behind drawRectOnBackdrop's copies.
const uint32_t BackdropColour = 0x182041;
// Used only to cull translucent scaled copies; these are constants, not the destination bitmap's
// size.
const int ScreenWidth = 1280;
const int ScreenHeight = 800;

int rectWidth(const Rect& r) { return r.right - r.left; }
int rectHeight(const Rect& r) { return r.bottom - r.top; }

// True when r lies wholly inside the bitmap, so a stretched copy (which does
// not clip its source) reads only real pixels.
bool insideSurface(const Rect& r, BITMAP* source) {
    // Empty or inverted rectangles also fail, so callers never stretch a zero-sized source. For
    // example, {0, 0, 16, 16} passes on a 16x16 bitmap, but a right edge of 17 does not.
    return r.left >= 0 && r.top >= 0 && r.right <= source->w && r.bottom <= source->h &&
           rectWidth(r) > 0 && rectHeight(r) > 0;
}

void maskedCopy(BITMAP* dest, SurfaceId id, const Rect& r, int sx, int sy) {
    BITMAP* source = surface(id);
    if (source == nullptr || dest == nullptr)
        return;
    // Pixels in the mask colour are skipped, and masked_blit clips the copy to both bitmaps
    // itself.
    masked_blit(source, dest, r.left, r.top, sx, sy, rectWidth(r), rectHeight(r));
}

// Size of r scaled, each side truncated toward zero.
void scaledSize(const Rect& r, float scale, int* width, int* height) {
    *width = int(float(rectWidth(r)) * scale);
    *height = int(float(rectHeight(r)) * scale);
}

// Culling of the translucent scaled copy, on the unscaled size.
bool translucentVisible(const Rect& r, BITMAP* source, int sx, int sy) {
    if (sx + rectWidth(r) <= 0 || sy + rectHeight(r) <= 0)
        return false;
    if (sx >= ScreenWidth || sy >= ScreenHeight)
        return false;
    return insideSurface(r, source);
}

}  // namespace

int rgbPixel(BITMAP* bitmap, uint32_t rgb) {
    return colourOf(bitmap, rgb);
}

void drawRect(SurfaceId id, const Rect& r, int sx, int sy) {
    maskedCopy(backBuffer(), id, r, sx, sy);
}

void drawRectToScreen(SurfaceId id, const Rect& r, int sx, int sy) {
    // Drawing straight on the screen breaks the frame-difference bookkeeping, so the next present
    // copies the whole frame instead of only its changes.
    forgetPresentedFrame();
    maskedCopy(screen, id, r, sx, sy);
}

void drawRectWorld(SurfaceId id, const Rect& r, int32_t wx, int32_t wy) {
    drawRect(id, r, worldToScreenX(wx), worldToScreenY(wy));
}

void drawRectWorldScaled(SurfaceId id, const Rect& r, int32_t wx, int32_t wy, float scale) {
    BITMAP* source = surface(id);
    BITMAP* dest = backBuffer();
    // masked_stretch_blit does not clip its source, so an out-of-bounds rectangle is dropped here
    // rather than read.
    if (source == nullptr || dest == nullptr || !insideSurface(r, source))
        return;
    int width = 0;
    int height = 0;
    scaledSize(r, scale, &width, &height);
    // Truncation can reach zero: a 10x10 rectangle at scale 0.05 gives 0x0, and nothing is drawn.
    if (width <= 0 || height <= 0)
        return;
    masked_stretch_blit(source, dest, r.left, r.top, rectWidth(r), rectHeight(r),
                        worldToScreenX(wx), worldToScreenY(wy), width, height);
}

void drawRectWorldTranslucentScaled(SurfaceId id, const Rect& r, int32_t wx, int32_t wy, int alpha,
                                    float scale) {
    BITMAP* source = surface(id);
    BITMAP* dest = backBuffer();
    if (source == nullptr || dest == nullptr)
        return;
    int sx = worldToScreenX(wx);
    int sy = worldToScreenY(wy);
    if (!translucentVisible(r, source, sx, sy))
        return;
    int width = 0;
    int height = 0;
    scaledSize(r, scale, &width, &height);
    if (width <= 0 || height <= 0)
        return;
    // draw_trans_sprite cannot scale, so the stretched picture goes through a temporary bitmap at
    // the source's depth that is freed after each call.
    BITMAP* scaled = create_bitmap_ex(bitmap_color_depth(source), width, height);
    if (scaled == nullptr)
        return;
    stretch_blit(source, scaled, r.left, r.top, rectWidth(r), rectHeight(r), 0, 0, width, height);
    // The blender is global Allegro state, and alpha is used for all four components; it must be
    // set before draw_trans_sprite.
    set_trans_blender(alpha, alpha, alpha, alpha);
    draw_trans_sprite(dest, scaled, sx, sy);
    destroy_bitmap(scaled);
}

void drawRectTranslucent(SurfaceId id, const Rect& r, int sx, int sy, int alpha) {
    BITMAP* source = surface(id);
    BITMAP* dest = backBuffer();
    if (source == nullptr || dest == nullptr)
        return;
    // Clip the rectangle to the surface the way a blit would, moving the
    // destination with a clipped left or top edge.
    int left = r.left < 0 ? 0 : r.left;
    int top = r.top < 0 ? 0 : r.top;
    int right = r.right > source->w ? source->w : r.right;
    int bottom = r.bottom > source->h ? source->h : r.bottom;
    if (right <= left || bottom <= top)
        return;
    // The sub-bitmap shares the source's pixels without copying them, and destroying it leaves the
    // source intact.
    BITMAP* part = create_sub_bitmap(source, left, top, right - left, bottom - top);
    if (part == nullptr)
        return;
    set_trans_blender(alpha, alpha, alpha, alpha);
    // A left edge of -4 is clipped to 0, so the copy moves 4 pixels right and stays aligned with
    // where the unclipped rectangle would have landed.
    draw_trans_sprite(dest, part, sx + (left - r.left), sy + (top - r.top));
    destroy_bitmap(part);
}

void drawRectOnBackdrop(SurfaceId id, const Rect& r, int sx, int sy) {
    BITMAP* source = surface(id);
    BITMAP* dest = backBuffer();
    if (source == nullptr || dest == nullptr)
        return;
    // The fill is limited to the smaller of the rectangle and the surface. For example, a 64-wide
    // rectangle on a 32-wide surface fills only 32 columns from sx.
    int width = rectWidth(r) < source->w ? rectWidth(r) : source->w;
    int height = rectHeight(r) < source->h ? rectHeight(r) : source->h;
    if (width > 0 && height > 0)
        rectfill(dest, sx, sy, sx + width - 1, sy + height - 1, colourOf(dest, BackdropColour));
    // Because the copy is masked, mask-coloured source pixels let the backdrop fill show through.
    masked_blit(source, dest, r.left, r.top, sx, sy, rectWidth(r), rectHeight(r));
}
