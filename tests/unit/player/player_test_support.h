// Fixtures for the player tests: keys, a small map, sounds heard.
#pragma once

#include <allegro.h>

#include <initializer_list>
#include <vector>

#include "input_audio/input.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/timing.h"
#include "stage/stage_map.h"
#include "test_support.h"

// Holds exactly the given Allegro keys and polls the game keys once, so a key
// that was up at the previous poll reads as newly pressed.
inline void holdKeys(std::initializer_list<int> scancodes) {
    for (int i = 0; i < KEY_MAX; ++i)
        key[i] = 0;
    for (int k : scancodes)
        key[k] = 1;
    pollGameInput();
}

inline void releaseAllKeys() {
    holdKeys({});
    pollGameInput();
}

// A map of the given size whose collision layer is empty (attribute 0 for
// every tile number), with tile t given attribute a for each pair.
inline void emptyMap(int width, int height) {
    createEmptyMap(width, height);
}

// Puts tile number `tile` at (x, y) of the collision layer with attribute a.
inline void putCollisionTile(int x, int y, int tile, int attribute) {
    setAttribute(tile, attribute);
    setTile(tile, x, y, 2);
}
