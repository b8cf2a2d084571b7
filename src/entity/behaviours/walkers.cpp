// Walking kinds steered by scripts: the walker (55), the scripted runner
// (60) and the scripted character that rises when set going (122).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"
#include "runtime/log.h"

namespace {

// Kind 55: stands until a script (state 3) sets it walking through its five
// frames; state 5 holds its last pose. 48-pixel-high cells.
void kind055Walker(Entity& e) {
    static const int32_t frames[] = {0, 1, 0, 2, 3};
    switch (e.state) {
    case 0:
        e.state = 1;
        e.animFrame = 0;
        e.animWait = 0;
        e.xVel = 0;
        break;
    case 3:
        e.state = 4;
        e.animFrame = 0;
        e.animWait = 0;
        [[fallthrough]];
    case 4:
        advanceFrame(e, 4, 0, 4);
        e.xVel = 512 * facingSign(e);
        break;
    case 5:
        e.animFrame = 4;
        e.xVel = 0;
        break;
    default:
        break;
    }
    applyGravity(e, 32);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, 384 + Cell * mapColumn(frames, e.animFrame), e.direction != 0 ? 432 : 384, Cell,
              48);
}

// Kind 60: blinks and watches the player close by; scripts make it run,
// hop and leap. Its jump state runs straight on into the hop, so a jump
// is a hop that keeps the jump's sideways speed.
void kind060ScriptedRunner(Entity& e) {
    static const int32_t frames[] = {0, 1, 2, 1, 3, 7, 8};
    if (idleAndBlink(e, BlinkCommon) && playerInBox(e, 8192, 8192, 8192, 8192))
        facePlayer(e);
    switch (e.state) {
    case 3:
        e.state = 4;
        e.animFrame = 1;
        e.animWait = 0;
        [[fallthrough]];
    case 4:
        turnAtWalls(e, 2);
        e.xVel = 1024 * facingSign(e);
        advanceFrame(e, 2, 1, 4);
        break;
    case 6:
        e.state = 7;
        e.yVel = -1024;
        e.xVel = 256 * facingSign(e);
        [[fallthrough]];
    case 7:
    case 8:
        e.state = 9;
        e.animFrame = 3;
        e.yVel = -512;
        break;
    case 9:
        if (e.hitFlags & EntityHitFloor) {
            e.state = 0;
            e.xVel = 0;
        }
        break;
    case 10:
        e.state = 11;
        e.yVel = -1024;
        e.xVel = 256 * facingSign(e);
        e.animFrame = 5;
        playSound(SoundLeap);
        break;
    case 11:
        if (e.hitFlags & EntityHitFloor) {
            e.state = 12;
            e.animFrame = 6;
            e.bits |= Interactable;
        }
        break;
    case 12:
        e.xVel = 0;
        break;
    default:
        break;
    }
    applyGravity(e, 64);
    clampSpeed(e.xVel, 1024);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, Cell * mapColumn(frames, e.animFrame), e.direction != 0 ? 160 : 128, Cell, Cell);
}

// Kind 122, states 13-15: runs in its facing direction, hopping now and
// then.
void risingRun(Entity& e) {
    switch (e.state) {
    case 13:
        e.state = 14;
        e.animFrame = 2;
        e.animWait = 0;
        e.actWait = 0;
        [[fallthrough]];
    case 14:
        turnAtWalls(e, 2);
        e.xVel = 512 * facingSign(e);
        advanceFrame(e, 3, 2, 5);
        if (++e.actWait > 40 && (e.hitFlags & EntityHitFloor)) {
            e.state = 15;
            e.yVel = -1024;
        }
        break;
    case 15:
        if (e.hitFlags & EntityHitFloor)
            e.state = 13;
        break;
    default:
        break;
    }
}

// Kind 122: blinks and watches the player close by. State 10 (or 21)
// restores its life to 1000; in states 11-19 it rises at one pixel a tick,
// flickering between frames 6 and 7 and out of reach of shots, until its
// life changes (state 20, hurt, then back to idle through state 21).
void kind122ScriptedCharacter(Entity& e) {
    if (idleAndBlink(e, BlinkCommon) && playerInBox(e, 16384, 16384, 16384, 8192))
        facePlayer(e);
    switch (e.state) {
    case 10:
        e.life = 1000;
        e.state = 11;
        e.xVel = 0;
        break;
    case 20:
        e.state = 21;
        e.actWait = 0;
        e.animFrame = 8;
        e.xVel = 0;
        e.bits |= Shootable;
        break;
    case 21:
        if (++e.actWait > 30) {
            e.life = 1000;
            e.state = 1;
            e.animFrame = 0;
        }
        break;
    default:
        if (e.state >= 13 && e.state <= 15)
            risingRun(e);
        break;
    }
    const bool rising = e.state >= 11 && e.state <= 19;
    if (rising) {
        e.yVel = -512;
        e.animFrame = randomRange(6, 7);
        e.bits &= ~uint32_t(Shootable);
        if (e.life != 1000)
            e.state = 20;
    } else {
        applyGravity(e, 64);
    }
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), rising ? -1 : 1);
    setSource(e, Cell * e.animFrame, e.direction != 0 ? 416 : 384, Cell, Cell);
}

}  // namespace

void registerWalkerRoutines(BehaviourTable& table) {
    table[55] = kind055Walker;
    table[60] = kind060ScriptedRunner;
    table[122] = kind122ScriptedCharacter;
}
