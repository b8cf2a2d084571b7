// Text drawing: the font layer's font and Allegro's built-in font, always
// white on a transparent background.
#pragma once

#include <cstdint>

#include "gfx/surfaces.h"

const uint32_t TextColour = 0xFFFFFF;

// Font-layer text onto the back buffer.
void drawText(const char* text, int x, int y);
// Onto surface id at (x, y) and again at (x + 1, y).
void drawTextTwice(SurfaceId id, const char* text, int x, int y);
void drawNumber(int x, int y, int n);
void drawNumberRight(int x, int y, int n);  // ends at x

// Allegro's built-in font onto the back buffer.
void drawPlainText(const char* text, int x, int y);  // nothing for null or ""
void drawPlainNumber(int x, int y, int n);
void drawPlainNumberRight(int x, int y, int n);
void drawPlainHex(int x, int y, int n);  // "%#X"
