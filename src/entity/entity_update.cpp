// The per-tick entity update, the entity draw pass and the marks over what
// the courier can inspect.
#include "entity/behaviours/behaviour_table.h"
#include "entity/entity.h"
#include "entity/entity_local.h"
#include "gfx/surfaces.h"
#include "player/player.h"
#include "runtime/settings.h"
#include "runtime/timing.h"

namespace {

// The "!" speech mark of the caret sheet: a 16 x 16 world-pixel cell whose
// picture fills its top twelve rows.
const Rect InspectMark = {224, 64, 256, 96};
// The mark's cell stands this far above the entity's picture, so the mark
// itself ends two world pixels over it.
const int32_t InspectMarkRise = 14 * 512;
const int32_t InspectMarkHalfWidth = 8 * 512;

// Whether Down would start something now: the player acts and no event runs.
bool courierCanInspect(const Player* p) {
    return p != nullptr && (p->condition & Present) && !(p->condition & Hidden) &&
           (gameMode() & PlayerControl) && !(gameMode() & ScriptRunning);
}

void runBehaviour(Entity& entity) {
    // Kinds outside the table are refused at creation; the test guards
    // records changed by other means.
    if (isEntityKind(entity.kind))
        behaviourTable()[entity.kind](entity);
}

}  // namespace

void updateEntities() {
    removeDeadEntities();
    TileCollisionPass tiles;
    beginTileCollisionPass(tiles);
    // Entities appended during the walk are reached in this tick when they
    // land in the list being walked or a later one.
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        EntityList& list = entityList(layer);
        for (Entity& entity : list) {
            entityTileCollision(entity, tiles);
            runBehaviour(entity);
            entityPlayerInteraction(entity);
        }
    }
}

void drawEntities() {
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (const Entity& entity : entityList(layer))
            drawRectWorld(SurfaceId(entity.surface), entity.src, entity.x - entity.viewFront,
                          entity.y - entity.viewTop);
    }
}

void drawInspectMarks() {
    const Player* p = currentPlayer();
    if (!gameRulesOn() || !courierCanInspect(p))
        return;
    const uint32_t marked = Interactable | ShowFlag;
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (const Entity& e : entityList(layer)) {
            if (e.condition == 0 || (e.bits & marked) != marked || !touchesPlayer(e, *p))
                continue;
            drawRectWorld(SurfaceCaret, InspectMark, e.x - InspectMarkHalfWidth,
                          e.y - e.viewTop - InspectMarkRise);
        }
    }
}
