// Keyboard and mouse polled once per tick into held / newly-pressed words,
// character entry for the editors' fields, and the world-slot selector.
#pragma once

#include <cstdint>

enum GameKey : uint32_t {
    KeyLeft = 0x1,
    KeyUp = 0x2,
    KeyRight = 0x4,
    KeyDown = 0x8,
    KeyJump = 0x10,      // Z
    KeyPrevWeapon = 0x20,  // A, with the game rules on
    KeyNextWeapon = 0x40,  // S, with the game rules on
    KeyMapEditor = 0x100,  // I
    KeyAction = 0x200,   // X
    KeyEscape = 0x400,
    KeyEntityEditor = 0x4000,  // O
    KeyP = 0x8000,
    KeyDebugMenu = 0x100000,   // U
    KeyY = 0x1000000,
};

enum MouseBit : uint32_t {
    MouseLeft = 0x1,
    MouseRight = 0x4,
    MouseLeftReleased = 0x10,
    MouseRightReleased = 0x40,
};

enum DigitKeyBit : uint32_t {
    DigitBackspace = 0x400,
    DigitDelete = 0x800,
    DigitMinus = 0x1000,
    DigitEquals = 0x2000,
};

// One set of input bits: what is down now and what went down since the
// previous poll.
struct InputWord {
    uint32_t held = 0;
    uint32_t pressed = 0;
    uint32_t previous = 0;  // raw word of the previous poll
};

// Reads the game actions' keys and pad buttons from the settings and looks
// for a gamepad; once at start-up, after the settings are read.
void initGameInput();
// Polls the game keys (with the first gamepad) and the mouse buttons and
// position.
void pollGameInput();
// Polls the letter and digit keys.
void pollEntryKeys();

const InputWord& gameKeys();
const InputWord& mouseButtons();
const InputWord& letterKeys();
const InputWord& digitKeys();
// Forgets this tick's new mouse presses and releases.
void clearMousePressed();
// Forgets this tick's newly pressed game keys.
void clearKeysPressed();
int mouseX();  // mouse position at the last pollGameInput
int mouseY();

// The letter A-Y newly pressed at the last poll as (code << 8) | character,
// the latest letter in the alphabet winning; 0 when none.
int letterTyped();
// The digit (main-row code), Backspace or Delete newly pressed at the last
// poll as a key value; 0 when none.
int digitTyped();

// Applies Minus, Equals and clicks on the slot icons to selectedSlot.
void selectWorldSlot();
int selectedSlot();
// Draws the six world-slot icons at the right edge, the selected one lit.
void drawWorldSlotIcons();
// The back buffer's rectangle (right and bottom exclusive) holding the icons.
void worldSlotIconsArea(int* left, int* top, int* right, int* bottom);
void setSelectedSlot(int slot);
