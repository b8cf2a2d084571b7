/*
 * Drives Player::collideWithMap on a 12 by 12 map that SetUp builds fresh, placing cells with
 * putCollisionTile and checking the position, speed, hit flags and sounds that one call leaves.
 * Positions use 8192 units per tile with a tile's centre at a multiple of Tile, so each tile spans
 * 4096 either side of it. Each test sets x, y and the speeds directly before the call.
 * takePlayedSounds drains the sound queue, so each case sees only its own sounds. Keys are
 * released around every test because the wall results depend on which direction is held.
 */
#include "player_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Units per tile; half of it, 4096, is the distance from a tile's centre to its edges, so row 6's
// top is 6 * Tile - 4096.
const int32_t Tile = 8192;

class PlayerCollisionTest : public testing::Test {
protected:
    void SetUp() override {
        // A fresh empty map per test keeps cells placed by an earlier test from catching this one.
        emptyMap(12, 12);
        releaseAllKeys();
        // Drains sounds queued before the test so the first sound comparison starts empty.
        takePlayedSounds();
    }
    void TearDown() override { releaseAllKeys(); }

    // The player centred on column col with its feet `foot` units below the
    // top of row `row`.
    void placeFeet(int col, int row, int32_t foot) {
        player.x = col * Tile;
        // row * Tile - 4096 is the row's top edge, adding foot gives the feet, and subtracting
        // hitBottom turns the feet into the centre; e.g. foot 100 puts the feet 100 units inside
        // the top of the cell.
        player.y = row * Tile - 4096 + foot - player.hitBottom;
    }

    Player player;
};

TEST_F(PlayerCollisionTest, landingOnABlockStopsOnItsTop) {
    // Fall speeds either side of the landing sound: 1100 plays sound 74, 1024 lands silently.
    struct Case { int32_t yVel; std::vector<int> sounds; } cases[] = {
        {1100, {74}},
        {1024, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yVel);
        putCollisionTile(5, 6, 1, 0x41);
        placeFeet(5, 6, 100);
        player.yVel = c.yVel;
        player.collideWithMap();
        // The centre comes to rest 4096 above the block's top, whatever the fall speed.
        EXPECT_EQ(player.y, 6 * Tile - 4096 - 4096);
        EXPECT_EQ(player.hitFlags, uint32_t(HitGround));
        EXPECT_EQ(player.yVel, 0);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
    }
}

TEST_F(PlayerCollisionTest, feetInTheLowerHalfOfABlockAreNotPushedUp) {
    putCollisionTile(5, 6, 1, 0x41);
    // Feet 100 below the block's centre line, in its lower half, where the floor does not catch
    // them.
    placeFeet(5, 6, 4096 + 100);
    int32_t y = player.y;
    player.collideWithMap();
    EXPECT_EQ(player.y, y);
    EXPECT_FALSE(player.hitFlags & HitGround);
}

TEST_F(PlayerCollisionTest, wallOnTheLeftCapsOrStopsTheSpeed) {
    // With Left held the speed into the wall becomes 0; released, the -812 is only cut to -384.
    struct Case { bool leftHeld; int32_t xVel; } cases[] = {{true, 0}, {false, -384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftHeld);
        if (c.leftHeld)
            holdKeys({KEY_LEFT});
        else
            releaseAllKeys();
        putCollisionTile(6, 5, 1, 0x41);
        // The left edge starts 1000 right of the wall tile's centre, inside its right half.
        player.x = 6 * Tile + 1000 + player.hitLeft;
        player.y = 5 * Tile;
        player.xVel = -812;
        player.collideWithMap();
        // Pushed out to 2560 beyond the block's right edge (6 * Tile + 4096), independent of
        // hitLeft.
        EXPECT_EQ(player.x, 6 * Tile + 4096 + 2560);
        EXPECT_EQ(player.xVel, c.xVel);
        EXPECT_EQ(player.hitFlags, uint32_t(HitWallLeft));
    }
}

TEST_F(PlayerCollisionTest, wallOnTheRightCapsOrStopsTheSpeed) {
    struct Case { bool rightHeld; int32_t xVel; } cases[] = {{true, 0}, {false, 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rightHeld);
        if (c.rightHeld)
            holdKeys({KEY_RIGHT});
        else
            releaseAllKeys();
        putCollisionTile(6, 5, 1, 0x41);
        // Mirror of the left case: the right edge starts 1000 left of the tile's centre.
        player.x = 6 * Tile - 1000 - player.hitRight;
        player.y = 5 * Tile;
        player.xVel = 812;
        player.collideWithMap();
        EXPECT_EQ(player.x, 6 * Tile - 4096 - 2560);
        EXPECT_EQ(player.xVel, c.xVel);
        EXPECT_EQ(player.hitFlags, uint32_t(HitWallRight));
    }
}

// A head inside a block's lower half is pushed below it; a fast rise bumps
// with sound 42, which a hidden player does not make.
TEST_F(PlayerCollisionTest, blockAboveStopsTheRiseAndBumpsAudibly) {
    // -512 is the slowest rise that still bumps with a sound, and -511 stays silent; a downward
    // speed of 100 is kept, yet the head is still pushed below the block.
    struct Case { int32_t yVel; bool hidden; int32_t after; std::vector<int> sounds; } cases[] = {
        {-600, false, 0, {42}},
        {-512, false, 0, {42}},
        {-511, false, 0, {}},
        {-600, true, 0, {}},
        {100, false, 100, {}},
    };
    putCollisionTile(5, 4, 1, 0x41);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.yVel) + (c.hidden ? " hidden" : ""));
        player.condition = c.hidden ? Present | Hidden : Present;
        player.x = 5 * Tile;
        // The head (y - hitTop) starts 10 above the block's underside at 4 * Tile + 4096.
        player.y = 4 * Tile + 4096 - 10 + player.hitTop;
        player.yVel = c.yVel;
        player.collideWithMap();
        EXPECT_EQ(player.y, 4 * Tile + 4096 + player.hitTop);
        EXPECT_EQ(player.yVel, c.after);
        EXPECT_EQ(player.hitFlags, uint32_t(HitCeiling));
        EXPECT_EQ(takePlayedSounds(), c.sounds);
    }
}

// Each shape's line 2000 units right of the tile's centre: floors 4 and 5
// fall to the right, 6 and 7 rise; ceilings 0 and 1 rise to the right, 2
// and 3 fall. The player is caught 100 units past the line.
TEST_F(PlayerCollisionTest, everySlopeShapeHoldsThePlayerOnItsLine) {
    // 2000 right of the tile's centre, where each line sits 1048 or 3048 from the centre.
    const int32_t cx = 5 * Tile + 2000;
    struct Case { int attribute; int32_t line; uint32_t flags; } cases[] = {
        {0x54, 6 * Tile - 1048, OnSlopeFallingRight | HitGround},
        {0x55, 6 * Tile + 3048, OnSlopeFallingRight | HitGround},
        {0x56, 6 * Tile + 1048, OnSlopeRisingRight | HitGround},
        {0x57, 6 * Tile - 3048, OnSlopeRisingRight | HitGround},
        {0x50, 4 * Tile + 1048, HitCeilSlopeDownLeft},
        {0x51, 4 * Tile - 3048, HitCeilSlopeDownLeft},
        {0x52, 4 * Tile - 1048, HitCeilSlopeDownRight},
        {0x53, 4 * Tile + 3048, HitCeilSlopeDownRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // The map is rebuilt per case because floors go in row 6 and ceilings in row 4, so the
        // previous case's cell would otherwise stay under or over the player.
        emptyMap(12, 12);
        player.x = cx;
        // Attributes 0x54 to 0x57 are the floor shapes and are met by a falling player; 0x50 to
        // 0x53 are ceilings and are met by a rising one.
        if (c.attribute >= 0x54) {
            putCollisionTile(5, 6, 2, c.attribute);
            // Feet start 100 below the line while falling at 300.
            player.y = c.line + 100 - player.hitBottom;
            player.yVel = 300;
            player.collideWithMap();
            EXPECT_EQ(player.y, c.line - player.hitBottom);
        } else {
            putCollisionTile(5, 4, 2, c.attribute);
            // Head starts 100 above the ceiling line while rising at -600, fast enough for sound
            // 42.
            player.y = c.line - 100 + player.hitTop;
            player.yVel = -600;
            player.collideWithMap();
            EXPECT_EQ(player.y, c.line + player.hitTop);
            EXPECT_EQ(takePlayedSounds(), std::vector<int>({42}));
        }
        EXPECT_EQ(player.hitFlags, c.flags);
        EXPECT_EQ(player.yVel, 0);
    }
}

TEST_F(PlayerCollisionTest, floorSlopeLandsOnlyNearItsLine) {
    // Shape 4 at the tile's centre: the surface is 2048 above the centre.
    const int32_t surface = 6 * Tile - 2048;
    // Feet less than 2560 below the line are lifted onto it, while 2560 below is left alone;
    // OnSlopeFallingRight is set even when the player is not caught.
    struct Case { const char* name; int32_t foot; uint32_t flags; int32_t y; } cases[] = {
        {"above the line", surface - 1, OnSlopeFallingRight, surface - 1 - 4096},
        {"2560 below", surface + 2560, OnSlopeFallingRight, surface + 2560 - 4096},
        {"just caught", surface + 2559, OnSlopeFallingRight | HitGround, surface - 4096},
        {"on the line", surface, OnSlopeFallingRight | HitGround, surface - 4096},
    };
    putCollisionTile(5, 6, 2, 0x54);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.x = 5 * Tile;
        // Here the centre is taken as 4096 above the feet, not derived from hitBottom.
        player.y = c.foot - 4096;
        player.yVel = 300;
        player.collideWithMap();
        EXPECT_EQ(player.hitFlags, c.flags);
        EXPECT_EQ(player.y, c.y);
    }
}

TEST_F(PlayerCollisionTest, risingThroughASlopeIsCaughtOnlyWhenRunningUphill) {
    // Shape 6 rises to the right; a player moving up passes through unless
    // it runs right faster than 64.
    putCollisionTile(5, 6, 2, 0x56);
    // Shape 6's surface at the tile's centre is 2048 below it; the feet start 100 below that.
    const int32_t surface = 6 * Tile + 2048;
    struct Case { int32_t xVel; uint32_t flags; } cases[] = {
        {0, 0},
        {65, OnSlopeRisingRight | HitGround},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xVel);
        player.x = 5 * Tile;
        player.y = surface + 100 - 4096;
        player.yVel = -200;
        player.xVel = c.xVel;
        player.collideWithMap();
        EXPECT_EQ(player.hitFlags, c.flags);
    }
}

TEST_F(PlayerCollisionTest, ceilingSlopeStopsARisingPlayer) {
    // Shape 0 at the tile's centre: the underside is 2048 below the centre.
    putCollisionTile(5, 4, 3, 0x50);
    player.x = 5 * Tile;
    // Head 10 above the slope's underside, rising at -600.
    player.y = 4 * Tile + 2048 - 10 + player.hitTop;
    player.yVel = -600;
    player.collideWithMap();
    EXPECT_EQ(player.y, 4 * Tile + 2048 + player.hitTop);
    EXPECT_EQ(player.yVel, 0);
    EXPECT_EQ(player.hitFlags, uint32_t(HitCeilSlopeDownLeft));
    EXPECT_EQ(takePlayedSounds(), std::vector<int>({42}));
}

TEST_F(PlayerCollisionTest, unusedAttributesAndCellsOffTheMapAreInert) {
    // Each is written over the same cell in turn; at the placement where the 0x41 block lifts the
    // feet, none of them moves the player or sets a flag.
    for (int attribute : {0x42, 0x44, 0x80, 0xC1, 0xFF}) {
        SCOPED_TRACE(attribute);
        putCollisionTile(5, 6, 4, attribute);
        placeFeet(5, 6, 100);
        int32_t y = player.y;
        player.yVel = 500;
        player.collideWithMap();
        EXPECT_EQ(player.y, y);
        EXPECT_EQ(player.hitFlags, 0u);
    }
    // Three tiles left of the map and 50 rows down on a 12 by 12 map: no flags and no position
    // change.
    player.x = -3 * Tile;
    player.y = 50 * Tile;
    player.collideWithMap();
    EXPECT_EQ(player.hitFlags, 0u);
}

// A position near the ends of the 32-bit range (a debug-menu value, a fall
// that never ends) is held a quarter of the range inside them, far outside
// every map, where the tile tests cannot overflow.
TEST_F(PlayerCollisionTest, positionsNearTheEndsOfTheRangeAreHeldInside) {
    // A quarter of the 32-bit range; INT32_MAX - 4096 is held at Limit too, while exactly Limit,
    // and an ordinary position off the map, are kept as they are.
    const int32_t Limit = 1 << 30;
    struct Case { int32_t x, y, heldX, heldY; } cases[] = {
        {INT32_MAX, INT32_MAX, Limit, Limit},
        {INT32_MIN, INT32_MIN, -Limit, -Limit},
        {INT32_MAX - 4096, INT32_MIN + 4096, Limit, -Limit},
        {Limit, -Limit, Limit, -Limit},
        {5 * Tile, 60 * Tile, 5 * Tile, 60 * Tile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        player.x = c.x;
        player.y = c.y;
        player.collideWithMap();
        EXPECT_EQ(player.x, c.heldX);
        EXPECT_EQ(player.y, c.heldY);
        EXPECT_EQ(player.hitFlags, 0u);
    }
}

TEST_F(PlayerCollisionTest, waterBelowTheCentreLineSetsInWater) {
    putCollisionTile(5, 6, 5, 0x60);
    // 4096 + 1 puts the feet 1 below the line; exactly 4096 (on the line) leaves the flag clear.
    placeFeet(5, 6, 4096 + 1);  // feet just below the tile's centre line
    player.collideWithMap();
    EXPECT_EQ(player.hitFlags, uint32_t(InWater));
    placeFeet(5, 6, 4096);
    player.collideWithMap();
    EXPECT_EQ(player.hitFlags, 0u);
}

TEST_F(PlayerCollisionTest, overlappingBlocksResolveInTileOrder) {
    // A wall to the right (tile 2 of the four) moves the player before the
    // floor below (tile 3) is tested.
    putCollisionTile(6, 5, 1, 0x41);
    putCollisionTile(5, 6, 1, 0x41);
    // The right edge starts 500 inside the wall's left edge (6 * Tile - 4096), and the feet start
    // 100 into the floor's top.
    player.x = 6 * Tile - 4096 + 500 - player.hitRight;
    player.y = 6 * Tile - 4096 + 100 - player.hitBottom;
    player.collideWithMap();
    // Both pushes apply: x ends 2560 left of the wall and y rests 4096 above the floor's top.
    EXPECT_EQ(player.x, 6 * Tile - 4096 - 2560);
    EXPECT_EQ(player.y, 6 * Tile - 8192);
    EXPECT_EQ(player.hitFlags, uint32_t(HitWallRight | HitGround));
}

}  // namespace
