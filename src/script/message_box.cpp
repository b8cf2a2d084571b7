// The message box: its frame (surface 26) and three line images (surfaces
// 30-32) that rotate as the text scrolls by whole lines.
#include "script/message_box.h"

#include <allegro.h>

#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

struct MessageBox {
    uint8_t boxFlags = 0;
    int32_t line = 0;
    int32_t column = 0;
};

MessageBox box;

const int BoxX = 77;
const int BoxY = 320;
const int TextX = 97;
const int TextY = 340;
const int LineSpacing = 32;

SurfaceId lineSurface(int32_t line) {
    return SurfaceTextLine0 + line % 3;
}

void clearLines() {
    clearSurface(SurfaceTextLine0);
    clearSurface(SurfaceTextLine1);
    clearSurface(SurfaceTextLine2);
}

}  // namespace

void openMessageBox() {
    box.column = 0;
    box.line = 0;
    clearLines();
    box.boxFlags |= BoxTextShown | BoxFrameShown;
}

void clearMessageText() {
    clearLines();
    box.column = 0;
    box.line = 0;
}

void closeMessageBox() {
    box.boxFlags = 0;
}

bool isTextShown() {
    return (box.boxFlags & BoxTextShown) != 0;
}

void newLine() {
    ++box.line;
    if (box.line > 2)
        clearSurface(lineSurface(box.line));
    box.column = 0;
}

void typeCharacter(uint8_t c) {
    ++box.column;
    // Script text is 8-bit; the text operations read the current encoding.
    char text[8] = {};
    usetc(text, c);
    drawTextTwice(lineSurface(box.line), text, MessageCharacterStep * box.column, 0);
}

void drawMessageBox() {
    if (box.boxFlags & BoxFrameShown) {
        drawRect(SurfaceTextBox, Rect{0, 0, 488, 16}, BoxX, BoxY);
        for (int i = 1; i <= 6; ++i)
            drawRect(SurfaceTextBox, Rect{0, 16, 488, 32}, BoxX, BoxY + 16 * i);
        drawRect(SurfaceTextBox, Rect{0, 32, 488, 48}, BoxX, BoxY + 112);
    }
    if (box.boxFlags & BoxTextShown) {
        // Once the box holds more than three lines the oldest is at the top.
        int32_t first = box.line > 2 ? (box.line + 1) % 3 : 0;
        for (int i = 0; i < 3; ++i)
            drawRect(lineSurface(first + i), Rect{0, 0, MessageLineWidth, 20}, TextX, TextY + LineSpacing * i);
    }
}

uint8_t messageBoxFlags() { return box.boxFlags; }
int32_t messageLine() { return box.line; }
int32_t messageColumn() { return box.column; }
