// A stand-in title screen: it restarts the song and goes straight into a new
// game; leaving that game ends the program.
#include "runtime/title_screen.h"

#include "input_audio/music.h"
#include "runtime/game_loop.h"
#include "runtime/timing.h"
#include "runtime/world_slots.h"

int titleScreen() {
    passWorldGate();
    playSong();
    runGame();
    closeRequested = 1;
    return 0;
}
