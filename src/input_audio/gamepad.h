// The first gamepad, read through Allegro's joystick routines once per tick.
// The read sits behind a replaceable function, so that the mapping from pad
// to game keys can be driven with recorded states where no pad is attached.
#pragma once

#include <cstdint>

// What the first pad reports at one poll.
struct GamePadState {
    bool present = false;  // false: no pad was found at start-up
    int stickX = 0;        // first stick, -128 (left) to 128 (right)
    int stickY = 0;        // first stick, -128 (up) to 128 (down)
    int dpadX = 0;         // a digital pad: -1 left, 0, 1 right
    int dpadY = 0;         // -1 up, 0, 1 down
    uint32_t buttons = 0;  // bit n: button n is down
};

// Installs Allegro's joystick driver and logs one line saying whether a pad
// was found. A pad plugged in later is found at the next start.
void initGamePad();
// The first pad as it is now (polled); an absent state when none was found.
GamePadState readGamePad();
// Replaces the read of the pad by reader (null puts Allegro's back).
void setGamePadReader(GamePadState (*reader)());
