/*
 * Runs one gameTick with a player falling at yVel 300 and an entity resting just above a solid
 * block, and checks that both move unless the game mode includes WorldFrozen, in which case
 * positions, the player's velocity and the entity's hitFlags stay as they were.
 */
#include <gtest/gtest.h>

#include "entity/entity_test_support.h"
#include "player/player_test_support.h"
#include "runtime/game_loop.h"

namespace {

class GameTickWorldTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        releaseAllKeys();
        setCurrentPlayer(&player);
        // A block under the entity, so its tile collision shows in hitFlags.
        putCollisionTile(5, 6, 1, 0x41);
        entity = spawnEntity(2, 5 * 8192, 41960, 0, 0, 0, nullptr, 0);
        entity->hitFront = entity->hitBack = entity->hitTop = entity->hitBottom = 4096;
        player.yVel = 300;
    }

    Player player;
    Entity* entity = nullptr;
};

TEST_F(GameTickWorldTest, tickMovesPlayerAndEntitiesUnlessFrozen) {
    const int32_t y = player.y;
    gameTick();
    EXPECT_EQ(entity->hitFlags, uint32_t(EntityHitFloor));
    // 40960 puts the entity's bottom, hitBottom 4096 below it, at 45056, which is 6 * 8192 - 4096;
    // it started 1000 lower and was pushed up by the tick.
    EXPECT_EQ(entity->y, 40960);
    EXPECT_EQ(player.y, y + 300 + 80);  // its speed after one tick of gravity
}

TEST_F(GameTickWorldTest, frozenWorldKeepsEverythingInPlace) {
    setGameMode(PlayerControl | WorldFrozen);
    const int32_t y = player.y;
    gameTick();
    EXPECT_EQ(entity->hitFlags, 0u);
    EXPECT_EQ(entity->y, 41960);
    EXPECT_EQ(player.y, y);
    EXPECT_EQ(player.yVel, 300);
}

}  // namespace
