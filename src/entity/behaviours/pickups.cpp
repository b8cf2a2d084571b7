// Icons and pick-ups: the icons chosen by event number (76, 211) and the
// life capsule (87).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"

namespace {

// Kind 76: the icon in column `event` of the top row, set once.
void kind076Icon(Entity& e) {
    if (e.state != 0)
        return;
    e.state = 1;
    setSource(e, offsetBySteps(0, Cell, e.event), 0, Cell, Cell);
}

// Kind 211: the icon in column `event` of the row at 400, from x 512.
void kind211Icon(Entity& e) {
    setSource(e, offsetBySteps(512, Cell, e.event), 400, Cell, Cell);
}

// Kind 87: a life capsule pulsing in two frames of 3 ticks (the second
// pair of cells for the larger one, `exp` 6). One dropped in play
// (direction 0) blinks from its 501st tick and is gone at its 551st; one
// placed facing right stays.
void kind087LifeCapsule(Entity& e) {
    advanceFrame(e, 2, 0, 1);
    const int32_t pair = e.exp == 6 ? 2 : 0;
    setSource(e, Cell * (pair + e.animFrame), 448, Cell, Cell);
    if (e.direction != 0)
        return;
    ++e.count1;
    if (e.count1 > 550) {
        e.condition = 0;
        return;
    }
    if (e.count1 > 500 && e.count1 % 2 != 0)
        e.src = Rect{};
}

}  // namespace

void registerPickupRoutines(BehaviourTable& table) {
    table[76] = kind076Icon;
    table[87] = kind087LifeCapsule;
    table[211] = kind211Icon;
}
