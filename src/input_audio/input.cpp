// Input words polled from Allegro's key[], mouse_b, mouse_x and mouse_y.
#include "input_audio/input.h"

#include <allegro.h>

#include <atomic>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/gamepad.h"
#include "input_audio/key_bindings.h"
#include "runtime/settings.h"

namespace {

struct KeyBit {
    int scancode;
    uint32_t bit;
};

// The game-key bits no setting moves; the actions' keys come from the
// bindings.
const KeyBit fixedKeyTable[] = {
    {KEY_I, KeyMapEditor}, {KEY_O, KeyEntityEditor}, {KEY_U, KeyDebugMenu},
    {KEY_P, KeyP},         {KEY_Y, KeyY},
};

const GameBindings engineBindings = defaultBindings();

struct InputState {
    InputWord game, mouse, letters, digits;
    int mouseX = 0, mouseY = 0;
    // Written by the running world, read by the main thread's switching loop.
    std::atomic<int> selectedSlot{0};
};

InputState input;

void publish(InputWord& word, uint32_t raw) {
    word.held = raw;
    word.pressed = raw & ~word.previous;
    word.previous = raw;
}

bool down(int scancode) {
    return key[scancode] != 0;
}

uint32_t rawMouseWord(uint32_t previous) {
    // One read: the mouse thread may change mouse_b between two.
    const int buttons = mouse_b;
    uint32_t raw = 0;
    if (buttons & 1)
        raw |= MouseLeft;
    if (buttons & 2)
        raw |= MouseRight;
    if ((previous & MouseLeft) && !(raw & MouseLeft))
        raw |= MouseLeftReleased;
    if ((previous & MouseRight) && !(raw & MouseRight))
        raw |= MouseRightReleased;
    return raw;
}

uint32_t rawGameWord() {
    uint32_t raw = 0;
    for (const KeyBit& k : fixedKeyTable) {
        if (down(k.scancode))
            raw |= k.bit;
    }
    // The editors keep the engine's own keys and ignore the pad: Escape
    // closes them and the arrows move the cursor of a text field, whatever
    // keys the game actions were given.
    if (editorMode() != EditorPlaying)
        return raw | actionKeyWord(key, GamePadState(), engineBindings, false);
    return raw | actionKeyWord(key, readGamePad(), gameBindings(), gameRulesOn());
}

}  // namespace

void initGameInput() {
    setGameBindings(readBindings());
    initGamePad();
}

void pollGameInput() {
    publish(input.game, rawGameWord());
    publish(input.mouse, rawMouseWord(input.mouse.previous));
    input.mouseX = mouse_x;
    input.mouseY = mouse_y;
}

void pollEntryKeys() {
    uint32_t letters = 0;
    for (int i = 0; i < 26; ++i) {
        if (down(KEY_A + i))
            letters |= 1u << i;
    }
    publish(input.letters, letters);

    uint32_t digits = 0;
    for (int i = 0; i < 10; ++i) {
        if (down(KEY_0 + i) || down(KEY_0_PAD + i))
            digits |= 1u << i;
    }
    if (down(KEY_BACKSPACE))
        digits |= DigitBackspace;
    if (down(KEY_DEL))
        digits |= DigitDelete;
    if (down(KEY_MINUS))
        digits |= DigitMinus;
    if (down(KEY_EQUALS))
        digits |= DigitEquals;
    publish(input.digits, digits);
}

const InputWord& gameKeys() { return input.game; }
const InputWord& mouseButtons() { return input.mouse; }
const InputWord& letterKeys() { return input.letters; }
const InputWord& digitKeys() { return input.digits; }
void clearMousePressed() { input.mouse.pressed = 0; }
void clearKeysPressed() { input.game.pressed = 0; }
int mouseX() { return input.mouseX; }
int mouseY() { return input.mouseY; }

int letterTyped() {
    // A to Y only: a newly pressed Z is the jump key, not a letter.
    int result = 0;
    bool shift = down(KEY_LSHIFT) || down(KEY_RSHIFT);
    for (int i = 0; i < 25; ++i) {
        if (input.letters.pressed & (1u << i))
            result = ((i + 1) << 8) | ((shift ? 'A' : 'a') + i);
    }
    return result;
}

int digitTyped() {
    int result = 0;
    for (int i = 0; i < 10; ++i) {
        if (input.digits.pressed & (1u << i))
            result = ((KEY_0 + i) << 8) | ('0' + i);
    }
    if (result)
        return result;
    if (input.digits.pressed & DigitBackspace)
        return KEY_BACKSPACE << 8;
    if (input.digits.pressed & DigitDelete)
        return KEY_DEL << 8;
    return 0;
}

void selectWorldSlot() {
    // The Minus and Equals keys are read from the digit word, polled after the
    // frame is drawn.
    if (input.digits.pressed & DigitMinus) {
        if (--input.selectedSlot < 0)
            input.selectedSlot = 5;
    }
    if (input.digits.pressed & DigitEquals) {
        if (++input.selectedSlot > 5)
            input.selectedSlot = 0;
    }
    if (input.mouseX > 1252) {
        for (int s = 5; s >= 0; --s) {
            if ((input.mouse.pressed & MouseLeft) && 770 - 24 * s < input.mouseY &&
                input.mouseY < 794 - 24 * s)
                input.selectedSlot = s;
        }
    }
}

int selectedSlot() { return input.selectedSlot; }
void setSelectedSlot(int slot) { input.selectedSlot = slot; }

// The icons' column: 16-pixel icons, slot 0 lowest, 24 pixels apart.
const int SlotIconX = 1254;
const int SlotIconSize = 16;
const int LowestSlotIconY = 774;
const int SlotIconStep = 24;

void worldSlotIconsArea(int* left, int* top, int* right, int* bottom) {
    *left = SlotIconX;
    *top = LowestSlotIconY - SlotIconStep * 5;
    *right = SlotIconX + SlotIconSize;
    *bottom = LowestSlotIconY + SlotIconSize;
}

void drawWorldSlotIcons() {
    // Slot 0 is the lowest icon; the selected slot's icon comes from the
    // highlighted row 96 pixels to the right.
    for (int s = 5; s >= 0; --s) {
        int left = SlotIconSize * s + (s == input.selectedSlot ? 96 : 0);
        drawRect(SurfaceDebugParts, Rect{left, 36, left + SlotIconSize, 52}, SlotIconX,
                 LowestSlotIconY - SlotIconStep * s);
    }
}
