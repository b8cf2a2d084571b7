// Helpers shared by the entity module's files.
#pragma once

#include <cstdint>

#include "entity/entity.h"
#include "stage/stage_map.h"

// Tile coordinate to units (the tile's centre), wrapping like the 32-bit
// shift it stands for instead of overflowing.
inline int32_t tileToUnits(int32_t tile) {
    return int32_t(uint32_t(tile) << 13);
}

// Called before an entity's storage goes away: a camera following it is
// released so it never reads freed memory.
void releaseCameraFrom(const Entity& entity);
// Removes every dead entity (condition 0) from the four lists.
void removeDeadEntities();

// Tile collision over many entities in a row: the map and each tile number's
// response, read once for as long as no tile or attribute changes (the
// entity update, where nothing writes the map).
struct TileCollisionPass {
    CollisionMap map;
    uint8_t responseOfTile[256] = {};
};
void beginTileCollisionPass(TileCollisionPass& pass);
void entityTileCollision(Entity& entity, const TileCollisionPass& pass);
