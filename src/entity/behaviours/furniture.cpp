// Furniture kinds: chests (15, 21), the light (23), scenery (27, 32, 37),
// the sign (34), the fireplace (38) and the large board (43).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "runtime/log.h"

namespace {

// Kind 15: a closed chest that sparkles now and then; dropped with
// direction 2 (by a script) it hops up in a puff of smoke.
void kind015Chest(Entity& e) {
    switch (e.state) {
    case 0:
        hopIfDropped(e);
        e.state = 1;
        [[fallthrough]];
    case 1:
        if (randomRange(0, 30) == 10) {
            e.state = 2;
            e.animFrame = 0;
            e.animWait = 0;
        }
        break;
    case 2:
        // One sparkle: frames 1 and 2, then the plain chest again.
        if (++e.animWait > 1) {
            e.animWait = 0;
            if (++e.animFrame > 2) {
                e.animFrame = 0;
                e.state = 1;
            }
        }
        break;
    default:
        break;
    }
    applyGravity(e, 64);
    moveBySpeed(e);
    removeIfRunAway(e, headingOf(e.xVel), 1);
    setSource(e, 480 + Cell * e.animFrame, 0, Cell, Cell);
}

// Kind 21: an open chest.
void kind021OpenChest(Entity& e) {
    if (e.state == 0) {
        if (e.direction != 0)
            e.y += 8192;
        e.state = 1;
    }
    e.src = Rect{448, 80, 480, 112};
}

// Kind 23: a beam of light, 8 frames of two ticks.
void kind023Light(Entity& e) {
    advanceFrame(e, 1, 0, 7);
    setSource(e, 528, 32 + 8 * e.animFrame, 48, 8);
}

// Kind 27: a still piece of scenery.
void kind027Scenery(Entity& e) {
    e.src = Rect{192, 128, 256, 176};
}

// Kind 32: a small prop with a 2-frame loop of 3 ticks.
void kind032Flicker(Entity& e) {
    advanceFrame(e, 2, 0, 1);
    setSource(e, 64 + Cell * e.animFrame, 192, Cell, Cell);
}

// Kind 34: a sign; its facing picks one of two signs.
void kind034Sign(Entity& e) {
    if (e.direction == 0)
        e.src = Rect{384, 96, 448, 128};
    else
        e.src = Rect{384, 368, 448, 400};
}

// Kind 37: scenery whose facing picks its picture once.
void kind037Scenery(Entity& e) {
    if (e.state == 0) {
        setSource(e, 384 + Cell * directionPicture(e, 2), 128, Cell, Cell);
        e.state = 1;
    }
}

// Kind 38: a fire in its hearth; state 10 (set by a script) puts it out in
// a cloud of smoke.
void kind038Fireplace(Entity& e) {
    switch (e.state) {
    case 0:
        e.state = 1;
        [[fallthrough]];
    case 1:
        advanceFrame(e, 3, 0, 3);
        setSource(e, 256 + Cell * e.animFrame, 128, Cell, Cell);
        break;
    case 10:
        smokeBurst(e.x, e.y, e.viewFront, 8);
        e.src.right = e.src.left;
        e.state = 11;
        break;
    default:
        break;
    }
}

// Kind 43: a large board hung a tile above its placement.
void kind043LargeBoard(Entity& e) {
    if (e.state == 0) {
        e.y -= 8192;
        e.state = 1;
    }
    setSource(e, 256 + 80 * directionPicture(e, 2), 160, 80, 64);
}

}  // namespace

void registerFurnitureRoutines(BehaviourTable& table) {
    table[15] = kind015Chest;
    table[21] = kind021OpenChest;
    table[23] = kind023Light;
    table[27] = kind027Scenery;
    table[32] = kind032Flicker;
    table[34] = kind034Sign;
    table[37] = kind037Scenery;
    table[38] = kind038Fireplace;
    table[43] = kind043LargeBoard;
}
