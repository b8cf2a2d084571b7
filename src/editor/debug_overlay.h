// The debug panel drawn over the right and bottom of the back buffer, with
// live numbers, sliding aside while an editor is open.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/draw.h"

// One step of the slide toward the target: 16 pixels while far away, then a
// sixteenth of the remaining distance, the last 15 pixels one at a time.
void slideDebugPanel();

// Draws the panel image (surface 3) at its slide offset, the numbers of the
// system and player columns while the panel is far enough in, and the
// tileset palette while the map editor is open.
void drawDebugOverlay();
// The same with the panel image drawn only inside the areas (count of
// them), for a frame whose pixels elsewhere are not presented; a null
// `areas` draws it whole.
void drawDebugOverlayWithin(const FrameArea* areas, int count);

// Where the panel slides to: 0 shows it fully, 766 moves it aside.
void setPanelTarget(int32_t x);
int32_t panelTargetX();

// The panel's slide offset in pixels; 0 when fully shown.
int32_t panelX();
void setPanelX(int32_t x);

// The rectangle of the back buffer (from its top-left corner) that holds
// every pixel the panel leaves visible: what lies outside the panel image
// and the panel's mask-coloured area. Drawing outside it is covered by the
// panel in the same frame.
void visibleBehindPanel(int* right, int* bottom);

// Adds the areas of the back buffer where two frames drawn with the panel in
// the same state may differ (the visible world, the printed numbers, the
// palette) and returns a number for that state: the panel's offset, image
// and palette. 0, and no areas, when no panel image is shown.
uint64_t debugPanelChangingAreas(std::vector<FrameArea>* areas);
