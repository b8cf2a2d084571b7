// Water drops (73) and the drip source that lets them fall while the player
// is near (359).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "runtime/log.h"

namespace {

const uint32_t DropStoppers = EntityHitWallLeft | EntityHitWallRight | EntityHitFloor | EntityHitWater;

// Kind 73: a falling drop glinting in one of five 4-pixel frames at
// random. From its 11th tick a wall, floor or water ends it; it lasts
// 256 ticks at most.
void kind073WaterDrop(Entity& e) {
    applyGravity(e, 32);
    moveBySpeed(e);
    const int32_t frame = randomRange(0, 4);
    setSource(e, 144 + 4 * frame, e.direction == 2 ? 36 : 32, 4, 4);
    ++e.count1;
    if (e.count1 > 10 && (e.hitFlags & DropStoppers))
        e.condition = 0;
    if (e.count1 > 255)
        e.condition = 0;
}

// Kind 359: while the player is within its box, one chance in 101 a tick
// to let a drop fall from a little above it. Never drawn.
void kind359DripSource(Entity& e) {
    if (!playerInBox(e, 0x28000, 81920, 0x28000, 0x28000))
        return;
    if (randomRange(0, 100) != 2)
        return;
    // A full list simply skips this drop.
    spawnEntity(73, e.x + randomRange(-6, 6) * 512, e.y - 3584, 0, 0, 0, nullptr, 1);
}

}  // namespace

void registerDripRoutines(BehaviourTable& table) {
    table[73] = kind073WaterDrop;
    table[359] = kind359DripSource;
}
