/*
 * Checks the splash the player makes on entering water. One step with InWater set and enough speed
 * spawns eight drops in entity list 1 and plays sound 64. Each drop's offset and speeds are
 * replayed from the same rand() seed through drawsFor. A latch stops a second splash until the
 * water has been left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "entity/entity_test_support.h"
#include "player_test_support.h"
#include "runtime/log.h"

namespace {

class PlayerSplashTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        releaseAllKeys();
        resetPlayerMotion();
        // Every test starts in water, so the first step is the entry.
        player.hitFlags = InWater;
    }

    struct Drop { int j, v, h; };
    // The draws of one splash, in their order, for a given seed.
    static std::vector<Drop> drawsFor(unsigned seed) {
        std::srand(seed);
        std::vector<Drop> drops;
        for (int i = 0; i < 8; ++i) {
            Drop d;
            d.j = randomRange(-8, 8);
            d.v = randomRange(-512, 128);
            d.h = randomRange(-512, 512);
            drops.push_back(d);
        }
        // Reseeding after the draws lets the player's step draw the same sequence. The three calls
        // per drop must stay in the order j, v, h to match it.
        std::srand(seed);
        return drops;
    }

    Player player;
};

TEST_F(PlayerSplashTest, fallingEntryThrowsEightDropsAgainstTheFall) {
    player.yVel = 1535;
    const int32_t x = player.x, y = player.y;
    std::vector<Drop> draws = drawsFor(11);
    player.step(false);
    EXPECT_EQ(player.yVel, 767);
    ASSERT_EQ(entityList(1).size(), 8u);
    int i = 0;
    for (const Entity& e : entityList(1)) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.kind, 73);
        EXPECT_EQ(e.x, x + draws[i].j * 512);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.xVel, draws[i].h);
        // v spans -512..128, so v - 383 spans -895..-255, which the next two checks bound.
        EXPECT_EQ(e.yVel, draws[i].v - 383);
        EXPECT_GE(e.yVel, -895);
        EXPECT_LE(e.yVel, -255);
        EXPECT_EQ(e.direction, 0);
        ++i;
    }
    EXPECT_EQ(takePlayedSounds(), std::vector<int>({64}));
    // One splash per entry.
    player.step(false);
    EXPECT_EQ(countEntities(), 8);
}

TEST_F(PlayerSplashTest, fastSidewaysEntryKeepsTheDropsOwnVerticalSpeed) {
    player.yVel = -1000;
    player.xVel = 700;
    std::vector<Drop> draws = drawsFor(5);
    player.step(false);
    ASSERT_EQ(entityList(1).size(), 8u);
    int i = 0;
    for (const Entity& e : entityList(1)) {
        EXPECT_EQ(e.xVel, draws[i].h + 700);
        // Here each drop keeps v unshifted, unlike the falling case, and gains the player's 700
        // sideways.
        EXPECT_EQ(e.yVel, draws[i].v);
        ++i;
    }
    EXPECT_EQ(takePlayedSounds(), std::vector<int>({64}));
}

TEST_F(PlayerSplashTest, risingSlowlyMakesNoSplashButStillLatches) {
    player.yVel = -1000;  // -767 after the water clamp: not above -512
    player.step(false);
    EXPECT_EQ(countEntities(), 0);
    EXPECT_TRUE(takePlayedSounds().empty());
    player.yVel = 1000;
    player.step(false);
    EXPECT_EQ(countEntities(), 0);
    // Leaving the water clears the latch.
    player.hitFlags = 0;
    player.step(false);
    player.hitFlags = InWater;
    player.yVel = 1000;
    player.step(false);
    EXPECT_EQ(countEntities(), 8);
}

}  // namespace
