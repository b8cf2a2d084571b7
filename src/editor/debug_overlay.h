// The debug panel drawn over the right and bottom of the back buffer.
#pragma once

#include <cstdint>

// Draws the panel image (surface 3) onto the back buffer at its slide offset.
void drawDebugOverlay();

// The panel's slide offset in pixels; 0 when fully shown.
int32_t panelX();
void setPanelX(int32_t x);

// The rectangle of the back buffer (from its top-left corner) that the panel
// leaves visible: everything left of the panel and the panel's mask-coloured
// area. Drawing under the rest is covered by the panel in the same frame.
void visibleBehindPanel(int* right, int* bottom);
