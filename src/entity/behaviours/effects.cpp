// Effect kinds: the placeholder (0), the experience drop (1), the timer (3),
// the smoke puff (4) and the straight shot (14).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "gfx/background.h"
#include "runtime/log.h"

namespace {

// Kind 0: a marker that is never drawn.
void kind000Placeholder(Entity& e) {
    if (e.state == 0) {
        if (e.direction != 0)
            e.y += 8192;
        e.state = 1;
    }
}

// Kind 1, on stages scrolling left (background modes 5 and 6): drifts left
// against the wind and dies at the stage's left edge.
void experienceDrift(Entity& e) {
    if (e.state == 0) {
        e.state = 1;
        e.yVel = randomRange(-128, 128);
        e.xVel = randomRange(127, 256);
    }
    e.xVel -= 8;
    if (e.x <= 40959)
        e.condition = 0;
    if (e.xVel < -1535)
        e.xVel = -1535;
    if (e.hitFlags & EntityHitWallLeft)
        e.xVel = 256;
    if (e.hitFlags & EntityHitCeiling)
        e.yVel = 64;
    if (e.hitFlags & EntityHitFloor)
        e.yVel = -64;
}

// Kind 1 elsewhere: bounces about under gravity and climbs out of corners.
void experienceBounce(Entity& e) {
    if (e.state == 0) {
        e.state = 1;
        e.animFrame = randomRange(0, 4);
        e.xVel = randomRange(-512, 512);
        e.yVel = randomRange(-1024, 0);
        e.direction = randomRange(0, 1) != 0 ? 0 : 2;
    }
    e.yVel += (e.hitFlags & EntityHitWater) ? 21 : 42;
    if (((e.hitFlags & EntityHitWallLeft) && e.xVel < 0) ||
        ((e.hitFlags & EntityHitWallRight) && e.xVel > 0))
        e.xVel = -e.xVel;
    if ((e.hitFlags & EntityHitCeiling) && e.yVel < 0)
        e.yVel = -e.yVel;
    if (e.hitFlags & EntityHitFloor) {
        e.yVel = -140;
        e.xVel = 2 * e.xVel / 3;
    }
    if (e.hitFlags & (EntityHitWallLeft | EntityHitWallRight | EntityHitFloor)) {
        if (++e.count2 > 2)
            e.y -= 512;
    } else {
        e.count2 = 0;
    }
    clampSpeed(e.xVel, 1535);
    clampSpeed(e.yVel, 1535);
}

// Kind 1: an experience drop, picked up by touch. Spins, blinks after 400
// ticks and vanishes after 500.
void kind001ExperienceDrop(Entity& e) {
    const int32_t mode = getBackgroundMode();
    if (mode == 5 || mode == 6)
        experienceDrift(e);
    else
        experienceBounce(e);
    moveBySpeed(e);
    if (++e.animWait > 2) {
        e.animWait = 0;
        if (e.direction != 0) {
            if (--e.animFrame < 0)
                e.animFrame = 5;
        } else if (++e.animFrame > 5) {
            e.animFrame = 0;
        }
    }
    // Bigger drops draw from the rows below.
    int32_t top = 0;
    if (e.exp > 4)
        top += Cell;
    if (e.exp > 19)
        top += Cell;
    setSource(e, Cell * e.animFrame, top, Cell, Cell);
    ++e.count1;
    if (e.count1 > 500 && e.animFrame == 5 && e.animWait == 2)
        e.condition = 0;
    if (e.count1 > 400 && (e.count1 / 2) % 2 != 0)
        e.src = Rect{};
}

// Kind 3: a timer that is never drawn.
void kind003Timer(Entity& e) {
    if (++e.count1 > 100)
        e.condition = 0;
}

// Kind 4: a puff of smoke. A random burst unless spawned with its own
// speeds (direction 2 or more); slows by 1/21 a tick and lasts 8 frames.
void kind004SmokePuff(Entity& e) {
    if (e.state == 0) {
        if (e.direction <= 1) {
            const int32_t angle = randomRange(0, 360);
            e.xVel = scaleByCos(randomRange(512, 1535), angle);
            e.yVel = scaleBySin(randomRange(512, 1535), angle);
        }
        e.animFrame = randomRange(0, 4);
        e.animWait = randomRange(0, 3);
        e.state = 1;
        e.src.top = e.direction == 1 ? 256 : 0;
        e.src.bottom = e.src.top + Cell;
    } else {
        e.xVel = e.xVel * 20 / 21;
        e.yVel = e.yVel * 20 / 21;
        moveBySpeed(e);
    }
    if (++e.animWait > 4) {
        e.animWait = 0;
        ++e.animFrame;
    }
    if (e.animFrame > 7) {
        e.condition = 0;
        return;
    }
    e.src.left = e.animFrame * Cell;
    e.src.right = e.src.left + Cell;
}

// Kind 14: a straight shot; the speed is a magnitude, the facing its sign.
void kind014Shot(Entity& e) {
    e.x += e.direction != 0 ? e.xVel : -e.xVel;
    e.y += e.yVel;
    if (e.hitFlags & (EntityHitWallLeft | EntityHitWallRight | EntityHitFloorRisingRight))
        e.condition = 0;
    // Beyond the map no wall stops it.
    removeIfRunAway(e, facingSign(e) * headingOf(e.xVel), headingOf(e.yVel));
    e.src = Rect{320, 416, 352, 448};
}

}  // namespace

void registerEffectRoutines(BehaviourTable& table) {
    table[0] = kind000Placeholder;
    table[1] = kind001ExperienceDrop;
    table[3] = kind003Timer;
    table[4] = kind004SmokePuff;
    table[14] = kind014Shot;
}
