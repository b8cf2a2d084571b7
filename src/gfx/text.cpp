// Text drawing for the rest of the program: the font layer's font and
// Allegro's built-in font, always white on a transparent background.
#include "gfx/text.h"

#include <allegro.h>

#include <cstdio>

#include "gfx/font.h"
#include "gfx/gfx_local.h"

namespace {

const int Transparent = -1;

}  // namespace

void drawText(const char* text, int x, int y) {
    BITMAP* dest = backBuffer();
    if (dest != nullptr)
        drawFontText(dest, gameFont(), text, x, y, colourOf(dest, TextColour), Transparent);
}

void drawTextTwice(SurfaceId id, const char* text, int x, int y) {
    BITMAP* dest = surface(id);
    if (dest == nullptr)
        return;
    int white = colourOf(dest, TextColour);
    drawFontText(dest, gameFont(), text, x, y, white, Transparent);
    drawFontText(dest, gameFont(), text, x + 1, y, white, Transparent);
}

void drawNumber(int x, int y, int n) {
    BITMAP* dest = backBuffer();
    if (dest != nullptr)
        drawFontTextFormatted(dest, gameFont(), x, y, colourOf(dest, TextColour), Transparent,
                              "%d", n);
}

void drawNumberRight(int x, int y, int n) {
    BITMAP* dest = backBuffer();
    if (dest != nullptr)
        drawFontTextFormattedRight(dest, gameFont(), x, y, colourOf(dest, TextColour),
                                   Transparent, "%d", n);
}

void drawPlainText(const char* text, int x, int y) {
    BITMAP* dest = backBuffer();
    if (dest == nullptr || text == nullptr || text[0] == '\0')
        return;
    textout_ex(dest, font, text, x, y, colourOf(dest, TextColour), Transparent);
}

void drawPlainNumber(int x, int y, int n) {
    BITMAP* dest = backBuffer();
    if (dest != nullptr)
        textprintf_ex(dest, font, x, y, colourOf(dest, TextColour), Transparent, "%d", n);
}

void drawPlainNumberRight(int x, int y, int n) {
    BITMAP* dest = backBuffer();
    if (dest != nullptr)
        textprintf_right_ex(dest, font, x, y, colourOf(dest, TextColour), Transparent, "%d", n);
}

void drawPlainHex(int x, int y, int n) {
    BITMAP* dest = backBuffer();
    if (dest == nullptr)
        return;
    // Allegro's own formatter writes "%#X" as 0x210 and 0x0; the C library
    // gives the intended 0X210 and a plain 0.
    char text[16];
    std::snprintf(text, sizeof text, "%#X", unsigned(n));
    textout_ex(dest, font, text, x, y, colourOf(dest, TextColour), Transparent);
}
