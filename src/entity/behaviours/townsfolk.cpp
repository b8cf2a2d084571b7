// Townsfolk kinds: the watcher (29), the resting character (30) and the
// villagers that turn to the player and walk when told (40, 42).
#include <cstddef>

#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"

namespace {

// Kind 29: looks up (frame 1) while the player stands close in front.
void kind029Watcher(Entity& e) {
    e.animFrame = playerInBox(e, 24576, 24576, 24576, 8192) ? 1 : 0;
    setSource(e, Cell * e.animFrame, e.direction != 0 ? 432 : 384, Cell, 48);
}

// Kind 30: a character at rest; placed facing right it lies on the floor
// a tile lower, otherwise it sits and blinks.
void kind030RestingCharacter(Entity& e) {
    if (e.direction != 0) {
        if (e.state == 0) {
            e.y += 8192;
            e.state = 1;
        }
        e.src = Rect{0, 64, 32, 96};
        return;
    }
    switch (e.state) {
    case 0:
        e.state = 1;
        e.animFrame = 0;
        [[fallthrough]];
    case 1:
        idleMayBlink(e, BlinkCommon, 2);
        break;
    case 2:
        blinkTick(e, BlinkCommon, 1);
        break;
    default:
        break;
    }
    setSource(e, 96 + Cell * e.animFrame, 0, Cell, Cell);
}

// What sets the two villagers apart.
struct VillagerKind {
    int32_t rightValue;  // direction written when facing right
    int32_t gravity;     // 0: none
    int32_t speedLimit;  // 0: no clamp
    int32_t rowLeft;
};

// Kinds 40 and 42: blink, turn to a player standing close, and walk or
// show a gesture (frame 6) when a script sets states 3-5.
void villager(Entity& e, const VillagerKind& k) {
    static const int32_t frames[] = {0, 1, 2, 0, 3, 0, 4};
    switch (e.state) {
    case 0:
        e.state = 1;
        e.animFrame = 0;
        e.animWait = 0;
        [[fallthrough]];
    case 1:
        e.xVel = 0;
        idleMayBlink(e, BlinkCommon, 2);
        if (playerInBox(e, 16384, 16384, 16384, 8192))
            facePlayer(e, k.rightValue);
        break;
    case 2:
        blinkTick(e, BlinkCommon, 1);
        break;
    case 3:
        e.state = 4;
        e.animFrame = 2;
        e.animWait = 0;
        [[fallthrough]];
    case 4:
        advanceFrame(e, 4, 2, 5);
        e.xVel = e.direction != 0 ? 512 : -512;
        break;
    case 5:
        e.animFrame = 6;
        e.xVel = 0;
        break;
    default:
        break;
    }
    if (k.gravity != 0)
        applyGravity(e, k.gravity);
    if (k.speedLimit != 0)
        clampSpeed(e.xVel, k.speedLimit);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), k.gravity != 0 ? 1 : headingOf(e.yVel));
    const int32_t frame = e.animFrame >= 0 && size_t(e.animFrame) < std::size(frames) ? e.animFrame : 0;
    setSource(e, Cell * frames[frame], k.rowLeft + (e.direction != 0 ? Cell : 0), Cell, Cell);
}

void kind040Villager(Entity& e) {
    villager(e, VillagerKind{1, 0, 0, 64});
}

void kind042Villager(Entity& e) {
    villager(e, VillagerKind{2, 64, 1024, 0});
}

}  // namespace

void registerTownsfolkRoutines(BehaviourTable& table) {
    table[29] = kind029Watcher;
    table[30] = kind030RestingCharacter;
    table[40] = kind040Villager;
    table[42] = kind042Villager;
}
