// The game rules, switched on by the settings file: damage, knock-back and
// invincibility, death and its event, experience and weapon levels, the
// pick-ups, the script commands for life, weapons and ammunition, saving
// the running game into its profile, and nothing of it with the rules off.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "entity/entity_test_support.h"
#include "player/player_test_support.h"
#include "runtime/file_io.h"
#include "runtime/game_loop.h"
#include "runtime/game_save.h"
#include "runtime/log.h"
#include "runtime/profile.h"
#include "runtime/settings.h"
#include "runtime/title_screen.h"
#include "script/flags.h"
#include "script/message_box.h"
#include "script/tsc.h"
#include "stage/stage_table.h"

namespace {

// Builds an event in the script text form: e.g. event(20, "<END") gives "#0020\r\n<END\r\n", the
// number padded to four digits.
std::string event(int number, const std::string& body) {
    char header[16];
    // 16 bytes holds "#", four digits, "\r\n" and the terminator.
    std::snprintf(header, sizeof header, "#%04d\r\n", number);
    return header + body + "\r\n";
}

void writeScript(const std::string& path, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The text is scrambled in place before it is written.
    scrambleScript(bytes.data(), bytes.size());
    writeBytes(path, bytes);
}

// Holds exactly the given keys from the next poll on (the loops poll).
void setKeys(std::initializer_list<int> scancodes) {
    // Writes the key array directly, clearing every key first, so only the listed keys are down.
    for (int i = 0; i < KEY_MAX; ++i)
        key[i] = 0;
    for (int k : scancodes)
        key[k] = 1;
}

// Event 20 runs when life runs out and halts at <ESC; event 21 is the one running after a failed
// save.
const std::string DeathAndSaveEvents =
    event(20, "<KEY<PRI<MSGGone.<NOD<ESC") + event(21, "<KEY<MSGNot saved.<NOD<END");

class PlayerRulesTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Rules on for every test here; TearDown turns them off again.
        setGameRules(true);
        resetScriptState();
        closeMessageBox();
        clearAllFlags();
        // Every test starts with events 20 and 21 loaded; tests needing more append to them.
        loadHead(DeathAndSaveEvents);
        player.x = 5 * 8192;
        player.y = 5 * 8192;
        player.condition = Present | FaceRight;
        // Registers this player as the one that script commands, entity contacts and saves act on.
        setCurrentPlayer(&player);
        releaseAllKeys();
        takePlayedSounds();
        // Drains events and sounds queued by the setup so each test sees only its own.
        takeStartedEvents();
    }
    void TearDown() override {
        setGameRules(false);
        // TearDown undoes every hook and global a test may set, so later tests start from
        // defaults.
        setReplaceInterruption(nullptr);
        setNextProfileSlot(-1);
        releaseAllKeys();
        resetScriptState();
        releaseScripts();
        closeMessageBox();
        clearAllFlags();
        EntityTest::TearDown();
    }

    static void loadHead(const std::string& head) {
        // Earlier scripts are released before the files are rewritten and loaded again.
        releaseScripts();
        writeScript("data/Head.tsc", head);
        writeScript("data/ArmsItem.tsc", "");
        loadCommonScripts();
    }

    // Runs the event as the game loop would until the script goes idle or
    // halts; true when it halted at "<ESC". Z is pressed at every wait.
    bool runEvent(int n) {
        // Alternating Z with no keys makes each held Z a fresh press; the 400-step cap stops an
        // event that never ends.
        startEvent(n);
        for (int i = 0; i < 400; ++i) {
            holdKeys(i % 2 ? std::initializer_list<int>{KEY_Z} : std::initializer_list<int>{});
            // runScript returns 2 when the script halts at <ESC.
            if (runScript() == 2)
                return true;
            if (scriptState().runState == ScriptIdle)
                return false;
        }
        return false;
    }

    // An entity touching the player (plain contact) with the given kind.
    Entity toucher(int32_t kind) {
        Entity e;
        // At the player's own position, so its 4096-unit box overlaps the player's.
        e.x = player.x, e.y = player.y, e.kind = kind, e.condition = EntityAlive;
        e.hitFront = e.hitBack = e.hitTop = e.hitBottom = 4096;
        return e;
    }

    Player player;
};

TEST_F(PlayerRulesTest, hitTakesLifeKnocksBackAndIsIgnoredWhenGuarded) {
    struct Case {
        const char* what;
        uint32_t facing;
        int32_t invincible;
        uint8_t mode;
        int32_t amount;
        int32_t life, xVel, yVel, invincibleAfter;
        std::vector<int> sounds;
    } cases[] = {
        {"facing right: pushed left and up", FaceRight, 0, PlayerControl, 2, 5, -512, -1024, 100, {69}},
        {"facing left: pushed right", FaceLeft, 0, PlayerControl, 3, 4, 512, -1024, 100, {69}},
        {"facing nowhere: pushed right", 0, 0, PlayerControl, 1, 6, 512, -1024, 100, {69}},
        {"still invincible", FaceRight, 30, PlayerControl, 2, 7, 0, 0, 30, {}},
        {"during an event", FaceRight, 0, PlayerControl | ScriptRunning, 2, 7, 0, 0, 0, {}},
        {"no damage", FaceRight, 0, PlayerControl, 0, 7, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.life = 7, player.maxLife = 7, player.xVel = 0, player.yVel = 0;
        player.condition = Present | c.facing;
        player.invincibleTicks = c.invincible;
        setGameMode(c.mode);
        player.takeDamage(c.amount);
        EXPECT_EQ(player.life, c.life);
        EXPECT_EQ(player.xVel, c.xVel);
        EXPECT_EQ(player.yVel, c.yVel);
        EXPECT_EQ(player.invincibleTicks, c.invincibleAfter);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
        // No hit here ends the player's life, so no event starts.
        EXPECT_TRUE(takeStartedEvents().empty());
    }
}

TEST_F(PlayerRulesTest, invincibilityLastsTwoSecondsAndTheDamageRisesMeanwhile) {
    player.takeDamage(2);
    EXPECT_EQ(player.damageShown, 2);
    EXPECT_EQ(player.damageShownTicks, 1);
    // Each of the 99 ticks lowers invincibility by one, so every further hit is ignored and the
    // counter ends at 100 - 99 = 1.
    for (int tick = 1; tick < 100; ++tick) {
        player.tickRules();
        player.takeDamage(1);
    }
    EXPECT_EQ(player.life, 5);
    EXPECT_EQ(player.invincibleTicks, 1);
    EXPECT_EQ(player.damageShownTicks, 0);  // gone after 40 ticks
    // The 100th tick ends invincibility, so this hit lands: 7 - 2 - 1 = 4.
    player.tickRules();
    player.takeDamage(1);
    EXPECT_EQ(player.life, 4);
    EXPECT_EQ(takePlayedSounds(), (std::vector<int>{69, 69}));
}

TEST_F(PlayerRulesTest, hostileContactHurtsOnceAndHarmlessKindsNever) {
    Entity hopper = toucher(7);
    hopper.damage = 2;
    Entity villager = toucher(40);
    villager.damage = 5;
    // Interactable with damage 5, yet contact never hurts.
    villager.bits = Interactable;
    Entity sign = toucher(34);
    for (int tick = 0; tick < 3; ++tick) {
        entityPlayerInteraction(villager);
        entityPlayerInteraction(sign);
        entityPlayerInteraction(hopper);
        player.tickRules();
    }
    // Only the hopper's 2 lands, on the first tick; the next two fall in the invincibility, which
    // three ticks bring from 100 to 97.
    EXPECT_EQ(player.life, 5);
    EXPECT_EQ(player.invincibleTicks, 97);
}

TEST_F(PlayerRulesTest, lifeRunningOutFreezesTheWorldAndTheDeathEventEndsTheGame) {
    player.life = 2;
    // 3 damage with 2 life ends at 0, not below.
    player.takeDamage(3);
    EXPECT_EQ(player.life, 0);
    // The world is frozen and the player's control taken away.
    EXPECT_EQ(gameMode() & (WorldFrozen | PlayerControl), WorldFrozen);
    EXPECT_EQ(takeStartedEvents(), std::vector<int>{20});
    EXPECT_EQ(runningEventNumber(), 20);
    EXPECT_FALSE(gameEndRequested());
    // The game loop's ticks run the event to its "<ESC", which ends the game.
    for (int i = 0; i < 400 && !gameEndRequested(); ++i) {
        // setKeys is used here because gameTick polls the key array itself.
        setKeys(i % 2 ? std::initializer_list<int>{KEY_Z} : std::initializer_list<int>{});
        gameTick();
    }
    EXPECT_TRUE(gameEndRequested());
    // Five columns typed, the length of "Gone.".
    EXPECT_EQ(messageColumn(), 5);  // "Gone." was typed
}

TEST_F(PlayerRulesTest, noLifeOutsideAnEventStartsTheDeathEvent) {
    // Without a hit, tickRules alone notices the empty life and starts event 20.
    player.life = 0;  // as the debug menu may leave it
    player.tickRules();
    EXPECT_EQ(takeStartedEvents(), std::vector<int>{20});
}

TEST_F(PlayerRulesTest, withoutTheDeathEventTheGameEndsAtOnce) {
    // Head without event 20, so the game ends at once and a line is logged.
    loadHead(event(21, "<END"));
    player.life = 1;
    player.takeDamage(1);
    EXPECT_TRUE(gameEndRequested());
    EXPECT_NE(readFile("debug.txt").find("The death event 20 is missing"), std::string::npos);
}

TEST_F(PlayerRulesTest, escapeOnlyEndsTheGameWithTheRules) {
    for (bool rules : {false, true}) {
        SCOPED_TRACE(rules);
        setGameRules(rules);
        // Cleared before each pass so the earlier pass's value does not carry over.
        player.leaving = 0;
        loadHead(event(30, "<ESC"));
        startEvent(30);
        for (int i = 0; i < 8; ++i)
            gameTick();
        EXPECT_EQ(gameEndRequested(), rules);
    }
}

TEST_F(PlayerRulesTest, experienceFollowsTheLevelThresholds) {
    struct Case {
        int32_t before, amount, after, level;
        std::vector<int> sounds;
    } cases[] = {
        {0, 9, 9, 1, {}},   {9, 1, 10, 2, {28}},   {10, 19, 29, 2, {}},  {29, 1, 30, 3, {28}},
        {0, 40, 40, 3, {28}}, {45, 20, 50, 3, {}}, {30, -2, 28, 2, {}},  {5, -10, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.amount);
        // Each case starts from the level that matches its experience.
        player.weapons[2] = WeaponSlot{4, weaponLevelFor(c.before), c.before, 0, 0};
        player.currentWeapon = 2;
        player.addExperience(c.amount);
        EXPECT_EQ(player.weapons[2].spare, c.after);
        EXPECT_EQ(player.weapons[2].level, c.level);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
    }
}

TEST_F(PlayerRulesTest, aLevelWithoutItsExperienceCountsFromItsThreshold) {
    struct Case {
        int32_t level, spare, amount, after, levelAfter;
    } cases[] = {
        {2, 0, 1, 11, 2},   // a profile's level 2 with no experience
        {2, 0, -2, 8, 1},
        {3, 4, 5, 35, 3},
        {7, 0, 1, 31, 3},   // a level outside 1-3 counts as the nearest
        {0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " + " << c.amount);
        player.weapons[2] = WeaponSlot{4, c.level, c.spare, 0, 0};
        player.currentWeapon = 2;
        player.addExperience(c.amount);
        EXPECT_EQ(player.weapons[2].spare, c.after);
        EXPECT_EQ(player.weapons[2].level, c.levelAfter);
    }
}

TEST_F(PlayerRulesTest, damageCostsTwoExperienceAPoint) {
    player.weapons[0] = WeaponSlot{4, 3, 31, 0, 0};
    player.takeDamage(1);
    // 1 damage costs 2 experience: 31 - 2 = 29, below 30, so the level drops to 2.
    EXPECT_EQ(player.weapons[0].spare, 29);
    EXPECT_EQ(player.weapons[0].level, 2);
}

TEST_F(PlayerRulesTest, pickUpsGiveExperienceLifeAndAmmunition) {
    struct Case {
        const char* what;
        int32_t kind, event, exp;
        int32_t life;          // before
        WeaponSlot slot0;      // before
        int32_t lifeAfter;
        WeaponSlot slot0After;
    } cases[] = {
        {"experience", 1, 0, 3, 5, {2, 1, 8, 0, 0}, 5, {2, 2, 11, 0, 0}},
        {"experience without a weapon", 1, 0, 3, 5, {}, 5, {}},
        {"life", 87, 0, 2, 3, {}, 5, {}},
        {"life up to the most", 87, 0, 2, 6, {}, 7, {}},
        {"ammunition of the weapon named", 86, 5, 10, 5, {5, 1, 0, 30, 15}, 5, {5, 1, 0, 30, 25}},
        {"ammunition up to the most", 86, 5, 10, 5, {5, 1, 0, 30, 26}, 5, {5, 1, 0, 30, 30}},
        {"ammunition of a weapon not held", 86, 6, 10, 5, {5, 1, 0, 30, 15}, 5, {5, 1, 0, 30, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.life = c.life, player.maxLife = 7;
        player.weapons[0] = c.slot0;
        player.currentWeapon = 0;
        Entity e = toucher(c.kind);
        e.event = c.event, e.exp = c.exp;
        entityPlayerInteraction(e);
        // Every pick-up is taken away on contact, even when nothing is gained.
        EXPECT_EQ(e.condition, 0);
        EXPECT_EQ(player.life, c.lifeAfter);
        const WeaponSlot& w = player.weapons[0];
        EXPECT_EQ(std::vector<int32_t>({w.weaponId, w.level, w.spare, w.maxAmmo, w.ammo}),
                  std::vector<int32_t>({c.slot0After.weaponId, c.slot0After.level, c.slot0After.spare,
                                        c.slot0After.maxAmmo, c.slot0After.ammo}));
    }
}

// Flattens five fields per slot plus the current slot index, so one comparison shows any
// difference.
std::vector<int32_t> slotsOf(const Player& p) {
    std::vector<int32_t> v;
    for (const WeaponSlot& w : p.weapons)
        v.insert(v.end(), {w.weaponId, w.level, w.spare, w.maxAmmo, w.ammo});
    v.push_back(p.currentWeapon);
    return v;
}

TEST_F(PlayerRulesTest, scriptCommandsChangeLifeWeaponsAndAmmunition) {
    struct Case {
        const char* body;
        int32_t life, maxLife;
        std::vector<WeaponSlot> slots;
        int32_t current;
        int32_t lifeAfter, maxLifeAfter;
        std::vector<WeaponSlot> slotsAfter;
        int32_t currentAfter;
    } cases[] = {
        {"<LI+0003<END", 2, 7, {}, 0, 5, 7, {}, 0},
        {"<LI+9999<END", 2, 7, {}, 0, 7, 7, {}, 0},
        {"<ML+0002<END", 5, 7, {}, 0, 7, 9, {}, 0},
        {"<ML+9999<END", 5, 7, {}, 0, 997, 999, {}, 0},
        {"<AM+0005:0010<END", 7, 7, {}, 0, 7, 7, {{5, 1, 0, 10, 10}}, 0},
        {"<AM+0003:0000<END", 7, 7, {{5, 2, 12, 10, 4}}, 0, 7, 7, {{5, 2, 12, 10, 4}, {3, 1, 0, 0, 0}}, 0},
        {"<AM+0005:0010<END", 7, 7, {{5, 2, 12, 10, 4}}, 0, 7, 7, {{5, 2, 12, 20, 14}}, 0},
        {"<AM-0005<END", 7, 7, {{5, 2, 12, 10, 4}, {3, 1, 0, 0, 0}}, 0, 7, 7, {{}, {3, 1, 0, 0, 0}}, 1},
        {"<AM-0009<END", 7, 7, {{5, 2, 12, 10, 4}}, 0, 7, 7, {{5, 2, 12, 10, 4}}, 0},
        {"<AE+<END", 7, 7, {{5, 2, 12, 10, 4}, {3, 1, 0, 0, 0}, {6, 1, 0, 50, 0}}, 2, 7, 7,
         {{5, 2, 12, 10, 10}, {3, 1, 0, 0, 0}, {6, 1, 0, 50, 50}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        loadHead(DeathAndSaveEvents + event(40, c.body));
        player.life = c.life, player.maxLife = c.maxLife;
        // want starts as a copy, so only the slots and the current slot index differ from player.
        Player want = player;
        // Eight slots are set for both players.
        for (int s = 0; s < 8; ++s) {
            player.weapons[s] = s < int(c.slots.size()) ? c.slots[size_t(s)] : WeaponSlot();
            want.weapons[s] = s < int(c.slotsAfter.size()) ? c.slotsAfter[size_t(s)] : WeaponSlot();
        }
        player.currentWeapon = c.current;
        want.currentWeapon = c.currentAfter;
        // false: the event ran to <END and went idle.
        EXPECT_FALSE(runEvent(40));
        EXPECT_EQ(player.life, c.lifeAfter);
        EXPECT_EQ(player.maxLife, c.maxLifeAfter);
        EXPECT_EQ(slotsOf(player), slotsOf(want));
    }
}

TEST_F(PlayerRulesTest, profileOfTheGameHoldsWhatLoadGameRestores) {
    player.x = 15 * 8192, player.y = 11 * 8192 + 512;
    player.life = 4, player.maxLife = 9, player.equip = 0x21, player.appearance = 2;
    player.weapons[3] = WeaponSlot{5, 2, 14, 30, 12};
    player.currentWeapon = 3;
    setFlag(20);
    // Flag 7992 is bit 0 of byte 7992 / 8 = 999.
    setFlag(7992);  // byte 999, beside the icon byte
    ProfileRecord record = profileOfGame(player, 6, flagBytes());
    EXPECT_EQ(record.stage, 6);
    EXPECT_EQ(profileFlagByte(record, ProfileAppearanceByte), 2);
    EXPECT_EQ(profileFlagByte(record, ProfileIconByte), 6);  // the stage's emblem
    // Flags are cleared first, so the two testFlag checks below prove the Player built from the
    // record restored them.
    clearAllFlags();
    Player loaded(record);
    EXPECT_EQ(loaded.x, player.x);
    EXPECT_EQ(loaded.y, player.y);
    EXPECT_EQ(loaded.life, 4);
    EXPECT_EQ(loaded.maxLife, 9);
    EXPECT_EQ(loaded.equip, 0x21);
    EXPECT_EQ(loaded.appearance, 2);
    EXPECT_EQ(loaded.currentWeapon, 3);
    EXPECT_EQ(slotsOf(loaded), slotsOf(player));
    EXPECT_TRUE(testFlag(20));
    EXPECT_TRUE(testFlag(7992));
}

TEST_F(PlayerRulesTest, saveWritesTheGameToItsProfileAndTheReaderGetsItBack) {
    // Slot 1 is saved to prof2.dat, and prof1.dat must stay absent.
    player.profileSlot = 1;
    player.life = 3;
    player.weapons[0] = WeaponSlot{2, 1, 4, 0, 0};
    setFlag(11);
    loadHead(DeathAndSaveEvents + event(40, "<SVP<END"));
    EXPECT_FALSE(runEvent(40));
    std::vector<uint8_t> saved = readBytes("prof2.dat");
    // The file holds exactly the bytes of a profile built from the current game.
    EXPECT_EQ(saved, profileToBytes(profileOfGame(player, currentStage(), flagBytes())));
    ProfileRecord back;
    readProfile(back, "prof2.dat");
    EXPECT_EQ(profileToBytes(back), saved);
    EXPECT_EQ(back.life, 3);
    EXPECT_EQ(back.weapons[0].spare, 4);
    EXPECT_FALSE(fileExists("prof1.dat"));
    // The temporary file is gone once the save completes.
    EXPECT_FALSE(fileExists("prof2.dat.tmp"));
    EXPECT_NE(readFile("debug.txt").find("Saved the game to prof2.dat"), std::string::npos);
}

TEST_F(PlayerRulesTest, failedSaveSaysSoAndKeepsTheOldProfile) {
    const std::vector<uint8_t> old(1540, 0x5A);
    for (int slot : {0, -1}) {
        SCOPED_TRACE(slot);
        writeBytes("prof1.dat", old);
        // Read-only, so writing prof1.dat fails.
        chmod("prof1.dat", 0444);
        player.profileSlot = slot;
        // A failed <SVP moves the script to event 21 instead of going on to "Saved.".
        loadHead(DeathAndSaveEvents + event(40, "<KEY<SVP<MSGSaved.<NOD<END"));
        startEvent(40);
        for (int i = 0; i < 12; ++i)
            runScript();
        EXPECT_EQ(runningEventNumber(), 21);
        EXPECT_TRUE(isTextShown());
        EXPECT_EQ(readBytes("prof1.dat"), old);
        EXPECT_FALSE(fileExists("prof1.dat.tmp"));
        // Writable again for the next pass and later tests.
        chmod("prof1.dat", 0644);
    }
    EXPECT_NE(readFile("debug.txt").find("Save failed: prof1.dat could not be written"),
              std::string::npos);
}

TEST_F(PlayerRulesTest, saveInterruptedBeforeTheRenameLeavesTheOldProfile) {
    const std::vector<uint8_t> old(1540, 0x5A);
    writeBytes("prof3.dat", old);
    player.profileSlot = 2;
    player.life = 1;
    ChildResult child = runInChild([] {
        // The hook is called with a path before the rename; exiting there leaves the save half
        // done.
        setReplaceInterruption([](const std::string&) -> bool { _exit(3); });
        saveRunningGame();
    });
    EXPECT_EQ(child.exitCode, 3);
    EXPECT_EQ(readBytes("prof3.dat"), old);
    // The new profile was complete in the temporary file when it stopped.
    EXPECT_EQ(readBytes("prof3.dat.tmp"), profileToBytes(profileOfGame(player, currentStage(), flagBytes())));
}

TEST_F(PlayerRulesTest, withTheRulesOffHooksAndCommandsChangeNothing) {
    setGameRules(false);
    player.life = 3, player.maxLife = 7, player.profileSlot = 0;
    player.weapons[0] = WeaponSlot{5, 1, 4, 10, 2};
    loadHead(DeathAndSaveEvents +
             event(40, "<LI+0003<ML+0002<AM+0006:0010<AM-0005<AE+<SVP<END"));
    const Player before = player;
    // Every rule hook is called directly as well as through the script.
    player.pickUpKind1(5);
    player.pickUpKind86(5, 5);
    player.pickUpKind87(5);
    player.takeDamage(5);
    player.tickRules();
    EXPECT_FALSE(runEvent(40));
    // Life 0 is restored after the check, so the byte comparison covers everything else.
    player.life = 0;
    player.tickRules();
    player.life = before.life;
    // Compares every byte of the player with the copy taken before the hooks.
    EXPECT_EQ(std::memcmp(&player, &before, sizeof player), 0);
    // Only event 40, the one started by runEvent; the empty life started no death event.
    EXPECT_EQ(takeStartedEvents(), std::vector<int>{40});
    EXPECT_TRUE(takePlayedSounds().empty());
    EXPECT_FALSE(fileExists("prof1.dat"));
    // Nothing froze the world; EventBegun is masked because runEvent may leave it set.
    EXPECT_EQ(gameMode() & ~EventBegun, PlayerControl);
}

// The title screen: the highlighted profile is the one a game saves to, and
// a game played by the rules shows its save on the panel afterwards.
int writeThirdProfile(const ProfileRecord*) {
    // Called in place of the game the title would run; it writes a profile with stage 9 and life 6
    // to profilePath(2).
    ProfileRecord saved;
    saved.present = 1;
    saved.stage = 9;
    saved.life = 6;
    writeProfile(saved, profilePath(2));
    return 0;
}

TEST_F(PlayerRulesTest, titleGamesSaveToTheHighlightedProfileAndThePanelShowsTheSave) {
    for (bool rules : {false, true}) {
        SCOPED_TRACE(rules);
        setGameRules(rules);
        std::remove("prof3.dat");
        setNextProfileSlot(-1);
        setTitleGameRunner(writeThirdProfile);
        TitleScreen title;
        title.titleState = TitleProfileSelect;
        title.menuItem = TitleNewGame;
        title.profileIndex = 2;
        // Clears the held keys before setKeys so Z reads as newly pressed.
        holdKeys({});
        setKeys({KEY_Z});
        // The title tick draws, so it gets a back buffer only for this call.
        setBackBuffer(create_bitmap(1280, 800));
        runTitleTick(title);
        setBackBuffer(nullptr);
        setTitleGameRunner(nullptr);
        // The highlighted index 2 becomes the save slot whether or not the rules are on.
        EXPECT_EQ(nextProfileSlot(), 2);
        // Only with the rules does the panel re-read the profile the game wrote.
        EXPECT_EQ(title.profiles[2].present, rules ? 1 : 0);
        EXPECT_EQ(title.profiles[2].stage, rules ? 9 : 0);
    }
}

}  // namespace

namespace {

// Counts pixels in the rectangle that differ from the clear colour 0.
int litPixels(int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += getpixel(backBuffer(), x, y) != 0;
    return n;
}

TEST_F(PlayerRulesTest, hurtCourierBlinksFourTicksOnFourOffAndShowsTheDamage) {
    setBackBuffer(create_bitmap(640, 480));
    BITMAP* sheet = create_bitmap(256, 256);
    // A sheet of one solid colour, so every drawn sprite pixel is lit and a full 32 by 32 count
    // means the sprite was drawn.
    clear_to_color(sheet, makecol(200, 100, 50));
    setSurface(SurfaceMyChar, sheet);
    resetCamera();
    // The sprite covers back-buffer (144, 144) to (176, 176).
    std::vector<bool> shown;
    for (bool rules : {false, true}) {
        setGameRules(rules);
        // Without the rules the sprite shows at every count; with them it is missing at 100, 95
        // and 92 and shown at 99, 96, 91, 1 and 0.
        for (int32_t ticks : {100, 99, 96, 95, 92, 91, 1, 0}) {
            clear_to_color(backBuffer(), 0);
            player.invincibleTicks = ticks;
            player.draw(false);
            // Player at 5 * 8192 = 40960 units is pixel 160, and the 16-pixel half frame puts the
            // sprite's corner at 144.
            shown.push_back(litPixels(144, 144, 32, 32) == 32 * 32);
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, true, true, true,
                                        false, true, true, false, false, true, true, true}));
    // The damage, "-2" in white, above the head while it rises.
    clear_to_color(backBuffer(), 0);
    player.damageShown = 2, player.damageShownTicks = 5;
    drawDamageNumber(player);
    // The number appears above the sprite's top at 144, and nothing appears at or below it.
    EXPECT_GT(litPixels(140, 100, 40, 44), 10);
    EXPECT_EQ(litPixels(0, 144, 640, 336), 0);
    setSurface(SurfaceMyChar, nullptr);
    setBackBuffer(nullptr);
}

}  // namespace
