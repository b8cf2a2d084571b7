// Entity tile collision: solid blocks, slopes and water around the entity's
// tile, with the results in hitFlags.
#include <algorithm>

#include "entity/entity.h"
#include "entity/entity_local.h"
#include "stage/stage_map.h"

namespace {

const int32_t Px = 512;         // units per world pixel
const int32_t Tile = 16 * Px;   // units per tile
const int32_t WallSpeedCap = 384;
// Positions are held within this distance of the origin while the tiles
// are tested: it lies far beyond every map (65535 tiles are below 2^29
// units), and no sum of a tile's position and a hit box can overflow there.
const int32_t WorldLimit = 1 << 30;

// (column, row) offsets from the entity's tile; the last five only for
// entities of size above 2.
const int TileOffsets[9][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0},
                               {2, 1}, {0, 2}, {1, 2}, {2, 2}};

enum TileResponse : uint8_t { RespondNone, RespondSolid, RespondSolid44, RespondSlope,
                              RespondWater, RespondSlopeWater };

constexpr TileResponse responseOf(int attribute) {
    switch (attribute) {
    case 0x03: case 0x04: case 0x0B: case 0x0C: case 0x41: case 0x43: case 0x49:
    case 0x4B: case 0x61: case 0x63: case 0x64: case 0x69: case 0x6B: case 0x6C:
        return RespondSolid;
    case 0x44: case 0x4C:
        return RespondSolid44;
    case 0x60: case 0x68:
        return RespondWater;
    default:
        break;
    }
    if (attribute >= 0x50 && attribute <= 0x5F)
        return RespondSlope;
    if (attribute >= 0x70 && attribute <= 0x7F)
        return RespondSlopeWater;
    return RespondNone;
}

struct ResponseTable {
    TileResponse of[256];
};

constexpr ResponseTable makeResponses() {
    ResponseTable table{};
    for (int a = 0; a < 256; ++a)
        table.of[a] = responseOf(a);
    return table;
}

// Every attribute's response, looked up instead of decided per tile; -1
// (off the map) has none.
constexpr ResponseTable Responses = makeResponses();

// Four checks in order, each on the position left by the one before.
void solidBlock(Entity& e, int32_t X, int32_t Y) {
    const int32_t cx = X * Tile, cy = Y * Tile;
    const bool besideRows = e.y - e.hitTop < cy + 4 * Px && e.y + e.hitBottom > cy - 4 * Px;
    if (besideRows && e.x - e.hitFront < cx + 8 * Px && e.x - e.hitBack > cx) {
        e.x = cx + 8 * Px + e.hitBack;
        if (e.xVel <= -WallSpeedCap)
            e.xVel = -WallSpeedCap;
        e.hitFlags |= EntityHitWallLeft;
    }
    if (besideRows && e.x + e.hitBack > cx - 8 * Px && e.x + e.hitBack < cx) {
        e.x = cx - 8 * Px - e.hitBack;
        if (e.xVel >= WallSpeedCap)
            e.xVel = WallSpeedCap;
        e.hitFlags |= EntityHitWallRight;
    }
    if (e.x - e.hitBack < cx + 5 * Px && e.x + e.hitBack > cx - 5 * Px &&
        e.y - e.hitTop < cy + 8 * Px && e.y - e.hitTop > cy) {
        e.y = cy + 8 * Px + e.hitTop;
        if (e.yVel <= 0)
            e.yVel = 0;
        e.hitFlags |= EntityHitCeiling;
    }
    if (e.x - e.hitFront < cx + 5 * Px && e.x + e.hitBack > cx - 5 * Px &&
        e.y + e.hitBottom > cy - 8 * Px && e.y + e.hitBottom < cy) {
        e.y = cy - 8 * Px - e.hitBottom;
        if (e.yVel > 0)
            e.yVel = 0;
        e.hitFlags |= EntityHitFloor;
    }
}

void ceilingSlope(Entity& e, int shape, int32_t L, int32_t R, int32_t T) {
    int32_t d;
    uint32_t flag;
    switch (shape) {
    case 0: d = (Tile + (R - e.x)) / 2; flag = EntityHitCeilRisingRight; break;
    case 1: d = (R - e.x) / 2; flag = EntityHitCeilRisingRight; break;
    case 2: d = (e.x - L) / 2; flag = EntityHitCeilFallingRight; break;
    default: d = (Tile + (e.x - L)) / 2; flag = EntityHitCeilFallingRight; break;
    }
    if (T + d > e.y - e.hitTop) {
        e.y = T + d + e.hitTop;
        if (e.yVel < 0)
            e.yVel = 0;
        e.hitFlags |= flag;
    }
}

void floorSlope(Entity& e, int shape, int32_t L, int32_t R, int32_t B) {
    int32_t d;
    uint32_t flag;
    switch (shape) {
    case 4: d = (-Tile - (R - e.x)) / 2; flag = EntityHitFloorFallingRight; break;
    case 5: d = (-(R - e.x)) / 2; flag = EntityHitFloorFallingRight; break;
    case 6: d = (-(e.x - L)) / 2; flag = EntityHitFloorRisingRight; break;
    default: d = (-Tile - (e.x - L)) / 2; flag = EntityHitFloorRisingRight; break;
    }
    if (B + d < e.y + e.hitBottom) {
        e.y = B + d - e.hitBottom;
        if (e.yVel > 0)
            e.yVel = 0;
        e.hitFlags |= flag | EntityHitFloor;
    }
}

// Shape by attribute AND 7: 0-3 ceilings, 4-7 floors; only while x lies
// within the tile's columns.
void slope(Entity& e, int attribute, int32_t X, int32_t Y) {
    const int32_t L = (16 * X - 8) * Px, R = (16 * X + 8) * Px;
    if (e.x < L || e.x > R)
        return;
    const int shape = attribute & 7;
    if (shape < 4)
        ceilingSlope(e, shape, L, R, (16 * Y - 8) * Px);
    else
        floorSlope(e, shape, L, R, (16 * Y + 8) * Px);
}

void water(Entity& e, int32_t X, int32_t Y) {
    const int32_t cx = X * Tile, cy = Y * Tile;
    if (e.x - e.hitBack < cx + 6 * Px && e.x + e.hitBack > cx - 6 * Px &&
        e.y - e.hitTop < cy + 6 * Px && e.y + e.hitBottom > cy - 6 * Px)
        e.hitFlags |= EntityHitWater;
}

void respond(Entity& e, TileResponse response, int attribute, int32_t X, int32_t Y) {
    switch (response) {
    case RespondSolid:
        if (!(e.bits & IgnoreSolid))
            solidBlock(e, X, Y);
        break;
    case RespondSolid44:
        if (!(e.bits & (IgnoreSolid | NoTile44)))
            solidBlock(e, X, Y);
        break;
    case RespondSlope:
        slope(e, attribute, X, Y);
        break;
    case RespondWater:
        water(e, X, Y);
        break;
    case RespondSlopeWater:
        slope(e, attribute, X, Y);
        water(e, X, Y);
        break;
    case RespondNone:
        break;
    }
}

}  // namespace

void beginTileCollisionPass(TileCollisionPass& pass) {
    pass.map = collisionMap();
    for (int t = 0; t < 256; ++t)
        pass.responseOfTile[t] =
            pass.map.attributes != nullptr ? uint8_t(Responses.of[pass.map.attributes[t]]) : 0;
}

void entityTileCollision(Entity& entity, const TileCollisionPass& pass) {
    entity.x = std::clamp(entity.x, -WorldLimit, WorldLimit);
    entity.y = std::clamp(entity.y, -WorldLimit, WorldLimit);
    // The block of tiles is fixed before any response moves the entity, and
    // no response writes the map, so each tile is read as it is reached.
    const int32_t tx = entity.x >> 13, ty = entity.y >> 13;
    entity.hitFlags = 0;
    const int tiles = entity.size > 2 ? 9 : 4;
    const int32_t side = tiles == 9 ? 3 : 2;
    const CollisionMap& m = pass.map;
    if (m.cells != nullptr && tx >= 0 && ty >= 0 && tx <= m.width - side && ty <= m.height - side) {
        // A block wholly on the map: its cells through the pass's table,
        // without the per-tile bounds test.
        const size_t width = size_t(m.width);
        const uint8_t* row0 = m.cells + size_t(ty) * width + size_t(tx);
        const uint8_t* row1 = row0 + width;
        const uint8_t* response = pass.responseOfTile;
        // Most entities stand in open air: four reads settle it.
        if (tiles == 4 &&
            (response[row0[0]] | response[row0[1]] | response[row1[0]] | response[row1[1]]) == 0)
            return;
        for (int i = 0; i < tiles; ++i) {
            const uint8_t tile = row0[size_t(TileOffsets[i][1]) * width + size_t(TileOffsets[i][0])];
            if (response[tile] != RespondNone)
                respond(entity, TileResponse(response[tile]), m.attributes[tile],
                        tx + TileOffsets[i][0], ty + TileOffsets[i][1]);
        }
        return;
    }
    // Partly or wholly off the map, where a tile (-1) gets no response.
    for (int i = 0; i < tiles; ++i) {
        const int attribute = attributeIn(m, tx + TileOffsets[i][0], ty + TileOffsets[i][1]);
        if (attribute >= 0 && Responses.of[attribute] != RespondNone)
            respond(entity, Responses.of[attribute], attribute, tx + TileOffsets[i][0],
                    ty + TileOffsets[i][1]);
    }
}

void entityTileCollision(Entity& entity) {
    TileCollisionPass pass;
    beginTileCollisionPass(pass);
    entityTileCollision(entity, pass);
}
