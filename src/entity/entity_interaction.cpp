// Entity-player interaction: pushing the player out of solid entities,
// riding on them, pick-ups, contact and inspection events, contact damage.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "entity/entity.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/timing.h"
#include "script/script_run.h"

namespace {

enum Sound {
    SoundPickUpKind86 = 39,
    SoundPickUpKind1 = 40,
    SoundPickUpKind87 = 43,
    SoundHardLanding = 74,
};

const int32_t Px = 512;
const int32_t Reach = 1024;  // the plain contact test grows the player's point by this

// Standing on the entity: feet one pixel below its top, carried by its speed.
uint32_t rideOn(Player& p, const Entity& e) {
    if (e.bits & BouncyTop) {
        p.yVel = e.yVel - Px;
        return HitGround;
    }
    if (!(p.hitFlags & HitGround)) {
        p.y = e.y - e.hitTop - p.hitBottom + Px;
        p.yVel = e.yVel;
        p.x += e.xVel;
        return HitGround;
    }
    return 0;
}

// "Solid": the sides only change the player's speed.
uint32_t softPush(Player& p, const Entity& e) {
    uint32_t c = 0;
    const bool rows = p.y - p.hitTop < e.y + e.hitBottom - 3 * Px &&
                      p.y + p.hitBottom > e.y - e.hitTop + 3 * Px;
    if (rows && p.x - p.hitRight < e.x + e.hitBack && p.x - p.hitRight > e.x) {
        if (p.xVel < Px)
            p.xVel += Px;
        c |= HitWallLeft;
    }
    if (rows && p.x + p.hitRight - Px > e.x - e.hitBack && p.x + p.hitRight - Px < e.x) {
        if (p.xVel > -Px)
            p.xVel -= Px;
        c |= HitWallRight;
    }
    const bool columns = p.x - p.hitRight < e.x + e.hitBack - 3 * Px &&
                         p.x + p.hitRight > e.x - e.hitBack + 3 * Px;
    if (columns && p.y - p.hitTop < e.y + e.hitBottom && p.y - p.hitTop > e.y) {
        if (p.yVel < 0)
            p.yVel = 0;
        c |= HitCeiling;
    }
    if (columns && p.y + p.hitBottom > e.y - e.hitTop && p.y + p.hitBottom < e.y + 3 * Px) {
        if ((e.bits & BouncyTop) || p.yVel > e.yVel)
            c |= rideOn(p, e);
    }
    return c;
}

uint32_t hardPushSideways(Player& p, const Entity& e) {
    uint32_t c = 0;
    if (!(p.y - p.hitTop < e.y + e.hitBottom && p.y + p.hitBottom > e.y - e.hitTop))
        return 0;
    if (p.x - p.hitRight < e.x + e.hitBack && p.x - p.hitRight > e.x) {
        if (p.xVel < e.xVel)
            p.xVel = e.xVel;
        p.x = e.x + e.hitBack + p.hitRight;
        c |= HitWallLeft;
    }
    if (p.x + p.hitRight > e.x - e.hitBack && p.x + p.hitRight < e.x) {
        if (p.xVel > e.xVel)
            p.xVel = e.xVel;
        p.x = e.x - e.hitBack - p.hitRight;
        c |= HitWallRight;
    }
    return c;
}

uint32_t hardPushVertically(Player& p, const Entity& e) {
    uint32_t c = 0;
    if (!(p.x - p.hitRight < e.x + e.hitBack && p.x + p.hitRight > e.x - e.hitBack))
        return 0;
    if (p.y - p.hitTop < e.y + e.hitBottom && p.y - p.hitTop > e.y) {
        if (p.yVel < e.yVel) {
            p.y = e.y + e.hitBottom + p.hitTop + Px;
            p.yVel = e.yVel;
        } else if (p.yVel < 0) {
            p.yVel = 0;
        }
        c |= HitCeiling;
    }
    if (p.y + p.hitBottom > e.y - e.hitTop && p.y + p.hitBottom < e.y + 3 * Px) {
        if (p.yVel - e.yVel > 2 * Px)
            playSound(SoundHardLanding);
        c |= rideOn(p, e);
    }
    return c;
}

// "Special Solid": like a wall, resolved along the axis the player is
// further out on relative to the entity's shape.
uint32_t hardPush(Player& p, const Entity& e) {
    float dx = std::fabs(float(int64_t(e.x) - p.x));
    float dy = std::fabs(float(int64_t(e.y) - p.y));
    float w = float(e.hitBack);
    float h = float(e.hitTop);
    if (dx == 0.0f)
        dx = 1.0f;
    if (w == 0.0f)
        w = 1.0f;
    if (h / w >= dy / dx)
        return hardPushSideways(p, e);
    return hardPushVertically(p, e);
}

// True when the player's body placed at (x, y) overlaps the entity's box
// (hitBack to each side, as the pushes measure it).
bool bodyOverlapsEntity(const Player& p, int64_t x, int64_t y, const Entity& e) {
    return x - p.hitRight < int64_t(e.x) + e.hitBack && x + p.hitRight > int64_t(e.x) - e.hitBack &&
           y - p.hitTop < int64_t(e.y) + e.hitBottom && y + p.hitBottom > int64_t(e.y) - e.hitTop;
}

// A solid entity's push never leaves the player inside a solid tile. When
// the push moved the player from (fromX, fromY) into one, the player goes
// instead to the nearest place that overlaps neither a solid tile nor the
// entity: the body slides from where it stood one world pixel at a time,
// left, right, up and down in turn, through the entity but never through a
// tile, as far as the two bodies together reach. With no such place the
// player stays where it stood.
void keepPushedPlayerOutOfTiles(Player& p, const Entity& e, int32_t fromX, int32_t fromY) {
    if ((p.x == fromX && p.y == fromY) || !p.bodyOverlapsSolidTile(p.x, p.y))
        return;
    const int64_t reachX = 2 * (int64_t(e.hitBack) + p.hitRight);
    const int64_t reachY = int64_t(e.hitTop) + e.hitBottom + p.hitTop + p.hitBottom;
    const int64_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    bool open[4] = {true, true, true, true};
    for (int64_t d = Px; d <= std::max(reachX, reachY); d += Px) {
        for (int i = 0; i < 4; ++i) {
            if (!open[i] || d > (steps[i][0] != 0 ? reachX : reachY))
                continue;
            const int64_t x = fromX + steps[i][0] * d, y = fromY + steps[i][1] * d;
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX ||
                p.bodyOverlapsSolidTile(int32_t(x), int32_t(y))) {
                open[i] = false;
                continue;
            }
            if (!bodyOverlapsEntity(p, x, y, e)) {
                p.x = int32_t(x);
                p.y = int32_t(y);
                return;
            }
        }
    }
    p.x = fromX;
    p.y = fromY;
}

// Runs a push, then keeps the player out of solid tiles.
uint32_t pushClearOfTiles(Player& p, const Entity& e, uint32_t (*push)(Player&, const Entity&)) {
    const int32_t fromX = p.x, fromY = p.y;
    const uint32_t c = push(p, e);
    keepPushedPlayerOutOfTiles(p, e, fromX, fromY);
    return c;
}

// Neither solid bit: any touch counts as from the left.
uint32_t plainContact(const Player& p, const Entity& e) {
    return touchesPlayer(e, p) ? uint32_t(HitWallLeft) : 0u;
}

void pickUp(Player& p, Entity& e) {
    switch (e.kind) {
    case 1:
        playSound(SoundPickUpKind1);
        p.pickUpKind1(e.exp);
        e.condition = 0;
        break;
    case 86:
        playSound(SoundPickUpKind86);
        p.pickUpKind86(e.event, e.exp);
        e.condition = 0;
        break;
    case 87:
        playSound(SoundPickUpKind87);
        p.pickUpKind87(e.exp);
        e.condition = 0;
        break;
    default:
        break;
    }
}

// The entity moves into the player on the side where they touch.
bool hurtsFromItsFront(uint32_t c, const Entity& e) {
    return ((c & HitWallRight) && e.xVel < 0) || ((c & HitWallLeft) && e.xVel > 0) ||
           ((c & HitGround) && e.yVel < 0) || ((c & HitCeiling) && e.yVel > 0);
}

bool scriptRunning() {
    return (gameMode() & ScriptRunning) != 0;
}

// Whether the touch hurts; the plain path alone cares about damage and scripts.
bool hurts(const Entity& e, uint32_t c) {
    if (!(gameMode() & PlayerControl) || (e.bits & Interactable))
        return false;
    if (e.bits & NoRearTopAtt)
        return hurtsFromItsFront(c, e);
    return c != 0 && e.damage != 0 && !scriptRunning();
}

int64_t magnitude(int64_t v) {
    return v < 0 ? -v : v;
}

int64_t larger(int32_t a, int32_t b) {
    return std::max(magnitude(a), magnitude(b));
}

// True when the entity lies too far from the player for any of the three
// tests to touch: each of their conditions needs the centres closer than the
// two boxes' extents plus the widest margin a test adds (3 pixels, beyond the
// plain test's reach), on both axes at once.
bool outOfReach(const Player& p, const Entity& e) {
    const int64_t margin = 3 * Px + Reach;
    const int64_t spanX = magnitude(p.hitRight) + larger(e.hitFront, e.hitBack) + margin;
    const int64_t spanY = larger(p.hitTop, p.hitBottom) + larger(e.hitTop, e.hitBottom) + margin;
    return magnitude(int64_t(e.x) - p.x) >= spanX || magnitude(int64_t(e.y) - p.y) >= spanY;
}

}  // namespace

bool touchesPlayer(const Entity& e, const Player& p) {
    const int32_t left = e.direction != 0 ? e.hitBack : e.hitFront;
    const int32_t right = e.direction != 0 ? e.hitFront : e.hitBack;
    return p.x + Reach > e.x - left && p.x - Reach < e.x + right &&
           p.y + Reach > e.y - e.hitTop && p.y - Reach < e.y + e.hitBottom;
}

InteractionResult entityPlayerInteraction(Entity& e) {
    InteractionResult result;
    Player* player = currentPlayer();
    if (player == nullptr || !(player->condition & Present) || (player->condition & Hidden))
        return result;
    Player& p = *player;
    if (outOfReach(p, e))
        return result;
    uint32_t c;
    if (e.bits & Solid) {
        c = pushClearOfTiles(p, e, softPush);
        p.hitFlags |= c;
    } else if (e.bits & SpecialSolid) {
        c = pushClearOfTiles(p, e, hardPush);
        p.hitFlags |= c;
    } else {
        c = plainContact(p, e);
    }
    // Without a touch nothing below can happen.
    if (c == 0)
        return result;
    pickUp(p, e);
    // Starting an event sets ScriptRunning at once, so each step reads it anew.
    if (!scriptRunning() && c != 0 && (e.bits & TscOnContact))
        startEvent(e.event);
    result.contact = c;
    if (hurts(e, c)) {
        p.takeDamage(e.damage);
        result.damaged = true;
    }
    if (!scriptRunning() && c != 0 && (p.condition & Inspecting) && (e.bits & Interactable)) {
        startEvent(e.event);
        p.xVel = 0;
        p.inspectMark = 0;
    }
    return result;
}
