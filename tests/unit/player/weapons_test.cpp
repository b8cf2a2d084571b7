// The courier's weapons with the game rules on, driven by the keys as the
// game loop drives them: choosing a weapon with A and S, firing with X from
// the hand in the facing direction, the limit of bullets in flight, held
// fire, ammunition and the empty click, and what the levels change.
#include <gtest/gtest.h>

#include <algorithm>

#include "entity/bullets.h"
#include "entity/entity_test_support.h"
#include "player/player_test_support.h"
#include "runtime/settings.h"

namespace {

const int32_t Tile = 8192;
const int32_t RivetGun = 2;
const int32_t HarpoonGun = 5;
const int SoundRivet = 50, SoundHarpoon = 52, SoundChange = 44, SoundEmpty = 67;

class WeaponsTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        setGameRules(true);
        clearBullets();
        player.x = 10 * Tile;
        player.y = 10 * Tile;
        player.condition = Present | FaceRight;
        player.weapons[0] = WeaponSlot{RivetGun, 1, 0, 0, 0};
        player.weapons[1] = WeaponSlot{HarpoonGun, 1, 0, 30, 30};
        player.currentWeapon = 0;
        setCurrentPlayer(&player);
        releaseAllKeys();
        takePlayedSounds();
    }
    void TearDown() override {
        releaseAllKeys();
        clearBullets();
        setGameRules(false);
        EntityTest::TearDown();
    }

    // One tick as the game loop runs it: the bullets move, then the
    // courier uses its weapons with exactly these keys held.
    void tick(std::initializer_list<int> keys) {
        holdKeys(keys);
        updateBullets();
        player.useWeapons();
    }

    // The bullets in flight, in pool order.
    std::vector<Bullet> flying() const {
        std::vector<Bullet> out;
        for (const Bullet& b : bulletPool().bullets)
            if (b.weaponId != 0 && b.effect == 0)
                out.push_back(b);
        return out;
    }

    static int count(const std::vector<int>& sounds, int n) {
        return int(std::count(sounds.begin(), sounds.end(), n));
    }

    Player player;
};

TEST_F(WeaponsTest, weaponKeysSelectThePreviousOrNextWeaponHeldWithASound) {
    struct Case {
        const char* what;
        int32_t current;
        int key;
        int32_t expected;
        std::vector<int> sounds;
    } cases[] = {
        {"S: the next slot holding one", 0, KEY_S, 5, {SoundChange}},
        {"S wraps round to the first", 5, KEY_S, 0, {SoundChange}},
        {"A wraps round to the last", 0, KEY_A, 5, {SoundChange}},
        {"A: the previous one", 5, KEY_A, 0, {SoundChange}},
    };
    for (const Case& c : cases) {
        player.weapons[1] = WeaponSlot();
        player.weapons[5] = WeaponSlot{HarpoonGun, 1, 0, 30, 30};
        player.currentWeapon = c.current;
        tick({c.key});
        EXPECT_EQ(player.currentWeapon, c.expected) << c.what;
        EXPECT_EQ(takePlayedSounds(), c.sounds) << c.what;
        tick({});
    }
    player.weapons[5] = WeaponSlot();
    player.currentWeapon = 0;
    tick({KEY_S});
    EXPECT_EQ(player.currentWeapon, 0) << "a single weapon stays";
    EXPECT_TRUE(takePlayedSounds().empty());
}

TEST_F(WeaponsTest, shotsLeaveTheHandInTheFacingDirectionOrUpAndDownWhereTheWeaponAllows) {
    const int32_t Mid = 10 * Tile;  // the courier's x and y
    struct Case {
        const char* what;
        int32_t slot;
        uint32_t condition;
        int32_t direction;
        int32_t x, y, xVel, yVel;
    } cases[] = {
        {"rivet, facing right", 0, FaceRight, BulletRight, Mid + 3072, Mid + 1024, 2560, 0},
        {"rivet, facing left", 0, FaceLeft, BulletLeft, Mid - 3072, Mid + 1024, -2560, 0},
        {"rivet, looking up", 0, FaceRight | LookUp, BulletUp, Mid, Mid - 4096, 0, -2560},
        {"rivet, looking down", 0, FaceLeft | LookDown, BulletDown, Mid, Mid + 4096, 0, 2560},
        {"harpoon, looking up: ahead", 1, FaceLeft | LookUp, BulletLeft, Mid - 3072, Mid + 1024,
         -2048, 0},
    };
    for (const Case& c : cases) {
        clearBullets();
        player.currentWeapon = c.slot;
        player.condition = Present | c.condition;
        player.weaponReload = 0;
        tick({KEY_X});
        std::vector<Bullet> shots = flying();
        ASSERT_EQ(shots.size(), 1u) << c.what;
        EXPECT_EQ(shots[0].direction, c.direction) << c.what;
        EXPECT_EQ(shots[0].x, c.x) << c.what;
        EXPECT_EQ(shots[0].y, c.y) << c.what;
        EXPECT_EQ(shots[0].xVel, c.xVel) << c.what;
        EXPECT_EQ(shots[0].yVel, c.yVel) << c.what;
        tick({});
    }
}

TEST_F(WeaponsTest, aWeaponWithAmmunitionSpendsItAndClicksWhenEmpty) {
    player.currentWeapon = 1;
    player.weapons[1].ammo = 2;
    std::vector<int> ammoAfter;
    std::vector<size_t> fired;
    for (int press = 0; press < 3; ++press) {
        size_t before = flying().size();
        tick({KEY_X});
        ammoAfter.push_back(player.weapons[1].ammo);
        fired.push_back(flying().size() - before);
        // Released until the harpoon gun has reloaded (20 ticks).
        for (int t = 0; t < 20; ++t)
            tick({});
    }
    EXPECT_EQ(ammoAfter, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(fired, (std::vector<size_t>{1, 1, 0}));
    EXPECT_EQ(takePlayedSounds(), (std::vector<int>{SoundHarpoon, SoundHarpoon, SoundEmpty}));

    // The rivet gun has no ammunition count: it fires freely.
    player.currentWeapon = 0;
    tick({KEY_X});
    EXPECT_EQ(player.weapons[0].ammo, 0);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{SoundRivet});
}

TEST_F(WeaponsTest, tappingAsFastAsTheWeaponReloadsNeverPutsMoreThanItsLimitInFlight) {
    struct Case {
        const char* what;
        int32_t slot, level;
        int every;  // ticks between presses: the weapon's reload
        int limit;
        int sound;
        int shots;  // of the 10 presses
    } cases[] = {
        // Rivets of level 2 fly 16 ticks: the fifth press finds four aloft.
        {"rivet gun, level 2", 0, 2, 4, 4, SoundRivet, 8},
        // Two rivets a shot at level 3.
        {"rivet gun, level 3", 0, 3, 4, 4, SoundRivet, 4},
        // Harpoons fly 48 ticks: the third press finds two aloft.
        {"harpoon gun", 1, 1, 20, 2, SoundHarpoon, 7},
    };
    for (const Case& c : cases) {
        clearBullets();
        player.currentWeapon = c.slot;
        player.weapons[c.slot].level = c.level;
        player.weaponReload = player.weaponRepeat = 0;
        size_t most = 0;
        for (int t = 0; t < 10 * c.every; ++t) {
            if (t % c.every == 0)
                tick({KEY_X});
            else
                tick({});
            most = std::max(most, flying().size());
        }
        EXPECT_EQ(int(most), c.limit) << c.what;
        EXPECT_EQ(count(takePlayedSounds(), c.sound), c.shots) << c.what;
        for (int t = 0; t < 60; ++t)
            tick({});
    }
}

TEST_F(WeaponsTest, heldFireRepeatsOnlyWithTheRivetGun) {
    // Held for 70 ticks: the press fires, then every 7th tick.
    for (int t = 0; t < 70; ++t)
        tick({KEY_X});
    EXPECT_EQ(count(takePlayedSounds(), SoundRivet), 10);
    tick({});
    player.currentWeapon = 1;
    for (int t = 0; t < 70; ++t)
        tick({KEY_X});
    EXPECT_EQ(count(takePlayedSounds(), SoundHarpoon), 1);
}

TEST_F(WeaponsTest, fireHeldThroughTheEndOfAMessageWaitsForANewPress) {
    // X also passes messages: held while the event ends, it fires nothing.
    setGameMode(PlayerControl | ScriptRunning);
    tick({KEY_X});
    tick({KEY_X});
    setGameMode(PlayerControl);
    for (int t = 0; t < 20; ++t)
        tick({KEY_X});
    EXPECT_TRUE(takePlayedSounds().empty());
    tick({});
    tick({KEY_X});
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{SoundRivet});
}

TEST_F(WeaponsTest, levelsChangeSpeedReachDamageAndSpread) {
    struct Case {
        const char* what;
        int32_t slot, level;
        int32_t speed;
        int32_t reach;   // units flown before the bullet fades
        int32_t damage;
        std::vector<int32_t> sideways;  // yVel of each bullet of a shot
    } cases[] = {
        {"rivet 1", 0, 1, 2560, 14 * 2560, 1, {0}},
        {"rivet 2", 0, 2, 3072, 16 * 3072, 2, {0}},
        {"rivet 3", 0, 3, 3072, 18 * 3072, 2, {-320, 320}},
        {"harpoon 1", 1, 1, 2048, 48 * 2048, 4, {0}},
        {"harpoon 2", 1, 2, 2560, 48 * 2560, 6, {0}},
        {"harpoon 3", 1, 3, 3072, 48 * 3072, 8, {0}},
    };
    // A wide empty map, so that nothing stops the bullets.
    createEmptyMap(200, 20);
    for (const Case& c : cases) {
        clearBullets();
        clearEntities();
        player.currentWeapon = c.slot;
        player.weapons[c.slot].level = c.level;
        player.weaponReload = 0;
        tick({KEY_X});
        std::vector<Bullet> shots = flying();
        ASSERT_EQ(shots.size(), c.sideways.size()) << c.what;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].xVel, c.speed) << c.what;
            EXPECT_EQ(shots[i].yVel, c.sideways[i]) << c.what;
        }
        const int32_t from = shots[0].x;
        while (!flying().empty())
            tick({});
        EXPECT_EQ(bulletPool().bullets[0].x - from, c.reach) << c.what;

        clearBullets();
        Entity* target = spawnEntity(5, player.x + 2 * Tile, player.y, 0, 0, 0, nullptr, 0);
        target->bits = Shootable;
        target->life = 100;
        target->hitFront = target->hitBack = target->hitTop = target->hitBottom = 4096;
        player.weaponReload = 0;
        tick({KEY_X});
        for (int t = 0; t < 20; ++t)
            tick({});
        EXPECT_EQ(target->life, 100 - c.damage * int32_t(c.sideways.size())) << c.what;
    }
}

TEST_F(WeaponsTest, noWeaponWorksWithTheRulesOffOrWhileScriptsHoldTheCourier) {
    struct Case {
        const char* what;
        bool rules;
        uint8_t mode;
    } cases[] = {
        {"rules off", false, PlayerControl},
        {"an event runs", true, PlayerControl | ScriptRunning},
        {"control taken", true, 0},
    };
    for (const Case& c : cases) {
        setGameRules(c.rules);
        setGameMode(c.mode);
        tick({KEY_X});
        tick({KEY_S});
        EXPECT_TRUE(flying().empty()) << c.what;
        EXPECT_EQ(player.currentWeapon, 0) << c.what;
        EXPECT_TRUE(takePlayedSounds().empty()) << c.what;
    }
    setGameRules(true);
    setGameMode(PlayerControl);
}

}  // namespace
