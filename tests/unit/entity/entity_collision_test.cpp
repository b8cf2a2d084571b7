/*
 * Checks how entityTileCollision moves an entity out of map tiles and which hit flags it sets. The
 * fixture places tiles with putCollisionTile and builds entities with at(). Each test lays a few
 * tiles, places an entity so its box overlaps them by a known amount, runs one collision pass, and
 * compares position, speed and flags with values traced from the tile edges. Positions are in
 * units of 512 per pixel and 8192 per tile. The expectations put tile n's edges at 16n − 8 and 16n
 * + 8 pixels, so tile 5 spans 36864 to 45056.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "entity/entity_test_support.h"

namespace {

// One tile is 8192 units, or 16 pixels of 512. Because 8192 is 1 << 13, shifting a position right
// by 13 gives its tile index.
const int32_t Tile = 8192;
// Tile kinds passed to putCollisionTile. The response comes from the attribute given beside them,
// for example 0x41 for a solid block, 0x55 for a slope and 0x60 for water.
const int TileSolid = 1, TileSlope = 2, TileWater = 3, Tile44 = 4;

class EntityCollisionTest : public EntityTest {
protected:
    // An entity with a hit box of `half` units on every side.
    Entity at(int32_t x, int32_t y, int32_t half = 4096, uint32_t bits = 0, int32_t size = 1) {
        Entity e;
        e.x = x, e.y = y, e.bits = bits, e.size = size;
        // All four sides get the same reach; tests that need an uneven box overwrite hitFront or
        // hitBack afterwards.
        e.hitFront = e.hitBack = e.hitTop = e.hitBottom = half;
        return e;
    }
    // Places a block with attribute 0x41, which in these tests stops the entity from every side.
    void solid(int x, int y) { putCollisionTile(x, y, TileSolid, 0x41); }
};

TEST_F(EntityCollisionTest, sizeDecidesWhetherTheThirdColumnIsTested) {
    solid(7, 5);
    for (int32_t size : {2, 3}) {
        SCOPED_TRACE(size);
        // x = 45056 is in column 5 (45056 >> 13 = 5). With hitBack 10240 its right side reaches
        // 55296, past tile 7's left edge at (16·7 − 8)·512 = 53248.
        Entity e = at(5 * Tile + 4096, 5 * Tile, 4096, 0, size);
        e.hitBack = 10240;
        entityTileCollision(e);
        // A size of 2 tests only columns 5 and 6, so tile 7 is never seen. Size 3 adds column 7,
        // and the entity is pushed back to 53248 − 10240 = 43008.
        if (size == 2) {
            EXPECT_EQ(e.x, 5 * Tile + 4096);
            EXPECT_EQ(e.hitFlags, 0u);
        } else {
            EXPECT_EQ(e.x, (16 * 7 - 8) * 512 - 10240);
            EXPECT_EQ(e.hitFlags, uint32_t(EntityHitWallRight));
        }
    }
}

TEST_F(EntityCollisionTest, tileColumnIsThePositionShiftedBy13) {
    putCollisionTile(6, 5, TileWater, 0x60);
    Entity exact = at(5 * Tile, 5 * Tile, Tile);
    entityTileCollision(exact);
    EXPECT_EQ(exact.hitFlags, uint32_t(EntityHitWater));
    // 40959 >> 13 = 4, so only columns 4 and 5 are tested. The box still spans 32767 to 49151 and
    // overlaps tile 6, which starts at 45056, yet no flag is set: the column comes from the shift,
    // not from the box.
    Entity below = at(5 * Tile - 1, 5 * Tile, Tile);
    entityTileCollision(below);
    EXPECT_EQ(below.hitFlags, 0u);
}

TEST_F(EntityCollisionTest, passThroughBitsSwitchOffOnlySolidBlocks) {
    // One tile at (5, 6) under the entity; a block catches a bottom at 47248,
    // the slope's surface at the entity's x is 51200.
    const int32_t onBlock = 6 * Tile - 6000, inSlope = 6 * Tile;
    // In each row, a block stops the entity's bottom at the block's top, 45056, so y becomes 45056
    // − 4096. The 0x55 slope stops it on the surface at 51200 for x = 40960.
    struct Case { const char* name; int attribute; uint32_t bits; int32_t y; uint32_t flags; int32_t after; } cases[] = {
        {"solid", 0x41, 0, onBlock, EntityHitFloor, 45056 - 4096},
        {"solid, ignore solid", 0x41, IgnoreSolid, onBlock, 0, onBlock},
        {"tile 44", 0x44, 0, onBlock, EntityHitFloor, 45056 - 4096},
        {"tile 4C, no tile 44", 0x4C, NoTile44, onBlock, 0, onBlock},
        {"tile 44, ignore solid", 0x44, IgnoreSolid, onBlock, 0, onBlock},
        {"solid 0x43, no tile 44", 0x43, NoTile44, onBlock, EntityHitFloor, 45056 - 4096},
        {"slope, ignore solid", 0x55, IgnoreSolid, inSlope, EntityHitFloorFallingRight | EntityHitFloor, 51200 - 4096},
        {"water, ignore solid", 0x60, IgnoreSolid, inSlope, EntityHitWater, inSlope},
        {"water slope, ignore solid", 0x75, IgnoreSolid, inSlope,
         EntityHitFloorFallingRight | EntityHitFloor | EntityHitWater, 51200 - 4096},
        {"no response", 0x01, 0, onBlock, 0, onBlock},
    };
    // Traced together, the rows show that NoTile44 switches off 0x44 and 0x4C but not 0x43, and
    // IgnoreSolid switches off 0x41 and 0x44 but leaves slopes and water working.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same cell is overwritten each round, so no earlier row's tile remains.
        putCollisionTile(5, 6, Tile44, c.attribute);
        Entity e = at(5 * Tile, c.y, 4096, c.bits);
        entityTileCollision(e);
        EXPECT_EQ(e.hitFlags, c.flags);
        EXPECT_EQ(e.y, c.after);
    }
}

TEST_F(EntityCollisionTest, floorAndCeilingStopVerticalSpeed) {
    solid(5, 6);
    // The bottom at 41960 + 4096 = 46056 is 1000 units into the block, whose top is (96 − 8)·512 =
    // 45056. The entity is lifted to 45056 − 4096 and its downward speed cleared.
    Entity falling = at(5 * Tile, 41960);
    falling.yVel = 1000;
    entityTileCollision(falling);
    EXPECT_EQ(falling.y, (96 - 8) * 512 - 4096);
    EXPECT_EQ(falling.yVel, 0);
    EXPECT_EQ(falling.hitFlags, uint32_t(EntityHitFloor));

    // Tile row 4's bottom is (64 + 8)·512 = 36864. The top at 39000 − 4096 = 34904 lies inside it,
    // so the entity drops to 36864 + 4096. Its bottom, 43096, stays above the row 6 block that is
    // still in place.
    solid(5, 4);
    Entity rising = at(5 * Tile, 39000);
    rising.yVel = -1000;
    entityTileCollision(rising);
    EXPECT_EQ(rising.y, (64 + 8) * 512 + 4096);
    EXPECT_EQ(rising.yVel, 0);
    EXPECT_EQ(rising.hitFlags, uint32_t(EntityHitCeiling));
}

TEST_F(EntityCollisionTest, wallCapsSidewaysSpeedInsteadOfStopping) {
    solid(5, 5);
    // A leftward speed beyond −384 is cut to −384 rather than zeroed, and slower speeds are kept.
    struct Case { int32_t xVel; int32_t after; } cases[] = {{-600, -384}, {-384, -384}, {-200, -200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xVel);
        // The left side at 47000 − 4096 = 42904 is inside the block, whose right edge is 45056.
        // The entity moves to 45056 + 4096 = 49152.
        Entity e = at(47000, 5 * Tile);
        e.xVel = c.xVel;
        entityTileCollision(e);
        EXPECT_EQ(e.x, (80 + 8) * 512 + 4096);
        EXPECT_EQ(e.xVel, c.after);
        EXPECT_EQ(e.hitFlags, uint32_t(EntityHitWallLeft));
    }
}

TEST_F(EntityCollisionTest, slopeActsOnlyBetweenItsEdges) {
    putCollisionTile(5, 5, TileSlope, 0x55);
    const int32_t R = (80 + 8) * 512;
    Entity onEdge = at(R, 43000);
    entityTileCollision(onEdge);
    EXPECT_EQ(onEdge.y, R - 4096);  // B is R here: tile 5 spans both ways
    EXPECT_EQ(onEdge.hitFlags, uint32_t(EntityHitFloorFallingRight | EntityHitFloor));
    // 45057 >> 13 is still 5, so the tile is tested. But x lies past the slope's right edge, and
    // the slope does nothing.
    Entity beyond = at(R + 1, 43000);
    entityTileCollision(beyond);
    EXPECT_EQ(beyond.y, 43000);
    EXPECT_EQ(beyond.hitFlags, 0u);
}

TEST_F(EntityCollisionTest, floorSlopeRestingHeightsAtBothEdges) {
    // Edges of tile (5, 5): L and T are 36864, R and B are 45056.
    const int32_t L = (80 - 8) * 512, R = (80 + 8) * 512;
    const int32_t T = (80 - 8) * 512, B = (80 + 8) * 512;
    const uint32_t Falling = EntityHitFloorFallingRight, Rising = EntityHitFloorRisingRight;
    // Each row gives the bottom (y + hitBottom) the entity rests on. 0x54 then 0x55 fall from T to
    // B over two tiles, half a tile each, and 0x56 then 0x57 rise the same way. The height changes
    // by one unit per two units of x, so at R − 3 on 0x55 the surface is B − 3/2, truncated to B −
    // 1.
    struct Case { const char* name; int attribute; int32_t x; int32_t y; int32_t bottom; uint32_t flag; } cases[] = {
        {"0x55 at L", 0x55, L, 38000, B - 4096, Falling},
        {"0x55 at R", 0x55, R, 41500, B, Falling},
        {"0x54 at L", 0x54, L, 33000, T, Falling},
        {"0x54 at R", 0x54, R, 37500, B - 4096, Falling},
        {"0x55 halves toward zero", 0x55, R - 3, 41500, B - 1, Falling},
        {"0x56 at L", 0x56, L, 41460, B, Rising},
        {"0x56 at R", 0x56, R, 37364, B - 4096, Rising},
        {"0x57 at L", 0x57, L, 37364, B - 4096, Rising},
        {"0x57 at R", 0x57, R, 33268, T, Rising},
        {"0x56 halves toward zero", 0x56, L + 3, 41459, B - 1, Rising},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putCollisionTile(5, 5, TileSlope, c.attribute);
        Entity e = at(c.x, c.y);
        e.yVel = 300;
        entityTileCollision(e);
        EXPECT_EQ(e.y + e.hitBottom, c.bottom);
        EXPECT_EQ(e.yVel, 0);
        EXPECT_EQ(e.hitFlags, c.flag | EntityHitFloor);
    }
}

TEST_F(EntityCollisionTest, ceilingSlopesPushDownWithTheirOwnFlags) {
    const int32_t L = (80 - 8) * 512, T = (80 - 8) * 512;
    // Expected tops at the tile's left edge: 0x50 is lowest, at T + 8192; 0x52 is at the tile's
    // top; 0x51 and 0x53 are halfway.
    struct Case { int attribute; int32_t top; uint32_t flag; } cases[] = {
        {0x50, T + 8192, EntityHitCeilRisingRight},
        {0x51, T + 4096, EntityHitCeilRisingRight},
        {0x52, T, EntityHitCeilFallingRight},
        {0x53, T + 4096, EntityHitCeilFallingRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        putCollisionTile(5, 5, TileSlope, c.attribute);
        Entity e = at(L, T + 4096 - 100);  // its top 100 units above the tile's
        e.yVel = -500;
        entityTileCollision(e);
        EXPECT_EQ(e.y - e.hitTop, c.top);
        EXPECT_EQ(e.yVel, 0);
        EXPECT_EQ(e.hitFlags, c.flag);
    }
}

TEST_F(EntityCollisionTest, cellsOutsideTheMapNeverPush) {
    setAttribute(0, 0x41);  // every cell inside the map is solid
    // x = −16384 gives columns −2 and −1, both off the map, so nothing moves and yVel keeps its
    // 1000.
    Entity outside = at(-2 * Tile, 5 * Tile);
    outside.yVel = 1000;
    entityTileCollision(outside);
    EXPECT_EQ(outside.hitFlags, 0u);
    EXPECT_EQ(outside.y, 5 * Tile);
    EXPECT_EQ(outside.yVel, 1000);
    Entity inside = at(-Tile + 100, 5 * Tile);  // its second column is column 0
    // −8092 >> 13 rounds down to −1, so columns −1 and 0 are tested. Column 0's left edge is
    // −4096, and the right side x + 4096 is put there, giving x = −8192.
    entityTileCollision(inside);
    EXPECT_EQ(inside.hitFlags, uint32_t(EntityHitWallRight));
    EXPECT_EQ(inside.x, -4096 - 4096);
}

// The tile in the map's last corner is found from every block that covers
// it, whether the block lies wholly on the map or reaches past its edges.
TEST_F(EntityCollisionTest, cornerTileIsFoundFromBlocksOnAndOverTheEdge) {
    putCollisionTile(19, 19, TileWater, 0x60);
    // With a reach of three tiles every box overlaps (19, 19). Size 3 tests indexes c to c + 2 and
    // size 1 tests c to c + 1, so each case includes 19 while some of its cells lie past the map's
    // edge.
    struct Case { int tile; int32_t size; } cases[] = {{17, 3}, {18, 3}, {19, 3}, {18, 1}, {19, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile) + " size " + std::to_string(c.size));
        Entity e = at(c.tile * Tile, c.tile * Tile, 3 * Tile, 0, c.size);
        entityTileCollision(e);
        EXPECT_EQ(e.hitFlags, uint32_t(EntityHitWater));
    }
    // Index 20 starts past the corner, so none of the tested cells is on the map.
    Entity beyond = at(20 * Tile, 20 * Tile, 3 * Tile, 0, 3);
    entityTileCollision(beyond);
    EXPECT_EQ(beyond.hitFlags, 0u);
}

// A hit box reaching further in front (left) than behind: the left wall and
// the floor measure the front, the right wall and the ceiling the back.
TEST_F(EntityCollisionTest, asymmetricHitBoxUsesFrontAndBackWhereEachApplies) {
    struct Case {
        const char* name;
        int tileX, tileY;
        int32_t x, y, afterX, afterY;
        uint32_t flags;
    } cases[] = {
        {"left wall", 5, 5, 47000, 40960, 47104, 40960, EntityHitWallLeft},
        {"right wall", 5, 5, 36000, 40960, 34816, 40960, EntityHitWallRight},
        {"floor under the front", 5, 6, 48960, 42056, 48960, 40960, EntityHitFloor},
        {"ceiling over the back", 5, 4, 41960, 39096, 41960, 40960, EntityHitCeiling},
        {"no ceiling under the front alone", 5, 4, 48960, 39096, 48960, 39096, 0},
    };
    // Floor case: 48960 minus the front 6144 is 42816, inside tile 5, so the floor lifts y to
    // 45056 − 4096. At the same x the ceiling is missed because x − 2048 = 46912 is already past
    // the tile. At 41960 the top is pushed down to 36864 + 4096.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map each round, so the previous case's block is gone.
        createEmptyMap(20, 20);
        solid(c.tileX, c.tileY);
        Entity e = at(c.x, c.y);
        e.hitFront = 6144;
        e.hitBack = 2048;
        entityTileCollision(e);
        EXPECT_EQ(e.x, c.afterX);
        EXPECT_EQ(e.y, c.afterY);
        EXPECT_EQ(e.hitFlags, c.flags);
    }
}

// A position near the ends of the 32-bit range is held a quarter of the
// range inside them, far outside every map, where the tile tests cannot
// overflow even with the widest hit box.
TEST_F(EntityCollisionTest, positionsNearTheEndsOfTheRangeAreHeldInside) {
    const int32_t Limit = 1 << 30;
    setAttribute(0, 0x41);
    struct Case { int32_t x, y, heldX, heldY; } cases[] = {
        {INT32_MAX, INT32_MAX, Limit, Limit},
        {INT32_MIN, INT32_MIN, -Limit, -Limit},
        {INT32_MIN + 100, INT32_MAX - 100, -Limit, Limit},
        {-Limit, Limit, -Limit, Limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        // A hit box of 255 pixels on each side and size 3 give the widest reach these tests use.
        Entity e = at(c.x, c.y, 255 * 512, 0, 3);
        entityTileCollision(e);
        EXPECT_EQ(e.x, c.heldX);
        EXPECT_EQ(e.y, c.heldY);
        EXPECT_EQ(e.hitFlags, 0u);
    }
}

}  // namespace
