// Solid entities never push the player into the map: the lift of the
// lighthouse stairs coming down on a player standing under it, with the
// game's own order of a tick, and the rule on its own.
#include <gtest/gtest.h>

#include "entity_test_support.h"
#include "player/player_test_support.h"

namespace {

// The lighthouse stairs' lowest landing: the floor on row 25 from column 10
// on, the tower's wall on column 23, and the lift placed at tile (21, 24).
const int StairsFloor = 25;
const int StairsWall = 23;
const int LiftTileX = 21, LiftTileY = 24;

class SolidPushTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        releaseAllKeys();
        // The lift's own row: 32 x 16 world pixels, "Ignore Solid" and
        // "Special Solid".
        table.bits[25] = IgnoreSolid | SpecialSolid;
        const uint8_t box[4] = {16, 8, 16, 8};
        for (int i = 0; i < 4; ++i) {
            table.hitBox[25][i] = box[i];
            table.viewBox[25][i] = box[i];
        }
        reloadTable();
        createEmptyMap(24, 30);
        for (int x = 0; x < 24; ++x)
            putCollisionTile(x, StairsFloor, 1, 0x41);
        for (int y = 0; y < 30; ++y)
            putCollisionTile(StairsWall, y, 1, 0x41);
        setCurrentPlayer(&player);
    }

    // One tick in the game's order: the player against the map, the
    // entities (with their pushes), then the player's own movement.
    void tick() {
        player.collideWithMap();
        updateEntities();
        player.step(true);
    }

    Player player;
};

TEST_F(SolidPushTest, liftComingDownOnAPlayerAtTheWallNeverBuriesIt) {
    Entity* lift = spawnEntity(25, LiftTileX * 8192, LiftTileY * 8192, 0, 0, 0, nullptr, 0);
    ASSERT_NE(lift, nullptr);
    // The player waits beside the lift's foot while it rests and rises.
    player.x = 18 * 8192;
    player.y = 24 * 8192;
    int ticks = 0;
    while (lift->state != 4 && ticks < 400) {
        tick();
        ++ticks;
    }
    ASSERT_EQ(lift->state, 4) << "the lift never reached its top";
    // Then it walks right until the wall stops it, under the lift's shaft.
    holdKeys({KEY_RIGHT});
    for (int i = 0; i < 60; ++i)
        tick();
    releaseAllKeys();
    tick();
    ASSERT_EQ(player.x + player.hitRight, StairsWall * 8192 - 4096) << "not against the wall";
    ASSERT_GT(player.x + player.hitRight, lift->x - lift->hitBack) << "not under the lift";
    // A whole cycle of the lift: it rests, sinks onto the player, rests low,
    // rises and rests high again. After each tick's pushes the player is
    // clear of the map, its centre never below row 24.
    bool touched = false;
    for (int i = 0; i < 2 * (151 + 128 + 1); ++i) {
        player.collideWithMap();
        updateEntities();
        SCOPED_TRACE(testing::Message() << "tick " << i << ", lift y " << lift->y << ", player ("
                                        << player.x << ", " << player.y << ")");
        ASSERT_FALSE(player.bodyOverlapsSolidTile(player.x, player.y));
        ASSERT_LE(player.y >> 13, 24);
        touched |= (player.hitFlags & HitCeiling) != 0;
        player.step(true);
    }
    EXPECT_TRUE(touched);
    // Wherever the squeeze put it, the player stands and can jump.
    player.collideWithMap();
    updateEntities();
    EXPECT_TRUE(player.hitFlags & HitGround);
    holdKeys({KEY_Z});
    player.step(true);
    EXPECT_LT(player.yVel, 0) << "the jump key did nothing";
}

// The rule on its own: a push that would end inside a solid tile moves the
// player to the nearest place clear of the tiles and of the entity,
// searched from where it stood, sideways first, then up, then down.
TEST_F(SolidPushTest, aPushIntoTheMapEndsAtTheNearestFreePlace) {
    const int32_t floorTop = StairsFloor * 8192 - 4096;
    const int32_t standing = floorTop - player.hitBottom;
    const int32_t wall = StairsWall * 8192 - 4096;
    // A block 32 x 16 world pixels whose bottom has sunk one pixel into the
    // head of a standing player.
    const int32_t blockY = standing - player.hitTop - 8 * 512 + 512;
    const int32_t onBlock = blockY - 8 * 512 - player.hitBottom;
    struct Case {
        const char* name;
        int32_t entityX, entityY, entityYVel;
        int32_t playerX;
        int32_t afterX, afterY;
    } cases[] = {
        // A 32 x 16 block sinking onto the player's head, the wall at the
        // right: nothing fits under it, and its top is nearer than its side.
        {"under a block at the wall", wall - 16 * 512, blockY, 512, wall - 2560, wall - 2560,
         onBlock},
        // The player's shoulder under the block's left end: out to the left.
        {"under the block's end", 12 * 8192, blockY, 512, 12 * 8192 - 16 * 512 + 2048,
         12 * 8192 - 16 * 512 - 2560, standing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity e;
        e.kind = 2, e.condition = 0x80, e.bits = SpecialSolid;
        e.x = c.entityX, e.y = c.entityY, e.yVel = c.entityYVel;
        e.hitFront = e.hitBack = 16 * 512;
        e.hitTop = e.hitBottom = 8 * 512;
        player.x = c.playerX, player.y = standing, player.xVel = 0, player.yVel = 0;
        player.hitFlags = HitGround;
        EXPECT_NE(entityPlayerInteraction(e).contact, 0u);
        EXPECT_EQ(player.x, c.afterX);
        EXPECT_EQ(player.y, c.afterY);
        EXPECT_FALSE(player.bodyOverlapsSolidTile(player.x, player.y));
    }
}

TEST_F(SolidPushTest, withNoFreePlaceThePlayerStaysWhereItStood) {
    // A shaft one player wide and two tiles high, a block filling it above.
    createEmptyMap(24, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 24; ++x)
            if (!(x == 10 && (y == 20 || y == 21)))
                putCollisionTile(x, y, 1, 0x41);
    Entity e;
    e.kind = 2, e.condition = 0x80, e.bits = SpecialSolid, e.yVel = 512;
    e.hitFront = e.hitBack = e.hitTop = e.hitBottom = 4096;
    player.x = 10 * 8192, player.y = 21 * 8192, player.yVel = 0;
    // Its bottom one pixel into the player's head.
    e.x = 10 * 8192, e.y = player.y - player.hitTop - e.hitBottom + 512;
    EXPECT_EQ(entityPlayerInteraction(e).contact, uint32_t(HitCeiling));
    EXPECT_EQ(player.x, 10 * 8192);
    EXPECT_EQ(player.y, 21 * 8192);
}

// A soft ("Solid") entity carrying the player up into a ceiling does not
// leave it in the ceiling either.
TEST_F(SolidPushTest, ridingUpIntoACeilingDoesNotBuryThePlayer) {
    for (int x = 0; x < 24; ++x)
        putCollisionTile(x, 10, 1, 0x41);
    Entity e;
    e.kind = 2, e.condition = 0x80, e.bits = Solid, e.yVel = -512;
    e.x = 12 * 8192, e.y = 12 * 8192;
    e.hitFront = e.hitBack = 16 * 512;
    e.hitTop = e.hitBottom = 8 * 512;
    // The player's head reaches the ceiling's underside; the ride would lift
    // it into the ceiling.
    player.x = 12 * 8192, player.y = 10 * 8192 + 4096 + 4096, player.yVel = 0;
    player.hitFlags = 0;
    e.y = player.y + player.hitBottom + e.hitTop - 512 - 512;
    EXPECT_EQ(entityPlayerInteraction(e).contact, uint32_t(HitGround));
    EXPECT_FALSE(player.bodyOverlapsSolidTile(player.x, player.y));
    EXPECT_EQ(player.y, 10 * 8192 + 4096 + 4096);
    EXPECT_EQ(player.x, 12 * 8192 - 16 * 512 - 2560);
}

}  // namespace
