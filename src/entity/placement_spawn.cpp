// Spawning a placement set by the creation bits, and the current stage's set.
#include "entity/entity.h"
#include "entity/entity_local.h"
#include "entity/entity_table.h"
#include "entity/placements.h"
#include "runtime/trace_hooks.h"
#include "script/flags.h"

namespace {

PlacementSet current;

// Whether a placement with these merged bits appears now.
bool shouldCreate(uint32_t bits, int32_t flagId) {
    if (bits & CreateIfFlag)
        return testFlag(uint32_t(flagId));
    if (bits & NoCreateIfFlag)
        return !testFlag(uint32_t(flagId));
    return true;
}

}  // namespace

void spawnPlacements(const PlacementSet& set) {
    for (const Placement& p : set.entries) {
        if (!isEntityKind(p.kind))
            continue;
        Entity entity;
        applyEntityTable(entity, p.kind);
        entity.x = tileToUnits(p.tileX);
        entity.y = tileToUnits(p.tileY);
        entity.flagId = p.flagId;
        entity.event = p.event;
        entity.kind = p.kind;
        entity.bits |= uint16_t(p.bits);
        if (entity.bits & DirectionFlag)
            entity.direction = 1;
        // Placements are never refused for lack of room.
        if (shouldCreate(entity.bits, entity.flagId)) {
            entityList(0).push_back(entity);
            traceEntitySpawned(entityList(0).back(), 0);
        }
    }
}

PlacementSet& currentPlacements() {
    return current;
}

namespace {
uint32_t loads = 0;
}  // namespace

uint32_t placementLoads() {
    return loads;
}

void loadStagePlacements(const std::string& path) {
    readPlacements(current, path);
    ++loads;
    spawnPlacements(current);
}
