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

// The hover boost halves a fall faster than 256 and lifts by 32 each tick,
// with its sound when the fuel left is a multiple of three; a ceiling sends
// it down at 512.
TEST_F(PlayerPhysicsTest, hoverBoostSlowsAFallAndLifts) {
    player.equip = EquipHoverBoost;
    tick({});
    player.hitFlags = 0;
    player.yVel = 600;
    struct Step { uint32_t hitFlags; int32_t yVel, fuel; std::vector<int> sounds; } steps[] = {
        {0, 268, 49, {}},           // 600 halved, less 32
        {0, 102, 48, {8}},          // 268 halved, less 32
        {0, 70, 47, {}},            // no halving at 256 or less
        {HitCeiling, 512, 46, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.fuel);
        player.hitFlags = step.hitFlags;
        tick({KEY_Z});
        EXPECT_EQ(playerMotion().boostState, 1);
        EXPECT_EQ(playerMotion().boostFuel, step.fuel);
        EXPECT_EQ(player.yVel, step.yVel);
        EXPECT_EQ(takePlayedSounds(), step.sounds);
    }
    player.hitFlags = 0;
    tick({});  // Jump released: the boost ends and gravity returns
    EXPECT_EQ(playerMotion().boostState, 0);
    EXPECT_EQ(player.yVel, 592);
}

// Dash boosts: sideways (state 1) with sound 64 and the wall lift, down
// (state 3) with sound 8; releasing Jump halves the boosted speed once.
TEST_F(PlayerPhysicsTest, dashBoostSidewaysAndDown) {
    struct Case {
        const char* name;
        int key;
        uint32_t hitFlags;
        int32_t state, xVel, yVel;
        std::vector<int> sounds;
        int32_t releasedXVel, releasedYVel;
    } cases[] = {
        {"right", KEY_RIGHT, 0, 1, 1535, 0, {64}, 767, 80},
        {"right at a wall", KEY_RIGHT, HitWallRight, 1, 1535, -256, {64}, 767, -176},
        {"left at a wall", KEY_LEFT, HitWallLeft, 1, -1535, -256, {64}, -768, -176},
        {"down", KEY_DOWN, 0, 3, 0, 1535, {8}, 0, 1535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlayerMotion();
        player = Player();
        player.equip = EquipDashBoost;
        player.hitFlags = HitGround;
        tick({});
        player.hitFlags = c.hitFlags;
        tick({KEY_Z, c.key});
        EXPECT_EQ(playerMotion().boostState, c.state);
        EXPECT_EQ(player.xVel, c.xVel);
        EXPECT_EQ(player.yVel, c.yVel);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
        tick({c.key});
        EXPECT_EQ(playerMotion().boostState, 0);
        EXPECT_EQ(player.xVel, c.releasedXVel);
        EXPECT_EQ(player.yVel, c.releasedYVel);
    }
}

// While boosting, the sound repeats when the fuel left is one more than a
// multiple of three, not on the other ticks.
TEST_F(PlayerPhysicsTest, sidewaysDashSoundRepeatsEveryThirdTick) {
    player.equip = EquipDashBoost;
    tick({});
    player.hitFlags = 0;
    std::vector<int> fuelWithSound;
    for (int i = 0; i < 6; ++i) {
        tick({KEY_Z, KEY_RIGHT});
        if (!takePlayedSounds().empty())
            fuelWithSound.push_back(playerMotion().boostFuel);
    }
    EXPECT_EQ(fuelWithSound, std::vector<int>({49, 46}));  // 49 is the press
}

// The last unit of fuel still boosts; the tick after, the boost ends and its
// speed is halved, and a held Jump rises with the lighter gravity.
TEST_F(PlayerPhysicsTest, dashBoostEndsWhenTheFuelRunsOut) {
    player.equip = EquipDashBoost;
    player.hitFlags = 0;
    playerMotion().boostFuel = 1;
    tick({KEY_Z, KEY_UP});
    EXPECT_EQ(playerMotion().boostState, 2);
    EXPECT_EQ(playerMotion().boostFuel, 0);
    EXPECT_EQ(player.yVel, -1535);
    tick({KEY_Z, KEY_UP});
    EXPECT_EQ(playerMotion().boostState, 0);
    EXPECT_EQ(player.yVel, -768 + 32);  // halved (rounding down), then the held-Jump gravity
    EXPECT_EQ(player.xVel, 0);
}

}  // namespace
