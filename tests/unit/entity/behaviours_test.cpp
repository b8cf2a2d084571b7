// The behaviour routines over ticks: what each telling kind does with its
// speeds, states, sounds, spawns and rectangles, and the shared idioms.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/behaviour_table.h"
#include "entity_test_support.h"
#include "gfx/background.h"
#include "script/tsc.h"

namespace {

// Tests the entity behaviour routines by spawning entities into a small room and stepping
// updateEntities tick by tick. Each test checks speeds, positions, states, animation frames,
// source rectangles, played sounds and spawned puffs. The fixture gives table rows to the kinds
// used, lets kind 4 ignore solid tiles, builds the room whose floor and wall rows these constants
// name, and seeds rand so random speeds repeat from run to run. Some tests call one kind's routine
// from behaviourTable() on a hand-made Entity with chosen hit flags, which isolates one tick from
// collision. Others install a Player through setCurrentPlayer. Positions are in units of 8192 per
// tile.
const int Floor = RoomFloor;
const int LeftWall = RoomLeftWall;
const int RightWall = RoomRightWall;

class BehaviourTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Only the kinds these tests spawn get table rows.
        for (int kind : {0, 1, 2, 3, 4, 5, 14, 31, 61, 145, 221, 240})
            setRow(table, kind, 0, 8);
        // Puffs of kind 4 pass through tiles, so the room does not cut their movement.
        table.bits[4] = IgnoreSolid;
        reloadTable();
        buildRoom();
        setBackgroundMode(0);
        // A fixed seed makes random speeds and timings the same on every run.
        std::srand(7);
    }
    void TearDown() override {
        setBackgroundMode(0);
        EntityTest::TearDown();
    }

    // An entity standing on the floor at tile column tx.
    Entity* stand(EntityKind kind, int tx, int32_t direction = 0) {
        // Placed one tile row above the floor row. A failed spawn fails the test and returns
        // nullptr.
        Entity* e = spawnEntity(kind, tx * 8192, (Floor - 1) * 8192, 0, 0, direction, nullptr, 0);
        EXPECT_NE(e, nullptr);
        return e;
    }

    // Counts only live entities (non-zero condition) in every layer, so dead puffs still in a list
    // are not counted.
    static int countKind(EntityKind kind) {
        int n = 0;
        for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer)
            for (const Entity& e : entityList(layer))
                n += e.kind == kind && e.condition != 0;
        return n;
    }
};

TEST_F(BehaviourTest, smokeWithItsOwnSpeedsKeepsThemAndSlowsByOneTwentyFirst) {
    Entity* puff = spawnEntity(4, 80000, 40000, 1000, 0, 2, nullptr, 3);
    ASSERT_NE(puff, nullptr);
    // The first tick sets the puff up without moving it.
    updateEntities();
    EXPECT_EQ(puff->xVel, 1000);
    EXPECT_EQ(puff->x, 80000);
    EXPECT_EQ(puff->src.top, 0);
    EXPECT_EQ(puff->src.bottom, 32);
    // Each tick multiplies the speed by 20/21 and truncates: 1000 * 20 / 21 = 952.38 gives 952,
    // then 906, 862, 820 and 780. The position moves by the new speed in the same tick.
    const int32_t speeds[] = {952, 906, 862, 820, 780};
    int32_t x = 80000;
    for (int32_t speed : speeds) {
        updateEntities();
        x += speed;
        EXPECT_EQ(puff->xVel, speed);
        EXPECT_EQ(puff->x, x);
        EXPECT_EQ(puff->yVel, 0);
    }
    int ticks = 6;
    // The 60-tick cap makes a puff that never dies fail the check below instead of hanging the
    // test.
    while (puff->condition != 0 && ticks < 60) {
        updateEntities();
        ++ticks;
    }
    EXPECT_EQ(puff->condition, 0);
    EXPECT_LE(ticks, 40);
}

TEST_F(BehaviourTest, smokeShowsItsFramesAndDiesWithinFortyTicks) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        clearEntities();
        std::srand(seed);
        Entity* puff = spawnEntity(4, 80000, 40000, 0, 0, 0, nullptr, 3);
        ASSERT_NE(puff, nullptr);
        int ticks = 0;
        while (puff->condition != 0 && ticks < 60) {
            updateEntities();
            ++ticks;
            if (puff->condition != 0) {
                // Throughout its life the puff's rectangle follows animFrame at 32 pixels per
                // frame.
                EXPECT_EQ(puff->src.left, 32 * puff->animFrame);
                EXPECT_EQ(puff->src.right, puff->src.left + 32);
            }
        }
        EXPECT_LE(ticks, 40) << "seed " << seed;
        EXPECT_GE(ticks, 16) << "seed " << seed;  // at least frames 4-7 of 5 ticks, less the head start
    }
}

TEST_F(BehaviourTest, smokeBurstSpeedsAreRandomAndDirectionOneUsesTheLowRow) {
    for (int i = 0; i < 50; ++i) {
        Entity* puff = spawnEntity(4, 80000, 40000, 0, 0, i % 2, nullptr, 3);
        ASSERT_NE(puff, nullptr);
    }
    updateEntities();
    int i = 0;
    bool moved = false;
    for (const Entity& puff : entityList(3)) {
        // Random burst speeds stay within 1535 in either direction, and at least one puff must
        // actually move.
        EXPECT_LE(std::abs(puff.xVel), 1535);
        EXPECT_LE(std::abs(puff.yVel), 1535);
        moved |= puff.xVel != 0 || puff.yVel != 0;
        // Direction alternates with i, so this check relies on entityList(3) keeping spawn order.
        EXPECT_EQ(puff.src.top, i % 2 == 1 ? 256 : 0);
        EXPECT_EQ(puff.src.bottom, puff.src.top + 32);
        ++i;
    }
    EXPECT_TRUE(moved);
}

TEST(DegreeTurns, cosineAndSineAreSinglePrecisionAndTruncate) {
    struct Case {
        int32_t speed, degrees, cosProduct, sinProduct;
    };
    // Products truncate toward zero. 1535 * cos 60 = 767.5 gives 767, and at 120 degrees -767.5
    // gives -767. At 359 degrees, 777 gives 776.88 and -13.56, so 776 and -13.
    const Case cases[] = {
        {1000, 0, 1000, 0},  {1000, 90, 0, 1000},   {1535, 60, 767, 1329},
        {1535, 120, -767, 1329}, {1000, 180, -1000, 0}, {512, 270, 0, -512},
        {777, 359, 776, -13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleByCos(c.speed, c.degrees), c.cosProduct) << c.degrees;
        EXPECT_EQ(scaleBySin(c.speed, c.degrees), c.sinProduct) << c.degrees;
    }
}

TEST_F(BehaviourTest, experienceDropDriftingInTheWindDiesAtTheLeftEdge) {
    setBackgroundMode(5);
    struct Case {
        int32_t x;
        bool diesAtOnce;
    };
    // 40960 is exactly five tiles: a drop left of that dies on its first tick, and one at 40960
    // survives.
    for (Case c : {Case{40959, true}, Case{40960, false}, Case{30000, true}}) {
        clearEntities();
        Entity* drop = spawnEntity(1, c.x, 40000, 0, 0, 0, nullptr, 0);
        ASSERT_NE(drop, nullptr);
        updateEntities();
        EXPECT_EQ(drop->condition == 0, c.diesAtOnce) << c.x;
    }
    // Left to drift, it first moves right, then turns and dies at the edge.
    setBackgroundMode(6);
    clearEntities();
    Entity* drop = spawnEntity(1, 45000, 40000, 0, 0, 0, nullptr, 0);
    ASSERT_NE(drop, nullptr);
    int ticks = 0;
    int32_t lastX = drop->x;
    // On every tick it survives, the drop was still right of 40959; on the tick it dies, it had
    // reached 40959 or less.
    while (drop->condition != 0 && ticks < 200) {
        lastX = drop->x;
        updateEntities();
        ++ticks;
        if (drop->condition != 0) {
            EXPECT_GT(lastX, 40959);
        }
    }
    EXPECT_EQ(drop->condition, 0);
    EXPECT_LE(lastX, 40959);
}

TEST_F(BehaviourTest, experienceDropRowFollowsItsSize) {
    struct Case {
        int32_t exp, top;
    };
    // The row depends on exp: 1 to 4 use row 0, 5 to 19 use row 32, and 20 or more use row 64.
    for (Case c : {Case{1, 0}, Case{4, 0}, Case{5, 32}, Case{19, 32}, Case{20, 64}, Case{50, 64}}) {
        clearEntities();
        Entity* drop = spawnEntity(1, 80000, 40000, 0, 0, 0, nullptr, 0);
        ASSERT_NE(drop, nullptr);
        drop->exp = c.exp;
        updateEntities();
        EXPECT_EQ(drop->src.top, c.top) << c.exp;
        EXPECT_EQ(drop->src.bottom, c.top + 32) << c.exp;
        EXPECT_EQ(drop->src.left, 32 * drop->animFrame);
    }
}

TEST_F(BehaviourTest, experienceDropBlinksAfterFourHundredTicksAndVanishesAfterFiveHundred) {
    Entity* drop = stand(1, 9);
    int ticks = 0;
    while (drop->condition != 0 && ticks < 600) {
        updateEntities();
        ++ticks;
        // Derived from the drop's own counter after the update: past 400, an odd count1 / 2 means
        // this tick's right edge is zeroed.
        const bool blinking = drop->count1 > 400 && (drop->count1 / 2) % 2 != 0;
        if (drop->condition == 0)
            break;
        if (blinking)
            EXPECT_EQ(drop->src.right, 0) << ticks;
        else
            EXPECT_EQ(drop->src.right, 32 * drop->animFrame + 32) << ticks;
        // The room's walls keep the drop within the tiles next to them.
        EXPECT_GE(drop->x, (LeftWall + 1) * 8192);
        EXPECT_LE(drop->x, (RightWall - 1) * 8192);
    }
    EXPECT_EQ(drop->condition, 0);
    // It waits for frame 5 to end its turn: at most one more cycle of 18.
    EXPECT_GT(ticks, 500);
    EXPECT_LE(ticks, 519);
    EXPECT_EQ(drop->animFrame, 5);
}

// A stage script's "<ANP" sets the watcher (event 100) hopping, facing
// right, long after it has counted the 8 ticks of its watch: it leaves the
// ground on the ninth tick of the new state, the tick of the command being
// the first.
TEST_F(BehaviourTest, watcherSetHoppingByAScriptJumpsOnTheNinthTickAndLands) {
    Entity* watcher = stand(5, 9, 2);
    watcher->event = 100;
    // Twenty ticks are well past the 8-tick count, so the watcher is idle on the floor before the
    // script runs.
    for (int i = 0; i < 20; ++i)
        updateEntities();
    ASSERT_EQ(watcher->state, 1);
    ASSERT_EQ(watcher->actWait, 8);
    ASSERT_TRUE(watcher->hitFlags & EntityHitFloor);
    // The event carries entity event 100, state 2 and direction 2. The script is scrambled before
    // writing, as the loader expects to read it.
    const std::string script = "#0100\r\n<ANP0100:0002:0002<END\r\n";
    std::vector<uint8_t> bytes(script.begin(), script.end());
    scrambleScript(bytes.data(), bytes.size());
    mkdir("data/Stage", 0755);
    writeBytes("data/Head.tsc", bytes);
    writeBytes("data/ArmsItem.tsc", {});
    // loadCommonScripts reads both files; an empty ArmsItem.tsc is enough here.
    loadCommonScripts();
    startEvent(100);
    // Drops the sounds played so far, so the checks below hear only the hop's sounds.
    takePlayedSounds();
    // The game's order within a tick: the script, then the entities.
    int tick = 0;
    while (watcher->state == 1 && tick < 20) {
        runScript();
        updateEntities();
        ++tick;
    }
    ASSERT_EQ(watcher->state, 2) << "the script did not set the state";
    // Ticks 2 to 8 of the new state stay silent on the ground; sound 21 and the jump come on the
    // ninth.
    for (int stateTick = 2; stateTick <= 8; ++stateTick) {
        runScript();
        updateEntities();
        EXPECT_TRUE(takePlayedSounds().empty()) << stateTick;
        EXPECT_EQ(watcher->state, 2) << stateTick;
    }
    runScript();
    updateEntities();
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{21});
    EXPECT_EQ(watcher->state, 3);
    EXPECT_EQ(watcher->animFrame, 2);
    EXPECT_EQ(watcher->xVel, 256);  // facing right: no player to face
    // The jump speed -1535 already has this tick's gravity of 64 added.
    EXPECT_EQ(watcher->yVel, -1535 + 64);
    EXPECT_EQ(watcher->src.top, 128);
    int ticks = 0;
    std::vector<int> sounds;
    // Only the landing sound 22 may play before it is back in state 1.
    while (watcher->state == 3 && ticks < 100) {
        updateEntities();
        ++ticks;
        std::vector<int> heard = takePlayedSounds();
        sounds.insert(sounds.end(), heard.begin(), heard.end());
    }
    EXPECT_EQ(sounds, std::vector<int>{22});
    EXPECT_EQ(watcher->state, 1);
    EXPECT_EQ(watcher->xVel, 0);
    // 256 a tick from the jump tick on; the landing tick stops first.
    EXPECT_EQ(watcher->x, 9 * 8192 + 256 * ticks);
    resetScriptState();
    releaseScripts();
}

// A player passing far below the watcher (more than 24576 below, within
// 24576 to either side) takes its eye off: it keeps counting its 8 ticks
// afresh and never shows its watching frame while the player stays there.
TEST_F(BehaviourTest, watcherLooksAwayFromAPlayerFarBelow) {
    struct Case {
        int32_t dx, dy;
        bool watches;
    };
    const Case cases[] = {{0, 24576, true},       {0, 24577, false},     {24575, 24577, false},
                          {-24575, 40000, false}, {24576, 24577, true},  {-24576, 30000, true}};
    Player player;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        clearEntities();
        setCurrentPlayer(nullptr);
        Entity* watcher = stand(5, 9);
        updateEntities();
        // Standing, the floor has put it back on its tile's centre when it
        // looks.
        const int32_t y = (Floor - 1) * 8192;
        player.x = watcher->x + c.dx;
        player.y = y + c.dy;
        setCurrentPlayer(&player);
        std::vector<int32_t> frames;
        for (int tick = 0; tick < 20; ++tick) {
            updateEntities();
            frames.push_back(watcher->animFrame);
        }
        std::vector<int32_t> expected(20, 0);
        if (c.watches)
            std::fill(expected.begin() + 7, expected.end(), 1);
        EXPECT_EQ(frames, expected);
    }
    setCurrentPlayer(nullptr);
}

// The experience drop's bounce, one tick of its routine with the contacts
// of that tick: gravity 42 (21 in water); a floor throws it up at 140 and
// keeps two thirds of its sideways speed (truncated); walls and ceilings
// turn it back; both speeds stay within 1535.
TEST_F(BehaviourTest, experienceDropBouncesOffWhatItTouches) {
    struct Case {
        const char* name;
        uint32_t hit;
        int32_t xVel, yVel;
        int32_t afterXVel, afterYVel;
    };
    // Gravity is added before the contacts turn it: the ceiling case has -500 + 42 = -458 turned
    // to 458, and the floor cases replace 442 with -140. 2/3 of -301 is -200.67, which truncates
    // to -200. A left wall only turns a drop moving into it, and the fast case clamps -2000 to
    // -1535 and 1600 + 42 to 1535.
    const Case cases[] = {
        {"in the air", 0, 300, 100, 300, 142},
        {"in water", EntityHitWater, 300, 100, 300, 121},
        {"on a floor, moving right", EntityHitFloor, 300, 400, 200, -140},
        {"on a floor, moving left", EntityHitFloor, -301, 400, -200, -140},
        {"into a left wall", EntityHitWallLeft, -300, 0, 300, 42},
        {"off a left wall", EntityHitWallLeft, 300, 0, 300, 42},
        {"into a right wall", EntityHitWallRight, 300, 0, -300, 42},
        {"under a ceiling, rising", EntityHitCeiling, 0, -500, 0, 458},
        {"fast", 0, -2000, 1600, -1535, 1535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity e;
        e.kind = 1, e.state = 1, e.condition = EntityAlive, e.count2 = 0;
        e.x = 9 * 8192, e.y = 6 * 8192;
        e.xVel = c.xVel, e.yVel = c.yVel, e.hitFlags = c.hit;
        behaviourTable()[1](e);
        EXPECT_EQ(e.xVel, c.afterXVel);
        EXPECT_EQ(e.yVel, c.afterYVel);
        // The drop moves by its new speed in the same call.
        EXPECT_EQ(e.x, 9 * 8192 + c.afterXVel);
    }
}

// Held against a floor or a wall tick after tick, the drop climbs 512 units
// a tick from the third such tick on, over its own speed; a free tick ends
// the climb.
TEST_F(BehaviourTest, experienceDropClimbsOutOfWhatHoldsIt) {
    Entity e;
    e.kind = 1, e.state = 1, e.condition = EntityAlive;
    e.x = 9 * 8192, e.y = 6 * 8192;
    // A wall counts like a floor toward the three held ticks, and the free fifth tick restarts the
    // count, so the floor after it is the first held tick again.
    const uint32_t hits[] = {EntityHitFloor, EntityHitFloor, EntityHitWallLeft, EntityHitFloor, 0,
                             EntityHitFloor};
    std::vector<int32_t> climbs;
    for (uint32_t hit : hits) {
        const int32_t y = e.y;
        e.hitFlags = hit;
        behaviourTable()[1](e);
        // y + e.yVel - e.y is how much higher the drop ends than its new speed alone would take
        // it.
        climbs.push_back(y + e.yVel - e.y);
    }
    EXPECT_EQ(climbs, (std::vector<int32_t>{0, 0, 512, 512, 0, 0}));
}

TEST_F(BehaviourTest, watcherWatchesAPlayerNearbyAndFacesIt) {
    Player player;
    player.x = 5 * 8192;
    player.y = (Floor - 1) * 8192;
    setCurrentPlayer(&player);
    // The player is four tiles to the watcher's left.
    Entity* watcher = stand(5, 9, 2);
    for (int tick = 1; tick <= 8; ++tick) {
        updateEntities();
        EXPECT_EQ(watcher->animFrame, 0) << tick;
    }
    updateEntities();
    EXPECT_EQ(watcher->animFrame, 1);
    // It has turned to direction 0, toward the player at column 5.
    EXPECT_EQ(watcher->direction, 0);
    EXPECT_EQ(watcher->src.top, 96);
    EXPECT_EQ(watcher->src.left, 32);
}

TEST_F(BehaviourTest, scriptedCharacterDashingRightNeverBounces) {
    // Set straight to state 30 after one set-up tick; every tick after that shows state 31 at
    // 1536.
    Entity* c = stand(61, 14, 2);
    updateEntities();
    c->state = 30;
    for (int tick = 0; tick < 30; ++tick) {
        updateEntities();
        EXPECT_EQ(c->state, 31);
        EXPECT_EQ(c->xVel, 1536);
    }
    EXPECT_TRUE(c->hitFlags & EntityHitWallRight);
    EXPECT_TRUE(takePlayedSounds().empty());
    // There are no puffs either.
    EXPECT_EQ(countKind(4), 0);
}

TEST_F(BehaviourTest, scriptedCharacterDashingLeftBouncesOffTheWall) {
    Entity* c = stand(61, 5, 0);
    updateEntities();
    c->state = 30;
    int ticks = 0;
    while (c->state == 31 || c->state == 30) {
        // The cap ends a dash that never bounces as a failure instead of a hang.
        ASSERT_LT(++ticks, 30);
        updateEntities();
    }
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{18});
    EXPECT_EQ(c->state, 7);
    EXPECT_EQ(c->direction, 1);
    EXPECT_EQ(c->xVel, 512);
    EXPECT_EQ(c->yVel, -1024 + 64);
    EXPECT_EQ(c->src.top, 96);
    // Four puffs spawn with the bounce.
    EXPECT_EQ(countKind(4), 4);
    for (const Entity& puff : entityList(3)) {
        // Puffs lie within 2048 either side of the point 512 left of the character's x.
        EXPECT_LE(std::abs(puff.x - c->x + 512), 2048);
    }
}

TEST_F(BehaviourTest, scriptedCharacterStatesSetTheirFramesAndSpeeds) {
    struct Case {
        int32_t state, direction;
        int32_t nextState, frame, xVel;
    };
    // Each state sets its frame and speed on the next tick and mostly moves to the state after it.
    // State 99 is unknown to the routine and leaves frame 0 and speed 0.
    const Case cases[] = {
        {5, 0, 5, 3, 0},      {8, 2, 9, 4, 512},     {10, 0, 11, 4, -1024},
        {6, 2, 7, 2, 512},    {60, 0, 61, 6, 1024},  {99, 0, 99, 0, 0},
    };
    for (const Case& k : cases) {
        clearEntities();
        Entity* c = stand(61, 9, k.direction);
        updateEntities();
        c->state = k.state;
        updateEntities();
        EXPECT_EQ(c->state, k.nextState) << k.state;
        EXPECT_EQ(c->animFrame, k.frame) << k.state;
        EXPECT_EQ(c->xVel, k.xVel) << k.state;
        // Frames map to sheet columns through this table; frame 5 uses column 4, so src.left = 448
        // + 128 = 576.
        const int32_t columns[] = {0, 1, 2, 3, 0, 4, 0, 5, 3, 3, 3};
        EXPECT_EQ(c->src.left, 448 + 32 * columns[k.frame]) << k.state;
    }
}

TEST_F(BehaviourTest, scriptedCharacterWalksAndRunsThroughFramesFourToSeven) {
    struct Case {
        int32_t state;
        std::vector<int32_t> frames;
    };
    // State 8 holds each frame 5 ticks and state 10 holds 3, wrapping from 7 back to 4; the first
    // frame shows one tick fewer in each list.
    const Case cases[] = {
        {8, {4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 4}},
        {10, {4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 4}},
    };
    for (const Case& k : cases) {
        clearEntities();
        Entity* c = stand(61, 9);
        updateEntities();
        c->state = k.state;
        std::vector<int32_t> frames;
        for (size_t i = 0; i < k.frames.size(); ++i) {
            updateEntities();
            frames.push_back(c->animFrame);
        }
        EXPECT_EQ(frames, k.frames) << k.state;
    }
}

TEST_F(BehaviourTest, scriptedCharacterShakesAndChangesItsLook) {
    Entity* c = stand(61, 9);
    updateEntities();
    c->state = 40;
    updateEntities();
    // Entering state 40 plays sound 73 and shows frame 9, then frame 8.
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{73});
    EXPECT_EQ(c->animFrame, 9);
    updateEntities();
    EXPECT_EQ(c->animFrame, 8);
    for (int tick = 3; tick <= 100; ++tick)
        updateEntities();
    // After 100 ticks it is in state 42 with no puffs yet; the next tick moves it to state 50,
    // switches its surface to 20 and spawns four puffs.
    EXPECT_EQ(c->state, 42);
    EXPECT_EQ(countKind(4), 0);
    updateEntities();
    EXPECT_EQ(c->state, 50);
    EXPECT_EQ(c->surface, 20u);
    EXPECT_EQ(c->src.left, 544);
    EXPECT_EQ(c->src.top, 256);
    EXPECT_EQ(c->src.bottom, 288);
    EXPECT_EQ(countKind(4), 4);
    c->direction = 1;
    // With direction 1 it uses the row below, 288.
    updateEntities();
    EXPECT_EQ(c->src.left, 544);
    EXPECT_EQ(c->src.top, 288);
}

TEST_F(BehaviourTest, scriptedCharacterAddsItsCompanionWhenThereIsRoom) {
    Entity* c = stand(61, 9);
    updateEntities();
    c->state = 20;
    updateEntities();
    // The companion, kind 145, goes to list 2 at 0,0 with direction 2, and c as its parent; the
    // character returns to state 0.
    ASSERT_EQ(entityList(2).size(), 1u);
    const Entity& companion = entityList(2).front();
    EXPECT_EQ(companion.kind, 145);
    EXPECT_EQ(companion.x, 0);
    EXPECT_EQ(companion.y, 0);
    EXPECT_EQ(companion.direction, 2);
    EXPECT_EQ(companion.parent, c);
    EXPECT_EQ(c->state, 0);

    // With list 2 full the state still moves on.
    reloadTable(1);
    c->state = 20;
    updateEntities();
    EXPECT_EQ(entityList(2).size(), 1u);
    EXPECT_EQ(c->state, 0);
}

TEST_F(BehaviourTest, villagerTurnsAtWalls) {
    struct Case {
        int tx;
        int32_t direction, turnedTo, xVel;
    };
    // Next to either wall, walking toward it in state 4, both kinds turn away and take their new
    // direction's row: 128 for direction 0 and 160 for direction 1.
    for (Case c : {Case{LeftWall + 1, 0, 1, 512}, Case{RightWall - 1, 1, 0, -512}}) {
        for (EntityKind kind : {221, 240}) {
            clearEntities();
            Entity* v = stand(kind, c.tx, c.direction);
            v->state = 4;
            v->animFrame = 2;
            updateEntities();  // the collision of this tick finds the wall next tick
            updateEntities();
            EXPECT_EQ(v->direction, c.turnedTo) << kind << " at " << c.tx;
            EXPECT_EQ(v->xVel, c.xVel) << kind;
            EXPECT_EQ(v->src.top, 128 + 32 * c.turnedTo) << kind;
        }
    }
}

TEST_F(BehaviourTest, villagerWalksSeventeenToThirtyThreeTicksOnItsFrames) {
    // Frames map to columns through this table, and src.left = 320 + 32 * column; frames 0, 3 and
    // 5 share column 0.
    const int32_t columns[] = {0, 1, 2, 0, 3, 0};
    Entity* v = stand(240, 9);
    int walks = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        const int32_t before = v->state;
        updateEntities();
        ASSERT_GE(v->animFrame, 0);
        ASSERT_LE(v->animFrame, 5);
        EXPECT_EQ(v->src.left, 320 + 32 * columns[v->animFrame]);
        // A walk begins when the state becomes 4; its length counts the starting tick and the tick
        // that leaves state 4.
        if (before != 4 && v->state == 4) {
            ++walks;
            int ticks = 1;
            while (v->state == 4) {
                updateEntities();
                ++ticks;
            }
            EXPECT_GE(ticks, 17);
            EXPECT_LE(ticks, 33);
        }
    }
    // 3000 ticks give enough idle-to-walk cycles that this check does not rest on one walk.
    EXPECT_GT(walks, 5);
}

TEST_F(BehaviourTest, batDropsWhenThePlayerPassesBelowAndThenFliesAfterIt) {
    Player player;
    setCurrentPlayer(&player);
    Entity* bat = spawnEntity(31, 9 * 8192, 6 * 8192, 0, 0, 0, nullptr, 0);
    ASSERT_NE(bat, nullptr);
    player.x = 14 * 8192;
    player.y = (Floor - 1) * 8192;
    // With the player five tiles away, the bat only idles in states 1 and 2 without changing its
    // height.
    for (int i = 0; i < 10; ++i)
        updateEntities();
    EXPECT_EQ(bat->state == 1 || bat->state == 2, true);
    EXPECT_EQ(bat->y, 6 * 8192);
    // Passing below it wakes it; it waits until the player has moved on.
    player.x = 9 * 8192 + 2048;
    updateEntities();
    EXPECT_EQ(bat->state, 3);
    EXPECT_EQ(bat->animFrame, 0);
    // At 10240 to its right the player still holds it in state 3; at 10241 it starts state 4 with
    // frame 1.
    player.x = 9 * 8192 + 10240;
    updateEntities();
    EXPECT_EQ(bat->state, 3);
    player.x = 9 * 8192 + 10241;
    updateEntities();
    EXPECT_EQ(bat->state, 4);
    EXPECT_EQ(bat->animFrame, 1);
    player.x = 15 * 8192;
    int ticks = 0;
    while (bat->state == 4 && ticks < 100) {
        updateEntities();
        ++ticks;
    }
    EXPECT_EQ(bat->state, 5);
    EXPECT_GE(ticks, 19);
    // targetY is the bat's height before this tick's move, and it lies less than a tile above the
    // player's height.
    EXPECT_EQ(bat->targetY, bat->y - bat->yVel);
    EXPECT_LT(player.y - 8192, bat->targetY);
    // Flying, it faces the player (right is 1) and speeds toward it.
    for (int i = 0; i < 40; ++i) {
        updateEntities();
        EXPECT_GE(bat->animFrame, 2);
        EXPECT_LE(bat->animFrame, 4);
        EXPECT_LE(std::abs(bat->xVel), 512);
        EXPECT_LE(std::abs(bat->yVel), 512);
    }
    EXPECT_EQ(bat->direction, 1);
    EXPECT_EQ(bat->xVel, 512);
    EXPECT_EQ(bat->src.top, 192);
}

TEST_F(BehaviourTest, anEmptyRoutineKindStaysInvisibleAndStillUntilRemoved) {
    // The 700 given at spawn is the number KillEntity names below.
    spawnEntityFull(2, 9 * 8192, 5 * 8192, 0, 0, 0, 0, 0, 700, 0);
    Entity* e = &entityList(0).back();
    for (int i = 0; i < 50; ++i)
        updateEntities();
    EXPECT_EQ(e->x, 9 * 8192);
    EXPECT_EQ(e->y, 5 * 8192);
    EXPECT_EQ(e->src.right - e->src.left, 0);
    EXPECT_EQ(e->src.bottom - e->src.top, 0);
    EXPECT_EQ(e->state, 0);
    entityCommand(KillEntity, {700, 0, 0, 0});
    updateEntities();
    // The removal shows in the count after the next update.
    EXPECT_EQ(countEntities(), 0);
}

TEST_F(BehaviourTest, placeholderTimerAndShot) {
    // Kind 0 moves down one tile once when facing right; never drawn.
    Entity* facingRight = spawnEntity(0, 9 * 8192, 3 * 8192, 0, 0, 1, nullptr, 0);
    // Facing left it never moves, and the kind is never drawn: its right edge stays 0.
    Entity* facingLeft = spawnEntity(0, 10 * 8192, 3 * 8192, 0, 0, 0, nullptr, 0);
    // Kind 3 lives 100 ticks.
    Entity* timer = spawnEntity(3, 9 * 8192, 3 * 8192, 0, 0, 0, nullptr, 1);
    for (int tick = 1; tick <= 100; ++tick)
        updateEntities();
    EXPECT_EQ(facingRight->y, 4 * 8192);
    EXPECT_EQ(facingLeft->y, 3 * 8192);
    EXPECT_EQ(facingRight->src.right, 0);
    // Still alive after 100 ticks, it dies on the 101st.
    EXPECT_NE(timer->condition, 0);
    updateEntities();
    EXPECT_EQ(timer->condition, 0);

    // Kind 14's speed is a magnitude; it dies at a wall.
    struct Case {
        int32_t direction, step;
    };
    for (Case c : {Case{0, -700}, Case{2, 700}}) {
        clearEntities();
        // The speed 700 is a magnitude: direction 0 sends the shot left and 2 sends it right,
        // while 3 is added to y each tick.
        Entity* shot = spawnEntity(14, 9 * 8192, 5 * 8192, 700, 3, c.direction, nullptr, 2);
        updateEntities();
        EXPECT_EQ(shot->x, 9 * 8192 + c.step);
        EXPECT_EQ(shot->y, 5 * 8192 + 3);
        EXPECT_EQ(shot->src.left, 320);
        EXPECT_EQ(shot->src.top, 416);
        EXPECT_EQ(shot->src.right, 352);
        EXPECT_EQ(shot->src.bottom, 448);
        int ticks = 0;
        while (shot->condition != 0 && ticks < 200) {
            updateEntities();
            ++ticks;
        }
        EXPECT_EQ(shot->condition, 0);
        EXPECT_GT(ticks, 50);  // six or seven tiles away at 700 a tick
    }
}

TEST_F(BehaviourTest, playerBoxIsStrictAndEmptyWithoutAPlayer) {
    Entity e;
    e.x = 100000;
    e.y = 50000;
    // With no player set, even a box reaching 1 << 30 each way contains nothing.
    EXPECT_FALSE(playerInBox(e, 1 << 30, 1 << 30, 1 << 30, 1 << 30));
    EXPECT_FALSE(playerView().present);
    Player player;
    setCurrentPlayer(&player);
    struct Case {
        int32_t px, py;
        bool inside;
    };
    // The box reaches 100 left, 200 up, 300 right and 400 down.
    const Case cases[] = {
        {100000, 50000, true},  {99901, 50000, true},  {99900, 50000, false},
        {100299, 50000, true},  {100300, 50000, false}, {100000, 49801, true},
        {100000, 49800, false}, {100000, 50399, true},  {100000, 50400, false},
    };
    // The box is strict on all four sides: a player exactly 100 left, at 99900, is outside.
    for (const Case& c : cases) {
        player.x = c.px;
        player.y = c.py;
        EXPECT_EQ(playerInBox(e, 100, 200, 300, 400), c.inside) << c.px << "," << c.py;
    }
}

TEST(BehaviourIdioms, frameAdvanceWrapsAndHomingClamps) {
    Entity e;
    e.animFrame = 4;
    std::vector<int32_t> frames;
    for (int i = 0; i < 12; ++i) {
        advanceFrame(e, 2, 2, 5);
        frames.push_back(e.animFrame);
    }
    // The frame moves on at every third call and wraps from 5 back to 2.
    EXPECT_EQ(frames, (std::vector<int32_t>{4, 4, 5, 5, 5, 2, 2, 2, 3, 3, 3, 4}));

    int32_t speed = 500;
    // 500 + 16 = 516 is clamped to 512.
    homeToward(speed, 0, 100, 16, 512);
    EXPECT_EQ(speed, 512);
    homeToward(speed, 100, 100, 16, 512);  // at the goal it turns back
    EXPECT_EQ(speed, 496);
    speed = -510;
    // -510 - 16 = -526 is clamped to -512.
    homeToward(speed, 100, 0, 16, 512);
    EXPECT_EQ(speed, -512);

    e.yVel = 1500;
    applyGravity(e, 32);
    EXPECT_EQ(e.yVel, 1532);
    applyGravity(e, 32);
    // 1532 + 32 = 1564 is capped at 1535.
    EXPECT_EQ(e.yVel, 1535);
}

}  // namespace
