// Character kinds: the scripted character (61) and the wandering villagers
// (221, 240).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"
#include "runtime/log.h"

namespace {

const int32_t Cell = 32;
// Kind 61's changed look on the symbol sheet: facing left, then right below.
const int32_t ChangedLookLeft = 544;
const int32_t ChangedLookTop = 256;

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
        if (e.direction == 0 && (e.hitFlags & EntityHitWallLeft))
            e.direction = 1;
        else if (e.direction != 0 && (e.hitFlags & EntityHitWallRight))
            e.direction = 0;
        e.xVel = e.direction != 0 ? 512 : -512;
        advanceFrame(e, 4, 2, 5);
        if (++e.actWait > 32)
            e.state = 0;
        break;
    default:
        break;
    }
    applyGravity(e, 32);
    moveBySpeed(e);
    setSource(e, sheetX + Cell * mapColumn(frames, e.animFrame), 128 + Cell * e.direction, Cell,
              Cell);
}

void kind221WanderingVillager(Entity& e) {
    wanderingVillager(e, 0);
}

void kind240WanderingVillager(Entity& e) {
    wanderingVillager(e, 320);
}

// Kind 61, state 31: a dash in the facing direction; a left wall throws the
// character back up and to the right.
void scriptedDash(Entity& e) {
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

// Kind 61: a character played by scripts ("<ANP" sets its state): idle,
// walk, run, jump, dash and bounce, shake and change into its other look,
// leap.
void kind061ScriptedCharacter(Entity& e) {
    static const int32_t frames[] = {0, 1, 2, 3, 0, 4, 0, 5, 3, 3, 3};
    const int32_t facing = e.direction != 0 ? 1 : -1;
    idleAndBlink(e, BlinkCommon);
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
        e.xVel = 512 * facing;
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
        e.xVel = (running ? 1024 : 512) * facing;
        break;
    }
    case 20:
        // A full list leaves the companion out; nothing else depends on it.
        spawnEntity(145, 0, 0, 0, 0, 2, &e, 2);
        e.animFrame = 0;
        e.state = 0;
        break;
    case 30:
        e.state = 31;
        e.actWait = 0;
        e.animWait = 0;
        e.yVel = 0;
        [[fallthrough]];
    case 31:
        scriptedDash(e);
        break;
    case 40:
        e.state = 42;
        e.actWait = 0;
        e.animFrame = 8;
        playSound(SoundTeleportShimmer);
        [[fallthrough]];
    case 42:
        e.animFrame = e.animFrame == 8 ? 9 : 8;
        if (++e.actWait > 100) {
            smokePuff(e);
            e.state = 50;
            e.surface = 20;
            e.animFrame = 10;
        }
        break;
    case 60:
        e.animFrame = 6;
        e.state = 61;
        e.yVel = -1535;
        e.xVel = 1024;
        e.count2 = 1;
        break;
    case 61:
        e.yVel += 64;
        if (e.hitFlags & EntityHitFloor) {
            e.state = 0;
            e.count2 = 0;
            e.xVel = 0;
        }
        break;
    default:
        break;
    }
    // The dash keeps its speed and height.
    if (e.state < 30 || e.state > 39) {
        e.yVel += 64;
        clampSpeed(e.xVel, 1024);
        if (e.yVel > FallSpeedCap)
            e.yVel = FallSpeedCap;
    }
    moveBySpeed(e);
    if (e.surface == 20) {
        // The changed look has its own cells on the symbol sheet, below the
        // light's strips.
        setSource(e, ChangedLookLeft, e.direction != 0 ? ChangedLookTop + Cell : ChangedLookTop,
                  Cell, Cell);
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
