// The entity editor's frame: the stage with every placement (its sprite and
// marker), the panel's backdrop and objects, and the chooser.
#include <utility>

#include "editor/debug_overlay.h"
#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_editor_local.h"
#include "entity/entity_table.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "stage/stage_map.h"

namespace {

// Both markers are rectangles on the debug parts surface, one for a plain placement and one for a
// selected one.
const Rect PlacementMarker{160, 0, 192, 32};
const Rect SelectedMarker{192, 0, 224, 32};

// Placements are drawn in list order, so later ones cover earlier ones on the same tile.
void drawPlacements() {
    const int32_t zoom = editorZoom();
    for (const Placement& p : entityLocal.work.placements)
        drawPlacement(p, isSelected(p.index), zoom);
}

void drawBackdrop() {
    BITMAP* b = backBuffer();
    if (b == nullptr)
        return;
    rectfill(b, 775, 0, 1279, 486, rgbPixel(b, 0x182041));
    const struct { int from, to; uint32_t colour; } bands[] = {
        {768, 769, 0x7582B6}, {770, 770, 0x9EA6C7}, {771, 772, 0x45558A}, {773, 774, 0x101830}};
    for (const auto& band : bands)
        rectfill(b, band.from, 0, band.to, 486, rgbPixel(b, band.colour));
}

void drawChooser() {
    const EntityEditorState& w = entityLocal.work;
    BITMAP* b = backBuffer();
    if (b == nullptr || w.hoverList.empty())
        return;
    int n = int(w.hoverList.size());
    // Adds room for the "(index) " prefix, sized by how many digits the list's count has.
    int m = chooserIndexRoom(w.placements.size());
    int fg = rgbPixel(b, uint32_t(gui_fg_color)), bg = rgbPixel(b, uint32_t(gui_bg_color));
    int x = w.chooserX, y = w.chooserY;
    // The frame is drawn one pixel outside the filled box on every side.
    rect(b, x - 1, y - 2, x + w.chooserWidth + m + 2, y + ChooserRow * n + 1, fg);
    rectfill(b, x, y - 1, x + w.chooserWidth + m + 1, y + ChooserRow * n, bg);
    int mx = mouseX(), my = mouseY();
    for (int k = 0; k < n; ++k) {
        const Placement* p = findPlacement(w.hoverList[size_t(k)]);
        if (p == nullptr)
            continue;
        int top = y + ChooserRow * k;
        // This uses the same hit test as chooserStep. Rows shown for a hovered tile while the
        // chooser is closed never get the mouse highlight.
        bool underMouse = w.chooserOpen && x < mx && mx < x + w.chooserWidth + 68 && top < my &&
                          my < top + ChooserRow + 1;
        int textFg = fg, textBg = bg;
        if (underMouse) {
            textFg = rgbPixel(b, 0x000000);
            textBg = rgbPixel(b, 0xFFFFFF);
        } else if (isSelected(p->index)) {
            std::swap(textFg, textBg);
        }
        textout_ex(b, font, placementEntryText(*p).c_str(), x + 1, top, textFg, textBg);
    }
}

}  // namespace

// Counts the decimal digits of the count: 150 has 3 digits, giving 8*(3+3) = 48, and 0 counts as 1
// digit, giving 32.
int chooserIndexRoom(size_t placementCount) {
    int digits = 1;
    for (size_t n = placementCount; n > 9; n /= 10)
        ++digits;
    return 8 * (3 + digits);
}

// World coordinates use 256 units per canvas pixel, and a scale of zoom/32 makes zoom 32 draw at
// 1:1. The sprite is shifted by its view box, so a view value of 8 gives 16*8-128 = 0, which is no
// shift.
void drawPlacement(const Placement& placement, bool selected, int32_t zoom) {
    const float scale = float(zoom) / 32.0f;
    int32_t wx = int32_t(placement.tileX) * zoom * 256, wy = int32_t(placement.tileY) * zoom * 256;
    const EntityInfo* info = infoOf(placement.kind);
    if (info != nullptr && placement.kind < EntityKindCount) {
        const uint8_t* view = entityTable().viewBox[placement.kind];
        drawRectWorldScaled(SurfaceId(entityTable().surface[placement.kind]), info->spriteRect,
                            wx - zoom * (16 * view[0] - 128), wy - zoom * (16 * view[1] - 128),
                            scale);
    }
    drawRectWorldScaled(SurfaceDebugParts, selected ? SelectedMarker : PlacementMarker, wx, wy,
                        scale);
}

// Syncing first keeps the frame on the current load. The panel's backdrop and objects are drawn
// over the canvas, then the chooser and the world slot icons go on top.
void drawEntityEditorFrame() {
    syncEditorPlacements();
    clearBackBuffer();
    drawBackground();
    for (int k = 0; k < 4; ++k)
        drawMapLayer(k);
    drawPlacements();
    drawMapBounds(false);
    drawDebugOverlay();
    drawBackdrop();
    broadcast(MSG_DRAW);
    drawStatusLine(entityLocal.work.statusLine, 890, 746);
    drawChooser();
    drawWorldSlotIcons();
    presentFrame();
}
