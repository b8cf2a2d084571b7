// The creature, machine and furniture routines over ticks: lifts, turrets,
// hoppers, chests, the save point, the guard, the triggers, the crawler and
// the flyers, as a player would see them move, sound and draw.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "entity_test_support.h"
#include "runtime/log.h"

namespace {

// Row and column numbers of the room that buildRoom makes. stand() places entities on row Floor -
// 1, and the crawler runs into the two walls.
const int Floor = RoomFloor;
const int LeftWall = RoomLeftWall;
const int RightWall = RoomRightWall;

// Gives every kind 0–50 the same table row, then adds bits, life and damage for the kinds under
// test. It then builds the room and seeds rand, so movement and random draws repeat from run to
// run.
class CatalogueTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Because every row starts identical, a kind's bits, life and damage come only from the
        // lines that follow.
        for (int kind = 0; kind <= 50; ++kind)
            setRow(table, kind, 0, 8);
        table.bits[4] = IgnoreSolid;
        table.bits[25] = IgnoreSolid;
        table.bits[26] = IgnoreSolid | Shootable;
        table.bits[8] = IgnoreSolid | Shootable;
        table.bits[16] = Interactable;
        table.bits[35] = Shootable;
        table.life[35] = 100;
        table.damage[35] = 3;
        table.damage[8] = 2;
        // The spawns read the table only after this reload. The smouldering-hopper test edits the
        // table and reloads again.
        reloadTable();
        buildRoom();
        // A fixed seed makes randomRange give the same draws each run: hopper speeds, shot spread,
        // sparkles.
        std::srand(11);
    }

    Entity* stand(EntityKind kind, int tx, int32_t direction = 0) {
        // Row Floor - 1 is the tile row resting on the floor, and tx is the tile column.
        Entity* e = spawnEntity(kind, tx * 8192, (Floor - 1) * 8192, 0, 0, direction, nullptr, 0);
        // EXPECT_NE rather than ASSERT_NE, so a failed spawn is reported and the null still goes
        // back to the caller.
        EXPECT_NE(e, nullptr);
        return e;
    }

    Entity* hang(EntityKind kind, int tx, int ty, int32_t direction = 0) {
        Entity* e = spawnEntity(kind, tx * 8192, ty * 8192, 0, 0, direction, nullptr, 0);
        EXPECT_NE(e, nullptr);
        return e;
    }

    // Scans every layer and skips condition 0, so entities that are removed but still listed are
    // not counted.
    static std::vector<Entity*> ofKind(EntityKind kind) {
        std::vector<Entity*> found;
        for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer)
            for (Entity& e : entityList(layer))
                if (e.kind == kind && e.condition != 0)
                    found.push_back(&e);
        return found;
    }

    // Puts a standing player at (x, y) units.
    void placePlayer(int32_t x, int32_t y, int32_t life = 3) {
        // The fixture's own player, so the pointer handed to setCurrentPlayer stays valid for the
        // whole test.
        player.x = x;
        player.y = y;
        player.life = life;
        setCurrentPlayer(&player);
    }

    Player player;
};

// Runs of equal per-tick y changes: (change, ticks).
std::vector<std::pair<int32_t, int>> runsOfMoves(const std::vector<int32_t>& moves) {
    // For example, moves {0, 0, -512} give runs {(0, 2), (-512, 1)}.
    std::vector<std::pair<int32_t, int>> runs;
    for (int32_t m : moves) {
        if (runs.empty() || runs.back().first != m)
            runs.push_back({m, 0});
        ++runs.back().second;
    }
    return runs;
}

// The lift rests 151 ticks, then rises 512 a tick for 128 ticks, which is 65536 units or eight
// tiles. It rests 152, comes back down for 128, and repeats. Each later cycle is 152 + 128 + 152 +
// 128 = 560 ticks. The first cycle has one rest tick fewer, so the lift is back at startY on every
// 560th tick. The final run of 49 is where the 1880 ticks end.
TEST_F(CatalogueTest, liftKeepsToItsColumnOnA151And128TickRhythm) {
    Entity* lift = hang(25, 9, 6);
    const int32_t startY = lift->y;
    std::vector<int32_t> moves;
    for (int tick = 0; tick < 3 * 560 + 200; ++tick) {
        const int32_t y = lift->y;
        updateEntities();
        moves.push_back(lift->y - y);
        // Every tick the lift stays half a tile right of the column it was hung in.
        ASSERT_EQ(lift->x, 9 * 8192 + 4096) << tick;
        if ((tick + 1) % 560 == 0) {
            EXPECT_EQ(lift->y, startY) << "after cycle " << (tick + 1) / 560;
        }
        if (moves.back() != 0) {
            // Frame column 512 whenever the lift moved this tick.
            EXPECT_EQ(lift->src.left, 512);
        }
    }
    const std::vector<std::pair<int32_t, int>> expected = {
        {0, 151}, {-512, 128}, {0, 152}, {512, 128}, {0, 152}, {-512, 128}, {0, 152},
        {512, 128}, {0, 152}, {-512, 128}, {0, 152}, {512, 128}, {0, 152}, {-512, 49},
    };
    EXPECT_EQ(runsOfMoves(moves), expected);
}

TEST_F(CatalogueTest, liftFramesAlternateEveryTwoTicksWhileMoving) {
    Entity* lift = hang(25, 9, 6);
    // Skips the 151 resting ticks so the first sample is the lift's first moving tick.
    for (int i = 0; i < 151; ++i)
        updateEntities();
    std::vector<int32_t> tops;
    for (int i = 0; i < 8; ++i) {
        updateEntities();
        tops.push_back(lift->src.top);
        EXPECT_EQ(lift->src.bottom - lift->src.top, 32);
        EXPECT_EQ(lift->src.right, 576);
    }
    // The 32-high cells at tops 128 and 160 switch every two ticks; the first moving tick still
    // shows 128.
    EXPECT_EQ(tops, (std::vector<int32_t>{128, 160, 160, 128, 128, 160, 160, 128}));
}

// Nothing fires on ticks 1–3; the first shot comes on tick 4. The muzzle flash of kind 50 sits at
// y + 8192 × (state - 2), and 7168 across when facing 2. So state 1 gives -8192, state 3 gives
// +8192 and state 2 gives 0. The frame is chosen from state and direction.
TEST_F(CatalogueTest, turretFiresFromItsFourthTickAtItsStateHeightAndNeverMoves) {
    struct Case {
        int32_t direction, state, muzzleX, muzzleY;
        Rect src;
    };
    const Case cases[] = {
        {0, 1, 0, -8192, Rect{384, 96, 448, 128}},
        {0, 3, 0, 8192, Rect{512, 96, 576, 128}},
        {2, 2, 7168, 0, Rect{448, 128, 512, 160}},
    };
    for (const Case& c : cases) {
        clearEntities();
        Entity* turret = hang(44, 9, 6, c.direction);
        turret->state = c.state;
        for (int tick = 1; tick <= 3; ++tick) {
            updateEntities();
            EXPECT_TRUE(ofKind(14).empty()) << tick;
        }
        updateEntities();
        std::vector<Entity*> shots = ofKind(14);
        ASSERT_EQ(shots.size(), 1u) << c.state;
        EXPECT_EQ(ofKind(50).size(), 1u);
        const Entity* flash = ofKind(50)[0];
        EXPECT_EQ(flash->x, turret->x + c.muzzleX);
        EXPECT_EQ(flash->y, turret->y + c.muzzleY);
        // xVel is 2303 for both facings. The side the shot flies to follows direction, as the last
        // check shows.
        EXPECT_EQ(shots[0]->xVel, 2303);
        // Vertical spread of at most 68 either way.
        EXPECT_LE(std::abs(shots[0]->yVel), 68);
        EXPECT_EQ(shots[0]->direction, c.direction);
        for (int tick = 5; tick <= 12; ++tick)
            updateEntities();
        // Nine shots, from ticks 4 to 12.
        EXPECT_EQ(ofKind(14).size(), 9u);  // one a tick from the fourth
        EXPECT_EQ(turret->x, 9 * 8192);
        EXPECT_EQ(turret->y, 6 * 8192);
        EXPECT_EQ(turret->src.left, c.src.left);
        EXPECT_EQ(turret->src.top, c.src.top);
        EXPECT_EQ(turret->src.right, c.src.right);
        EXPECT_EQ(turret->src.bottom, c.src.bottom);
        // The first shot has flown away on the side the turret faces.
        if (c.direction == 0) {
            // Eight ticks at 2303 carry the first shot about 18424 units, so 16000 leaves some
            // slack.
            EXPECT_LT(shots[0]->x, turret->x - 8 * 2000);
        } else {
            EXPECT_GT(shots[0]->x, turret->x + 8 * 2000);
        }
    }
}

// Each firing tick puts a kind-50 entity at the muzzle; a turret keeps one
// of its own there rather than adding one a tick, so after 1000 ticks of
// firing list 3 still takes smoke. Removed (by a script), it is made anew.
TEST_F(CatalogueTest, turretKeepsOneCompanionAtItsMuzzle) {
    // Low faces 0 in state 3, so its companion sits at (x, y + 8192). High faces 2 in state 1, so
    // its companion sits at (x + 7168, y - 8192).
    Entity* low = hang(44, 9, 6, 0);
    Entity* high = hang(44, 5, 6, 2);
    low->state = 3;
    high->state = 1;
    for (int tick = 0; tick < 1000; ++tick) {
        updateEntities();
        // Clearing list 2 every tick stops a thousand shots piling up.
        entityList(2).clear();  // the shots; walls end them in play
    }
    std::vector<Entity*> companions = ofKind(50);
    ASSERT_EQ(companions.size(), 2u);
    for (const Entity* c : companions) {
        const bool ofLow = c->parent == low;
        EXPECT_EQ(c->x, ofLow ? low->x : high->x + 7168);
        EXPECT_EQ(c->y, ofLow ? low->y + 8192 : high->y - 8192);
    }
    // All four puffs are still created, so list 3 has not been filled by companions over the
    // thousand ticks.
    smokeBurst(9 * 8192, 3 * 8192, 4096, 4);
    EXPECT_EQ(ofKind(4).size(), 4u);
    // Removes both companions by kind. A single update then has each turret make its own again.
    entityCommand(KillEntityKind, EntityCommandArgs{50, 0, 0, 0});
    updateEntities();
    EXPECT_EQ(ofKind(50).size(), 2u);
}

// States past the sheet's five frames draw the last frame, and a state far
// beyond any script's still fires from a height that cannot overflow.
TEST_F(CatalogueTest, turretInAStateBeyondItsFramesShowsTheLast) {
    // For state 5, with the turret at y 49152, the flash is at 49152 - 16384 + 40960 = 73728. For
    // 0x7FFFFFFF the 64-bit sum passes 2^30 and is clamped to it. For -3 it goes 40960 below the
    // turret.
    for (int32_t state : {5, 9999, -3, 0x7FFFFFFF}) {
        clearEntities();
        Entity* turret = hang(44, 9, 6);
        turret->state = state;
        for (int tick = 0; tick < 5; ++tick)
            updateEntities();
        EXPECT_EQ(turret->src.left, 576) << state;
        ASSERT_EQ(ofKind(50).size(), 1u) << state;
        EXPECT_EQ(ofKind(50)[0]->y,
                  int32_t(std::clamp<int64_t>(int64_t(turret->y) - 16384 + 8192LL * state,
                                              -(int64_t(1) << 30), int64_t(1) << 30)))
            << state;
    }
}

// Ten ticks, which is past the fourth-tick first shot, with no shot fired. State 0 draws column
// 320, state 10 the last frame at 576, both 64 wide.
TEST_F(CatalogueTest, turretIdlesInStatesZeroAndTen) {
    for (int32_t state : {0, 10}) {
        clearEntities();
        Entity* turret = hang(44, 9, 6);
        turret->state = state;
        for (int tick = 0; tick < 10; ++tick)
            updateEntities();
        EXPECT_TRUE(ofKind(14).empty());
        EXPECT_EQ(turret->src.left, state == 0 ? 320 : 576);
        EXPECT_EQ(turret->src.right - turret->src.left, 64);
    }
}

TEST_F(CatalogueTest, hopperLeavesTheGroundFromWhereItStoodAndLandsWithSound62) {
    // With the player at tile 15, right of the hopper, the hop is expected with direction 1.
    placePlayer(15 * 8192, (Floor - 1) * 8192);
    Entity* hopper = stand(7, 8);
    int ticks = 0;
    while (hopper->state != 2 && ticks < 40) {
        updateEntities();
        ++ticks;
        if (hopper->state != 2) {
            EXPECT_TRUE(takePlayedSounds().empty());
        }
    }
    // 24 standing ticks with no sound, then the take-off tick plays 21 alone.
    EXPECT_EQ(ticks, 24);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{21});
    EXPECT_EQ(hopper->x, 8 * 8192);
    const int32_t speed = hopper->xVel;
    EXPECT_GE(speed, 128);
    EXPECT_LE(speed, 704);
    EXPECT_EQ(hopper->direction, 1);
    EXPECT_EQ(hopper->src.top, 448);
    int32_t x = hopper->x;
    std::vector<int> sounds;
    int flight = 0;
    while (hopper->state == 2 && flight < 200) {
        updateEntities();
        ++flight;
        std::vector<int> heard = takePlayedSounds();
        sounds.insert(sounds.end(), heard.begin(), heard.end());
        // x gains exactly xVel each tick, so nothing slows the hopper across the air.
        EXPECT_EQ(hopper->x, x + speed) << flight;
        x = hopper->x;
        if (hopper->state == 2) {
            // The frame is judged from yVel as it stood before this tick added 72: 576 while that
            // was still negative, 512 after.
            EXPECT_EQ(hopper->src.left, hopper->yVel - 72 < 0 ? 576 : 512) << flight;
        }
    }
    EXPECT_EQ(sounds, std::vector<int>{62});
    EXPECT_EQ(hopper->state, 1);
    EXPECT_EQ(hopper->xVel, 0);
    // Lands back on the row it took off from, with 62 the only sound heard in flight.
    EXPECT_EQ(hopper->y, (Floor - 1) * 8192);
    updateEntities();
    EXPECT_EQ(hopper->x, x);
}

TEST_F(CatalogueTest, hopperSetToStateTenSmouldersHarmlessly) {
    // Shootable is given to kind 7 here so the test can show that smouldering removes it.
    table.bits[7] = Shootable;
    reloadTable();
    Entity* hopper = stand(7, 9);
    updateEntities();
    // State 10 is forced after one ordinary tick, with actWait cleared so the count starts from
    // zero.
    hopper->state = 10;
    hopper->actWait = 0;
    takePlayedSounds();
    std::vector<int> puffTicks;
    for (int tick = 1; tick <= 20; ++tick) {
        updateEntities();
        if (!takePlayedSounds().empty())
            puffTicks.push_back(tick);
        EXPECT_EQ(hopper->condition, 0x88);
        EXPECT_FALSE(hopper->bits & Shootable);
        EXPECT_LE(hopper->animFrame, 2);
    }
    // A puff with its sound every fifth tick. The first puff, from tick 5, is still alive at tick
    // 20, so all four are counted.
    EXPECT_EQ(puffTicks, (std::vector<int>{5, 10, 15, 20}));
    EXPECT_EQ(ofKind(4).size(), 4u);  // each lives at least 17 ticks
}

// The smouldering hopper's puff takes its sideways speed from the first of
// its two draws and its upward speed from the second, whatever the
// compiler.
TEST_F(CatalogueTest, smoulderingHopperDrawsItsPuffsSpeedsInOrder) {
    Entity* hopper = stand(7, 9);
    updateEntities();
    hopper->state = 10;
    hopper->actWait = 0;
    for (int tick = 1; tick <= 4; ++tick)
        updateEntities();
    ASSERT_TRUE(ofKind(4).empty());
    // Reseeding with 23 right before the puff tick, and again before replaying two randomRange
    // draws, pins which draw fed which speed. ASSERT_NE makes sure the two draws differ, since
    // otherwise a swap would go unnoticed.
    std::srand(23);
    updateEntities();
    std::vector<Entity*> puffs = ofKind(4);
    ASSERT_EQ(puffs.size(), 1u);
    std::srand(23);
    const int32_t xVel = randomRange(-512, 512);
    const int32_t yVel = randomRange(-512, 512);
    ASSERT_NE(xVel, yVel);
    EXPECT_EQ(puffs[0]->xVel, xVel);
    EXPECT_EQ(puffs[0]->yVel, yVel);
}

// frame = (tick / 3) % 8. Ticks 1–2 show column 192, tick 3 shows 224, and tick 24 wraps back to
// 192.
TEST_F(CatalogueTest, savePointTurnsEightFramesOf32CellsFromRow32) {
    Entity* save = stand(16, 9);
    for (int tick = 1; tick <= 30; ++tick) {
        updateEntities();
        const int frame = (tick / 3) % 8;
        EXPECT_EQ(save->src.left, 192 + 32 * frame) << tick;
        EXPECT_EQ(save->src.right, 224 + 32 * frame);
        EXPECT_EQ(save->src.top, 32);
        EXPECT_EQ(save->src.bottom, 64);
    }
    EXPECT_TRUE(save->bits & Interactable);
}

TEST_F(CatalogueTest, droppedItemsHopInAPuffOfSmoke) {
    struct Case {
        EntityKind kind;
        int32_t direction;
        bool hops;
    };
    // Whether an item hops depends on kind and direction. Direction 2 hops for all three kinds;
    // directions 0 and 1 do not for the kinds tried.
    const Case cases[] = {{15, 2, true}, {15, 0, false}, {16, 2, true}, {17, 2, true}, {17, 1, false}};
    for (const Case& c : cases) {
        clearEntities();
        Entity* item = stand(c.kind, 9, c.direction);
        updateEntities();
        EXPECT_EQ(ofKind(4).size(), c.hops ? 4u : 0u) << c.kind;
        // A standing item sinks 64 units a tick under gravity and is put
        // back on the floor at the next tick's collision.
        EXPECT_EQ(item->y, (Floor - 1) * 8192 + (c.hops ? -448 : 64)) << c.kind;
        if (c.kind == 16) {
            // The save point is not Interactable while it hops.
            EXPECT_EQ((item->bits & Interactable) != 0, !c.hops);
        }
        int ticks = 0;
        // Runs until the collision sets EntityHitFloor, capped at 100 ticks. The one extra update
        // then applies the sink described above.
        while (!(item->hitFlags & EntityHitFloor) && ticks < 100) {
            updateEntities();
            ++ticks;
        }
        updateEntities();
        EXPECT_EQ(item->y, (Floor - 1) * 8192 + 64) << c.kind;
        if (c.kind == 16) {
            EXPECT_TRUE(item->bits & Interactable);
        }
    }
}

// Over 600 ticks the chest shows only the 480, 512 and 544 cells, and the sparkle cell 544 comes
// up more than ten times.
TEST_F(CatalogueTest, chestSparklesOnlyThroughItsThreeFrames) {
    Entity* chest = stand(15, 9);
    int sparkles = 0;
    for (int tick = 0; tick < 600; ++tick) {
        updateEntities();
        EXPECT_TRUE(chest->src.left == 480 || chest->src.left == 512 || chest->src.left == 544);
        EXPECT_EQ(chest->src.top, 0);
        sparkles += chest->src.left == 544;
    }
    EXPECT_GT(sparkles, 10);
}

// At life 90 nothing changes. At 89 the guard plays 18, raises eight puffs, stops being Shootable
// and loses its damage.
TEST_F(CatalogueTest, guardCollapsesOnceItsLifeDropsBelow90) {
    for (int32_t life : {90, 89}) {
        clearEntities();
        takePlayedSounds();
        Entity* guard = stand(35, 9);
        updateEntities();
        EXPECT_EQ(guard->src.left, 0);
        EXPECT_EQ(guard->src.right, 48);
        EXPECT_EQ(guard->src.bottom - guard->src.top, 64);
        guard->life = life;
        updateEntities();
        const bool falls = life < 90;
        EXPECT_EQ(takePlayedSounds(), falls ? std::vector<int>{18} : std::vector<int>{});
        EXPECT_EQ(ofKind(4).size(), falls ? 8u : 0u);
        EXPECT_EQ((guard->bits & Shootable) != 0, !falls);
        EXPECT_EQ(guard->damage, falls ? 0 : 3);
        if (!falls)
            continue;
        std::vector<int32_t> lefts;
        for (int tick = 0; tick < 120; ++tick) {
            updateEntities();
            lefts.push_back(guard->src.left);
        }
        // Indices 0 to 48 are 49 ticks at column 96, after which it lies at 144.
        EXPECT_EQ(lefts[0], 96);
        EXPECT_EQ(lefts[48], 96);
        EXPECT_EQ(lefts[49], 144);
        EXPECT_EQ(lefts[119], 144);
        EXPECT_TRUE(takePlayedSounds().empty());
        guard->life = 10;  // a lying guard does not collapse again
        updateEntities();
        EXPECT_TRUE(takePlayedSounds().empty());
    }
}

// In these four cases the event starts exactly when the player's life is at most flagId, so flagId
// 0 never fires for a living player. A trigger that fires is removed, and it never has a picture.
TEST_F(CatalogueTest, lifeTriggerStartsItsEventWhenThePlayerIsLowEnough) {
    struct Case {
        int32_t life, flagId;
        bool fires;
    };
    for (Case c : {Case{3, 3, true}, Case{4, 3, false}, Case{1, 5, true}, Case{1, 0, false}}) {
        clearEntities();
        placePlayer(3 * 8192, 3 * 8192, c.life);
        Entity* trigger = hang(39, 9, 6);
        trigger->flagId = c.flagId;
        trigger->event = 700;
        updateEntities();
        EXPECT_EQ(takeStartedEvents(), c.fires ? std::vector<int>{700} : std::vector<int>{})
            << c.life << " " << c.flagId;
        EXPECT_EQ(trigger->condition == 0, c.fires);
        EXPECT_EQ(trigger->src.right - trigger->src.left, 0);
    }
    // With no current player, an update neither starts an event nor needs one.
    setCurrentPlayer(nullptr);
    clearEntities();
    hang(39, 9, 6);
    updateEntities();
    EXPECT_TRUE(takeStartedEvents().empty());
}

// Each player is off to the side on both axes, yet the chaser moves along one axis only, 1535 a
// tick toward the player. Direction 0 moves it along x, directions 1 and 2 along y.
TEST_F(CatalogueTest, chaserTriggerClosesInAlongItsAxis) {
    struct Case {
        int32_t direction, playerX, playerY, dx, dy;
    };
    const Case cases[] = {
        {0, 14 * 8192, 2 * 8192, 1535, 0},
        {0, 4 * 8192, 2 * 8192, -1535, 0},
        {1, 2 * 8192, 10 * 8192, 0, 1535},
        {2, 14 * 8192, 3 * 8192, 0, -1535},
    };
    for (const Case& c : cases) {
        clearEntities();
        placePlayer(c.playerX, c.playerY);
        Entity* chaser = hang(46, 9, 6, c.direction);
        for (int tick = 1; tick <= 5; ++tick) {
            updateEntities();
            EXPECT_EQ(chaser->x, 9 * 8192 + tick * c.dx);
            EXPECT_EQ(chaser->y, 6 * 8192 + tick * c.dy);
        }
        EXPECT_TRUE(chaser->bits & TscOnContact);
    }
}

TEST_F(CatalogueTest, crawlerStopsSixtyOneTicksAtEachWall) {
    // Hung at tile 5, close to the left wall, so it reaches the wall within the 400 ticks.
    Entity* crawler = hang(6, 5, 6);
    std::vector<int32_t> speeds;
    std::vector<int32_t> moves;
    std::vector<int32_t> tops;
    for (int tick = 0; tick < 400; ++tick) {
        const int32_t x = crawler->x;
        updateEntities();
        speeds.push_back(crawler->xVel);
        moves.push_back(crawler->x - x);
        tops.push_back(crawler->src.top);
    }
    EXPECT_EQ(tops[0], 160);
    // It speeds up by 16 a tick toward the left wall.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(speeds[i], -16 * (i + 1));
    // The tick it meets the wall stops it; it rests 61 more ticks.
    size_t hit = 0;
    // hit is the first tick with speed 0, when the crawler met the wall.
    while (hit < speeds.size() && speeds[hit] != 0)
        ++hit;
    ASSERT_LT(hit, speeds.size());
    size_t still = hit;
    while (still < speeds.size() && speeds[still] == 0) {
        if (still > hit) {
            EXPECT_EQ(moves[still], 0);
        }
        ++still;
    }
    // 62 is the hit tick plus 61 resting ticks. It then sets off right at 16 with row 176.
    EXPECT_EQ(still - hit, 62u);
    EXPECT_EQ(speeds[still], 16);
    EXPECT_EQ(tops[still], 176);
    EXPECT_EQ(crawler->src.bottom - crawler->src.top, 16);
}

// Facing 2, it heads right. xVel after six ticks is 16 × 6 = 96, and frames 272 and 288 alternate
// every two ticks after the first.
TEST_F(CatalogueTest, crawlerFramesAlternateWhileMoving) {
    Entity* crawler = hang(6, 9, 6, 2);
    std::vector<int32_t> lefts;
    for (int tick = 0; tick < 6; ++tick) {
        updateEntities();
        lefts.push_back(crawler->src.left);
    }
    EXPECT_EQ(lefts, (std::vector<int32_t>{272, 288, 288, 272, 272, 288}));
    EXPECT_EQ(crawler->xVel, 96);
}

TEST_F(CatalogueTest, ambushFlyerSwoopsInFrom0x20000AwayFromThePlayer) {
    struct Case {
        int32_t direction, side, xVel;
    };
    for (Case c : {Case{0, 1, -767}, Case{2, -1, 767}}) {
        clearEntities();
        Entity* flyer = hang(8, 9, 6, c.direction);
        // While the player is 8192 to the right the flyer stays hidden, harmless and in place. At
        // 8191 it appears 0x20000 (131072) from the player on the side that direction picks,
        // flying back across at 767.
        placePlayer(9 * 8192 + 8192, 8 * 8192);
        updateEntities();
        EXPECT_EQ(flyer->src.right - flyer->src.left, 0);
        EXPECT_FALSE(flyer->bits & Shootable);
        EXPECT_EQ(flyer->damage, 0);
        EXPECT_EQ(flyer->x, 9 * 8192);
        player.x = 9 * 8192 + 8191;
        updateEntities();
        EXPECT_EQ(flyer->x, player.x + c.side * 0x20000);
        EXPECT_EQ(flyer->xVel, c.xVel);
        EXPECT_EQ(flyer->yVel, -256);
        // targetY keeps the height it was hung at, 49152.
        EXPECT_EQ(flyer->targetY, 6 * 8192);
        EXPECT_TRUE(flyer->bits & Shootable);
        EXPECT_EQ(flyer->damage, 2);
        const int32_t x = flyer->x;
        const int32_t y = flyer->y;
        updateEntities();
        EXPECT_EQ(flyer->xVel, c.xVel);
        EXPECT_EQ(flyer->yVel, -256);
        EXPECT_EQ(flyer->x, x + c.xVel);
        // The next tick moves it by exactly its speeds, with no change to them.
        EXPECT_EQ(flyer->y, y - 256);
        EXPECT_EQ(flyer->src.bottom - flyer->src.top, 32);
    }
}

// It takes at least 120 ticks before the state-3 dive. While diving it collides with solids and
// shows column 160. On landing it returns to state 1 with IgnoreSolid back on.
TEST_F(CatalogueTest, fallingFlyerDivesAtThePlayerLandsAndRisesAgain) {
    Entity* flyer = hang(26, 9, 6);
    placePlayer(9 * 8192, (Floor - 1) * 8192);
    int ticks = 0;
    while (flyer->state != 3 && ticks < 400) {
        updateEntities();
        ++ticks;
    }
    ASSERT_EQ(flyer->state, 3);
    EXPECT_GE(ticks, 120);
    EXPECT_FALSE(flyer->bits & IgnoreSolid);
    while (flyer->state == 3 && ticks < 600) {
        updateEntities();
        ++ticks;
        if (flyer->state == 3) {
            EXPECT_EQ(flyer->src.left, 64 + 3 * 32);
        }
    }
    ASSERT_EQ(flyer->state, 1);
    EXPECT_TRUE(flyer->bits & IgnoreSolid);
    const int32_t landed = flyer->y;
    int32_t lowest = landed;
    for (int i = 0; i < 60; ++i) {
        updateEntities();
        lowest = std::max(lowest, flyer->y);
        EXPECT_LE(flyer->src.left, 64 + 2 * 32);
    }
    // Within 60 ticks of landing it climbs more than a tile and never drops below where it landed.
    EXPECT_LT(flyer->y, landed - 8192);
    EXPECT_EQ(lowest, landed);
}

TEST_F(CatalogueTest, leapingFlyersJumpFlyAfterThePlayerAndLand) {
    struct Case {
        EntityKind kind;
        int32_t jump, flapSound, diveDamage, landSound, cell;
    };
    // Per kind: the jump speed, the flap sound in flight, the damage while flying, the landing
    // sound and the cell width.
    for (Case c : {Case{24, -1535, 20, 12, 18, 64}, Case{28, -1228, 19, 3, 22, 32}}) {
        clearEntities();
        takePlayedSounds();
        placePlayer(13 * 8192, (Floor - 1) * 8192);
        Entity* flyer = stand(c.kind, 7);
        for (int i = 0; i < 3; ++i)
            updateEntities();
        // Three settling ticks, then state 2 is forced with actWait cleared, so the jump comes on
        // the ninth tick after.
        flyer->state = 2;
        flyer->actWait = 0;
        for (int i = 0; i < 8; ++i)
            updateEntities();
        EXPECT_TRUE(takePlayedSounds().empty());
        updateEntities();
        EXPECT_EQ(takePlayedSounds(), std::vector<int>{21});
        // xVel 256 toward the player, who is to the right; the frame is cell two of the row.
        EXPECT_EQ(flyer->xVel, 256);
        EXPECT_EQ(flyer->src.left, 2 * c.cell);
        int ticks = 0;
        while (flyer->state != 4 && ticks < 200) {
            updateEntities();
            ++ticks;
        }
        ASSERT_EQ(flyer->state, 4) << c.kind;
        std::vector<int> sounds;
        while (flyer->state == 4 && ticks < 400) {
            updateEntities();
            ++ticks;
            std::vector<int> heard = takePlayedSounds();
            sounds.insert(sounds.end(), heard.begin(), heard.end());
            // In flight the speeds stay within 512 either way.
            EXPECT_LE(std::abs(flyer->xVel), 512);
            EXPECT_LE(std::abs(flyer->yVel), 512);
        }
        ASSERT_FALSE(sounds.empty());
        for (int s : sounds)
            EXPECT_EQ(s, c.flapSound);
        EXPECT_EQ(flyer->damage, c.diveDamage);
        // State 5 lasts until landing, which plays the landing sound, restores damage 2 and stops
        // sideways motion.
        while (flyer->state == 5 && ticks < 600) {
            updateEntities();
            ++ticks;
        }
        EXPECT_EQ(takePlayedSounds(), std::vector<int>{c.landSound}) << c.kind;
        EXPECT_EQ(flyer->state, 1);
        EXPECT_EQ(flyer->damage, 2);
        EXPECT_EQ(flyer->xVel, 0);
    }
}

// The leaping flyers watch (frame 1) from their ninth tick while the
// player lies within 0x10000 across and 0xC000 up or down.
TEST_F(CatalogueTest, leapingFlyersWatchAPlayerInTheirBox) {
    // The bounds are strict: 0xFFFF across or 0xBFFF up or down still watches, while 0x10000 or
    // 0xC000 does not.
    struct Case {
        int32_t dx, dy;
        bool watches;
    };
    const Case cases[] = {{0xFFFF, 0, true},     {0x10000, 0, false}, {-0xFFFF, 0, true},
                          {-0x10000, 0, false},  {0, -0xBFFF, true},  {0, -0xC000, false},
                          {0, 0xBFFF, true},     {0, 0xC000, false}};
    for (EntityKind kind : {24, 28}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ": " << c.dx << ", " << c.dy);
            clearEntities();
            Entity* flyer = hang(kind, 9, 6);
            flyer->bits |= IgnoreSolid;
            placePlayer(flyer->x + c.dx, flyer->y + c.dy);
            std::vector<int32_t> frames;
            for (int tick = 0; tick < 10; ++tick) {
                updateEntities();
                // Resetting y and yVel each tick keeps the flyer in the air so that falling plays
                // no part.
                flyer->yVel = 0;  // held in the air: only the watch is tested
                flyer->y = 6 * 8192;
                frames.push_back(flyer->animFrame);
            }
            const int32_t w = c.watches ? 1 : 0;
            EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, w, w}));
            // It faces 0 when the player is to its left and 1 otherwise, including dx 0.
            EXPECT_EQ(flyer->direction, c.dx < 0 ? 0 : 1);
        }
    }
}

// One update sets a fixed cell chosen only by kind and direction.
TEST_F(CatalogueTest, fixedPicturesByFacing) {
    struct Case {
        EntityKind kind;
        int32_t direction;
        Rect src;
    };
    const Case cases[] = {
        {18, 0, Rect{384, 224, 416, 272}}, {18, 1, Rect{448, 32, 480, 80}},
        {21, 0, Rect{448, 80, 480, 112}},  {22, 0, Rect{480, 32, 528, 96}},
        {27, 0, Rect{192, 128, 256, 176}}, {30, 1, Rect{0, 64, 32, 96}},
        {34, 0, Rect{384, 96, 448, 128}},  {34, 1, Rect{384, 368, 448, 400}},
        {37, 0, Rect{384, 128, 416, 160}}, {37, 1, Rect{416, 128, 448, 160}},
        {43, 0, Rect{256, 160, 336, 224}}, {43, 1, Rect{336, 160, 416, 224}},
        {20, 0, Rect{576, 64, 624, 112}},
    };
    for (const Case& c : cases) {
        clearEntities();
        Entity* e = hang(c.kind, 9, 6, c.direction);
        e->bits |= IgnoreSolid;
        updateEntities();
        EXPECT_EQ(e->src.left, c.src.left) << c.kind << "/" << c.direction;
        EXPECT_EQ(e->src.top, c.src.top) << c.kind << "/" << c.direction;
        EXPECT_EQ(e->src.right, c.src.right) << c.kind << "/" << c.direction;
        EXPECT_EQ(e->src.bottom, c.src.bottom) << c.kind << "/" << c.direction;
    }
}

// Kind 23 steps its top down 8 every two ticks after the first. Kind 38 holds 256 for three ticks,
// 288 for four, then 320. Kind 20 facing 1 shows the top at 80 for three ticks, 128 for four, then
// 80 for six.
TEST_F(CatalogueTest, animatedPicturesStepOnTheirOwnClocks) {
    struct Case {
        EntityKind kind;
        int32_t direction;
        std::vector<int32_t> lefts;  // src.left over the first ticks
        bool byTop;                  // the frames step down the sheet instead
    };
    const Case cases[] = {
        {23, 0, {32, 40, 40, 48, 48, 56}, true},
        {32, 0, {64, 64, 96, 96, 96, 64}, false},
        {38, 0, {256, 256, 256, 288, 288, 288, 288, 320}, false},
        {20, 1, {80, 80, 80, 128, 128, 128, 128, 80, 80, 80, 80, 80, 80}, true},
    };
    for (const Case& c : cases) {
        clearEntities();
        Entity* e = hang(c.kind, 9, 6, c.direction);
        e->bits |= IgnoreSolid;
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.lefts.size(); ++i) {
            updateEntities();
            // byTop samples top instead of left for kinds whose frames run down the sheet.
            seen.push_back(c.byTop ? e->src.top : e->src.left);
        }
        EXPECT_EQ(seen, c.lefts) << c.kind;
    }
}

// State 10 raises eight puffs and moves to state 11 with a zero-width cell, which stays hidden for
// at least ten more ticks.
TEST_F(CatalogueTest, fireplacePutOutSmokesAndVanishes) {
    Entity* fire = hang(38, 9, 6);
    fire->bits |= IgnoreSolid;
    updateEntities();
    fire->state = 10;
    updateEntities();
    EXPECT_EQ(ofKind(4).size(), 8u);
    EXPECT_EQ(fire->state, 11);
    EXPECT_EQ(fire->src.right, fire->src.left);
    for (int i = 0; i < 10; ++i)
        updateEntities();
    EXPECT_EQ(fire->src.right, fire->src.left);
}

TEST_F(CatalogueTest, teleporterFlickersOnlyWhileInUse) {
    Entity* port = hang(22, 9, 6);
    port->bits |= IgnoreSolid;
    port->state = 1;
    std::vector<int32_t> tops;
    for (int i = 0; i < 4; ++i) {
        updateEntities();
        tops.push_back(port->src.top);
    }
    // In state 1 the top switches between 304 and 32 every tick; in state 0 it rests at 32.
    EXPECT_EQ(tops, (std::vector<int32_t>{304, 32, 304, 32}));
    port->state = 0;
    updateEntities();
    EXPECT_EQ(port->src.top, 32);
}

TEST_F(CatalogueTest, villagersTurnToANearPlayerAndWalkWhenTold) {
    struct Case {
        EntityKind kind;
        int32_t right, rowLeft;
    };
    for (Case c : {Case{40, 1, 64}, Case{42, 2, 0}}) {
        clearEntities();
        Entity* v = stand(c.kind, 9);
        // The player is 16383 units right of the villager, close enough for it to turn that way.
        // Row rowLeft + 32 is the facing-right row.
        placePlayer(9 * 8192 + 16383, (Floor - 1) * 8192);
        updateEntities();
        EXPECT_EQ(v->direction, c.right);
        EXPECT_EQ(v->src.top, c.rowLeft + 32);
        v->state = 3;
        std::vector<int32_t> lefts;
        for (int i = 0; i < 12; ++i) {
            const int32_t x = v->x;
            updateEntities();
            // Told state 3, it walks right 512 a tick.
            EXPECT_EQ(v->x, x + 512);
            lefts.push_back(v->src.left);
        }
        // Walk frames: column 64 for four ticks, 0 for five, then 96.
        EXPECT_EQ(lefts, (std::vector<int32_t>{64, 64, 64, 64, 0, 0, 0, 0, 0, 96, 96, 96}));
        v->state = 5;
        updateEntities();
        // State 5 shows column 128 after one tick.
        EXPECT_EQ(v->src.left, 128);
    }
}

// It looks up (column 32) while the player is under 24576 across, and no more than 24575 above or
// 8191 below. At 24576 across or 8192 below it looks down (column 0).
TEST_F(CatalogueTest, watcherLooksUpWhileThePlayerIsClose) {
    struct Case {
        int32_t dx, dy;
        int32_t left;
    };
    const Case cases[] = {{24575, 0, 32}, {24576, 0, 0}, {0, -24575, 32}, {0, 8191, 32}, {0, 8192, 0}};
    for (const Case& c : cases) {
        clearEntities();
        Entity* w = hang(29, 9, 6);
        w->bits |= IgnoreSolid;
        placePlayer(w->x + c.dx, w->y + c.dy);
        updateEntities();
        EXPECT_EQ(w->src.left, c.left) << c.dx << "," << c.dy;
        EXPECT_EQ(w->src.top, 384);
        EXPECT_EQ(w->src.bottom, 432);
    }
}

}  // namespace
