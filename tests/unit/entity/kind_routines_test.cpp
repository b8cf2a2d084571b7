// The routines of the folk, creatures, doubles, pick-ups, scenery, strikes
// and drops over ticks: the numbers, sounds, spawns and rectangles a player
// would see.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "entity/behaviours/behaviour_helpers.h"
#include "entity/behaviours/behaviour_table.h"
#include "entity_test_support.h"

namespace {

// Short names for the test room's floor row and left-wall column.
const int Floor = RoomFloor;
const int LeftWall = RoomLeftWall;
// Tile number 3 is given attribute 0x60 in SetUp and is laid out as water by the water-drop test.
const int WaterTile = 3;

class KindRoutineTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Every kind these tests place gets bits 0 and 8-pixel boxes.
        for (int kind : {4, 5, 14, 52, 55, 62, 64, 65, 70, 71, 73, 76, 77, 78, 79, 85, 87, 100, 103, 111,
                         112, 119, 120, 121, 146, 150, 151, 166, 194, 211, 220, 260, 300, 359})
            setRow(table, kind, 0, 8);
        // Kind 4 is the puff that smokeBurst spawns; it passes through tiles.
        table.bits[4] = IgnoreSolid;
        reloadTable();
        setAttribute(WaterTile, 0x60);
        // The room has a floor and a left wall only; the runner test adds the right wall itself.
        buildRoom(false);
        // A fixed seed makes the routines' random choices repeat on every run.
        std::srand(11);
    }

    // Puts the player at (x, y) units.
    void placePlayer(int32_t x, int32_t y, int32_t appearance = 0) {
        player.x = x;
        player.y = y;
        player.appearance = appearance;
        setCurrentPlayer(&player);
    }

    Entity* spawnAt(EntityKind kind, int32_t x, int32_t y, int32_t direction = 0, int32_t xVel = 0) {
        // Always layer 0, no parent and yVel 0; routines that need another start speed get it from
        // the test.
        Entity* e = spawnEntity(kind, x, y, xVel, 0, direction, nullptr, 0);
        EXPECT_NE(e, nullptr);
        return e;
    }

    // Runs ticks until the entity dies or `limit` ticks pass; the tick it
    // died on, or 0.
    static int ticksToDeath(const Entity* e, int limit) {
        // Ticks count from 1, so a result of 11 means the entity died during the eleventh update.
        for (int tick = 1; tick <= limit; ++tick) {
            updateEntities();
            if (e->condition == 0)
                return tick;
        }
        return 0;
    }

    // Counts only living entities in every layer, since dead ones stay in their list until the
    // next update.
    static int countKind(EntityKind kind) {
        int n = 0;
        for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer)
            for (const Entity& e : entityList(layer))
                n += e.kind == kind && e.condition != 0;
        return n;
    }

    Player player;
};

// Compares all four edges, since the tests need Rect equality.
bool sameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(KindRoutineTest, waterDropGlintsInFiveFourPixelFrames) {
    for (int32_t direction : {0, 2}) {
        clearEntities();
        Entity* drop = spawnAt(73, 9 * 8192, 2 * 8192, direction);
        // Ignoring tiles keeps the drop from ending on a surface before all five frames are seen.
        drop->bits |= IgnoreSolid;
        std::set<int32_t> lefts;
        for (int tick = 0; tick < 60; ++tick) {
            updateEntities();
            lefts.insert(drop->src.left);
            EXPECT_EQ(drop->src.right - drop->src.left, 4);
            // Direction 2 takes the row at 36, any other direction the row at 32; every frame is a
            // 4 x 4 cell.
            EXPECT_EQ(drop->src.top, direction == 2 ? 36 : 32);
            EXPECT_EQ(drop->src.bottom, drop->src.top + 4);
        }
        EXPECT_EQ(lefts, (std::set<int32_t>{144, 148, 152, 156, 160}));
    }
}

TEST_F(KindRoutineTest, waterDropEndsOnWallFloorOrWaterAfterTenTicksAndAtTwoHundredFiftySix) {
    // A block of water tiles in columns 14 to 16, rows 0 to 5, which the "in water" case starts
    // inside.
    for (int y = 0; y < 6; ++y)
        for (int x = 14; x < 17; ++x)
            setTile(WaterTile, x, y, 2);
    struct Case {
        const char* name;
        int32_t x, y;
        int32_t xVel;
        bool ignoreSolid;
        int deathTick;
    };
    const Case cases[] = {
        {"resting on the floor", 9 * 8192, (Floor - 1) * 8192 + 4096 - 512, 0, false, 11},
        {"drifting against the left wall", (LeftWall + 1) * 8192 + 4096, 3 * 8192, -512, false, 11},
        {"in water", 15 * 8192, 2 * 8192, 0, true, 11},
        {"in open air", 9 * 8192, 2 * 8192, 0, true, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearEntities();
        Entity* drop = spawnAt(73, c.x, c.y, 0, c.xVel);
        if (c.ignoreSolid)
            drop->bits |= IgnoreSolid;
        // Touching a wall, floor or water, the drop lives through ten ticks and dies in the
        // eleventh; in open air it lasts to tick 256.
        EXPECT_EQ(ticksToDeath(drop, 400), c.deathTick);
    }
}

TEST_F(KindRoutineTest, dripSourceDropsOnlyWhileThePlayerIsInsideItsBox) {
    const int32_t sx = 9 * 8192, sy = 4 * 8192;
    struct Case {
        int32_t dx, dy;
        bool drops;
    };
    // 0x28000 = 163840 units, 320 pixels, to either side and below; above, the reach is 81920
    // units, 160 pixels. Each pair of cases sits one unit inside the edge and exactly on it.
    const Case cases[] = {
        {0, 0, true},          {0x27FFF, 0, true},  {0x28000, 0, false}, {-0x27FFF, 0, true},
        {-0x28000, 0, false},  {0, -81919, true},   {0, -81920, false},  {0, 0x27FFF, true},
        {0, 0x28000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        clearEntities();
        placePlayer(sx + c.dx, sy + c.dy);
        Entity* source = spawnAt(359, sx, sy);
        source->bits |= IgnoreSolid;
        int drops = 0;
        for (int tick = 0; tick < 1500; ++tick) {
            updateEntities();
            // The source spawns its drops into layer 1, apart from itself in layer 0.
            for (const Entity& drop : entityList(1)) {
                ++drops;
                EXPECT_EQ(drop.kind, 73);
                // Each drop starts a whole number of pixels from the source, at most 6 pixels
                // (3072 units) to either side.
                EXPECT_EQ((drop.x - sx) % 512, 0);
                EXPECT_LE(std::abs(drop.x - sx), 3072);
                EXPECT_EQ(drop.y, sy - 3584 + 32);  // its own first tick has run
            }
            // Emptying layer 1 every tick counts each drop once and keeps the list from reaching
            // its limit.
            entityList(1).clear();
        }
        EXPECT_EQ(drops > 0, c.drops);
        // The source itself never shows a picture.
        EXPECT_TRUE(sameRect(source->src, Rect{}));
    }
}

TEST_F(KindRoutineTest, droppedLifeCapsuleBlinksFromTick501AndDiesAt551) {
    Entity* capsule = spawnAt(87, 9 * 8192, 4 * 8192, 0);
    capsule->bits |= IgnoreSolid;
    struct Step {
        int tick;
        bool shown;
    };
    // Direction 0 marks a dropped capsule: it shows steadily to tick 500, then alternates hidden
    // and shown from 501.
    const Step steps[] = {{1, true},    {2, true},   {499, true},  {500, true},
                          {501, false}, {502, true}, {503, false}, {550, true}};
    int tick = 0;
    for (const Step& s : steps) {
        while (tick < s.tick) {
            updateEntities();
            ++tick;
        }
        // An empty src, with right not past left, means the capsule is hidden that tick.
        EXPECT_EQ(capsule->src.right > capsule->src.left, s.shown) << s.tick;
        EXPECT_NE(capsule->condition, 0) << s.tick;
    }
    // Tick 551 removes it, fifty ticks after the blinking began.
    updateEntities();
    EXPECT_EQ(capsule->condition, 0);
}

TEST_F(KindRoutineTest, placedLifeCapsuleStaysAndTheLargeOneUsesTheSecondPair) {
    struct Case {
        int32_t exp;
        std::vector<int32_t> lefts;
    };
    // exp selects the frame pair: 2 picks lefts 0 and 32, and 6 picks 64 and 96; both alternate on
    // row 448.
    const Case cases[] = {{2, {0, 0, 32, 32, 32, 0, 0}}, {6, {64, 64, 96, 96, 96, 64, 64}}};
    for (const Case& c : cases) {
        clearEntities();
        Entity* capsule = spawnAt(87, 9 * 8192, 4 * 8192, 1);
        capsule->bits |= IgnoreSolid;
        capsule->exp = c.exp;
        std::vector<int32_t> lefts;
        for (size_t i = 0; i < c.lefts.size(); ++i) {
            updateEntities();
            lefts.push_back(capsule->src.left);
            EXPECT_EQ(capsule->src.top, 448);
        }
        EXPECT_EQ(lefts, c.lefts) << c.exp;
        // Placed with direction 1, the capsule never expires: it is still alive after 1000 ticks.
        EXPECT_EQ(ticksToDeath(capsule, 1000), 0);
    }
}

TEST_F(KindRoutineTest, departingDoubleHopsAfterTwentyOneTicksThenShrinksAwayOverSixtyFour) {
    placePlayer(2 * 8192, 2 * 8192, 1);  // second costume: rows 64 and 96
    const int32_t ground = (Floor - 1) * 8192 + 4096 - 512;
    Entity* twin = spawnAt(111, 9 * 8192, ground, 0);
    updateEntities();
    EXPECT_LT(twin->y, ground - 4096);  // lifted 8192 on its first tick, falling since
    int tick = 1;
    while (twin->state == 1 && tick < 100) {
        updateEntities();
        ++tick;
    }
    // The double stands for 20 ticks in state 1 and hops on the 21st.
    EXPECT_EQ(tick, 21);
    EXPECT_EQ(twin->state, 2);
    EXPECT_EQ(twin->animFrame, 1);
    // The hop sets yVel to -767, and that tick's gravity of 64 has already been added.
    EXPECT_EQ(twin->yVel, -767 + 64);
    EXPECT_EQ(twin->src.left, 32);
    EXPECT_EQ(twin->src.top, 64);
    while (twin->state == 2 && tick < 200) {
        updateEntities();
        ++tick;
    }
    EXPECT_EQ(twin->state, 3);
    EXPECT_EQ(twin->animFrame, 0);
    const int landed = tick;
    takePlayedSounds();
    while (twin->state == 3 && tick < 400) {
        updateEntities();
        ++tick;
    }
    // It stays 41 ticks in state 3 after landing, and plays sound 73 once as it starts to shrink.
    EXPECT_EQ(tick - landed, 41);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{73});
    const int shrinkStart = tick;
    std::vector<int32_t> heights, shifts;
    while (twin->condition != 0 && tick < 600) {
        heights.push_back(twin->src.bottom - twin->src.top);
        shifts.push_back(twin->src.left);
        updateEntities();
        ++tick;
    }
    // The picture loses a pixel of height every two ticks, so 32 rows last 64 ticks; src.left
    // alternates between 0 and 1 as it shrinks.
    EXPECT_EQ(tick - shrinkStart, 64);
    ASSERT_GE(heights.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(heights.begin(), heights.begin() + 4),
              (std::vector<int32_t>{32, 31, 31, 30}));
    EXPECT_EQ(std::vector<int32_t>(shifts.begin(), shifts.begin() + 4),
              (std::vector<int32_t>{0, 1, 0, 1}));
}

TEST_F(KindRoutineTest, arrivingDoubleGrowsWaitsAndLands) {
    placePlayer(2 * 8192, 2 * 8192, 0);
    Entity* twin = spawnAt(112, 9 * 8192, 6 * 8192, 1);
    updateEntities();
    // The arrival plays sound 73 on the first tick.
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{73});
    EXPECT_EQ(twin->src.top, 32);  // facing right
    std::vector<int32_t> heights{twin->src.bottom - twin->src.top};
    for (int tick = 2; tick <= 6; ++tick) {
        updateEntities();
        heights.push_back(twin->src.bottom - twin->src.top);
    }
    // It grows a pixel every two ticks from nothing, so it reaches its full 32 by tick 64 and then
    // moves to state 2.
    EXPECT_EQ(heights, (std::vector<int32_t>{0, 1, 1, 2, 2, 3}));
    for (int tick = 7; tick <= 64; ++tick)
        updateEntities();
    EXPECT_EQ(twin->state, 2);
    EXPECT_EQ(twin->src.bottom - twin->src.top, 32);
    const int32_t hoverY = twin->y;
    for (int tick = 65; tick <= 84; ++tick)
        updateEntities();
    // In state 2 it hangs still for 20 ticks before state 3 lets it fall.
    EXPECT_EQ(twin->y, hoverY);  // waits in the air
    updateEntities();
    EXPECT_EQ(twin->state, 3);
    int ticks = 0;
    while (twin->state == 3 && ticks < 200) {
        updateEntities();
        ++ticks;
    }
    // After its fall it ends in state 4 with frame 0, below where it waited.
    EXPECT_EQ(twin->state, 4);
    EXPECT_EQ(twin->animFrame, 0);
    EXPECT_GT(twin->y, hoverY);
}

TEST_F(KindRoutineTest, scriptedDoubleStates) {
    struct Case {
        int32_t state;
        int32_t nextState;
        std::vector<int32_t> columns;  // src.left / 32 on the ticks after the state is set
        int32_t xStep;                 // x change per tick
        std::vector<int> sounds;
        int smoke;
    };
    // Each case gives the state the script sets, the state it moves to, the frame columns seen,
    // the x step per tick, the sounds and the number of puffs.
    const Case cases[] = {
        {1, 1, {3, 3}, 0, {}, 0},
        {10, 11, {9, 9}, 0, {35}, 4},
        {50, 51, {2, 2, 2, 2, 0, 0, 0, 0, 0, 3, 3}, 512, {}, 0},
        {70, 71, {2, 2, 2, 2, 0, 0}, 256, {}, 0},
        {80, 80, {2, 2}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        clearEntities();
        placePlayer(9 * 8192, 6 * 8192, 0);
        // Direction 11 is outside 0 to 2, yet on its first tick the double takes the player's
        // position and ends facing 1.
        Entity* twin = spawnAt(150, 4 * 8192, 6 * 8192, 11);
        // Ignoring tiles keeps the tile collision from stopping the walking states, so x changes
        // by exactly the expected step.
        twin->bits |= IgnoreSolid;
        updateEntities();
        EXPECT_EQ(twin->x, 9 * 8192);  // moved to the player
        EXPECT_EQ(twin->direction, 1);
        EXPECT_EQ(twin->src.top, 32);
        // Drains the first tick's sounds so that only those caused by the new state are compared.
        takePlayedSounds();
        twin->state = c.state;
        std::vector<int32_t> columns;
        for (size_t i = 0; i < c.columns.size(); ++i) {
            const int32_t x = twin->x;
            updateEntities();
            columns.push_back(twin->src.left / 32);
            EXPECT_EQ(twin->x - x, c.xStep);
        }
        EXPECT_EQ(twin->state, c.nextState);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
        // State 10 leaves four living puffs behind; every other state leaves none.
        EXPECT_EQ(countKind(4), c.smoke);
    }
}

TEST_F(KindRoutineTest, scriptedDoubleShrinksAwayFromStateTwenty) {
    Entity* twin = spawnAt(150, 9 * 8192, 6 * 8192, 0);
    twin->bits |= IgnoreSolid;
    updateEntities();
    twin->state = 20;
    takePlayedSounds();
    updateEntities();
    EXPECT_EQ(twin->state, 21);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{73});
    // State 20 starts the shrink at once: sound 73 plays and a pixel of height is already gone.
    EXPECT_EQ(twin->src.bottom - twin->src.top, 31);
    // 31 rows left at a pixel every two ticks take 62 more ticks, so it dies on the 63rd.
    EXPECT_EQ(ticksToDeath(twin, 100), 63);
}

TEST_F(KindRoutineTest, strikeHurtsOnItsSecondFrameAndEndsInEightPuffs) {
    Entity* strike = spawnAt(146, 9 * 8192, 6 * 8192);
    struct Tick {
        int tick;
        int32_t frame;  // -1: not shown yet
        int32_t damage;
    };
    // Ten ticks unseen, then frames 0 to 3 of three ticks each from tick 11; damage is 10 only
    // while frame 1 shows.
    const Tick ticks[] = {{1, -1, 0},  {10, -1, 0}, {11, 0, 0},  {13, 0, 0},  {14, 1, 10},
                          {16, 1, 10}, {17, 2, 0},  {19, 2, 0},  {20, 3, 0},  {22, 3, 0}};
    int tick = 0;
    for (const Tick& t : ticks) {
        while (tick < t.tick) {
            updateEntities();
            ++tick;
            if (tick == 11) {
                // The strike's sound 51 plays on the tick it first appears.
                EXPECT_EQ(takePlayedSounds(), std::vector<int>{51});
            }
        }
        SCOPED_TRACE(t.tick);
        EXPECT_EQ(strike->damage, t.damage);
        if (t.frame < 0) {
            EXPECT_TRUE(sameRect(strike->src, Rect{}));
        } else {
            // Frame n is the 32 x 96 cell whose left edge is 128 + 32n, on row 384.
            EXPECT_TRUE(sameRect(strike->src, Rect{128 + 32 * t.frame, 384, 160 + 32 * t.frame, 480}));
        }
        EXPECT_EQ(countKind(4), 0);
    }
    updateEntities();
    EXPECT_EQ(strike->condition, 0);
    // The tick after frame 3 removes the strike and leaves eight living puffs in its place.
    EXPECT_EQ(countKind(4), 8);
}

TEST_F(KindRoutineTest, terminalWakesWithItsSoundWhenThePlayerComesClose) {
    struct Case {
        int32_t dx, dy, direction;
        bool wakes;
    };
    const Case cases[] = {
        {0, 0, 0, true},     {4095, 0, 0, true},  {4096, 0, 0, false}, {-4095, 0, 2, true},
        {0, -8191, 0, true}, {0, -8192, 0, false}, {0, 4095, 2, true},  {0, 4096, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        clearEntities();
        placePlayer(2 * 8192, 2 * 8192);
        Entity* terminal = spawnAt(85, 9 * 8192, 6 * 8192, c.direction);
        terminal->bits |= IgnoreSolid;
        updateEntities();
        // The dark frame's column depends only on whether direction is nonzero.
        const int32_t dark = c.direction != 0 ? 576 : 512;
        EXPECT_TRUE(sameRect(terminal->src, Rect{dark, 192, dark + 32, 240}));
        takePlayedSounds();
        // The player is moved only after the first tick, so the terminal has already drawn itself
        // dark from far away.
        placePlayer(terminal->x + c.dx, terminal->y + c.dy);
        // It wakes in this tick, still dark; from then on it flickers
        // between its two lit frames and never goes dark.
        updateEntities();
        EXPECT_TRUE(sameRect(terminal->src, Rect{dark, 192, dark + 32, 240}));
        std::set<std::pair<int32_t, int32_t>> shown;
        for (int tick = 0; tick < 30; ++tick) {
            updateEntities();
            shown.insert({terminal->src.left, terminal->src.top});
            EXPECT_EQ(terminal->src.right - terminal->src.left, 32);
            EXPECT_EQ(terminal->src.bottom - terminal->src.top, 48);
        }
        // Sound 13 plays once when it wakes; it stays silent otherwise.
        EXPECT_EQ(takePlayedSounds(), c.wakes ? std::vector<int>{13} : std::vector<int>{});
        const int32_t lit = c.direction != 0 ? 608 : 544;
        // Facing right, both lit frames use column 608, on rows 192 and 240; otherwise they use
        // columns 544 and 576.
        const int32_t litBelow = c.direction != 0 ? 608 : 576;
        const std::set<std::pair<int32_t, int32_t>> expected =
            c.wakes ? std::set<std::pair<int32_t, int32_t>>{{lit, 192}, {litBelow, 240}}
                    : std::set<std::pair<int32_t, int32_t>>{{dark, 192}};
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(KindRoutineTest, batDipsEveryFiftyTicksAndClimbsBackToItsStartHeight) {
    placePlayer(14 * 8192, 4 * 8192);
    Entity* bat = spawnAt(65, 9 * 8192, 4 * 8192, 0);
    bat->bits |= IgnoreSolid;
    updateEntities();
    EXPECT_EQ(bat->state, 1);
    EXPECT_EQ(bat->yVel, 0);
    // count1 counts to 50 between dips; setting it to 49 makes the next tick dip.
    bat->count1 = 49;  // the dip comes on the next tick
    updateEntities();
    EXPECT_EQ(bat->state, 2);
    // The dip sets yVel to 768, and the same tick moves the bat by it.
    EXPECT_EQ(bat->yVel, 768);
    EXPECT_EQ(bat->y, 4 * 8192 + 768);
    std::vector<int32_t> speeds;
    for (int tick = 0; tick < 4; ++tick) {
        updateEntities();
        speeds.push_back(bat->yVel);
    }
    // Each tick takes 16 off the speed, pulling the bat back toward its start height.
    EXPECT_EQ(speeds, (std::vector<int32_t>{752, 736, 720, 704}));
    EXPECT_EQ(bat->direction, 2);  // faces the player to its right
    EXPECT_EQ(bat->src.top, 96);
    for (int tick = 5; tick < 50; ++tick)
        updateEntities();
    EXPECT_EQ(bat->count1, 49);
    // After 49 ticks the speed is 768 - 784 = -16, so it is rising.
    EXPECT_EQ(bat->yVel, 768 - 16 * 49);  // turned back toward its start height
    updateEntities();
    // The count wraps to 0, and the next dip sets 768 again.
    EXPECT_EQ(bat->yVel, 768);  // the next dip, 50 ticks after the first
    EXPECT_EQ(bat->count1, 0);
}

TEST_F(KindRoutineTest, thrownShotTurnsItsSpeedTowardItsFacing) {
    struct Case {
        int32_t direction, xVel;
        std::vector<int32_t> speeds;
    };
    // Each tick moves xVel 32 toward the facing: down for direction 0, up for direction 2. The
    // yVel of 300 given at spawn is never applied.
    const Case cases[] = {{0, 512, {480, 448, 416, 384}}, {2, -512, {-480, -448, -416, -384}},
                          {2, 0, {32, 64, 96, 128}}};
    for (const Case& c : cases) {
        clearEntities();
        Entity* shot = spawnEntity(103, 9 * 8192, 4 * 8192, c.xVel, 300, c.direction, nullptr, 0);
        ASSERT_NE(shot, nullptr);
        shot->bits |= IgnoreSolid;
        int32_t x = shot->x;
        std::vector<int32_t> speeds, lefts;
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            updateEntities();
            // The expected x adds the speed after each update, so the shot moves by the speed it
            // set in that same tick.
            x += shot->xVel;
            speeds.push_back(shot->xVel);
            lefts.push_back(shot->src.left);
            EXPECT_EQ(shot->x, x);
            EXPECT_EQ(shot->y, 4 * 8192);  // only x moves
            EXPECT_EQ(shot->src.top, c.direction != 0 ? 432 : 384);
        }
        EXPECT_EQ(speeds, c.speeds);
        // Frames cycle by column on row 432 facing right and on row 384 otherwise.
        EXPECT_EQ(lefts, (std::vector<int32_t>{416, 448, 384, 416}));
    }
}

// Entities that leave the map for good are removed once a screen (320 x 240
// world pixels) beyond its edge, in the first tick that takes them there;
// one whose routine will turn it back is kept until it leaves for good.
// The test room is 20 x 20 tiles.
TEST_F(KindRoutineTest, entitiesGoneForGoodAreRemovedAScreenBeyondTheMap) {
    // The map's left edge is at -4096 (tile 0 is centred on 0). 163840 is 320 pixels and 122880 is
    // 240 pixels, one screen beyond the edge.
    const int64_t left = -4096 - 163840, right = 20 * 8192 - 4096 + 163840;
    const int64_t bottom = 20 * 8192 - 4096 + 122880;
    struct Case {
        const char* name;
        EntityKind kind;
        int32_t direction, xVel;
        bool turnsBack;  // far beyond the left edge first, gone on the right
    };
    const Case cases[] = {
        {"thrown shot speeding left", 103, 0, 0, false},
        {"thrown shot speeding right", 103, 1, 0, false},
        {"thrown shot thrown left, turning back right", 103, 1, -5000, true},
        {"departing double falling below the map", 111, 0, 0, false},
        {"straight shot facing left", 14, 0, 2303, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearEntities();
        Entity* e = spawnAt(c.kind, 9 * 8192, 4 * 8192, c.direction, c.xVel);
        e->bits |= IgnoreSolid;
        int64_t lastX = e->x, lastY = e->y;
        int64_t farthestLeft = e->x;
        int tick = 0;
        // Stops at 3000 ticks so an entity that is never removed fails the assertion below instead
        // of looping forever.
        for (; tick < 3000 && e->condition != 0; ++tick) {
            lastX = e->x, lastY = e->y;
            updateEntities();
            // Records how far left it went, so the turning case can show it was kept while beyond
            // the left limit.
            farthestLeft = std::min<int64_t>(farthestLeft, e->x);
        }
        ASSERT_EQ(e->condition, 0) << "still there after " << tick << " ticks";
        // The position before the last tick was inside the limits and the removed one is outside,
        // so removal came in the first tick past them; the top is not checked.
        EXPECT_TRUE(e->x < left || e->x > right || e->y > bottom);
        EXPECT_TRUE(lastX >= left && lastX <= right && lastY <= bottom);
        if (c.turnsBack) {
            EXPECT_LT(farthestLeft, left);
            EXPECT_GT(e->x, right);
        }
    }
}

// Any state, direction and event a script, a placement or the debug menu
// can give (and the extremes of 32 bits) keep every routine's arithmetic in
// range: rectangles stay within 2^30 of the sheet (the sanitizer build
// checks that nothing overflows on the way).
TEST_F(KindRoutineTest, everyRoutineTakesAnyStateDirectionAndEvent) {
    const int32_t extremes[] = {INT32_MIN, -32768, -1, 3, 9999, 32767, INT32_MAX};
    // Any rectangle edge beyond 2^30 + 512 in size fails the case.
    const int64_t limit = (int64_t(1) << 30) + 512;
    int routines = 0;
    for (EntityKind kind = 0; kind < EntityKindCount; ++kind) {
        // Kinds without a routine are skipped, so only the 72 routines are exercised.
        if (behaviourTable()[kind] == noBehaviour)
            continue;
        ++routines;
        for (int32_t value : extremes) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", value " << value);
            clearEntities();
            // The extreme value is passed as the direction, with xVel at 32767.
            Entity* e = spawnAt(kind, 9 * 8192, 4 * 8192, value, 32767);
            e->state = value;
            e->event = value;
            e->yVel = -32768;
            // At most three ticks per case; a case stops early if the entity is killed.
            for (int tick = 0; tick < 3 && e->condition != 0; ++tick) {
                updateEntities();
                for (int32_t edge : {e->src.left, e->src.top, e->src.right, e->src.bottom})
                    ASSERT_LE(std::abs(int64_t(edge)), limit);
            }
        }
    }
    // Counting the routines keeps the loop from passing when the behaviour table is empty.
    EXPECT_EQ(routines, 72);
}

TEST_F(KindRoutineTest, iconsAreChosenByEventNumber) {
    struct Case {
        EntityKind kind;
        int32_t event;
        Rect src;
    };
    // Kind 76 shows event n at left 32n on row 0; kind 211 shows it at left 512 + 32n on row 400.
    const Case cases[] = {{76, 0, {0, 0, 32, 32}},        {76, 5, {160, 0, 192, 32}},
                          {76, 19, {608, 0, 640, 32}},    {211, 0, {512, 400, 544, 432}},
                          {211, 3, {608, 400, 640, 432}}};
    for (const Case& c : cases) {
        clearEntities();
        // Event is the ninth argument; layer, flagId and state stay 0.
        spawnEntityFull(c.kind, 9 * 8192, 4 * 8192, 0, 0, 0, 0, 0, c.event, 0);
        Entity& icon = entityList(0).back();
        icon.bits |= IgnoreSolid;
        updateEntities();
        updateEntities();
        EXPECT_TRUE(sameRect(icon.src, c.src)) << c.kind << " " << c.event;
    }
}

TEST_F(KindRoutineTest, sceneryShowsItsPieceAndSettlesOnce) {
    struct Case {
        EntityKind kind;
        int32_t direction;
        Rect src;
        int32_t drop;
    };
    // Each case gives the sheet cell and how far y has moved after three ticks: a tile for kind
    // 100, 4 pixels for 194, 6 for 300, none for the rest.
    const Case cases[] = {
        {52, 0, {480, 192, 512, 224}, 0},  {78, 0, {320, 96, 352, 128}, 0},
        {78, 1, {352, 96, 384, 128}, 0},   {100, 0, {344, 96, 376, 128}, 8192},
        {119, 0, {496, 368, 544, 400}, 0}, {120, 1, {128, 32, 160, 64}, 0},
        {194, 0, {384, 240, 448, 256}, 2048}, {300, 0, {384, 160, 416, 192}, 3072},
    };
    for (const Case& c : cases) {
        clearEntities();
        Entity* piece = spawnAt(c.kind, 9 * 8192, 4 * 8192, c.direction);
        piece->bits |= IgnoreSolid;
        for (int tick = 0; tick < 3; ++tick)
            updateEntities();
        EXPECT_TRUE(sameRect(piece->src, c.src)) << c.kind;
        // y has moved by exactly `drop`, which shows the shift is made once and not every tick.
        EXPECT_EQ(piece->y, 4 * 8192 + c.drop) << c.kind;
    }
}

// The lengths of the runs of frame 1 (the blinks) over `ticks` ticks.
std::vector<int> blinkRuns(const Entity* e, int ticks) {
    std::vector<int> runs;
    int run = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        updateEntities();
        // A run still open when the ticks end is not recorded, so every recorded run is complete.
        if (e->animFrame == 1) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// The characters that blink where they stand: each blink shows frame 1
// for its blink length, about once per chance plus that length; facing
// right some show their other row or pose.
TEST_F(KindRoutineTest, standingCharactersBlinkOnTheirOwnClocks) {
    struct Case {
        EntityKind kind;
        int32_t direction;
        int chance;      // one blink in this many idle ticks
        int blinkTicks;  // frame 1 is shown this long
        Rect frame0, frame1;
    };
    const Case cases[] = {
        {77, 0, 121, 9, Rect{0, 32, 96, 64}, Rect{96, 32, 192, 64}},
        {121, 0, 121, 9, Rect{0, 192, 32, 224}, Rect{32, 192, 64, 224}},
        {151, 0, 101, 17, Rect{384, 0, 416, 32}, Rect{416, 0, 448, 32}},
        {151, 2, 101, 17, Rect{384, 64, 416, 96}, Rect{416, 64, 448, 96}},
        {151, 7, 101, 17, Rect{384, 64, 416, 96}, Rect{416, 64, 448, 96}},
        {166, 0, 121, 9, Rect{288, 208, 368, 256}, Rect{368, 208, 448, 256}},
        {220, 0, 121, 9, Rect{0, 128, 32, 160}, Rect{32, 128, 64, 160}},
        {220, 1, 121, 9, Rect{0, 160, 32, 192}, Rect{32, 160, 64, 192}},
        {260, 0, 161, 13, Rect{256, 128, 288, 160}, Rect{288, 128, 320, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction);
        clearEntities();
        // Reseeding for each case gives each kind the same random blink times on every run.
        std::srand(5);
        // Kind 260 faces the player: put the player on its left.
        placePlayer(2 * 8192, 4 * 8192);
        Entity* e = spawnAt(c.kind, 9 * 8192, 4 * 8192, c.direction);
        e->bits |= IgnoreSolid;
        updateEntities();
        // A blink follows, on average, a wait of `chance` idle ticks, so 100 periods should give
        // about 100 blinks; the bounds of 70 and 130 allow for chance.
        const int period = c.chance + c.blinkTicks;
        std::vector<int> runs = blinkRuns(e, 100 * period);
        ASSERT_FALSE(runs.empty());
        for (int run : runs)
            EXPECT_EQ(run, c.blinkTicks);
        EXPECT_GE(runs.size(), 70u);
        EXPECT_LE(runs.size(), 130u);
        // Whichever frame it ends on, src must be the cell for that frame.
        const Rect& expected = e->animFrame == 1 ? c.frame1 : c.frame0;
        EXPECT_TRUE(sameRect(e->src, expected))
            << e->src.left << "," << e->src.top << " frame " << e->animFrame;
        // Runs on to the next blink to check frame 1's rectangle too.
        while (e->animFrame != 1)
            updateEntities();
        EXPECT_TRUE(sameRect(e->src, c.frame1));
    }
}

// Placed facing right, the bed sleeper sits up and kind 121 shows its
// other pose, and neither blinks.
TEST_F(KindRoutineTest, facingRightTheSleeperSitsUpAndKind121ShowsItsOtherPose) {
    struct Case {
        EntityKind kind;
        Rect src;
    };
    // With direction 1 these two show one fixed cell and never blink; each of 2000 ticks checks
    // it.
    for (const Case& c : {Case{77, Rect{192, 32, 288, 64}}, Case{121, Rect{224, 192, 256, 224}}}) {
        clearEntities();
        Entity* e = spawnAt(c.kind, 9 * 8192, 4 * 8192, 1);
        e->bits |= IgnoreSolid;
        for (int tick = 0; tick < 2000; ++tick) {
            updateEntities();
            ASSERT_TRUE(sameRect(e->src, c.src)) << c.kind << " tick " << tick;
        }
    }
}

// Kind 260 stands half a tile right of and above its placement and always
// turns to the player.
TEST_F(KindRoutineTest, watchingCharacterAlwaysFacesThePlayer) {
    Entity* e = spawnAt(260, 9 * 8192, 4 * 8192);
    e->bits |= IgnoreSolid;
    placePlayer(30 * 8192, 50 * 8192);
    updateEntities();
    // The shift of 512 in x and -512 in y is made on the first tick only; a later tick leaves x
    // where it is.
    EXPECT_EQ(e->x, 9 * 8192 + 512);
    EXPECT_EQ(e->y, 4 * 8192 - 512);
    // With the player to its right it takes direction 2 and row 160, and with the player to its
    // left direction 0 and row 128.
    EXPECT_EQ(e->direction, 2);
    EXPECT_EQ(e->src.top, 160);
    placePlayer(-30 * 8192, 4 * 8192);
    updateEntities();
    EXPECT_EQ(e->direction, 0);
    EXPECT_EQ(e->src.top, 128);
    EXPECT_EQ(e->x, 9 * 8192 + 512);
}

// Kind 62 sits a quarter tile left of and a tile below its placement and
// knits (frames 0 and 1, 3 ticks each); now and then it rests its hands for
// 41 ticks and looks up for 81 (frame 1, then 2), or rests them for 81.
TEST_F(KindRoutineTest, seatedCharacterKnitsAndNowAndThenRests) {
    std::srand(3);
    Entity* e = spawnAt(62, 9 * 8192, 4 * 8192, 1);
    e->bits |= IgnoreSolid;
    std::vector<int32_t> knit;
    for (int tick = 0; tick < 6; ++tick) {
        updateEntities();
        knit.push_back(e->src.left);
    }
    // The placement shift: 2048 left and 8192 down.
    EXPECT_EQ(e->x, 9 * 8192 - 2048);
    EXPECT_EQ(e->y, 5 * 8192);
    // Knitting alternates columns 544 and 576 on row 432, three ticks each, the first tick being
    // one into the cycle.
    EXPECT_EQ(knit, (std::vector<int32_t>{544, 544, 576, 576, 576, 544}));
    EXPECT_EQ(e->src.top, 432);
    EXPECT_EQ(e->src.bottom, 464);
    // Each rest, from the tick it starts: its frames and how long each shows.
    std::vector<std::vector<std::pair<int32_t, int>>> rests;
    for (int tick = 0; tick < 40000 && rests.size() < 6; ++tick) {
        const int32_t before = e->state;
        updateEntities();
        // A rest starts only when state 1 turns into 2 or 4 in this tick.
        if (before != 1 || (e->state != 2 && e->state != 4))
            continue;
        std::vector<std::pair<int32_t, int>> frames;
        // Follows the rest until state 1 returns, recording each frame and how many ticks it
        // shows.
        while (e->state != 1) {
            if (frames.empty() || frames.back().first != e->animFrame)
                frames.push_back({e->animFrame, 0});
            ++frames.back().second;
            updateEntities();
        }
        rests.push_back(frames);
    }
    ASSERT_EQ(rests.size(), 6u);
    bool looked = false, rested = false;
    for (const auto& frames : rests) {
        // Two frames mean it looked up: frame 1 for 41 ticks and frame 2 for 81; a single frame 1
        // for 81 means it only rested.
        if (frames.size() == 2) {
            EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int>>{{1, 41}, {2, 81}}));
            looked = true;
        } else {
            EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int>>{{1, 81}}));
            rested = true;
        }
    }
    EXPECT_TRUE(looked);
    EXPECT_TRUE(rested);
}

// Kind 70, the lantern: four frames of 4 ticks.
TEST_F(KindRoutineTest, lanternTurnsFourFramesOfFourTicks) {
    Entity* e = spawnAt(70, 9 * 8192, 4 * 8192);
    e->bits |= IgnoreSolid;
    std::vector<int32_t> lefts;
    for (int tick = 0; tick < 17; ++tick) {
        updateEntities();
        lefts.push_back(e->src.left);
        EXPECT_EQ(e->src.top, 96);
    }
    // The first frame lasts 3 ticks, then each of the four columns (192, 224, 256, 288) lasts 4,
    // and the cycle returns to 192.
    EXPECT_EQ(lefts, (std::vector<int32_t>{192, 192, 192, 224, 224, 224, 224, 256, 256, 256, 256,
                                           288, 288, 288, 288, 192, 192}));
}

// Kind 71, the floating jelly: it bobs about its start height, its speed
// turning by 8 a tick (at most 256), in two frames of 5 ticks.
TEST_F(KindRoutineTest, floatingJellyBobsAboutItsStartHeight) {
    const int32_t startY = 6 * 8192;
    Entity* e = spawnAt(71, 9 * 8192, startY, 1);
    e->bits |= IgnoreSolid;
    std::vector<int32_t> speeds;
    int32_t lowest = startY, highest = startY;
    std::set<int32_t> lefts;
    for (int tick = 0; tick < 400; ++tick) {
        updateEntities();
        if (tick < 4)
            speeds.push_back(e->yVel);
        lowest = std::max(lowest, e->y);
        highest = std::min(highest, e->y);
        EXPECT_LE(std::abs(e->yVel), 256);
        EXPECT_EQ(e->src.top, 96);
        lefts.insert(e->src.left);
    }
    // Starting at 128 down, it turns back toward its start height at once.
    EXPECT_EQ(speeds, (std::vector<int32_t>{120, 112, 104, 96}));
    // The bob must go more than a pixel and less than a tile above and below its start.
    EXPECT_GT(lowest - startY, 512);
    EXPECT_GT(startY - highest, 512);
    EXPECT_LT(lowest - startY, 8192);
    EXPECT_LT(startY - highest, 8192);
    EXPECT_EQ(lefts, (std::set<int32_t>{128, 160}));
}

// Kind 79 looks about only in state 2: it turns to a player close by
// there, holds still in state 1, and falls with gravity 64; its rows
// follow its direction, three of them.
TEST_F(KindRoutineTest, standingCharacterTurnsOnlyInStateTwo) {
    // Spawned half a tile above the centre of the row over the floor, so gravity has to pull it
    // down.
    Entity* e = spawnAt(79, 9 * 8192, (Floor - 1) * 8192 - 4096, 0);
    // 16383 units to the right lies just inside the box it watches on its first tick.
    placePlayer(9 * 8192 + 16383, (Floor - 1) * 8192);
    updateEntities();
    EXPECT_EQ(e->state, 1);
    EXPECT_EQ(e->direction, 1) << "its first tick passes once through state 2";
    EXPECT_EQ(e->yVel, 64);
    EXPECT_EQ(e->src.top, 32);
    placePlayer(9 * 8192 - 8192, (Floor - 1) * 8192);
    for (int tick = 0; tick < 5; ++tick)
        updateEntities();
    EXPECT_EQ(e->direction, 1) << "state 1 holds still";
    e->state = 2;
    updateEntities();
    // Direction 0, 1 and 2 select rows 0, 32 and 64.
    EXPECT_EQ(e->direction, 0);
    EXPECT_EQ(e->src.top, 0);
    placePlayer(9 * 8192 + 16384, (Floor - 1) * 8192);
    updateEntities();
    // At 16384 away the player is outside its box, so it keeps its direction.
    EXPECT_EQ(e->direction, 0) << "16384 away is outside its box";
    e->direction = 2;
    updateEntities();
    EXPECT_EQ(e->src.top, 64);
}

// Kind 55 walks 512 a tick when a script sets state 3, through the frames
// 0, 1, 0, 2, 3 of its map, 5 ticks each, and holds the last in state 5.
TEST_F(KindRoutineTest, walkerStepsThroughItsFiveFrames) {
    Entity* e = spawnAt(55, 9 * 8192, (Floor - 1) * 8192, 1);
    updateEntities();
    e->state = 3;
    std::vector<int32_t> lefts;
    for (int tick = 0; tick < 30; ++tick) {
        const int32_t x = e->x;
        updateEntities();
        // State 3 moves it 512 a tick to the right, because direction 1 was set at spawn.
        EXPECT_EQ(e->x - x, 512);
        if (tick % 5 == 0)
            lefts.push_back(e->src.left);
        EXPECT_EQ(e->src.top, 432);
        EXPECT_EQ(e->src.bottom, 480);
    }
    // Sampled every fifth tick: frames 0, 1, 0, 2, 3 at columns 384, 416, 384, 448 and 480, and
    // then round to 384 again.
    EXPECT_EQ(lefts, (std::vector<int32_t>{384, 416, 384, 448, 480, 384}));
    e->state = 5;
    updateEntities();
    // State 5 holds the last frame's column and stops the walk.
    EXPECT_EQ(e->src.left, 480);
    EXPECT_EQ(e->xVel, 0);
}

// The two hopping watchers: the same watch (its frame 1 from its ninth
// tick while the player is near), kind 5 on rows 96/128, kind 64 on rows
// 0/32.
TEST_F(KindRoutineTest, hoppingWatchersShareTheirWatchOnTheirOwnRows) {
    struct Case {
        EntityKind kind;
        int32_t playerDx;
        int32_t direction, top;
    };
    // Each kind faces the player: direction 0 with the player on its left, 2 with it on its right.
    const Case cases[] = {{5, -20000, 0, 96}, {5, 20000, 2, 128}, {64, -20000, 0, 0}, {64, 20000, 2, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " player at " << c.playerDx);
        clearEntities();
        Entity* e = spawnAt(c.kind, 9 * 8192, (Floor - 1) * 8192);
        placePlayer(9 * 8192 + c.playerDx, (Floor - 1) * 8192);
        std::vector<int32_t> frames;
        for (int tick = 0; tick < 10; ++tick) {
            updateEntities();
            frames.push_back(e->animFrame);
        }
        // Both show frame 0 for eight ticks and frame 1 from the ninth, at column 32.
        EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
        EXPECT_EQ(e->direction, c.direction);
        EXPECT_EQ(e->src.top, c.top);
        EXPECT_EQ(e->src.left, 32);
    }
}

}  // namespace

namespace {

class ScriptedKindTest : public KindRoutineTest {
protected:
    void SetUp() override {
        KindRoutineTest::SetUp();
        // Rows for kinds 60 and 122; the guide's life of 1000 is the value it is restored to after
        // a change.
        for (int kind : {60, 122})
            setRow(table, kind, 0, 8);
        table.life[122] = 1000;
        reloadTable();
    }
};

TEST_F(ScriptedKindTest, runnersJumpTurnsIntoAHopAndItsLeapEndsInspectable) {
    struct Case {
        int32_t state;
        int32_t yVelAfterTick;  // after the tail's gravity of 64
        int32_t xVel;
        int32_t endState;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {6, -512 + 64, 256, 0, {}},
        {8, -512 + 64, 0, 0, {}},
        {10, -1024 + 64, 256, 12, {52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        clearEntities();
        Entity* runner = spawnAt(60, 9 * 8192, (Floor - 1) * 8192 + 4096 - 512, 2);
        updateEntities();
        takePlayedSounds();
        runner->state = c.state;
        updateEntities();
        EXPECT_EQ(runner->yVel, c.yVelAfterTick);
        EXPECT_EQ(runner->xVel, c.xVel);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
        int ticks = 0;
        while (runner->state != c.endState && ticks < 200) {
            updateEntities();
            ++ticks;
        }
        EXPECT_EQ(runner->state, c.endState);
        // Only the leap ends in state 12, which makes the runner interactable.
        EXPECT_EQ((runner->bits & Interactable) != 0, c.endState == 12);
    }
}

TEST_F(ScriptedKindTest, risingCharacterClimbsUnshootableUntilItsLifeChanges) {
    Entity* guide = spawnAt(122, 9 * 8192, (Floor - 1) * 8192 + 4096 - 512, 0);
    guide->bits |= Shootable;
    updateEntities();
    guide->state = 10;
    updateEntities();
    // State 10 leaves life unchanged, so the change that ends the climb has not happened yet.
    EXPECT_EQ(guide->life, 1000);
    std::set<int32_t> frames;
    for (int tick = 0; tick < 20; ++tick) {
        const int32_t y = guide->y;
        updateEntities();
        // Climbs 512 a tick, its Shootable bit cleared, alternating frames 6 and 7.
        EXPECT_EQ(guide->y - y, -512);
        EXPECT_EQ(guide->bits & Shootable, 0u);
        frames.insert(guide->animFrame);
    }
    EXPECT_EQ(frames, (std::set<int32_t>{6, 7}));
    // A script's run (state 13) rises just the same.
    guide->state = 13;
    updateEntities();
    EXPECT_EQ(guide->yVel, -512);
    // Any change of life ends the climb: state 20, then 21 with frame 8 and Shootable restored.
    guide->life = 990;
    updateEntities();
    EXPECT_EQ(guide->state, 20);
    updateEntities();
    EXPECT_EQ(guide->state, 21);
    EXPECT_EQ(guide->animFrame, 8);
    EXPECT_NE(guide->bits & Shootable, 0u);
    for (int tick = 0; tick < 31; ++tick)
        updateEntities();
    // 31 ticks after state 21 it returns to state 1 with its life back at 1000.
    EXPECT_EQ(guide->state, 1);
    EXPECT_EQ(guide->life, 1000);
}

// Kind 60 set running (state 3) runs 1024 a tick with its frames 1-4 (map
// columns 1, 2, 1, 3) every 3 ticks, and turns at each wall.
TEST_F(ScriptedKindTest, runnerRunsAndTurnsAtWalls) {
    buildRoom(true);
    Entity* runner = spawnAt(60, 9 * 8192, (Floor - 1) * 8192, 0);
    updateEntities();
    runner->state = 3;
    std::vector<int32_t> frames;
    for (int tick = 0; tick < 14; ++tick) {
        const int32_t x = runner->x;
        updateEntities();
        frames.push_back(runner->animFrame);
        // Direction 0 runs left at 1024 a tick, on row 128.
        EXPECT_EQ(runner->x - x, -1024);
        EXPECT_EQ(runner->src.top, 128);
    }
    // Each frame lasts three ticks, the first being one into the cycle, and frame 1 follows frame
    // 4.
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1, 1}));
    std::vector<int32_t> directions{runner->direction};
    for (int tick = 0; tick < 300; ++tick) {
        updateEntities();
        if (runner->direction != directions.back())
            directions.push_back(runner->direction);
        EXPECT_EQ(std::abs(runner->xVel), 1024);
    }
    // It turns at each wall it meets, 0 to 2 and back, and keeps its speed of 1024.
    EXPECT_EQ(directions, (std::vector<int32_t>{0, 2, 0, 2}));
    // It stays between the inner faces of the two walls.
    EXPECT_GT(runner->x, (LeftWall + 1) * 8192 - 4096);
    EXPECT_LT(runner->x, (RoomRightWall - 1) * 8192 + 4096);
}

// Idle, kind 60 turns to a player within 8192 on both axes.
TEST_F(ScriptedKindTest, idleRunnerTurnsToAPlayerCloseBy) {
    struct Case {
        int32_t dx, dy;
        int32_t direction;
    };
    // It turns to 2 only with the player to its right and less than 8192 away on both axes; a
    // distance of 8192 exactly leaves it facing 0.
    const Case cases[] = {{8191, 0, 2},  {8192, 0, 0},   {-8191, 0, 0},  {8191, 8191, 2},
                          {8191, 8192, 0}, {8191, -8191, 2}, {8191, -8192, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        clearEntities();
        // No player during its first tick, so it cannot look before it has settled.
        setCurrentPlayer(nullptr);
        // Standing, it is back on its tile's centre when it looks.
        const int32_t standY = (Floor - 1) * 8192;
        Entity* runner = spawnAt(60, 9 * 8192, standY, 0);
        updateEntities();
        placePlayer(runner->x + c.dx, standY + c.dy);
        updateEntities();
        EXPECT_EQ(runner->direction, c.direction);
        // Row 160 goes with a nonzero direction and row 128 with direction 0.
        EXPECT_EQ(runner->src.top, c.direction != 0 ? 160 : 128);
    }
}

}  // namespace
