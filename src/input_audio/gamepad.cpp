// The first gamepad through Allegro's joystick driver (on Linux the joystick
// devices /dev/input/js*), looked for once at start-up.
#include "input_audio/gamepad.h"

#include <allegro.h>

#include <cstring>

#include "runtime/log.h"

namespace {

struct GamePadModule {
    bool found = false;  // a pad answered at start-up
    GamePadState (*reader)() = nullptr;
};

GamePadModule pads;

void readSticks(const JOYSTICK_INFO& pad, GamePadState& state) {
    const int sticks = pad.num_sticks < MAX_JOYSTICK_STICKS ? pad.num_sticks : MAX_JOYSTICK_STICKS;
    if (sticks > 0 && pad.stick[0].num_axis >= 2) {
        state.stickX = pad.stick[0].axis[0].pos;
        state.stickY = pad.stick[0].axis[1].pos;
    }
    // A pad whose driver reports its cross as a digital stick: the first one.
    for (int s = 0; s < sticks; ++s) {
        const JOYSTICK_STICK_INFO& stick = pad.stick[s];
        if (!(stick.flags & JOYFLAG_DIGITAL) || stick.num_axis < 2)
            continue;
        state.dpadX = stick.axis[0].d1 ? -1 : stick.axis[0].d2 ? 1 : 0;
        state.dpadY = stick.axis[1].d1 ? -1 : stick.axis[1].d2 ? 1 : 0;
        break;
    }
}

GamePadState readAllegroPad() {
    GamePadState state;
    if (!pads.found)
        return state;
    poll_joystick();
    const JOYSTICK_INFO& pad = joy[0];
    state.present = true;
    readSticks(pad, state);
    const int buttons =
        pad.num_buttons < MAX_JOYSTICK_BUTTONS ? pad.num_buttons : MAX_JOYSTICK_BUTTONS;
    for (int b = 0; b < buttons; ++b) {
        if (pad.button[b].b)
            state.buttons |= 1u << b;
    }
    return state;
}

}  // namespace

void initGamePad() {
    // Without a pad the driver's complaint is not the program's last error:
    // the debug panel goes on showing what it showed before.
    char previousError[ALLEGRO_ERROR_SIZE];
    std::memcpy(previousError, allegro_error, sizeof previousError);
    pads.found = install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
    if (!pads.found) {
        std::memcpy(allegro_error, previousError, sizeof previousError);
        logMessage("No gamepad found");
        return;
    }
    logMessagef("Gamepad found: %d sticks, %d buttons", joy[0].num_sticks, joy[0].num_buttons);
}

GamePadState readGamePad() {
    return pads.reader != nullptr ? pads.reader() : readAllegroPad();
}

void setGamePadReader(GamePadState (*reader)()) {
    pads.reader = reader;
}
