// Scenery: pieces that only show a picture, some after settling into place
// (52, 78, 100, 119, 120, 194, 300), the lantern (70) and the terminal that
// wakes when the player comes close (85).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"
#include "runtime/log.h"

namespace {

// On the first tick only: moves down by `drop` units.
void settle(Entity& e, int32_t drop) {
    if (e.state != 0)
        return;
    e.y += drop;
    e.state = 1;
}

void kind052Scenery(Entity& e) {
    e.src = Rect{480, 192, 512, 224};
}

// Kind 70: a lantern, four frames of 4 ticks.
void kind070Lantern(Entity& e) {
    advanceFrame(e, 3, 0, 3);
    setSource(e, 192 + Cell * e.animFrame, 96, Cell, Cell);
}

void kind078Scenery(Entity& e) {
    setSource(e, 320 + Cell * directionPicture(e, 2), 96, Cell, Cell);
}

// Kind 85's pictures, 32 x 48: dark, then its two lit frames; facing left
// and facing right. The dark ones and the first lit ones stand side by side
// in the row at 192, the second lit ones below them.
struct SheetSpot {
    int32_t left, top;
};
const SheetSpot TerminalFrames[2][3] = {
    {{512, 192}, {544, 192}, {576, 240}},
    {{576, 192}, {608, 192}, {608, 240}},
};

// Kind 85: a terminal, dark until the player steps up to it; then it wakes
// with a sound and its screen flickers between its two lit frames.
void kind085Terminal(Entity& e) {
    switch (e.state) {
    case 0:
        e.animFrame = 0;
        if (playerInBox(e, 4096, 8192, 4096, 4096)) {
            playSound(SoundTerminalWake);
            e.state = 1;
        }
        break;
    case 1:
        e.animFrame = randomRange(1, 2);
        break;
    default:
        break;
    }
    const int32_t frame = e.animFrame >= 0 && e.animFrame <= 2 ? e.animFrame : 0;
    const SheetSpot spot = TerminalFrames[directionPicture(e, 2)][frame];
    setSource(e, spot.left, spot.top, Cell, 48);
}

void kind100Scenery(Entity& e) {
    settle(e, 8192);
    e.src = Rect{344, 96, 376, 128};
}

void kind119Scenery(Entity& e) {
    e.src = Rect{496, 368, 544, 400};
}

void kind120Scenery(Entity& e) {
    setSource(e, 128, Cell * directionPicture(e, 2), Cell, Cell);
}

void kind194Scenery(Entity& e) {
    settle(e, 2048);
    e.src = Rect{384, 240, 448, 256};
}

void kind300Scenery(Entity& e) {
    settle(e, 3072);
    e.src = Rect{384, 160, 416, 192};
}

}  // namespace

void registerSceneryRoutines(BehaviourTable& table) {
    table[52] = kind052Scenery;
    table[70] = kind070Lantern;
    table[78] = kind078Scenery;
    table[85] = kind085Terminal;
    table[100] = kind100Scenery;
    table[119] = kind119Scenery;
    table[120] = kind120Scenery;
    table[194] = kind194Scenery;
    table[300] = kind300Scenery;
}
