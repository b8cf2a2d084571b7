// Machine kinds: the save point (16), the refill station (17), doors (18),
// the computer screen (20), the teleporter (22), the lift (25) and the
// turret (44).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "runtime/log.h"

namespace {

// Kind 16: turns its 8 frames; when dropped it cannot be used until it
// lands.
void kind016SavePoint(Entity& e) {
    if (e.state == 0) {
        e.state = 1;
        if (hopIfDropped(e)) {
            e.bits &= ~uint32_t(Interactable);
            e.state = 2;
        }
    } else if (e.state == 2 && (e.hitFlags & EntityHitFloor)) {
        e.bits |= Interactable;
        e.state = 1;
    }
    advanceFrame(e, 2, 0, 7);
    applyGravity(e, 64);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, 192 + Cell * e.animFrame, 32, Cell, Cell);
}

// Kind 17: its light flickers in random spells: steady, flickering or
// bright, each lasting 16 to 64 ticks.
void kind017RefillStation(Entity& e) {
    switch (e.state) {
    case 0:
        hopIfDropped(e);
        e.state = 1;
        [[fallthrough]];
    case 1:
        e.count2 = randomRange(0, 30);
        e.count1 = randomRange(16, 64);
        e.actWait = 0;
        e.state = 2;
        [[fallthrough]];
    case 2:
        if (e.count2 < 10)
            e.animFrame = 0;
        else if (e.count2 < 25)
            e.animFrame = e.actWait % 2;
        else
            e.animFrame = 1;
        if (++e.actWait >= e.count1)
            e.state = 1;
        break;
    default:
        break;
    }
    applyGravity(e, 64);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, 576 + Cell * e.animFrame, 0, Cell, Cell);
}

// Kind 18: a door; its facing picks one of two doors on the sheet.
void kind018Door(Entity& e) {
    if (e.direction == 0)
        e.src = Rect{384, 224, 416, 272};
    else
        e.src = Rect{448, 32, 480, 80};
}

// Kind 20: a computer screen; facing right its display flickers.
void kind020ComputerScreen(Entity& e) {
    advanceFrame(e, 3, 0, 2);
    if (e.direction == 0)
        setSource(e, 576, 64, 48, 48);
    else
        setSource(e, 576, e.animFrame % 2 != 0 ? 128 : 80, 48, 48);
}

// Kind 22: a teleporter; while in use (state 1) it flickers every tick.
void kind022Teleporter(Entity& e) {
    if (e.state == 1) {
        e.animFrame = e.animFrame == 0 ? 1 : 0;
    } else {
        e.animFrame = 0;
    }
    if (e.animFrame == 0)
        e.src = Rect{480, 32, 528, 96};
    else
        e.src = Rect{496, 304, 544, 368};
}

// Kind 25: a lift that rises and sinks 64 world pixels on a fixed rhythm,
// 151 ticks at rest and 128 ticks moving each way.
const int32_t LiftRest = 151;
const int32_t LiftTravel = 128;
const int32_t LiftSpeed = 512;

void kind025Lift(Entity& e) {
    switch (e.state) {
    case 0:
        e.x += 4096;
        e.state = 1;
        e.actWait = 0;
        [[fallthrough]];
    case 1:  // resting low, then rising
    case 4:  // resting high, then sinking
        e.yVel = 0;
        if (++e.actWait >= LiftRest) {
            e.state += 1;
            e.actWait = 0;
        }
        break;
    case 2:
    case 5:
        e.yVel = e.state == 2 ? -LiftSpeed : LiftSpeed;
        advanceFrame(e, 1, 0, 1);
        if (++e.actWait >= LiftTravel) {
            e.state += 1;
            e.actWait = 0;
        }
        break;
    case 3:
    case 6:  // one still tick before the next rest
        e.yVel = 0;
        e.state = e.state == 3 ? 4 : 1;
        break;
    default:
        break;
    }
    moveBySpeed(e);
    // Only a speed given at its creation moves it sideways, for good.
    removeIfRunAway(e, headingOf(e.xVel), 0);
    setSource(e, 512, 128 + Cell * e.animFrame, 64, Cell);
}

// The turret's kind-50 companion in list 3: the one it spawned and still
// lives, or null.
Entity* turretCompanion(const Entity& turret) {
    for (Entity& other : entityList(3))
        if (other.kind == 50 && other.parent == &turret && other.condition != 0)
            return &other;
    return nullptr;
}

// Each firing tick puts a kind-50 entity at the muzzle. A turret keeps one
// of its own and moves it there rather than adding one a tick, which would
// fill list 3 (and stop all smoke) within 400 ticks of firing.
void placeTurretCompanion(Entity& turret, int32_t x, int32_t y) {
    Entity* companion = turretCompanion(turret);
    if (companion == nullptr) {
        // A full list only loses that tick's companion.
        spawnEntity(50, x, y, 0, 0, turret.direction, &turret, 3);
        return;
    }
    companion->x = x;
    companion->y = y;
    companion->direction = turret.direction;
}

// Kind 44: a turret; scripts set its state, which picks the height it fires
// at. From its fourth tick in a firing state it fires every tick.
void kind044Turret(Entity& e) {
    const bool firing = e.state != 0 && e.state != 10;
    if (firing && ++e.actWait > 3) {
        const int32_t x = e.direction != 0 ? e.x + 7168 : e.x;
        const int32_t y = offsetBySteps(e.y - 16384, 8192, e.state);
        // A full list only loses that tick's shot.
        spawnEntity(14, x, y, 2303, randomRange(-68, 68), e.direction, &e, 2);
        placeTurretCompanion(e, x, y);
    }
    // States past the sheet's five frames show the last one.
    int32_t frame = e.state == 10 ? 4 : e.state;
    if (frame < 0 || frame > 4)
        frame = 4;
    e.animFrame = frame;
    setSource(e, 320 + 64 * frame, e.direction != 0 ? 128 : 96, 64, 32);
}

}  // namespace

void registerMachineRoutines(BehaviourTable& table) {
    table[16] = kind016SavePoint;
    table[17] = kind017RefillStation;
    table[18] = kind018Door;
    table[20] = kind020ComputerScreen;
    table[22] = kind022Teleporter;
    table[25] = kind025Lift;
    table[44] = kind044Turret;
}
