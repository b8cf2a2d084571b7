// The idioms shared by the behaviour routines.
#include "entity/behaviours/behaviour_helpers.h"

#include <cmath>

#include "player/player.h"
#include "runtime/log.h"

namespace {

// Far outside any map, yet far enough from the int32 limits that the box
// sums of the routines cannot overflow.
const int32_t NoPlayerPosition = -0x40000000;

const int32_t SmokePuffRange = 6144;
const int32_t SmokePuffCount = 4;

}  // namespace

PlayerView playerView() {
    PlayerView view;
    const Player* player = currentPlayer();
    if (!player) {
        view.x = NoPlayerPosition;
        view.y = NoPlayerPosition;
        return view;
    }
    view.present = true;
    view.x = player->x;
    view.y = player->y;
    view.life = player->life;
    view.appearance = player->appearance;
    return view;
}

bool playerInBox(const Entity& e, int32_t left, int32_t up, int32_t right, int32_t down) {
    const PlayerView p = playerView();
    if (!p.present)
        return false;
    return int64_t(e.x) - left < p.x && p.x < int64_t(e.x) + right &&
           int64_t(e.y) - up < p.y && p.y < int64_t(e.y) + down;
}

void facePlayer(Entity& e, int32_t rightValue) {
    const PlayerView p = playerView();
    if (p.present)
        e.direction = e.x > p.x ? 0 : rightValue;
}

void applyGravity(Entity& e, int32_t g) {
    e.yVel += g;
    if (e.yVel > FallSpeedCap)
        e.yVel = FallSpeedCap;
}

void clampSpeed(int32_t& speed, int32_t limit) {
    if (speed > limit)
        speed = limit;
    if (speed < -limit)
        speed = -limit;
}

void homeToward(int32_t& speed, int32_t position, int32_t goal, int32_t step, int32_t limit) {
    speed += position < goal ? step : -step;
    clampSpeed(speed, limit);
}

void moveBySpeed(Entity& e) {
    e.x += e.xVel;
    e.y += e.yVel;
}

void advanceFrame(Entity& e, int32_t wait, int32_t first, int32_t last) {
    if (++e.animWait <= wait)
        return;
    e.animWait = 0;
    if (++e.animFrame > last)
        e.animFrame = first;
}

void setSource(Entity& e, int32_t left, int32_t top, int32_t width, int32_t height) {
    e.src = Rect{left, top, left + width, top + height};
}

void smokePuff(const Entity& e) {
    smokeBurst(e.x, e.y, SmokePuffRange, SmokePuffCount);
}

void idleMayBlink(Entity& e, const BlinkRule& rule, int32_t blinkState) {
    if (randomRange(0, rule.range) != rule.hit)
        return;
    e.state = blinkState;
    e.animFrame = 1;
    e.actWait = 0;
}

void blinkTick(Entity& e, const BlinkRule& rule, int32_t idleState) {
    if (++e.actWait <= rule.ticks)
        return;
    e.state = idleState;
    e.animFrame = 0;
}

bool idleAndBlink(Entity& e, const BlinkRule& rule) {
    switch (e.state) {
    case 0:
        e.state = 1;
        e.animFrame = 0;
        e.animWait = 0;
        e.xVel = 0;
        [[fallthrough]];
    case 1:
        idleMayBlink(e, rule, 2);
        return true;
    case 2:
        blinkTick(e, rule, 1);
        return false;
    default:
        return false;
    }
}

float cosDegrees(int32_t degrees) {
    return float(std::cos(degrees * 3.14159 / 180.0));
}

float sinDegrees(int32_t degrees) {
    return float(std::sin(degrees * 3.14159 / 180.0));
}

int32_t scaleByCos(int32_t speed, int32_t degrees) {
    return int32_t(float(speed) * cosDegrees(degrees));
}

int32_t scaleBySin(int32_t speed, int32_t degrees) {
    return int32_t(float(speed) * sinDegrees(degrees));
}
