// The idioms shared by the behaviour routines.
#include "entity/behaviours/behaviour_helpers.h"

#include <algorithm>
#include <cmath>

#include "player/player.h"
#include "runtime/log.h"
#include "stage/stage_map.h"

namespace {

// Far outside any map, yet far enough from the int32 limits that the box
// sums of the routines cannot overflow.
const int32_t NoPlayerPosition = -0x40000000;

// 6144 units is 12 world pixels, at 256 units to a back-buffer pixel and two back-buffer pixels to
// a world pixel.
const int32_t SmokePuffRange = 6144;
const int32_t SmokePuffCount = 4;

// Stepped offsets are held within this distance of 0: far outside every
// sheet and map, and a cell's size or a hit box added to it cannot overflow.
const int64_t OffsetLimit = int64_t(1) << 30;

// The game view, 640 x 480 back-buffer pixels, in units.
const int64_t ScreenWidth = 640 * 256;
const int64_t ScreenHeight = 480 * 256;
const int64_t HalfTile = 4096;
const int64_t TileUnits = 8192;

// The ticks the watchers wait in a state before they watch.
const int32_t WatchDelay = 7;

}  // namespace

// The current player's fields are copied on each call. Without a player, life and appearance stay
// 0 next to the far-off position, so only present tells the two cases apart.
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
    // The sums run in int64 and every bound is strict: with e.x 1000 and left and right 500, a
    // player at x 1499 is inside and one at 1500 is outside.
    return int64_t(e.x) - left < p.x && p.x < int64_t(e.x) + right &&
           int64_t(e.y) - up < p.y && p.y < int64_t(e.y) + down;
}

void facePlayer(Entity& e, int32_t rightValue) {
    const PlayerView p = playerView();
    // A player at exactly the entity's x counts as right of it and gets rightValue.
    if (p.present)
        e.direction = e.x > p.x ? 0 : rightValue;
}

// Only a downward speed is capped; an upward speed of any size is left for gravity to wear down.
void applyGravity(Entity& e, int32_t g, int32_t cap) {
    e.yVel += g;
    if (e.yVel > cap)
        e.yVel = cap;
}

int32_t facingSign(const Entity& e) {
    return e.direction != 0 ? 1 : -1;
}

void turnAtWalls(Entity& e, int32_t rightValue) {
    if (e.direction == 0 && (e.hitFlags & EntityHitWallLeft))
        e.direction = rightValue;
    else if (e.direction != 0 && (e.hitFlags & EntityHitWallRight))
        e.direction = 0;
}

void watchPlayer(Entity& e, int32_t reachX, int32_t reachY, int32_t rightValue) {
    facePlayer(e, rightValue);
    // actWait counts up to 8 and stops there. Watching needs more than WatchDelay, so from actWait
    // 0 the first box test runs on the ninth call. A hit returns before the count and frame 0.
    if (e.actWait > WatchDelay && playerInBox(e, reachX, reachY, reachX, reachY)) {
        e.animFrame = 1;
        return;
    }
    if (e.actWait <= WatchDelay)
        ++e.actWait;
    e.animFrame = 0;
}

void noticeScriptedState(Entity& e) {
    // count2 holds the state stored by rememberState at the end of the previous tick, so any
    // change made between those two calls restarts actWait.
    if (e.state != e.count2)
        e.actWait = 0;
}

void rememberState(Entity& e) {
    e.count2 = e.state;
}

bool hopIfDropped(Entity& e) {
    if (e.direction != 2)
        return false;
    // direction stays 2, so each further call hops and puffs again.
    e.yVel = -512;
    smokePuff(e);
    return true;
}

int32_t offsetBySteps(int32_t base, int32_t step, int32_t index) {
    // The int64 product is exact: base 0, step 32 and index 2^30 give 2^35, which is held to 2^30.
    return int32_t(std::clamp(int64_t(base) + int64_t(step) * index, -OffsetLimit, OffsetLimit));
}

int32_t directionPicture(const Entity& e, int32_t pictures) {
    if (e.direction >= 0 && e.direction < pictures)
        return e.direction;
    return pictures - 1;
}

int32_t headingOf(int32_t speed) {
    return speed > 0 ? 1 : speed < 0 ? -1 : 0;
}

// True when `position` lies more than `margin` outside low..high and
// `heading` points on away from that range.
bool headsAway(int64_t position, int64_t low, int64_t high, int64_t margin, int32_t heading) {
    return (position < low - margin && heading < 0) || (position > high + margin && heading > 0);
}

void removeIfRunAway(Entity& e, int32_t xHeading, int32_t yHeading) {
    // Tile n is centred on n x 8192, so the map spans -4096 to w x 8192 - 4096.
    const int64_t right = mapWidth() * TileUnits - HalfTile;
    const int64_t bottom = mapHeight() * TileUnits - HalfTile;
    if (headsAway(e.x, -HalfTile, right, ScreenWidth, xHeading) ||
        headsAway(e.y, -HalfTile, bottom, ScreenHeight, yHeading))
        e.condition = 0;
}

void clampSpeed(int32_t& speed, int32_t limit) {
    if (speed > limit)
        speed = limit;
    if (speed < -limit)
        speed = -limit;
}

void homeToward(int32_t& speed, int32_t position, int32_t goal, int32_t step, int32_t limit) {
    // A position equal to the goal steps the speed down.
    speed += position < goal ? step : -step;
    clampSpeed(speed, limit);
}

void moveBySpeed(Entity& e) {
    e.x += e.xVel;
    e.y += e.yVel;
}

void advanceFrame(Entity& e, int32_t wait, int32_t first, int32_t last) {
    // The frame moves every wait + 1 ticks: with wait 3, animWait reaches 4 on the fourth call and
    // resets. A frame above last, left there by a script, wraps to first at its next step.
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
    // actWait is counted before the test: with ticks 8, a blink that idleMayBlink started at
    // actWait 0 ends on the ninth call.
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
        // State 0 falls through, so the blink chance is drawn in the same tick and true is
        // returned; actWait is left as it was.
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
    // The product is truncated: 3.14159 is just under pi, so speed 1000 at 90 degrees gives about
    // 0.0013 and so 0, and -0.7 also becomes 0.
    return int32_t(float(speed) * cosDegrees(degrees));
}

int32_t scaleBySin(int32_t speed, int32_t degrees) {
    return int32_t(float(speed) * sinDegrees(degrees));
}
