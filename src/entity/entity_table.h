// The entity table "data/npc.tbl": one row of fixed properties per entity
// kind, held as ten columns and copied into an entity when it is created or
// changes kind.
#pragma once

#include <cstdint>
#include <cstdio>

#include "entity/entity.h"

// The ten columns, each with one entry per kind, in file order.
struct EntityTable {
    uint16_t bits[EntityKindCount];        // EntityBits
    uint16_t life[EntityKindCount];
    uint8_t surface[EntityKindCount];      // SurfaceId of the sheet
    uint8_t deathSound[EntityKindCount];
    uint8_t hitSound[EntityKindCount];
    uint8_t size[EntityKindCount];
    int32_t exp[EntityKindCount];
    int32_t damage[EntityKindCount];
    uint8_t hitBox[EntityKindCount][4];    // world pixels: front, top, back, bottom
    uint8_t viewBox[EntityKindCount][4];   // world pixels: front, top, back, bottom
};

// Bytes of a complete table file.
const long EntityTableFileSize = 8664;
extern const char* const EntityTablePath;  // "data/npc.tbl"

// Reads the ten columns from `file`, one read per column; false when the
// file ends before the last column is complete (table left unchanged).
bool readEntityTable(std::FILE* file, EntityTable& table);
// Writes the ten columns in file order; false on a write error.
bool writeEntityTable(std::FILE* file, const EntityTable& table);

// Start-up: stores the per-list limit, then reads data/npc.tbl; a missing or
// short file is fatal ("Can't load entity table data/npc.tbl").
void loadEntityTable(int32_t limit);
// The loaded table (all zero before the first load).
const EntityTable& entityTable();
// Replaces the loaded table by one read elsewhere (tools drawing another
// game folder's entities).
void setEntityTable(const EntityTable& loaded);

// Copies row `kind` into the entity: bits, life, surface, sounds, size, exp,
// damage, hit box and view box in units, condition 0x80. A kind outside 0-360
// leaves the entity unchanged.
void applyEntityTable(Entity& entity, EntityKind kind);
