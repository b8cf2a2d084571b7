// Kinds that hang in the air: the bat that bobs about its start height (65)
// and the floating jelly (71).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "runtime/log.h"

namespace {

// Kind 65: waits a random part of 50 ticks, then dips (yVel 768) every 50
// ticks and climbs back toward its start height, facing the player.
void kind065Bat(Entity& e) {
    if (e.state == 0) {
        e.targetX = e.x;
        e.targetY = e.y;
        e.count1 = randomRange(0, 50);
        e.state = 1;
    }
    if (e.state == 2) {
        facePlayer(e);
        homeToward(e.yVel, e.y, e.targetY, 16, 768);
    }
    if (++e.count1 >= 50) {
        e.count1 = 0;
        e.yVel = 768;
        e.state = 2;
    }
    moveBySpeed(e);
    // It keeps to its start height; only a speed given at its creation
    // moves it sideways, for good.
    removeIfRunAway(e, headingOf(e.xVel), 0);
    advanceFrame(e, 1, 0, 2);
    setSource(e, 64 + Cell * e.animFrame, e.direction != 0 ? 96 : 64, Cell, Cell);
}

// Kind 71: bobs up and down about its start height.
void kind071FloatingJelly(Entity& e) {
    if (e.state == 0) {
        e.targetY = e.y;
        e.yVel = 128;
        e.state = 1;
    }
    homeToward(e.yVel, e.y, e.targetY, 8, 256);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 0);
    advanceFrame(e, 4, 0, 1);
    setSource(e, 128 + Cell * e.animFrame, e.direction != 0 ? 96 : 64, Cell, Cell);
}

}  // namespace

void registerFlyerRoutines(BehaviourTable& table) {
    table[65] = kind065Bat;
    table[71] = kind071FloatingJelly;
}
