// Which keys and gamepad buttons give each game action: the engine's own
// keys unless the [keys] and [gamepad] sections of the settings file choose
// others, and the mapping from a key array and a pad state to the bits of
// the game-key word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input_audio/gamepad.h"

enum GameAction : int {
    ActionLeft,
    ActionUp,
    ActionRight,
    ActionDown,
    ActionJump,
    ActionSecond,  // the second action key
    ActionPrevWeapon,
    ActionNextWeapon,
    ActionLeave,
    GameActionCount
};

struct ActionBinding {
    std::vector<int> keys;        // Allegro KEY_* codes
    uint32_t buttons = 0;         // bit n: pad button n
    bool keysChosen = false;      // the keys come from [keys]
    bool buttonsChosen = false;   // the buttons come from [gamepad]
};

struct GameBindings {
    ActionBinding actions[GameActionCount];
    int deadZone = 48;  // stick positions within this distance of 0 (of 128) are centred
};

// The keys and buttons of every action without a settings file.
GameBindings defaultBindings();
// The bindings the [keys] and [gamepad] sections of the settings read at
// start-up choose; each bad entry is logged and its action keeps its default.
GameBindings readBindings();
// The bindings the game polls with.
const GameBindings& gameBindings();
void setGameBindings(const GameBindings& bindings);

// The Allegro key code of a name such as "KEY_SPACE" or "space" (any case,
// prefix optional); 0 for a name Allegro does not have.
int keyCodeByName(const std::string& name);
// The settings name of an action ("jump", "prevWeapon", ...).
const char* actionName(GameAction action);

// The action bits of the game-key word for the keys down in keys (indexed by
// KEY_* code) and the pad. The weapon actions' default keys and buttons count
// only when weaponDefaults is set; keys and buttons chosen for them always do.
uint32_t actionKeyWord(const volatile char* keys, const GamePadState& pad,
                       const GameBindings& bindings, bool weaponDefaults);
