// The numeric entry field: digits and one leading "x", a box cursor, and a
// light or dark square that shows a flag field's flag.
#include "editor/numeric_field.h"

#include <cstdint>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "script/flags.h"
#include "script/tsc.h"

namespace {

const uint32_t FlagFrameColour = 0x9FA7C6;
const uint32_t FlagClearColour = 0x192142;
const Rect FieldImage{0, 0, 113, 20};  // the field's background in the parts sheet

char* text(DIALOG* d) {
    return static_cast<char*>(d->dp);
}

bool hasFocus(const DIALOG* d) {
    return d->dp2 != nullptr;
}

// The cursor kept within the text, whatever d2 was set to from outside.
int cursorOf(DIALOG* d) {
    int length = int(std::strlen(text(d)));
    if (d->d2 < 0)
        d->d2 = 0;
    if (d->d2 > length)
        d->d2 = length;
    return d->d2;
}

void insertAt(char* s, int at, char ch) {
    std::memmove(s + at + 1, s + at, std::strlen(s + at) + 1);
    s[at] = ch;
}

void eraseAt(char* s, int at) {
    std::memmove(s + at, s + at + 1, std::strlen(s + at + 1) + 1);
}

void drawFlagSquare(BITMAP* target, const DIALOG* d) {
    int32_t flag = parseNumber(static_cast<const char*>(d->dp));
    rectfill(target, d->x + 126, d->y, d->x + 146, d->y + 20, rgbPixel(target, FlagFrameColour));
    if (!testFlag(uint32_t(flag)))
        rectfill(target, d->x + 128, d->y + 2, d->x + 144, d->y + 18,
                 rgbPixel(target, FlagClearColour));
}

int drawField(DIALOG* d) {
    BITMAP* target = gui_get_screen();
    if (target == screen)
        drawRectToScreen(SurfaceDebugParts, FieldImage, d->x, d->y);
    else
        drawRect(SurfaceDebugParts, FieldImage, d->x, d->y);
    if (target == nullptr)
        return D_O_K;
    if (hasFocus(d)) {
        int at = cursorOf(d);
        rectfill(target, d->x + 4 + 8 * at, d->y + 5, d->x + 10 + 8 * at, d->y + 13, gui_mg_color);
    }
    if (d->flags & NumericFieldFlagBit)
        drawFlagSquare(target, d);
    gui_textout_ex(target, text(d), d->x + 4, d->y + 6, d->bg, -1, FALSE);
    return D_O_K;
}

// Digits (main row or keypad), "x" at the front, Backspace and Delete; every
// other key is swallowed. The digit comes from the key code, so a shifted or
// keypad digit key still types its digit.
void typeKey(DIALOG* d, int keyValue) {
    char* s = text(d);
    const int code = (keyValue >> 8) & 0xFF;
    const int length = int(std::strlen(s));
    const int at = cursorOf(d);
    const bool hex = s[0] == 'x';
    if (code >= KEY_0 && code <= KEY_9_PAD) {
        if ((at == 0 && hex) || length >= d->d1)
            return;
        int digit = code <= KEY_9 ? code - KEY_0 : code - KEY_0_PAD;
        insertAt(s, at, char('0' + digit));
        d->d2 = at + 1;
    } else if (code == KEY_X) {
        if (at != 0 || hex || length >= d->d1)
            return;
        insertAt(s, 0, 'x');
        d->d2 = 1;
    } else if (code == KEY_BACKSPACE) {
        if (at > 0) {
            eraseAt(s, at - 1);
            d->d2 = at - 1;
        }
    } else if (code == KEY_DEL) {
        if (at < length)
            eraseAt(s, at);
    }
}

}  // namespace

int numericFieldProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        return drawField(d);
    case MSG_CHAR:
        typeKey(d, c);
        object_message(d, MSG_DRAW, 0);
        return D_USED_CHAR;
    case MSG_CLICK:
        return d_edit_proc(msg, d, c);
    case MSG_WANTFOCUS:
    case MSG_GOTMOUSE:
        return D_WANTFOCUS;
    case MSG_GOTFOCUS:
        d->dp2 = reinterpret_cast<void*>(intptr_t(1));
        return D_O_K;
    case MSG_LOSTFOCUS:
        d->dp2 = nullptr;
        return D_WANTFOCUS;
    case MSG_DCLICK:
    case MSG_LPRESS:
    case MSG_LRELEASE:
    case MSG_RPRESS:
    case MSG_RRELEASE:
        return D_O_K;
    default:
        return d_edit_proc(msg, d, c);
    }
}

int numericFieldValue(const DIALOG& d) {
    return parseNumber(static_cast<const char*>(d.dp));
}
