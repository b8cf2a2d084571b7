// The debug panel: the panel image, whose mask-coloured pixels let the game
// view show through, the live numbers printed into it and, while the map
// editor is open, the tileset palette with the current selection.
//
// The image is opaque except for a window over the game view. Its opaque
// parts are copied plainly, which is much cheaper than a masked copy of the
// whole image and gives the same pixels; only the window's bounding box needs
// the masked copy (none at all when it is entirely mask-coloured).
#include "editor/debug_overlay.h"

#include <allegro.h>

#include <algorithm>

#include "editor/editor_state.h"
#include "entity/entity.h"
#include "entity/particles.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input_audio/music.h"
#include "player/player.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "script/script_run.h"
#include "stage/stage_map.h"

namespace {

const int32_t SystemColumnLimit = 574;  // panelX up to which the system column shows
const int32_t PlayerColumnLimit = 327;  // and the player column
const int PaletteX = 768;
const uint32_t PaletteColour = 0x7582B6;
const uint32_t SelectionColour = 0x00FF00;

// Where the panel image has mask-coloured pixels: their bounding box.
struct PanelShape {
    bool measured = false;
    uint32_t version = 0;  // surfaceVersion of the image it was measured on
    int width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive
    bool hasMask = false;
    bool boxAllMask = false;  // every pixel in the box is mask-coloured
};

struct DebugOverlay {
    int32_t panelX = 0;        // pixels the panel is shifted right
    int32_t panelTargetX = 0;  // where panelX is heading
    PanelShape shape;
};

DebugOverlay overlay;

void measureShape(BITMAP* image) {
    PanelShape& s = overlay.shape;
    s = PanelShape();
    s.measured = true;
    s.version = surfaceVersion(SurfaceDebugFrame);
    s.width = image->w;
    s.height = image->h;
    const int mask = bitmap_mask_color(image);
    s.left = image->w;
    s.top = image->h;
    long maskPixels = 0;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            if (getpixel(image, x, y) != mask)
                continue;
            ++maskPixels;
            s.left = std::min(s.left, x);
            s.top = std::min(s.top, y);
            s.right = std::max(s.right, x + 1);
            s.bottom = std::max(s.bottom, y + 1);
        }
    }
    s.hasMask = maskPixels > 0;
    s.boxAllMask = s.hasMask && maskPixels == long(s.right - s.left) * (s.bottom - s.top);
}

// The shape of the current panel image, measured again whenever the slot
// has been given another picture.
const PanelShape* panelShape() {
    BITMAP* image = surface(SurfaceDebugFrame);
    if (image == nullptr)
        return nullptr;
    if (!overlay.shape.measured || overlay.shape.version != surfaceVersion(SurfaceDebugFrame))
        measureShape(image);
    return &overlay.shape;
}

void copyPlain(BITMAP* image, BITMAP* dest, int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0)
        blit(image, dest, x0, y0, overlay.panelX + x0, y0, x1 - x0, y1 - y0);
}

void drawPanelImage(BITMAP* dest) {
    const PanelShape* shape = panelShape();
    if (shape == nullptr)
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

// The rows the live numbers and texts are printed on: six of numbers in
// both columns, then three of messages.
enum FieldRow { Row1 = 44, Row2 = 74, Row3 = 104, Row4 = 134, Row5 = 164, Row6 = 194,
                AllegroRow = 250, MusicRow = 280, LogRow = 310 };
const int FieldRows[] = {Row1, Row2, Row3, Row4, Row5, Row6, AllegroRow, MusicRow, LogRow};
// The left end of the fields, from the panel's left edge (the first field
// of the system column); each line of text may run to the buffer's right edge.
const int FieldsLeft = 712;

bool paletteShown() {
    return (editorMode() & (EditorMap | EditorAttributes)) != 0;
}

void drawSystemColumn() {
    const int x = overlay.panelX;
    drawPlainNumber(x + FieldsLeft, Row1, ticksPerSecond);
    drawPlainNumber(x + 770, Row2, countEntities());
    drawPlainNumber(x + 778, Row3, countActiveParticles());
    drawPlainNumber(x + 746, Row4, getBackgroundMode());
    drawPlainNumber(x + 762, Row5, runningEventNumber());
    drawPlainHex(x + 762, Row6, gameMode());
    drawPlainText(allegro_error, x + 784, AllegroRow);
    drawMusicError(x + 778, MusicRow);
    drawPlainText(lastMessage(), x + 760, LogRow);
}

void drawPlayerColumn(const Player& p) {
    const int x = overlay.panelX;
    drawPlainNumber(x + 974, Row1, p.x >> 13);
    drawPlainNumber(x + 974, Row2, p.y >> 13);
    drawPlainHex(x + 992, Row3, int(p.hitFlags));
    drawPlainHex(x + 984, Row4, int(p.condition));
    drawPlainHex(x + 984, Row5, p.equip);
    drawPlainNumber(x + 1132, Row1, p.xVel >> 4);
    drawPlainNumber(x + 1132, Row2, p.yVel >> 4);
}

// The outline around the selected block of tiles; a negative extent runs
// left or up from the picked tile and includes it.
void drawPaletteSelection(BITMAP* dest) {
    const TileSelection& s = tileSelection();
    const int c = s.pickedTile % 16, r = s.pickedTile / 16;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (s.width > 0) {
        x1 = PaletteX + 32 * c;
        x2 = x1 + 32 * s.width;
    } else {
        x1 = PaletteX + 32 * (c + s.width);
        x2 = PaletteX + 32 + 32 * c;
    }
    if (s.height > 0) {
        y1 = 32 * r;
        y2 = y1 + 32 * s.height;
    } else {
        y1 = 32 * (r + s.height);
        y2 = 32 * r + 32;
    }
    rect(dest, x1, y1, x2, y2, rgbPixel(dest, SelectionColour));
}

void drawTilePalette(BITMAP* dest) {
    rectfill(dest, PaletteX, 0, 1279, 511, rgbPixel(dest, PaletteColour));
    drawRectOnBackdrop(SurfaceTileset, Rect{0, 0, 512, 512}, PaletteX, 0);
    if (showTileTypes() || editorMode() == EditorAttributes)
        drawTilesetAttributes();
    drawPaletteSelection(dest);
}

// One step of at most 16 pixels and at least 1 toward a target `distance`
// pixels away.
int32_t slideStep(int32_t distance) {
    return std::clamp(distance / 16, 1, 16);
}

}  // namespace

void slideDebugPanel() {
    if (overlay.panelX < overlay.panelTargetX)
        overlay.panelX += slideStep(overlay.panelTargetX - overlay.panelX);
    if (overlay.panelX > overlay.panelTargetX)
        overlay.panelX -= slideStep(overlay.panelX - overlay.panelTargetX);
}

void drawDebugOverlay() {
    drawDebugOverlayWithin(nullptr, 0);
}

void drawDebugOverlayWithin(const FrameArea* areas, int count) {
    BITMAP* dest = backBuffer();
    if (dest == nullptr)
        return;
    if (areas == nullptr) {
        drawPanelImage(dest);
    } else {
        // The clip rectangle limits every copy the image is drawn with.
        for (int i = 0; i < count; ++i) {
            const FrameArea& a = areas[i];
            if (a.left >= a.right || a.top >= a.bottom)
                continue;
            set_clip_rect(dest, a.left, a.top, a.right - 1, a.bottom - 1);
            drawPanelImage(dest);
        }
        set_clip_rect(dest, 0, 0, dest->w - 1, dest->h - 1);
    }
    if (overlay.panelX <= SystemColumnLimit)
        drawSystemColumn();
    const Player* player = currentPlayer();
    if (overlay.panelX <= PlayerColumnLimit && player != nullptr)
        drawPlayerColumn(*player);
    if (paletteShown())
        drawTilePalette(dest);
}

uint64_t debugPanelChangingAreas(std::vector<FrameArea>* areas) {
    BITMAP* dest = backBuffer();
    const PanelShape* shape = panelShape();
    if (dest == nullptr || shape == nullptr)
        return 0;
    int right = 0, bottom = 0;
    visibleBehindPanel(&right, &bottom);
    areas->push_back(FrameArea{0, 0, right, bottom});
    const int x = overlay.panelX;
    for (int y : FieldRows)
        areas->push_back(FrameArea{x + FieldsLeft, y, dest->w, y + text_height(font)});
    if (paletteShown())
        areas->push_back(FrameArea{PaletteX, 0, dest->w, 512});
    // The offset and the image decide where the panel's pixels lie; the
    // palette's presence what covers them.
    const uint64_t image = surfaceVersion(SurfaceDebugFrame) & 0x7FFFFFFF;
    return uint64_t(paletteShown()) << 63 | image << 32 | uint32_t(x);
}

void setPanelTarget(int32_t x) {
    overlay.panelTargetX = x;
}

int32_t panelTargetX() {
    return overlay.panelTargetX;
}

int32_t panelX() {
    return overlay.panelX;
}

void setPanelX(int32_t x) {
    overlay.panelX = x;
}

void visibleBehindPanel(int* right, int* bottom) {
    BITMAP* dest = backBuffer();
    *right = dest ? dest->w : 0;
    *bottom = dest ? dest->h : 0;
    const PanelShape* shape = panelShape();
    if (shape == nullptr || dest == nullptr)
        return;
    const int x = overlay.panelX;
    // The image must cover everything right of and below the rectangle; where
    // it falls short of the buffer's right or bottom edge, or starts left of
    // it, the whole buffer stays in play.
    if (x < 0 || x + shape->width < dest->w || shape->height < dest->h)
        return;
    int visibleRight = x;
    int visibleBottom = x > 0 ? dest->h : 0;
    if (shape->hasMask) {
        visibleRight = std::max(visibleRight, x + shape->right);
        visibleBottom = std::max(visibleBottom, shape->bottom);
    }
    *right = std::min(visibleRight, *right);
    *bottom = std::min(visibleBottom, *bottom);
}
