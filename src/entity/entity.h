// Entities: the record every actor other than the player is made of, the four
// entity lists, spawning, the per-tick update, drawing and the script
// commands that change existing entities.
#pragma once

#include <cstdint>
#include <list>

#include "gfx/draw.h"

const int32_t EntityKindCount = 361;
const int32_t EntityLayerCount = 4;

using EntityKind = int32_t;   // 0-360: row of the entity table and the behaviour table
using EntityLayer = int32_t;  // 0-3: one of the four entity lists

// Per-kind property bits; the table sets them and placements add to them.
enum EntityBits : uint32_t {
    Solid = 0x0001,           // pushes the player out softly
    NoTile44 = 0x0002,        // passes through tiles 0x44 and 0x4C
    Invincible = 0x0004,
    IgnoreSolid = 0x0008,     // passes through every solid tile
    BouncyTop = 0x0010,       // throws a player standing on it upwards
    Shootable = 0x0020,
    SpecialSolid = 0x0040,    // blocks the player like a wall
    NoRearTopAtt = 0x0080,    // hurts only from the side it moves towards
    TscOnContact = 0x0100,    // touching it starts its event
    TscOnDeath = 0x0200,
    ShowFlag = 0x0400,
    CreateIfFlag = 0x0800,    // a placement appears only while its flag is set
    DirectionFlag = 0x1000,   // a placement starts facing right
    Interactable = 0x2000,    // inspecting it starts its event; never hurts
    NoCreateIfFlag = 0x4000,  // a placement appears only while its flag is clear
    ShowDamage = 0x8000,
};

// Tile-collision results in an entity's hitFlags, rebuilt every tick.
enum EntityHit : uint32_t {
    EntityHitWallLeft = 0x001,
    EntityHitCeiling = 0x002,
    EntityHitWallRight = 0x004,
    EntityHitFloor = 0x008,
    EntityHitFloorRisingRight = 0x010,   // on a floor slope rising to the right
    EntityHitFloorFallingRight = 0x020,  // on a floor slope falling to the right
    EntityHitCeilRisingRight = 0x040,    // under a ceiling slope rising to the right
    EntityHitCeilFallingRight = 0x080,   // under a ceiling slope falling to the right
    EntityHitWater = 0x100,
};

// The condition the table gives a living entity; 0 marks it for removal.
const uint8_t EntityAlive = 0x80;

// One actor. Plain data: the world snapshots copy it element by element.
struct Entity : SpriteObject {
    int32_t hitFront = 0;    // hit-box extents around (x, y), units
    int32_t hitTop = 0;
    int32_t hitBack = 0;
    int32_t hitBottom = 0;
    uint8_t condition = 0;   // nonzero while alive
    uint32_t hitFlags = 0;   // EntityHit bits of this tick
    int32_t viewFront = 0;   // the sprite is drawn this far left of x, units
    int32_t viewTop = 0;     // and this far above y, units
    int32_t xVel = 0;        // units per tick
    int32_t yVel = 0;        // units per tick, positive downwards
    int32_t targetX = 0;     // a remembered home or goal, units
    int32_t targetY = 0;
    int32_t flagId = 0;      // game flag of the placement
    int32_t kind = 0;        // EntityKind
    int32_t event = 0;       // script event; the key of script commands
    int32_t hitSound = 0;
    int32_t deathSound = 0;
    int32_t life = 0;
    int32_t exp = 0;
    int32_t size = 0;        // size class; above 2 tests nine tiles
    int32_t direction = 0;   // 0 faces left, anything else right
    uint32_t bits = 0;       // EntityBits
    int32_t animWait = 0;
    int32_t animFrame = 0;
    int32_t count1 = 0;
    int32_t count2 = 0;
    int32_t state = 0;       // behaviour state, 0 on creation
    int32_t actWait = 0;     // ticks in the current state
    int32_t shock = 0;
    int32_t damage = 0;      // contact damage
    Entity* parent = nullptr;  // the spawning entity; compared, never read through
};

// Elements keep their addresses until they are removed, so pointers returned
// by the spawn operations stay valid while other entities are appended.
using EntityList = std::list<Entity>;

// True for a kind the tables have a row for (0-360).
inline bool isEntityKind(int32_t kind) {
    return kind >= 0 && kind < EntityKindCount;
}

// List `layer`, 0-3; any other value ends the program ("Entity layer out of
// range: N"), as it can only come from a fault in the code.
EntityList& entityList(EntityLayer layer);
// Makes `to` an element-by-element copy of `from`: elements overwritten in
// place, surplus ones destroyed, missing ones appended (world snapshots).
void copyEntityList(const EntityList& from, EntityList& to);

// The most entities the spawn operations put into one list; set by
// loadEntityTable.
int32_t layerCapacity();
void setLayerCapacity(int32_t capacity);

// Creates one entity at the end of list `layer`; null when the kind is not
// 0-360, the layer not 0-3, or the list already holds layerCapacity().
Entity* spawnEntity(EntityKind kind, int32_t x, int32_t y, int32_t xVel, int32_t yVel,
                    int32_t direction, Entity* parent, EntityLayer layer);
// As spawnEntity without a parent, with flagId, event and state set before
// the table row; creates nothing where spawnEntity would return null.
void spawnEntityFull(EntityKind kind, int32_t x, int32_t y, int32_t xVel, int32_t yVel,
                     int32_t direction, EntityLayer layer, int32_t flagId, int32_t event,
                     int32_t state);
// Spawns `count` smoke puffs (kind 4) in list 3 within `range` units of (x, y).
void smokeBurst(int32_t x, int32_t y, int32_t range, int32_t count);

// Empties the four lists.
void clearEntities();
// The number of entities in all four lists.
int32_t countEntities();

// One logic tick: removes dead entities, then for lists 0-3 front to back
// runs each entity's tile collision, behaviour and player interaction.
void updateEntities();
// Draws lists 0-3 front to back, the dead ones not yet removed included.
void drawEntities();

// Pushes the entity out of solid tiles and slopes and rebuilds hitFlags.
void entityTileCollision(Entity& entity);
// What one player interaction did; the update ignores it.
struct InteractionResult {
    uint32_t contact = 0;  // HitFlag bits of the touch (0: no touch)
    bool damaged = false;  // the player's damage hook was called
};
// Tests the entity against the current player: pushes (never into a solid
// tile), pick-ups, contact and inspection events, contact damage.
InteractionResult entityPlayerInteraction(Entity& entity);

// Script commands that act on existing entities.
enum EntityCommandCode : int32_t {
    SetEntityState = 0,   // event a0: state a1, direction a2
    ChangeEntityKind = 1, // event a0: kind a1 (table row in list 0), direction a2
    KillEntity = 2,       // event a0
    FollowEntity = 3,     // event a0, list 0: the camera follows it, divisor a1
    MoveEntity = 4,       // event a0: tile (a1, a2), direction a3
    ThrowPlayer = 5,      // throws the player, then faces it away from event a0 (list 0)
    KillEntityKind = 9,   // kind a0
    FindEntityKind = 10,  // kind a0: true when one exists
};

struct EntityCommandArgs {
    int32_t a0 = 0;
    int32_t a1 = 0;
    int32_t a2 = 0;
    int32_t a3 = 0;
};

// Applies command `code` to every matching entity in list order; returns
// true only for FindEntityKind when a match exists. Other codes select nothing.
bool entityCommand(int32_t code, const EntityCommandArgs& args);
