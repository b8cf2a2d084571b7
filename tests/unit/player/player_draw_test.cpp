/*
 * Checks what Player::draw and Player::drawHud put on a 1280 by 800 back buffer, using sheets made
 * by coordinateSheet so that sheetPixelAt reports which sheet coordinate landed at a screen pixel.
 * SetUp installs the three sheets, resets the camera and stands the player on ground. TearDown
 * removes the sheets so later tests do not draw from them. The walk tests hold keys across
 * repeated draw(true) calls, which also advances the animation counters, and the HUD tests set
 * life or weapon slots before one drawHud call and then probe chosen pixels.
 */
#include "player_test_support.h"

#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/gfx_test_support.h"
#include "gfx/surfaces.h"

namespace {

class PlayerDrawTest : public testing::Test {
protected:
    void SetUp() override {
        setBackBuffer(create_bitmap(1280, 800));
        clear_to_color(backBuffer(), 0);
        setSurface(SurfaceMyChar, coordinateSheet(256, 256));
        setSurface(SurfaceTextBox, coordinateSheet(488, 320));
        setSurface(SurfaceArmsImage, coordinateSheet(256, 68));
        resetCamera();
        releaseAllKeys();
        takePlayedSounds();
        // Standing on ground selects the ground poses and the walk cycle rather than the air
        // poses.
        player.hitFlags = HitGround;
    }
    void TearDown() override {
        releaseAllKeys();
        setSurface(SurfaceMyChar, nullptr);
        setSurface(SurfaceTextBox, nullptr);
        setSurface(SurfaceArmsImage, nullptr);
    }

    Player player;
};

TEST_F(PlayerDrawTest, walkCycleColumnsAndFootsteps) {
    // A first draw with no keys leaves the walk counter at 6 and column 0.
    player.draw(true);
    EXPECT_EQ(player.animWait, 6u);
    EXPECT_EQ(player.animFrame, 0);
    holdKeys({KEY_RIGHT});
    std::vector<int> columns;
    std::vector<uint32_t> stepsAt;
    // 22 draws with Right held take the counter from 7 through 28, recording the column each time
    // and the counter whenever a footstep sound was played.
    for (int i = 0; i < 22; ++i) {
        player.draw(true);
        columns.push_back(player.animFrame);
        if (!takePlayedSounds().empty())
            stepsAt.push_back(player.animWait);
    }
    // Counts 7..13 show column 2, 14..20 column 0, 21..27 column 1, 0.. column 0.
    const int walkColumns[4] = {0, 2, 0, 1};
    std::vector<int> expected;
    // E.g. count 14 gives (14 % 28) / 7 = 2, column 0; count 28 wraps to 0, also column 0.
    for (int count = 7; count < 29; ++count)
        expected.push_back(walkColumns[(count % 28) / 7]);
    EXPECT_EQ(columns, expected);
    // Footsteps play when the counter reaches 14 and when it wraps to 0.
    EXPECT_EQ(stepsAt, std::vector<uint32_t>({14, 0}));
    EXPECT_TRUE(player.condition & FaceRight);
}

TEST_F(PlayerDrawTest, posesByState) {
    // LookDown wins over LookUp in the air, and a rising look-up uses column 5 where standing uses
    // 3.
    struct Case { const char* name; uint32_t hitFlags; int32_t yVel; uint32_t condition; int column; } cases[] = {
        {"look up standing", HitGround, 0, Present | LookUp, 3},
        {"look up rising", 0, -100, Present | LookUp, 5},
        {"falling", 0, 100, Present, 1},
        {"down in the air", 0, 100, Present | LookDown, 6},
        {"up and down in the air", 0, -100, Present | LookDown | LookUp, 6},
        {"inspecting", HitGround, 0, Present | Inspecting, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.hitFlags = c.hitFlags;
        player.yVel = c.yVel;
        player.condition = c.condition;
        player.draw(true);
        // Frames are 32 pixels wide, so column c starts at c * 32.
        EXPECT_EQ(player.src.left, c.column * 32);
    }
}

TEST_F(PlayerDrawTest, appearanceRowAndFacingChooseTheSheetRow) {
    player.appearance = 2;
    player.condition = Present | FaceRight;
    player.draw(true);
    // Appearance 2 facing right uses the 32-pixel band from row 160 to 192.
    EXPECT_EQ(player.src.top, 160);
    EXPECT_EQ(player.src.bottom, 192);
    // Drawn with its top-left corner half a tile up and left of the centre.
    int sx = (player.x - 4096) >> 8, sy = (player.y - 4096) >> 8;
    EXPECT_EQ(sheetPixelAt(sx, sy), std::make_pair(0, 160));
}

TEST_F(PlayerDrawTest, hiddenPlayerIsNotDrawnButTheHudIs) {
    player.condition = Present | Hidden;
    player.draw(true);
    // The pixel under the player's centre stays at the clear colour 0.
    EXPECT_EQ(getpixel(backBuffer(), (player.x >> 8), (player.y >> 8)), 0);
    player.drawHud();
    // The HUD frame's top-left at (6, 21) shows sheet pixel (0, 112).
    EXPECT_EQ(sheetPixelAt(6, 21), std::make_pair(0, 112));
}

TEST_F(PlayerDrawTest, lifeBarWidthIsLifeTimes85OverMaxLife) {
    player.life = 3;
    player.maxLife = 7;
    player.drawHud();
    // The bar's row shows sheet row 152 for exactly 36 pixels from x 57.
    int width = 0;
    for (int x = 57; x < 57 + 85; ++x)
        if (sheetPixelAt(x, 34).second == 152)
            ++width;
    // 3 * 85 / 7 = 255 / 7, truncated to 36.
    EXPECT_EQ(width, 36);
    // The bar's first pixel reads sheet column 49, that is 85 less the width.
    EXPECT_EQ(sheetPixelAt(57, 34), std::make_pair(85 - 36, 152));
}

// Values a damaged profile or the debug menu may hold: the bar is computed
// without overflowing, so full life at the largest maximum is a full bar.
TEST_F(PlayerDrawTest, lifeBarOfHugeValuesIsComputedWithoutOverflow) {
    // Each product life * 85 exceeds INT32_MAX: INT32_MAX / 2 * 85 / INT32_MAX truncates to 42, as
    // does 30000000 * 85 / 60000000.
    struct Case { int32_t life, maxLife, width; } cases[] = {
        {INT32_MAX, INT32_MAX, 85},
        {INT32_MAX / 2, INT32_MAX, 42},
        {30000000, 60000000, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        // Cleared per case so pixels from a wider bar before do not count.
        clear_to_color(backBuffer(), 0);
        player.life = c.life;
        player.maxLife = c.maxLife;
        player.drawHud();
        int width = 0;
        for (int x = 57; x < 57 + 85; ++x)
            if (sheetPixelAt(x, 34).second == 152)
                ++width;
        EXPECT_EQ(width, c.width);
    }
}

// A weapon number far outside the icon sheet shows no icon but keeps its
// place in the row.
TEST_F(PlayerDrawTest, weaponOfAHugeNumberShowsNothingButKeepsItsPlace) {
    player.weapons[0].weaponId = INT32_MAX;
    player.weapons[1].weaponId = INT32_MIN + 1;
    player.weapons[2].weaponId = 3;
    // Slot 5 is empty, so no slot is drawn as current.
    player.currentWeapon = 5;
    player.drawHud();
    // The HUD frame, drawn first from (0, 112) at (6, 21), still shows there.
    EXPECT_EQ(sheetPixelAt(60, 56), std::make_pair(54, 147));
    EXPECT_EQ(sheetPixelAt(82, 56), std::make_pair(76, 147));
    // The third slot's icon appears at x 99, 44 past the first icon position, as though both
    // earlier icons had been drawn.
    EXPECT_EQ(sheetPixelAt(99, 51), std::make_pair(60, 48));
}

TEST_F(PlayerDrawTest, weaponIconsSkipEmptySlotsAndMarkTheCurrentOne) {
    player.weapons[1].weaponId = 3;
    player.weapons[4].weaponId = 5;
    player.weapons[4].level = 2;
    player.currentWeapon = 4;
    player.drawHud();
    // With slot 1 as the first icon and slot 4 as the second, the icons fall 22 pixels apart, and
    // only the current one uses the other sheet row.
    EXPECT_EQ(sheetPixelAt(55, 51), std::make_pair(60, 48));   // other slot row
    EXPECT_EQ(sheetPixelAt(77, 51), std::make_pair(100, 28));  // current slot row
    EXPECT_EQ(sheetPixelAt(61, 43), std::make_pair(0, 160));   // level mark 2
    // Slot 4 has maxAmmo 0, so no ammunition plate is drawn.
    EXPECT_NE(sheetPixelAt(93, 15), std::make_pair(120, 152)); // no ammunition plate
}

TEST_F(PlayerDrawTest, noWeaponsDrawNoLevelMarks) {
    player.drawHud();
    // (57, 43) shows the HUD frame, not level mark 1.
    EXPECT_EQ(sheetPixelAt(57, 43), std::make_pair(51, 134));
}

TEST_F(PlayerDrawTest, ammunitionShownOnlyWithAMaximum) {
    // Fields in order weaponId, level, spare, maxAmmo, ammo; the nonzero maxAmmo of 10 is what
    // brings the plate.
    player.weapons[0] = WeaponSlot{2, 1, 0, 10, 4};
    player.drawHud();
    EXPECT_EQ(sheetPixelAt(93, 15), std::make_pair(120, 152));
}

}  // namespace
