// Bullets in flight with the game rules on: where they stop on the map, what
// they do to the entities they meet, the deaths they cause (sounds, smoke,
// the experience drop, the death event), the rising damage numbers, and the
// pictures they are drawn with.
#include <allegro.h>
#include <gtest/gtest.h>

#include "entity/bullets.h"
#include "entity/entity_test_support.h"
#include "gfx/gfx_test_support.h"
#include "runtime/settings.h"

namespace {

// World units in one map tile. The cases place tiles and creatures at multiples of it, so StartX
// is 32768 and StartY is 81920.
const int32_t Tile = 8192;
// Weapon ids as fireBullet takes them. The pool test shows that weapon 3 fires nothing, so these
// two are the only ones the cases use.
const int32_t RivetGun = 2;
const int32_t HarpoonGun = 5;
const int32_t StartX = 4 * Tile;
const int32_t StartY = 10 * Tile;

// Switches the game rules on for every test, because with them off updateBullets moves nothing. It
// also empties the bullet pool and drains the sound and event records, so each check sees only
// what that test caused.
class BulletTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        setGameRules(true);
        clearBullets();
        // Draining the played-sound and started-event records here makes the later
        // takePlayedSounds and takeStartedEvents calls return only this test's entries.
        takePlayedSounds();
        takeStartedEvents();
    }
    // Undoes SetUp in reverse order and leaves the game rules off for whatever runs next.
    void TearDown() override {
        clearBullets();
        setGameRules(false);
        EntityTest::TearDown();
    }

    // A creature centred on tile (8, 10), 16 world pixels square, facing left.
    Entity& creature(uint32_t bits, int32_t life) {
        // Kind 5 at x 65536. With half-widths of 4096 its box spans 61440 to 69632 across, which
        // sets the hit ticks in the cases below.
        Entity* e = spawnEntity(5, 8 * Tile, StartY, 0, 0, 0, nullptr, 0);
        e->bits = bits;
        e->life = life;
        e->hitFront = e->hitBack = e->hitTop = e->hitBottom = 4096;
        e->viewFront = 4096;
        // 70 and 71 are the values the sound lists expect on a surviving hit and on a kill.
        e->hitSound = 70;
        e->deathSound = 71;
        return *e;
    }

    // Updates until the first bullet stops (at most 60 ticks); the ticks it
    // took, or -1.
    int ticksUntilStopped() {
        // A reference held across the updates. Every caller fires exactly one bullet, into slot 0,
        // and its effect turns non-zero on the tick it stops.
        const Bullet& b = bulletPool().bullets[0];
        // The 60-tick limit is well past the 15 ticks that the longest case takes, so -1 can only
        // mean the bullet never stopped.
        for (int tick = 1; tick <= 60; ++tick) {
            updateBullets();
            if (b.effect != 0)
                return tick;
        }
        return -1;
    }
};

// Each case rebuilds the map and fires one level-1 rivet to the right. The fading cases end on
// tick 15 at x 68608: fourteen moves of 2560 carry the rivet from 32768 to 68608, and the next
// tick only sets the fade. The dy offset raises or lowers the shot against the slope line inside
// tile 8, which decides whether that tile stops it.
TEST_F(BulletTest, bulletsStopWithASparkOnSolidTilesAndFadeWhereTheirReachEnds) {
    // A level-1 rivet from tile 4 to the right: 2560 units a tick for 14
    // ticks. Tile 8 begins at 61440, which the rivet reaches on its 12th move.
    struct Case {
        const char* what;
        int attribute;
        int32_t dy;
        int ticks;
        int32_t x;
        int32_t effect;
        std::vector<int> sounds;
    } cases[] = {
        {"solid block", 0x41, 0, 12, 63488, EffectSpark, {49}},
        {"water", 0x60, 0, 15, StartX + 14 * 2560, EffectFade, {}},
        {"below a floor slope's line", 0x54, 1024, 12, 63488, EffectSpark, {49}},
        {"above a floor slope's line", 0x56, -3072, 15, StartX + 14 * 2560, EffectFade, {}},
        {"above a ceiling slope's line", 0x50, 0, 12, 63488, EffectSpark, {49}},
        {"no tile", 0, 0, 15, StartX + 14 * 2560, EffectFade, {}},
    };
    for (const Case& c : cases) {
        createEmptyMap(20, 20);
        clearBullets();
        // The fresh empty map clears the previous case's tile before only tile (8, 10) is placed
        // again.
        putCollisionTile(8, 10, 1, c.attribute);
        ASSERT_TRUE(fireBullet(RivetGun, 1, BulletRight, StartX, StartY + c.dy, 0));
        EXPECT_EQ(ticksUntilStopped(), c.ticks) << c.what;
        const Bullet& b = bulletPool().bullets[0];
        EXPECT_EQ(b.x, c.x) << c.what;
        EXPECT_EQ(b.effect, c.effect) << c.what;
        // Sound 49 appears only in the spark cases. A bullet that fades plays nothing.
        EXPECT_EQ(takePlayedSounds(), c.sounds) << c.what;
    }
}

// Life falling from 3 to 2 shows that a level-1 rivet deals 1. An Invincible target still stops
// the bullet on tick 11 but keeps its life and plays 27 instead of hitSound. Targets that are not
// Shootable, or are dead, let the rivet fly on and fade on tick 15.
TEST_F(BulletTest, onlyLivingShootableEntitiesAreHitAndInvincibleOnesTakeNothing) {
    // The creature's box reaches 4096 left of 65536; the rivet's swept box
    // (1024 ahead of it) reaches it on the 11th move.
    struct Case {
        const char* what;
        uint32_t bits;
        uint8_t condition;
        int ticks;
        int32_t life;
        std::vector<int> sounds;
    } cases[] = {
        {"Shootable", Shootable, EntityAlive, 11, 2, {70}},
        {"not Shootable", Invincible, EntityAlive, 15, 3, {}},
        {"Shootable and Invincible", Shootable | Invincible, EntityAlive, 11, 3, {27}},
        {"Shootable but dead", Shootable, 0, 15, 3, {}},
    };
    for (const Case& c : cases) {
        clearEntities();
        Entity& e = creature(c.bits, 3);
        // Overwritten after creature() so the "dead" case can set condition 0.
        e.condition = c.condition;
        ASSERT_TRUE(fireBullet(RivetGun, 1, BulletRight, StartX, StartY, 0));
        EXPECT_EQ(ticksUntilStopped(), c.ticks) << c.what;
        EXPECT_EQ(e.life, c.life) << c.what;
        EXPECT_EQ(takePlayedSounds(), c.sounds) << c.what;
    }
}

// A harpoon at level 3 starts 32768 units left of the creature's centre. Life falling from 10 to 2
// shows that one hit dealt 8.
TEST_F(BulletTest, aFastBulletCannotPassOverAThinEntity) {
    // 3072 units a tick against a box 1024 wide: a point test would miss it.
    clearEntities();
    Entity& e = creature(Shootable, 10);
    // Narrows the box to 65024–66048, which is 1024 wide and so narrower than one 3072-unit step.
    e.hitFront = e.hitBack = 512;
    ASSERT_TRUE(fireBullet(HarpoonGun, 3, BulletRight, StartX, StartY, 0));
    EXPECT_GT(ticksUntilStopped(), 0);
    EXPECT_EQ(e.life, 2);
}

// Damage 4 against life 2 leaves -2, so life is not clamped at zero. The puff count follows size:
// 1 gives 3, 2 gives 6 and 3 gives 8, all of kind 4 in list 3. A kind-1 drop carrying exp appears
// in list 2 only when exp is non-zero. The death event starts only with TscOnDeath and a non-zero
// event.
TEST_F(BulletTest, aKillPlaysBothSoundsSmokesDropsTheExperienceAndStartsTheDeathEvent) {
    struct Case {
        const char* what;
        uint32_t bits;
        int32_t event;
        int32_t exp;
        int32_t size;
        size_t puffs;
        std::vector<int> events;
    } cases[] = {
        {"with its death event", Shootable | TscOnDeath, 77, 6, 1, 3, {77}},
        {"death event 0 is none", Shootable | TscOnDeath, 0, 6, 1, 3, {}},
        {"without the bit", Shootable, 77, 6, 2, 6, {}},
        {"no experience, a large body", Shootable, 0, 0, 3, 8, {}},
    };
    for (const Case& c : cases) {
        clearEntities();
        Entity& e = creature(c.bits, 2);
        e.event = c.event;
        e.exp = c.exp;
        e.size = c.size;
        // shootEntity applies the damage with no bullet in flight, so kill handling is checked
        // apart from movement.
        shootEntity(e, 4);
        EXPECT_EQ(e.life, -2) << c.what;
        EXPECT_EQ(e.condition, 0) << c.what;
        EXPECT_EQ(takePlayedSounds(), (std::vector<int>{70, 71})) << c.what;
        EXPECT_EQ(takeStartedEvents(), c.events) << c.what;
        EXPECT_EQ(entityList(3).size(), c.puffs) << c.what;
        for (const Entity& puff : entityList(3))
            EXPECT_EQ(puff.kind, 4) << c.what;
        if (c.exp == 0) {
            EXPECT_TRUE(entityList(2).empty()) << c.what;
            continue;
        }
        ASSERT_EQ(entityList(2).size(), 1u) << c.what;
        const Entity& drop = entityList(2).front();
        EXPECT_EQ(drop.kind, 1) << c.what;
        EXPECT_EQ(drop.exp, c.exp) << c.what;
        // The dead entity keeps its x and y, so the drop is expected exactly where it died.
        EXPECT_EQ(drop.x, e.x) << c.what;
        EXPECT_EQ(drop.y, e.y) << c.what;
    }
}

// 5 - 4 leaves 1. The death event and exp are set only to show that nothing fires or drops before
// life runs out.
TEST_F(BulletTest, aSurvivingHitPlaysOnlyTheHurtSoundAndDropsNothing) {
    Entity& e = creature(Shootable | TscOnDeath, 5);
    e.event = 77;
    e.exp = 6;
    shootEntity(e, 4);
    EXPECT_EQ(e.life, 1);
    EXPECT_EQ(e.condition, EntityAlive);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{70});
    EXPECT_TRUE(takeStartedEvents().empty());
    EXPECT_TRUE(entityList(2).empty());
    EXPECT_TRUE(entityList(3).empty());
}

// A hit on quiet takes no slot. Shown is hit for 1, five updates pass, then it is hit for 2 while
// the number still rises: the amounts merge into 3 and ticks restarts at 1. Twenty more updates
// bring it to 21, past rising, so the hit for 4 takes slot 1. Nineteen more reach 40, and the next
// update frees slot 0.
TEST_F(BulletTest, showDamageNumbersAddUpWhileRisingAndVanishAfterFortyTicks) {
    Entity& shown = creature(Shootable | ShowDamage, 50);
    Entity& quiet = creature(Shootable, 50);
    const DamageNumber* numbers = bulletPool().numbers;
    shootEntity(quiet, 1);
    EXPECT_EQ(numbers[0].ticks, 0) << "no number without the bit";

    shootEntity(shown, 1);
    for (int i = 0; i < 5; ++i)
        updateBullets();
    shootEntity(shown, 2);
    EXPECT_EQ(numbers[0].amount, 3);
    EXPECT_EQ(numbers[0].ticks, 1);
    EXPECT_EQ(numbers[0].x, shown.x);
    // The number starts at the entity's top edge, y less hitTop.
    EXPECT_EQ(numbers[0].y, shown.y - shown.hitTop);
    EXPECT_EQ(numbers[1].ticks, 0);

    // Once it has stopped rising (20 ticks) a hit shows a number of its own.
    for (int i = 0; i < 20; ++i)
        updateBullets();
    shootEntity(shown, 4);
    EXPECT_EQ(numbers[0].amount, 3);
    EXPECT_EQ(numbers[1].amount, 4);
    for (int i = 0; i < 19; ++i)
        updateBullets();
    EXPECT_EQ(numbers[0].ticks, 40);
    updateBullets();
    EXPECT_EQ(numbers[0].ticks, 0) << "gone after 40 ticks";
    EXPECT_GT(numbers[1].ticks, 0);
}

// Sixteen bullets fit and the seventeenth is refused. With the rules off an update leaves slot 0
// at 32768; with them on, one update moves it left to 30208.
TEST_F(BulletTest, thePoolHoldsSixteenBulletsAndNothingMovesWithTheRulesOff) {
    for (int i = 0; i < BulletCapacity; ++i)
        EXPECT_TRUE(fireBullet(RivetGun, 1, BulletLeft, StartX, StartY, 0));
    EXPECT_FALSE(fireBullet(RivetGun, 1, BulletLeft, StartX, StartY, 0));
    EXPECT_FALSE(fireBullet(3, 1, BulletLeft, StartX, StartY, 0)) << "weapon 3 fires nothing";
    EXPECT_EQ(countBullets(RivetGun), BulletCapacity);

    setGameRules(false);
    updateBullets();
    EXPECT_EQ(bulletPool().bullets[0].x, StartX);
    setGameRules(true);
    updateBullets();
    EXPECT_EQ(bulletPool().bullets[0].x, StartX - 2560);

    clearEntities();
    EXPECT_EQ(countBullets(RivetGun), 0) << "the stage's actors go, and the bullets with them";
}

TEST_F(BulletTest, bulletsAreDrawnByWeaponLevelAndDirectionAndSparksFromTheEffectSheet) {
    // The pixel at (16, 16) reads back as the cell's corner and the one at (47, 47) as corner plus
    // 31. Together they show a 32 by 32 cell copied unscaled. The weapon picks the column (rivet
    // 32, harpoon 128), while level and direction pick the row.
    setBackBuffer(create_bitmap(1280, 800));
    setSurface(SurfaceBullet, coordinateSheet(256, 384));
    setSurface(SurfaceCaret, coordinateSheet(320, 288));
    // The camera at rest shows world (0, 0) at the screen's corner: a bullet
    // at (8192, 8192) has its cell's corner at back-buffer (16, 16).
    struct Case {
        const char* what;
        int32_t weapon, level, direction;
        std::pair<int, int> corner;
    } cases[] = {
        {"rivet, level 1, left", RivetGun, 1, BulletLeft, {32, 0}},
        {"rivet, level 2, up", RivetGun, 2, BulletUp, {32, 192}},
        {"harpoon, level 3, right", HarpoonGun, 3, BulletRight, {128, 288}},
        {"harpoon, level 1, down", HarpoonGun, 1, BulletDown, {128, 96}},
    };
    for (const Case& c : cases) {
        clearBullets();
        clear_to_color(backBuffer(), 0);
        fireBullet(c.weapon, c.level, c.direction, Tile, Tile, 0);
        drawBullets();
        EXPECT_EQ(sheetPixelAt(16, 16), c.corner) << c.what;
        EXPECT_EQ(sheetPixelAt(47, 47), std::make_pair(c.corner.first + 31, c.corner.second + 31))
            << c.what;
    }
    // A spark's four frames of two ticks from (0, 64) of the effect sheet.
    clearBullets();
    // The rivet starts 5632 with a solid tile at (1, 1). One move of 2560 brings it to 8192, so
    // the first update stops it with a spark at (8192, 8192), drawn at the same (16, 16).
    putCollisionTile(1, 1, 1, 0x41);
    fireBullet(RivetGun, 1, BulletRight, Tile - 2560, Tile, 0);
    updateBullets();
    std::vector<int> columns;
    for (int tick = 0; tick < 8; ++tick) {
        clear_to_color(backBuffer(), 0);
        drawBullets();
        columns.push_back(sheetPixelAt(16, 16).first);
        EXPECT_EQ(sheetPixelAt(16, 16).second, 64);
        updateBullets();
    }
    // The spark shows four frames 32 apart, each for two ticks. After eight ticks its slot's
    // weaponId is back to 0.
    EXPECT_EQ(columns, (std::vector<int>{0, 0, 32, 32, 64, 64, 96, 96}));
    EXPECT_EQ(bulletPool().bullets[0].weaponId, 0) << "the spark is over";
    // Unsets both surfaces and the back buffer so no later test draws through this test's bitmaps.
    setSurface(SurfaceBullet, nullptr);
    setSurface(SurfaceCaret, nullptr);
    setBackBuffer(nullptr);
}

}  // namespace
