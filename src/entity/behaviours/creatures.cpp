// Creature kinds: the hopping watchers (5, 64) and the hanging bat (31).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"

namespace {

// A player passing far below a watching watcher takes its eye off for a
// moment: it looks down and counts its 8 ticks again.
void lookAwayFromPlayerFarBelow(Entity& e) {
    const PlayerView p = playerView();
    if (e.actWait > 7 && p.present && p.x > int64_t(e.x) - 24576 && p.x < int64_t(e.x) + 24576 &&
        p.y > int64_t(e.y) + 24576) {
        e.animFrame = 0;
        e.actWait = 0;
    }
}

// Kinds 5 and 64: watch the player from the ground; a script (state 2)
// makes them hop toward where they face on the state's ninth tick. Rows
// `top` (left) and top + 32.
void hoppingWatcher(Entity& e, int32_t top) {
    noticeScriptedState(e);
    switch (e.state) {
    case 0:
        e.y += 1536;
        e.state = 1;
        [[fallthrough]];
    case 1:
        watchPlayer(e, 57344, 40960, 2);
        lookAwayFromPlayerFarBelow(e);
        break;
    case 2:
        if (++e.actWait > 8) {
            e.state = 3;
            e.animFrame = 2;
            e.yVel = -1535;
            playSound(SoundHop);
            e.xVel = e.direction != 0 ? 256 : -256;
        }
        break;
    case 3:
        if (e.hitFlags & EntityHitFloor) {
            e.xVel = 0;
            e.actWait = 0;
            e.animFrame = 0;
            e.state = 1;
            playSound(SoundHopLand);
        }
        break;
    default:
        break;
    }
    applyGravity(e, 64);
    moveBySpeed(e);
    rememberState(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, Cell * e.animFrame, top + Cell * directionPicture(e, 2), Cell, Cell);
}

void kind005HoppingWatcher(Entity& e) {
    hoppingWatcher(e, 96);
}

void kind064HoppingWatcher(Entity& e) {
    hoppingWatcher(e, 0);
}

// Kind 31: hangs and blinks until the player passes below, drops once the
// player has moved on and then flies after it.
void kind031HangingBat(Entity& e) {
    const PlayerView p = playerView();
    switch (e.state) {
    case 0:
        e.state = 1;
        [[fallthrough]];
    case 1:
        idleMayBlink(e, BlinkCommon, 2);
        if (playerInBox(e, 4096, 4096, 4096, 49152)) {
            e.animFrame = 0;
            e.state = 3;
        }
        break;
    case 2:
        blinkTick(e, BlinkCommon, 1);
        break;
    case 3:
        if (!p.present || p.x < e.x - 10240 || p.x > e.x + 10240) {
            e.animFrame = 1;
            e.animWait = 0;
            e.actWait = 0;
            e.state = 4;
        }
        break;
    case 4: {
        applyGravity(e, 32);
        ++e.actWait;
        const bool onFloor = (e.hitFlags & EntityHitFloor) != 0;
        if ((e.actWait >= 20 || onFloor) && (onFloor || int64_t(p.y) - 8192 < e.y)) {
            e.state = 5;
            e.animWait = 0;
            e.animFrame = 2;
            e.targetY = e.y;
            if (onFloor)
                e.yVel = -512;
        }
        break;
    }
    case 5:
        advanceFrame(e, 1, 2, 4);
        facePlayer(e, 1);
        homeToward(e.xVel, e.x, p.x, 16, 512);
        homeToward(e.yVel, e.y, e.targetY, 16, 512);
        if (e.hitFlags & EntityHitFloor)
            e.yVel = -512;
        if (e.hitFlags & EntityHitCeiling)
            e.yVel = 512;
        break;
    default:
        break;
    }
    moveBySpeed(e);
    // It drops with gravity; in flight it keeps after the player.
    if (e.state != 5)
        removeIfRunAway(e, headingOf(e.xVel), e.state == 4 ? 1 : headingOf(e.yVel));
    setSource(e, Cell * e.animFrame, 160 + Cell * directionPicture(e, 3), Cell, Cell);
}

}  // namespace

void registerCreatureRoutines(BehaviourTable& table) {
    table[5] = kind005HoppingWatcher;
    table[31] = kind031HangingBat;
    table[64] = kind064HoppingWatcher;
}
