// Hostile creature kinds: the pacing crawler (6), the hopper (7), the ambush
// flyer (8), the large and small leaping flyers (24, 28), the falling flyer
// (26) and the standing guard (35).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"
#include "runtime/log.h"

namespace {

// Kind 6: paces along a wall or ledge without gravity, stopping a second
// at each wall before it turns. States 1-3 head left, 4-6 head right.
void kind006PacingCrawler(Entity& e) {
    if (e.state == 0)
        e.state = e.direction != 0 ? 4 : 1;
    const bool left = e.state <= 3;
    switch (e.state) {
    case 1:
    case 4:
        e.direction = left ? 0 : 2;
        e.xVel += left ? -16 : 16;
        clampSpeed(e.xVel, 1024);
        advanceFrame(e, 1, 1, 2);
        if (e.animFrame == 0)
            e.animFrame = 1;
        if (e.hitFlags & (left ? EntityHitWallLeft : EntityHitWallRight)) {
            e.state += 1;
            e.actWait = 0;
            e.xVel = 0;
            e.animFrame = 0;
        }
        break;
    case 2:
    case 5:
        if (++e.actWait > 60) {
            e.state = left ? 4 : 1;
            e.actWait = 0;
        }
        break;
    default:
        break;
    }
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), headingOf(e.yVel));
    setSource(e, 256 + 16 * e.animFrame, e.direction != 0 ? 176 : 160, 16, 16);
}

// Kind 7: hops at the player every 24 ticks or so; state 10 (set by a
// script) leaves it smouldering and harmless. It moves by the speeds of the
// tick before it decides, so it leaves the ground from where it stood.
void kind007Hopper(Entity& e) {
    moveBySpeed(e);
    switch (e.state) {
    case 0:
        if (e.direction & 0x10)
            e.animFrame = 1;
        e.state = 1;
        [[fallthrough]];
    case 1:
        facePlayer(e, 1);
        if (++e.actWait >= 24) {
            e.state = 2;
            e.actWait = 0;
            e.animFrame = 2;
            e.yVel = -1664;
            const int32_t speed = randomRange(128, 704);
            e.xVel = e.direction != 0 ? speed : -speed;
            playSound(SoundHop);
        }
        break;
    case 2:
        e.animFrame = e.yVel < 0 ? 2 : 0;
        if (e.hitFlags & EntityHitWallLeft)
            e.xVel = 128;
        if (e.hitFlags & EntityHitWallRight)
            e.xVel = -128;
        if ((e.hitFlags & EntityHitFloor) && e.yVel >= 0) {
            e.xVel = 0;
            e.state = 1;
            e.animFrame = 0;
            e.actWait = randomRange(-1, 7);
            playSound(SoundHopperLand);
        }
        break;
    case 10:
        e.bits &= ~uint32_t(Shootable);
        advanceFrame(e, 2, 0, 2);
        if (++e.actWait > 4) {
            e.actWait = 0;
            playSound(SoundSmokePuff);
            // The sideways speed is drawn first.
            const int32_t xVel = randomRange(-512, 512);
            const int32_t yVel = randomRange(-512, 512);
            // A full smoke list only loses the puff.
            spawnEntity(4, e.x, e.y, xVel, yVel, 2, nullptr, 3);
        }
        e.condition = 0x88;
        break;
    default:
        break;
    }
    applyGravity(e, 72, 1536);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, 512 + Cell * e.animFrame, 416 + Cell * directionPicture(e, 2), Cell, Cell);
}

// Kind 8: lies in wait unseen; once the player comes near it swoops in from
// 0x20000 units away and keeps weaving after the player.
void kind008AmbushFlyer(Entity& e) {
    const PlayerView p = playerView();
    switch (e.state) {
    case 0:
        e.bits &= ~uint32_t(Shootable);
        e.damage = 0;
        e.state = 1;
        [[fallthrough]];
    case 1:
        e.src = Rect{};
        if (p.present && p.x > int64_t(e.x) - 8192 && p.x < int64_t(e.x) + 8192) {
            e.bits |= Shootable;
            e.damage = 2;
            e.yVel = -256;
            e.targetY = e.y;
            if (e.direction == 0) {
                e.x = p.x + 0x20000;
                e.xVel = -767;
            } else {
                e.x = p.x - 0x20000;
                e.xVel = 767;
            }
            e.state = 2;
        }
        return;
    case 2:
        facePlayer(e);
        homeToward(e.xVel, e.x, p.x, 16, 767);
        homeToward(e.yVel, e.y, e.targetY, 8, 256);
        advanceFrame(e, 1, 0, 1);
        break;
    default:
        break;
    }
    moveBySpeed(e);
    setSource(e, 320 + Cell * e.animFrame, e.direction != 0 ? 192 : 160, Cell, Cell);
}

// What sets the two leaping flyers apart.
struct LeaperKind {
    int32_t cell;          // sheet cell size
    int32_t rowBase;       // sheet row of the left-facing cells
    int32_t jumpSpeed;     // yVel of the jump
    int32_t flyFrom;       // flight starts once falling faster than this
    int32_t flapSound;
    int32_t diveDamage;    // contact damage while falling after flight
    int32_t landSound;
    int32_t gravity;       // outside flight
};

const LeaperKind LargeLeaper{64, 0, -1535, 512, SoundFlapLarge, 12, SoundDoorSlam, 32};
const LeaperKind SmallLeaper{32, 128, -1228, 256, SoundFlapSmall, 3, SoundHopLand, 64};

// Kinds 24 and 28: watch the player; a script (state 2) makes them leap on
// the state's ninth tick, fly after the player for a while and drop back
// down.
void leapingFlyer(Entity& e, const LeaperKind& k) {
    const PlayerView p = playerView();
    noticeScriptedState(e);
    switch (e.state) {
    case 0:
        e.state = 1;
        [[fallthrough]];
    case 1:
        watchPlayer(e, 0x10000, 0xC000, 1);
        break;
    case 2:
        if (++e.actWait > 8) {
            e.state = 3;
            e.actWait = 0;
            e.animFrame = 2;
            e.yVel = k.jumpSpeed;
            e.xVel = e.direction != 0 ? 256 : -256;
            playSound(SoundHop);
        }
        break;
    case 3:
        if (e.yVel > k.flyFrom) {
            e.state = 4;
            e.actWait = 0;
            e.animWait = 0;
            e.animFrame = 3;
            e.targetY = e.y;
        } else if ((e.hitFlags & EntityHitFloor) && e.yVel >= 0) {
            e.state = 5;
        }
        break;
    case 4:
        facePlayer(e, 1);
        homeToward(e.xVel, e.x, p.x, 32, 512);
        homeToward(e.yVel, e.y, e.targetY, 16, 512);
        advanceFrame(e, 1, 3, 5);
        if (e.actWait % 4 == 0)
            playSound(k.flapSound);
        if (++e.actWait > 100 ||
            (e.hitFlags & (EntityHitWallLeft | EntityHitWallRight | EntityHitCeiling))) {
            e.state = 5;
            e.damage = k.diveDamage;
            e.xVel /= 2;
            e.animFrame = 2;
        }
        break;
    default:
        break;
    }
    if (e.state == 5 && (e.hitFlags & EntityHitFloor) && e.yVel >= 0) {
        e.state = 1;
        e.actWait = 0;
        e.damage = 2;
        e.xVel = 0;
        e.animFrame = 0;
        playSound(k.landSound);
    }
    if (e.state != 4)
        applyGravity(e, k.gravity);
    moveBySpeed(e);
    rememberState(e);
    // In flight it keeps after the player; otherwise gravity has it.
    if (e.state != 4)
        removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, k.cell * e.animFrame, k.rowBase + k.cell * directionPicture(e, 2), k.cell,
              k.cell);
}

void kind024LargeLeapingFlyer(Entity& e) {
    leapingFlyer(e, LargeLeaper);
}

void kind028SmallLeapingFlyer(Entity& e) {
    leapingFlyer(e, SmallLeaper);
}

// Kind 26: drifts about a goal near its start and dives at a player passing
// below; after landing it takes off again through the scenery.
void kind026FallingFlyer(Entity& e) {
    switch (e.state) {
    case 0: {
        const int32_t across = randomRange(0, 360);
        const int32_t down = randomRange(0, 360);
        e.xVel = scaleByCos(512, across);
        e.yVel = scaleBySin(512, down);
        e.targetX = e.x + scaleByCos(4096, across + 90);
        e.targetY = e.y + scaleBySin(4096, down + 90);
        e.count1 = 0;
        e.state = 1;
        [[fallthrough]];
    }
    case 1:
        facePlayer(e, 1);
        homeToward(e.xVel, e.x, e.targetX, 16, 512);
        homeToward(e.yVel, e.y, e.targetY, 16, 512);
        advanceFrame(e, 1, 0, 2);
        if (e.count1 < 120)
            ++e.count1;
        else if (playerInBox(e, 4096, 0, 4096, 49152)) {
            e.state = 3;
            e.bits &= ~uint32_t(IgnoreSolid);
            e.yVel = 0;
            e.xVel /= 2;
            e.animFrame = 3;
        }
        break;
    case 3:
        applyGravity(e, 64);
        e.animFrame = 3;
        if (e.hitFlags & EntityHitFloor) {
            e.xVel *= 2;
            e.yVel = 0;
            e.bits |= IgnoreSolid;
            e.count1 = 0;
            e.animFrame = 0;
            e.state = 1;
        }
        break;
    default:
        break;
    }
    moveBySpeed(e);
    // It dives with gravity; otherwise it keeps to its goal.
    if (e.state == 3)
        removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, 64 + Cell * e.animFrame, 160 + Cell * (e.direction != 0 ? 1 : 0), Cell, Cell);
}

// Kind 35: stands guard until its life drops below 90, then collapses and
// can no longer be hurt or hurt anyone.
void kind035StandingGuard(Entity& e) {
    if (e.state <= 2 && e.life < 90) {
        playSound(SoundDoorSlam);
        smokeBurst(e.x, e.y, e.viewFront, 8);
        e.bits &= ~uint32_t(Shootable);
        e.damage = 0;
        e.state = 3;
        e.actWait = 0;
    }
    switch (e.state) {
    case 0:
    case 1:
    case 2:
        e.state = 1;
        e.animFrame = 0;
        break;
    case 3:
        // Sinks to its knees, then falls flat for the rest of the 100 ticks.
        e.animFrame = e.actWait < 50 ? 2 : 3;
        if (++e.actWait >= 100)
            e.state = 4;
        break;
    case 4:
        e.animFrame = 3;
        break;
    default:
        break;
    }
    setSource(e, 48 * e.animFrame, e.direction != 0 ? 320 : 256, 48, 64);
}

}  // namespace

void registerHostileRoutines(BehaviourTable& table) {
    table[6] = kind006PacingCrawler;
    table[7] = kind007Hopper;
    table[8] = kind008AmbushFlyer;
    table[24] = kind024LargeLeapingFlyer;
    table[26] = kind026FallingFlyer;
    table[28] = kind028SmallLeapingFlyer;
    table[35] = kind035StandingGuard;
}
