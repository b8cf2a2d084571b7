// Strikes and thrown things: the thrown shot (103) and the strike (146).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "entity/behaviours/sound_numbers.h"
#include "input_audio/sound.h"

namespace {

// Kind 103: a shot whose sideways speed turns toward its facing by 32 a
// tick (thrown back, it slows, stops and returns); 3 frames, one a tick.
void kind103ThrownShot(Entity& e) {
    e.xVel += 32 * facingSign(e);
    e.x += e.xVel;
    // Its speed turns toward its facing for good, and it never moves up or
    // down.
    removeIfRunAway(e, facingSign(e), 0);
    advanceFrame(e, 0, 0, 2);
    setSource(e, 384 + Cell * e.animFrame, 384 + 48 * directionPicture(e, 2), Cell, 48);
}

// Kind 146: after 10 ticks a strike falls (sound 51) in four frames of 3
// ticks; the second frame hurts (damage 10), and after the fourth the
// strike ends in smoke.
void kind146Strike(Entity& e) {
    switch (e.state) {
    case 0:
        e.src = Rect{};
        if (++e.actWait <= 10)
            return;
        e.state = 1;
        e.animFrame = 0;
        e.animWait = 0;
        playSound(SoundStrike);
        break;
    case 1:
        if (++e.animWait <= 2)
            break;
        e.animWait = 0;
        ++e.animFrame;
        e.damage = e.animFrame == 1 ? 10 : 0;
        if (e.animFrame > 3) {
            smokeBurst(e.x, e.y, 4096, 8);
            e.condition = 0;
            return;
        }
        break;
    default:
        break;
    }
    setSource(e, 128 + Cell * e.animFrame, 384, Cell, 96);
}

}  // namespace

void registerStrikeRoutines(BehaviourTable& table) {
    table[103] = kind103ThrownShot;
    table[146] = kind146Strike;
}
