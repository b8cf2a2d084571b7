// Characters that stay where they are: seated (62), in bed (77), standing
// (79, 121), blinking (151, 220), large (166) and watching (260).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "runtime/log.h"

namespace {

// Kind 62: sits and knits (two frames, 3 ticks each); now and then rests
// its hands for 40 ticks and looks up for 80, or rests them for 80.
void kind062SeatedCharacter(Entity& e) {
    switch (e.state) {
    case 0:
        e.x -= 2048;
        e.y += 8192;
        e.state = 1;
        [[fallthrough]];
    case 1:
        advanceFrame(e, 2, 0, 1);
        if (randomRange(0, 80) == 1) {
            e.state = 2;
            e.actWait = 0;
            e.animFrame = 1;
        }
        if (randomRange(0, 120) == 1) {
            e.state = 4;
            e.actWait = 0;
            e.animFrame = 1;
        }
        break;
    case 2:
        if (++e.actWait > 40) {
            e.state = 3;
            e.actWait = 0;
            e.animFrame = 2;
        }
        break;
    case 3:
    case 4:
        if (++e.actWait > 80) {
            e.state = 1;
            e.animFrame = 0;
        }
        break;
    default:
        break;
    }
    setSource(e, 544 + Cell * e.animFrame, e.direction != 0 ? 432 : 384, Cell, Cell);
}

// Kind 77: a sleeper in a bed, 96-pixel cells; blinks in its sleep, or
// sits up (frame 2) when placed facing right.
void kind077BedSleeper(Entity& e) {
    idleAndBlink(e, BlinkCommon);
    if (e.direction != 0)
        e.animFrame = 2;
    setSource(e, 96 * e.animFrame, 32, 96, Cell);
}

// Kind 79, state 2 (and once on creation): blinks (state 3) and turns to
// the player close by.
void standingWatch(Entity& e) {
    idleMayBlink(e, BlinkCommon, 3);
    if (playerInBox(e, 16384, 16384, 16384, 8192))
        facePlayer(e, 1);
}

// Kind 79: a standing character that looks about only while a script keeps
// it in state 2; state 1 holds still.
void kind079StandingCharacter(Entity& e) {
    switch (e.state) {
    case 0:
        e.state = 1;
        e.animFrame = 0;
        standingWatch(e);
        break;
    case 2:
        standingWatch(e);
        break;
    case 3:
        blinkTick(e, BlinkCommon, 2);
        break;
    default:
        break;
    }
    applyGravity(e, 64);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, Cell * e.animFrame, Cell * directionPicture(e, 3), Cell, Cell);
}

// Kind 121: blinks; placed facing right it shows its other pose instead.
void kind121Character(Entity& e) {
    idleAndBlink(e, BlinkCommon);
    const int32_t left = e.direction != 0 ? 224 : Cell * e.animFrame;
    setSource(e, left, 192, Cell, Cell);
}

// Kind 151: blinks now and then (one chance in 101, 16 ticks).
void kind151BlinkingCharacter(Entity& e) {
    idleAndBlink(e, BlinkLong);
    setSource(e, 384 + Cell * e.animFrame, Cell * directionPicture(e, 3), Cell, Cell);
}

// Kind 166: a large character in 80 x 48 cells that blinks.
void kind166LargeCharacter(Entity& e) {
    idleAndBlink(e, BlinkCommon);
    setSource(e, 288 + 80 * e.animFrame, 208, 80, 48);
}

// Kind 220: blinks, facing as placed.
void kind220BlinkingCharacter(Entity& e) {
    idleAndBlink(e, BlinkCommon);
    setSource(e, Cell * e.animFrame, e.direction != 0 ? 160 : 128, Cell, Cell);
}

// Kind 260: always faces the player and blinks slowly.
void kind260WatchingCharacter(Entity& e) {
    if (e.state == 0) {
        e.x += 512;
        e.y -= 512;
    }
    idleAndBlink(e, BlinkSlow);
    facePlayer(e);
    setSource(e, 256 + Cell * e.animFrame, e.direction != 0 ? 160 : 128, Cell, Cell);
}

}  // namespace

void registerPeopleRoutines(BehaviourTable& table) {
    table[62] = kind062SeatedCharacter;
    table[77] = kind077BedSleeper;
    table[79] = kind079StandingCharacter;
    table[121] = kind121Character;
    table[151] = kind151BlinkingCharacter;
    table[166] = kind166LargeCharacter;
    table[220] = kind220BlinkingCharacter;
    table[260] = kind260WatchingCharacter;
}
