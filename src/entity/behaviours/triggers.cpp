// Trigger kinds, never drawn: the life trigger (39) and the chaser
// trigger (46).
#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/routines.h"
#include "script/script_run.h"

namespace {

// Kind 39: starts its event once, when the player's life falls to its flag
// number or below.
void kind039LifeTrigger(Entity& e) {
    const PlayerView p = playerView();
    if (p.present && p.life <= e.flagId) {
        startEvent(e.event);
        e.condition = 0;
    }
}

// Kind 46: an invisible trigger that starts its event on contact and closes
// in on the player 1535 units a tick, across (direction 0) or up and down.
void kind046ChaserTrigger(Entity& e) {
    const int32_t Step = 1535;
    e.bits |= TscOnContact;
    const PlayerView p = playerView();
    if (!p.present)
        return;
    if (e.direction == 0) {
        if (e.x < p.x)
            e.x += Step;
        else if (e.x > p.x)
            e.x -= Step;
    } else {
        if (e.y < p.y)
            e.y += Step;
        else if (e.y > p.y)
            e.y -= Step;
    }
}

}  // namespace

void registerTriggerRoutines(BehaviourTable& table) {
    table[39] = kind039LifeTrigger;
    table[46] = kind046ChaserTrigger;
}
