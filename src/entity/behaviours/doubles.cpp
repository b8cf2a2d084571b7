// The doubles of the player, drawn from the player's own sheet in the
// player's costume: the departing double (111), the arriving double (112)
// and the scripted double (150).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"

namespace {

const int32_t FadeTicks = 64;  // a double shrinks or grows over this many ticks

// The sheet row of the player's costume facing left (`facing` 0) or right
// (`facing` 1).
int32_t costumeRow(int32_t facing) {
    return offsetBySteps(Cell * facing, 2 * Cell, playerView().appearance);
}

// A partly shown cell: `shown` of 64 steps, half a pixel of height each,
// and one pixel to the right on odd steps (a shimmer).
void setFadingSource(Entity& e, int32_t column, int32_t row, int32_t shown) {
    const int32_t shift = shown % 2;
    e.src = Rect{Cell * column + shift, row, Cell * column + Cell + shift, row + shown / 2};
}

// Kind 111: stands a moment, hops, and once landed shimmers away.
void kind111DepartingDouble(Entity& e) {
    switch (e.state) {
    case 0:
        e.y -= 8192;
        e.state = 1;
        e.actWait = 0;
        e.animFrame = 0;
        [[fallthrough]];
    case 1:
        if (++e.actWait > 20) {
            e.state = 2;
            e.actWait = 0;
            e.animFrame = 1;
            e.yVel = -767;
        }
        break;
    case 2:
        // The body keeps its table box: a box reaching 16 pixels below the
        // centre would miss every floor and fall for ever.
        if (e.hitFlags & EntityHitFloor) {
            e.state = 3;
            e.actWait = 0;
            e.animFrame = 0;
        }
        break;
    case 3:
        if (++e.actWait > 40) {
            e.state = 4;
            e.actWait = FadeTicks;
            playSound(SoundTeleportShimmer);
        }
        break;
    case 4:
        if (--e.actWait <= 0)
            e.condition = 0;
        break;
    default:
        break;
    }
    // Its gravity has no cap: once below the map it falls for good.
    e.yVel += 64;
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    const int32_t row = costumeRow(directionPicture(e, 2));
    if (e.state == 4)
        setFadingSource(e, e.animFrame, row, e.actWait);
    else
        setSource(e, Cell * e.animFrame, row, Cell, Cell);
}

// Kind 112: shimmers in, waits, then drops to the floor.
void kind112ArrivingDouble(Entity& e) {
    switch (e.state) {
    case 0:
        playSound(SoundTeleportShimmer);
        e.state = 1;
        e.actWait = 0;
        e.animFrame = 0;
        [[fallthrough]];
    case 1:
        if (++e.actWait >= FadeTicks) {
            e.state = 2;
            e.actWait = 0;
        }
        break;
    case 2:
        if (++e.actWait > 20) {
            e.state = 3;
            e.animFrame = 1;
        }
        break;
    case 3:
        applyGravity(e, 64);
        if (e.hitFlags & EntityHitFloor) {
            e.state = 4;
            e.animFrame = 0;
            e.yVel = 0;
        }
        break;
    default:
        break;
    }
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), e.state == 3 ? 1 : headingOf(e.yVel));
    const int32_t row = costumeRow(directionPicture(e, 2));
    if (e.state == 1)
        setFadingSource(e, e.animFrame, row, e.actWait);
    else
        setSource(e, Cell * e.animFrame, row, Cell, Cell);
}

// Kind 150: a double that scripts move about: look up (1), a startled
// puff (10), shimmer away (20), walk (50) or creep (70), look about (80).
// Created with direction above 10 it appears where the player stands.
void kind150ScriptedDouble(Entity& e) {
    static const int32_t frames[] = {0, 3, 9, 2, 0, 3, 0, 10, 7};
    const int32_t facing = (e.direction & 1) != 0 ? 1 : -1;
    switch (e.state) {
    case 0:
        if (e.direction > 10) {
            const PlayerView p = playerView();
            e.x = p.x;
            e.y = p.y;
            e.direction -= 10;
        }
        e.animFrame = 0;
        break;
    case 1:
        e.animFrame = 1;
        break;
    case 10:
        e.state = 11;
        smokePuff(e);
        playSound(SoundDoublePuff);
        [[fallthrough]];
    case 11:
        e.animFrame = 2;
        break;
    case 20:
        e.state = 21;
        e.actWait = FadeTicks;
        playSound(SoundTeleportShimmer);
        [[fallthrough]];
    case 21:
        if (--e.actWait <= 0)
            e.condition = 0;
        break;
    case 50:
    case 70:
        ++e.state;
        e.animFrame = 3;
        e.animWait = 0;
        [[fallthrough]];
    case 51:
    case 71:
        advanceFrame(e, 4, 3, 6);
        e.x += (e.state == 51 ? 512 : 256) * facing;
        break;
    case 80:
        e.animFrame = 3;
        break;
    default:
        break;
    }
    // It walks by steps of its own, never by speed.
    removeIfRunAway(e, e.state == 51 || e.state == 71 ? facing : 0, 0);
    const int32_t column = mapColumn(frames, e.animFrame);
    const int32_t row = costumeRow(e.direction & 1);
    if (e.state == 21)
        setFadingSource(e, column, row, e.actWait);
    else
        setSource(e, Cell * column, row, Cell, Cell);
}

}  // namespace

void registerDoubleRoutines(BehaviourTable& table) {
    table[111] = kind111DepartingDouble;
    table[112] = kind112ArrivingDouble;
    table[150] = kind150ScriptedDouble;
}
