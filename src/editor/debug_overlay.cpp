// The debug panel: the panel image, whose mask-coloured pixels let the game
// view show through.
#include "editor/debug_overlay.h"

#include <cstdint>

#include "gfx/draw.h"
#include "gfx/surfaces.h"

namespace {

struct DebugOverlay {
    int32_t panelX = 0;  // pixels the panel is shifted right
};

DebugOverlay overlay;

}  // namespace

void drawDebugOverlay() {
    drawRect(SurfaceDebugFrame, Rect{0, 0, 1280, 800}, overlay.panelX, 0);
}
