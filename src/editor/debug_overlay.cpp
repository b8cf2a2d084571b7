// The debug panel: the panel image, whose mask-coloured pixels let the game
// view show through.
//
// The image is opaque except for a window over the game view. Its opaque
// parts are copied plainly, which is much cheaper than a masked copy of the
// whole image and gives the same pixels; only the window's bounding box needs
// the masked copy (none at all when it is entirely mask-coloured).
#include "editor/debug_overlay.h"

#include <allegro.h>

#include "gfx/draw.h"
#include "gfx/surfaces.h"

namespace {

// Where the panel image has mask-coloured pixels: their bounding box.
struct PanelShape {
    const BITMAP* image = nullptr;  // the image the shape was measured on
    int left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive
    bool hasMask = false;
    bool boxAllMask = false;  // every pixel in the box is mask-coloured
};

struct DebugOverlay {
    int32_t panelX = 0;  // pixels the panel is shifted right
    int32_t panelTargetX = 0;  // where panelX is heading
    PanelShape shape;
};

DebugOverlay overlay;

void measureShape(BITMAP* image) {
    PanelShape& s = overlay.shape;
    s = PanelShape();
    s.image = image;
    const int mask = bitmap_mask_color(image);
    s.left = image->w;
    s.top = image->h;
    long maskPixels = 0;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            if (getpixel(image, x, y) != mask)
                continue;
            ++maskPixels;
            s.left = x < s.left ? x : s.left;
            s.top = y < s.top ? y : s.top;
            s.right = x + 1 > s.right ? x + 1 : s.right;
            s.bottom = y + 1 > s.bottom ? y + 1 : s.bottom;
        }
    }
    s.hasMask = maskPixels > 0;
    s.boxAllMask = s.hasMask && maskPixels == long(s.right - s.left) * (s.bottom - s.top);
}

const PanelShape* panelShape() {
    BITMAP* image = surface(SurfaceDebugFrame);
    if (image == nullptr)
        return nullptr;
    if (overlay.shape.image != image)
        measureShape(image);
    return &overlay.shape;
}

void copyPlain(BITMAP* image, BITMAP* dest, int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0)
        blit(image, dest, x0, y0, overlay.panelX + x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void drawDebugOverlay() {
    const PanelShape* shape = panelShape();
    BITMAP* dest = backBuffer();
    if (shape == nullptr || dest == nullptr)
        return;
    BITMAP* image = surface(SurfaceDebugFrame);
    const int w = image->w, h = image->h;
    if (!shape->hasMask) {
        copyPlain(image, dest, 0, 0, w, h);
        return;
    }
    // The opaque bands around the mask's box, then the box itself.
    copyPlain(image, dest, 0, 0, w, shape->top);
    copyPlain(image, dest, 0, shape->bottom, w, h);
    copyPlain(image, dest, 0, shape->top, shape->left, shape->bottom);
    copyPlain(image, dest, shape->right, shape->top, w, shape->bottom);
    if (!shape->boxAllMask)
        masked_blit(image, dest, shape->left, shape->top, overlay.panelX + shape->left, shape->top,
                    shape->right - shape->left, shape->bottom - shape->top);
}

int32_t panelX() {
    return overlay.panelX;
}

void setPanelX(int32_t x) {
    overlay.panelX = x;
}

int32_t panelTargetX() {
    return overlay.panelTargetX;
}

void setPanelTarget(int32_t x) {
    overlay.panelTargetX = x;
}

void visibleBehindPanel(int* right, int* bottom) {
    BITMAP* dest = backBuffer();
    *right = dest ? dest->w : 0;
    *bottom = dest ? dest->h : 0;
    const PanelShape* shape = panelShape();
    if (shape == nullptr || dest == nullptr)
        return;
    int visibleRight = shape->hasMask ? overlay.panelX + shape->right : overlay.panelX;
    if (visibleRight < overlay.panelX)
        visibleRight = overlay.panelX;
    int visibleBottom = overlay.panelX > 0 ? dest->h : (shape->hasMask ? shape->bottom : 0);
    *right = visibleRight < *right ? visibleRight : *right;
    *bottom = visibleBottom < *bottom ? visibleBottom : *bottom;
}
