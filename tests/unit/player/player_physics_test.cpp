#include "player_test_support.h"

#include <gtest/gtest.h>

namespace {

class PlayerPhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        releaseAllKeys();
        resetPlayerMotion();
        setGameMode(PlayerControl);
        takePlayedSounds();
        player.hitFlags = HitGround;
    }
    void TearDown() override { releaseAllKeys(); }

    // One tick with exactly these keys held.
    void tick(std::initializer_list<int> keys, bool control = true) {
        holdKeys(keys);
        player.step(control);
    }

    Player player;
};

TEST_F(PlayerPhysicsTest, newGamePlayerStartsAtTile27Row10) {
    EXPECT_EQ(player.x, 221184);
    EXPECT_EQ(player.y, 81920);
    EXPECT_EQ(player.life, 7);
    EXPECT_EQ(player.maxLife, 7);
    EXPECT_EQ(player.condition, 0x80u);
    EXPECT_EQ(player.equip, 0);
    EXPECT_EQ(player.appearance, 0);
    for (const WeaponSlot& w : player.weapons)
        EXPECT_EQ(w.weaponId, 0);
}

TEST_F(PlayerPhysicsTest, groundFrictionStopsSlowSpeedsWithoutMoving) {
    struct Case { int32_t xVel, afterVel, afterX; } cases[] = {
        {40, 0, 221184},
        {60, 9, 221184},  // 9 is within the friction band: no move
        {-60, -9, 221184},
        {200, 149, 221184 + 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xVel);
        player = Player();
        player.hitFlags = HitGround;
        player.xVel = c.xVel;
        tick({});
        EXPECT_EQ(player.xVel, c.afterVel);
        EXPECT_EQ(player.x, c.afterX);
    }
}

TEST_F(PlayerPhysicsTest, rightFromRestAcceleratesWithoutMoving) {
    tick({KEY_RIGHT});
    EXPECT_EQ(player.xVel, 34);
    EXPECT_EQ(player.x, 221184);
}

TEST_F(PlayerPhysicsTest, jumpFirstTicksHeldAndReleased) {
    tick({KEY_Z});
    EXPECT_EQ(player.yVel, -1248);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>({47}));

    player.hitFlags = 0;
    Player released = player;
    tick({KEY_Z});
    EXPECT_EQ(player.yVel, -1216);
    holdKeys({});
    released.step(true);
    EXPECT_EQ(released.yVel, -1168);
}

TEST_F(PlayerPhysicsTest, downAloneStartsInspecting) {
    tick({KEY_DOWN});
    EXPECT_TRUE(player.condition & Inspecting);
    EXPECT_EQ(player.inspectMark, 1);

    // With another key held, no inspection.
    player = Player();
    player.hitFlags = HitGround;
    releaseAllKeys();
    tick({KEY_DOWN, KEY_LEFT});
    EXPECT_FALSE(player.condition & Inspecting);

    // While an event runs, no inspection.
    player = Player();
    player.hitFlags = HitGround;
    releaseAllKeys();
    setGameMode(PlayerControl | ScriptRunning);
    tick({KEY_DOWN});
    EXPECT_FALSE(player.condition & Inspecting);
}

TEST_F(PlayerPhysicsTest, movementKeysEndInspection) {
    player.condition |= Inspecting;
    tick({KEY_X});
    EXPECT_FALSE(player.condition & Inspecting);
}

TEST_F(PlayerPhysicsTest, waterHalvesEveryConstant) {
    player.hitFlags = HitGround | InWater;
    tick({KEY_RIGHT});
    EXPECT_EQ(player.xVel, 42 - 25);
    tick({KEY_Z});  // Z newly pressed: jump at half speed, half held gravity
    EXPECT_EQ(player.yVel, -640 + 16);
    player.hitFlags = InWater;
    releaseAllKeys();
    player.yVel = 1000;
    player.step(true);
    EXPECT_EQ(player.yVel, 767);  // 1040 clamped to the water limit
}

TEST_F(PlayerPhysicsTest, withoutControlKeysDoNothingButGravityAndFrictionRun) {
    player.hitFlags = 0;
    player.condition |= FaceRight;
    playerMotion().lookOffsetY = 2048;
    tick({KEY_LEFT, KEY_Z, KEY_UP}, false);
    EXPECT_EQ(player.xVel, 0);
    EXPECT_EQ(player.yVel, 80);
    EXPECT_FALSE(player.condition & LookUp);
    EXPECT_EQ(playerMotion().lookOffsetY, 1536);
    EXPECT_EQ(playerMotion().lookOffsetX, 512);
}

TEST_F(PlayerPhysicsTest, hiddenPlayerIsNotMoved) {
    player.condition |= Hidden;
    player.hitFlags = 0;
    player.xVel = 500;
    tick({KEY_RIGHT});
    EXPECT_EQ(player.x, 221184);
    EXPECT_EQ(player.yVel, 0);
}

TEST_F(PlayerPhysicsTest, walkingDownhillSticksToTheSlope) {
    player.hitFlags = HitGround | OnSlopeFallingRight;
    player.xVel = 300;
    tick({KEY_RIGHT});
    EXPECT_EQ(player.yVel, 1024);
    player.hitFlags = OnSlopeFallingRight;  // a slope flag without ground: no rule
    player.yVel = 0;
    tick({KEY_RIGHT});
    EXPECT_EQ(player.yVel, 80);
}

TEST_F(PlayerPhysicsTest, dashBoostUpwardFromTheAir) {
    player.equip = EquipDashBoost;
    tick({});  // on the ground: fuel refills
    EXPECT_EQ(playerMotion().boostFuel, 50);
    player.hitFlags = 0;
    tick({KEY_Z, KEY_UP});
    EXPECT_EQ(playerMotion().boostState, 2);
    EXPECT_EQ(playerMotion().boostFuel, 49);
    EXPECT_EQ(player.yVel, -1535);  // -1535 - 32, clamped
    EXPECT_EQ(player.xVel, 0);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>({8}));
}

TEST_F(PlayerPhysicsTest, lookAheadFollowsFacingAndTargetsThePositionBeforeTheMove) {
    player.condition |= FaceRight;
    player.hitFlags = 0;
    int32_t x = player.x, y = player.y;
    tick({});
    EXPECT_EQ(playerMotion().lookOffsetX, 512);
    EXPECT_EQ(playerMotion().cameraTargetX, x + 512);
    EXPECT_EQ(playerMotion().cameraTargetY, y);
    EXPECT_EQ(player.y, y + 80);
}

}  // namespace
