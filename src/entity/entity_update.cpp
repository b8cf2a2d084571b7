// The per-tick entity update and the entity draw pass.
#include "entity/behaviours/behaviour_table.h"
#include "entity/entity.h"
#include "entity/entity_local.h"

namespace {

void runBehaviour(Entity& entity) {
    // Kinds outside the table are refused at creation; the test guards
    // records changed by other means.
    if (isEntityKind(entity.kind))
        behaviourTable()[entity.kind](entity);
}

}  // namespace

void updateEntities() {
    removeDeadEntities();
    // Entities appended during the walk are reached in this tick when they
    // land in the list being walked or a later one.
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        EntityList& list = entityList(layer);
        for (Entity& entity : list) {
            entityTileCollision(entity);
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
