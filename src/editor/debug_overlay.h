// The debug panel drawn over the right and bottom of the back buffer.
#pragma once

// Draws the panel image (surface 3) onto the back buffer at its slide offset.
void drawDebugOverlay();
