// Character kinds: the scripted character (61) and the wandering villagers
// (221, 240).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"
#include "runtime/log.h"

namespace {

// Kind 61's changed look on the symbol sheet: facing left, then right below.
const int32_t ChangedLookLeft = 544;
const int32_t ChangedLookTop = 256;
// The state kind 61 rests in once it has changed its look.
const int32_t ChangedState = 50;

// Kinds 221 and 240: blink, and now and then walk a few steps in a random
// direction, turning at walls.
void wanderingVillager(Entity& e, int32_t sheetX) {
    static const int32_t frames[] = {0, 1, 2, 0, 3, 0};
    switch (e.state) {
    case 0:
        e.state = 1;
        e.animFrame = 0;
        e.animWait = 0;
        e.xVel = 0;
        [[fallthrough]];
    case 1:
        if (randomRange(0, 60) == 1) {
            e.state = 2;
            e.actWait = 0;
            e.animFrame = 1;
        }
        if (randomRange(0, 60) == 1) {
            e.state = 3;
            e.actWait = 0;
            e.animFrame = 1;
        }
        break;
    case 2:
        blinkTick(e, BlinkCommon, 1);
        break;
    case 3:
        e.state = 4;
        e.actWait = randomRange(0, 16);
        e.animFrame = 2;
        e.animWait = 0;
        e.direction = randomRange(0, 9) % 2 != 0 ? 0 : 1;
        [[fallthrough]];
    case 4:
        turnAtWalls(e, 1);
        e.xVel = 512 * facingSign(e);
        advanceFrame(e, 4, 2, 5);
        if (++e.actWait > 32)
            e.state = 0;
        break;
    default:
        break;
    }
    applyGravity(e, 32);
    moveBySpeed(e);
    // Its walks go either way, so only a fall never comes back.
    removeIfRunAway(e, 0, 1);
    setSource(e, sheetX + Cell * mapColumn(frames, e.animFrame),
              128 + Cell * directionPicture(e, 2), Cell, Cell);
}

void kind221WanderingVillager(Entity& e) {
    wanderingVillager(e, 0);
}

void kind240WanderingVillager(Entity& e) {
    wanderingVillager(e, 320);
}

// Kind 61, states 5-11: stand, jump, walk and run in the facing direction.
void scriptedMoves(Entity& e) {
    switch (e.state) {
    case 5:
        e.animFrame = 3;
        e.xVel = 0;
        break;
    case 6:
        e.state = 7;
        e.actWait = 0;
        e.animWait = 0;
        e.yVel = -1024;
        [[fallthrough]];
    case 7:
        e.animFrame = 2;
        e.xVel = 512 * facingSign(e);
        if (e.actWait++ != 0 && (e.hitFlags & EntityHitFloor))
            e.state = 5;
        break;
    case 8:   // walk
    case 10:  // run
        ++e.state;
        e.animFrame = 4;
        e.animWait = 0;
        [[fallthrough]];
    case 9:
    case 11: {
        const bool running = e.state == 11;
        advanceFrame(e, running ? 2 : 4, 4, 7);
        e.xVel = (running ? 1024 : 512) * facingSign(e);
        break;
    }
    default:
        break;
    }
}

// Kind 61, states 30-31: a dash in the facing direction; a left wall throws
// the character back up and to the right.
void scriptedDash(Entity& e) {
    if (e.state == 30) {
        e.state = 31;
        e.actWait = 0;
        e.animWait = 0;
        e.yVel = 0;
    }
    e.animFrame = 2;
    e.xVel = e.direction != 0 ? 1536 : -1536;
    if (!(e.hitFlags & EntityHitWallLeft))
        return;
    e.direction = 1;
    e.state = 7;
    e.actWait = 0;
    e.animWait = 0;
    e.yVel = -1024;
    e.xVel = 512;
    playSound(SoundDoorSlam);
    smokeBurst(e.x, e.y, 2048, 4);
}

// Kind 61, states 40-42: shakes for 100 ticks, then changes into its other
// look in a puff of smoke.
void scriptedShake(Entity& e) {
    if (e.state == 40) {
        e.state = 42;
        e.actWait = 0;
        e.animFrame = 8;
        playSound(SoundTeleportShimmer);
    }
    e.animFrame = e.animFrame == 8 ? 9 : 8;
    if (++e.actWait > 100) {
        smokePuff(e);
        e.state = ChangedState;
        e.surface = 20;
        e.animFrame = 10;
    }
}

// Kind 61, states 60-61: a leap up and to the right, with extra gravity,
// that ends in the idle state on landing.
void scriptedLeap(Entity& e) {
    if (e.state == 60) {
        e.animFrame = 6;
        e.state = 61;
        e.yVel = -1535;
        e.xVel = 1024;
        e.count2 = 1;
        return;
    }
    e.yVel += 64;
    if (e.hitFlags & EntityHitFloor) {
        e.state = 0;
        e.count2 = 0;
        e.xVel = 0;
    }
}

bool inRange(int32_t state, int32_t first, int32_t last) {
    return state >= first && state <= last;
}

// Kind 61: a character played by scripts ("<ANP" sets its state): idle,
// walk, run, jump, dash and bounce, shake and change into its other look,
// leap.
void kind061ScriptedCharacter(Entity& e) {
    static const int32_t frames[] = {0, 1, 2, 3, 0, 4, 0, 5, 3, 3, 3};
    idleAndBlink(e, BlinkCommon);
    if (inRange(e.state, 5, 11)) {
        scriptedMoves(e);
    } else if (e.state == 20) {
        // A full list leaves the companion out; nothing else depends on it.
        spawnEntity(145, 0, 0, 0, 0, 2, &e, 2);
        e.animFrame = 0;
        e.state = 0;
    } else if (e.state == 30 || e.state == 31) {
        scriptedDash(e);
    } else if (e.state == 40 || e.state == 42) {
        scriptedShake(e);
    } else if (e.state == 60 || e.state == 61) {
        scriptedLeap(e);
    }
    // The dash keeps its speed and height.
    const bool dashing = inRange(e.state, 30, 39);
    if (!dashing) {
        applyGravity(e, 64);
        clampSpeed(e.xVel, 1024);
    }
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), dashing ? headingOf(e.yVel) : 1);
    if (e.state == ChangedState) {
        // The changed look has its own cells on the symbol sheet, below the
        // light's strips.
        setSource(e, ChangedLookLeft, ChangedLookTop + Cell * directionPicture(e, 2), Cell, Cell);
        return;
    }
    setSource(e, 448 + Cell * mapColumn(frames, e.animFrame), e.direction != 0 ? 96 : 64, Cell,
              Cell);
}

}  // namespace

void registerCharacterRoutines(BehaviourTable& table) {
    table[61] = kind061ScriptedCharacter;
    table[221] = kind221WanderingVillager;
    table[240] = kind240WanderingVillager;
}
