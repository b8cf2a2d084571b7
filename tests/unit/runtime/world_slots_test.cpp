// World slots driven through their gate: the test thread plays the main
// thread and lets a world make an exact number of loop passes, so nothing
// depends on timing. The worlds run a scripted body instead of the title
// screen: it counts its start ("title shown") and its passes and runs one
// action the test hands it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "editor/debug_overlay.h"
#include "editor/editor_state.h"
#include "editor/entity_editor.h"
#include "entity/placements.h"
#include "input_audio/input.h"
#include "runtime/timing.h"
#include "runtime/title_screen.h"
#include "runtime/world_slots.h"
#include "stage/stage_fixture.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"

namespace {

// What the scripted worlds did. A world writes its own entries only while it
// runs; the test reads them only while every world is parked.
struct WorldLog {
    // How often scriptedWorld began in each slot; 1 after any number of switches shows that a
    // switch never restarts a world.
    int titlesShown[WorldSlotCount] = {};
    // Passes made after the gate; the step that starts a world leaves it parked before its first
    // pass, so this stays 0 then.
    int passes[WorldSlotCount] = {};
    // Failed checks counted by the everyPass bodies of the random-switch test.
    int errors[WorldSlotCount] = {};
    // One-shot work for the slot's next pass, set by act.
    std::function<void()> action[WorldSlotCount];
    std::function<void()> everyPass[WorldSlotCount];
    // Owned here from startGame until endGame deletes it; null while the world is on its title.
    Player* gamePlayer[WorldSlotCount] = {};  // the record of the world's game
};

WorldLog worldLog;

// A game as runGame begins and ends one, with the player at x.
void startGame(int32_t x) {
    Player* player = new Player();
    player->x = x;
    setCurrentPlayer(player);
    // Indexed by currentWorldSlot(), so startGame and endGame must run inside a world (from an
    // action or everyPass), not on the test thread.
    worldLog.gamePlayer[currentWorldSlot()] = player;
}

void endGame() {
    // Deletes the player before clearing the current player, so the slot's record and the current
    // player go null together.
    delete worldLog.gamePlayer[currentWorldSlot()];
    setCurrentPlayer(nullptr);
    worldLog.gamePlayer[currentWorldSlot()] = nullptr;
}

int scriptedWorld() {
    // Read once at the start; the slot stays fixed for the life of this world.
    int me = currentWorldSlot();
    ++worldLog.titlesShown[me];
    for (;;) {
        // Parks the world until the test thread lets it make a pass; the world's state is read or
        // written by the test only while it is parked here.
        passWorldGate();
        // Checked after the gate, so TearDown's closeRequested = 1 followed by endWorldSlots lets
        // each parked world leave its loop.
        if (closeRequested != 0)
            break;
        if (worldLog.action[me]) {
            // Taken out and cleared before it runs, so the next pass does not run it again.
            std::function<void()> action = std::move(worldLog.action[me]);
            worldLog.action[me] = nullptr;
            action();
        }
        if (worldLog.everyPass[me])
            worldLog.everyPass[me]();
        ++worldLog.passes[me];
    }
    // A world closed mid-game frees its player here, since no action ends that game.
    if (worldLog.gamePlayer[me] != nullptr)
        endGame();
    return 0;
}

// Stage 0 is 4 x 3 tiles of tile 1, stage 1 is 5 x 2 tiles of tile 2.
void writeTwoStages() {
    writeTable({makeEntry("Zero", "Zero"), makeEntry("One", "One")});
    writeSimpleStage("Zero", "Zero", 4, 3, 1);
    writeSimpleStage("One", "One", 5, 2, 2);
    // Must follow the writes: it reads the table just written.
    loadStageTable();
}

class WorldSlotsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        writeTwoStages();
        loadStage(0);
        // Reset before the worlds exist, since their threads write into it.
        worldLog = WorldLog();
        clearAllFlags();
        setCurrentPlayer(nullptr);
        closeRequested = 0;
        setSelectedSlot(0);
        // Set before createWorldSlots, so the worlds run scriptedWorld, not the title screen.
        setWorldBody(scriptedWorld);
        // Created after stage 0, the flags and the player are set, so each world's snapshot at
        // creation holds that state.
        createWorldSlots();
    }

    void TearDown() override {
        // Raised first so that each world, let through its gate by endWorldSlots, breaks out of
        // its loop; lowered again because it is shared by later tests.
        closeRequested = 1;
        endWorldSlots();
        closeRequested = 0;
        // Puts back the body the program normally runs.
        setWorldBody(titleScreen);
        setSelectedSlot(0);
        setCurrentPlayer(nullptr);
        clearEntities();
        clearAllFlags();
        setPanelX(0);
        setPanelTarget(0);
        StageTest::TearDown();
    }

    // One loop pass of the slot's world, switching to it first when another
    // world runs.
    void step(int slot) {
        setSelectedSlot(slot);
        // switchToSelectedSlot returns false when the selected slot already runs; then the running
        // world is resumed for one pass, and the wait holds until it parks again.
        if (!switchToSelectedSlot(1)) {
            resumeWorld(slot, 1);
            waitForRunningWorld();
        }
    }

    // A pass of the slot's world that runs action inside it.
    void act(int slot, std::function<void()> action) {
        // Stored before the step, so the world finds it in the very pass that step allows.
        worldLog.action[slot] = std::move(action);
        step(slot);
    }
};

TEST_F(WorldSlotsTest, aFreshSlotShowsItsTitleAndTheWorldLeftContinuesWhereItWas) {
    // The first step only starts world 0: one title, no pass.
    step(0);
    EXPECT_EQ(worldLog.titlesShown[0], 1);
    EXPECT_EQ(worldLog.passes[0], 0);
    step(0);
    step(0);
    EXPECT_EQ(worldLog.passes[0], 2);

    // A switch to a slot that never ran starts its world fresh; world 0 stays parked at 2 passes.
    step(1);
    EXPECT_EQ(runningWorldSlot(), 1);
    EXPECT_EQ(worldLog.titlesShown[1], 1);
    EXPECT_EQ(worldLog.passes[1], 0);
    EXPECT_EQ(worldLog.passes[0], 2);

    // Back on slot 0, the world goes on from its gate: no second title, and one more pass.
    step(0);
    EXPECT_EQ(runningWorldSlot(), 0);
    EXPECT_EQ(worldLog.titlesShown[0], 1);
    EXPECT_EQ(worldLog.passes[0], 3);
    for (int slot = 2; slot < WorldSlotCount; ++slot)
        EXPECT_EQ(worldLog.titlesShown[slot], 0) << "slot " << slot;
}

TEST_F(WorldSlotsTest, selectingTheRunningSlotDoesNothing) {
    step(0);
    act(0, [] { setFlag(42); });
    setSelectedSlot(0);
    EXPECT_FALSE(switchToSelectedSlot(1));
    EXPECT_EQ(runningWorldSlot(), 0);
    // Nothing was saved: the snapshot still holds the state at creation.
    EXPECT_EQ(worldSnapshot(0).flags[42 / 8], 0);
    EXPECT_TRUE(testFlag(42));
}

TEST_F(WorldSlotsTest, aWorldGetsBackItsMapEditsEntitiesFlagsAndPanelAlthoughTheStageReloads) {
    step(0);
    act(0, [] {
        setTile(7, 1, 1, 2);
        setTile(9, 0, 0, 0);
        Entity entity;
        entity.x = 4096;
        entity.kind = 3;
        // A placed entity in list 2, to check that entity lists travel with the world.
        entityList(2).push_back(entity);
        setFlag(300);
        setEditorMode(EditorMap);
        setPanelX(120);
        setPanelTarget(766);
    });

    // World 0 is saved; world 1 starts on stage 0 as it was loaded at creation.
    step(1);
    EXPECT_EQ(currentStage(), 0);
    EXPECT_EQ(tileAt(1, 1, 2), 1) << "a fresh world reads the map from disk";
    EXPECT_EQ(tileAt(0, 0, 0), 1);
    EXPECT_EQ(countEntities(), 0);
    EXPECT_FALSE(testFlag(300));
    EXPECT_EQ(editorMode(), EditorPlaying);
    EXPECT_EQ(panelX(), 0);
    EXPECT_EQ(panelTargetX(), 0);
    // World 1 moves to stage 1, so the switch back must load stage 0 again before world 0's edits
    // are put back.
    act(1, [] { loadStage(1); });

    step(0);
    EXPECT_EQ(currentStage(), 0);
    EXPECT_EQ(mapWidth(), 4);
    EXPECT_EQ(tileAt(1, 1, 2), 7);
    EXPECT_EQ(tileAt(0, 0, 0), 9);
    // A tile world 0 never edited keeps the value from disk.
    EXPECT_EQ(tileAt(2, 2, 3), 1);
    ASSERT_EQ(entityList(2).size(), 1u);
    EXPECT_EQ(entityList(2).front().x, 4096);
    EXPECT_EQ(entityList(2).front().kind, 3);
    // The restore moves the entity lists out of the snapshot, leaving its list 2 empty.
    EXPECT_TRUE(worldSnapshot(0).entityLists[2].empty());
    EXPECT_TRUE(testFlag(300));
    EXPECT_EQ(editorMode(), EditorMap);
    EXPECT_EQ(panelX(), 120);
    EXPECT_EQ(panelTargetX(), 766);
    // The edits live only in the world: the file still holds tile 1.
    std::vector<uint8_t> file = readBytes("data/Stage/Zero.pxm");
    // Skips 8 bytes, two 12-tile layers of the 4 x 3 map, one 4-tile row and one column: byte 37,
    // the tile world 0 set to 7.
    EXPECT_EQ(file[8 + 2 * 12 + 1 * 4 + 1], 1);

    step(1);
    // World 1 gets back stage 1 and its 5-wide map, though world 0 had stage 0 loaded.
    EXPECT_EQ(currentStage(), 1);
    EXPECT_EQ(mapWidth(), 5);
    EXPECT_EQ(tileAt(0, 0, 0), 2);
}

TEST_F(WorldSlotsTest, aGameEndedInOneWorldLeavesTheOtherWorldsPlayerIntact) {
    step(0);
    act(0, [] { startGame(1111); });
    step(1);
    EXPECT_EQ(currentPlayer(), nullptr) << "a world on its title has no player";
    act(1, [] { startGame(2222); });
    // Kept to check that world 1's player survives world 0's endGame.
    Player* second = worldLog.gamePlayer[1];

    step(0);
    ASSERT_EQ(currentPlayer(), worldLog.gamePlayer[0]);
    EXPECT_EQ(currentPlayer()->x, 1111);
    // World 1's parked player is read from its snapshot, not from the current player.
    EXPECT_EQ(worldSnapshot(1).player.x, 2222);
    act(0, [] { currentPlayer()->x += 5; });
    // Deletes only world 0's player and clears the current player inside world 0.
    act(0, [] { endGame(); });

    step(1);
    ASSERT_EQ(currentPlayer(), second);
    EXPECT_EQ(currentPlayer()->x, 2222);
    step(0);
    // World 0 ended its game, so on its return it has no player.
    EXPECT_EQ(currentPlayer(), nullptr);
}

TEST_F(StageTest, restoringASnapshotWithoutAStageLoadsNothingButRestoresTheRest) {
    writeTwoStages();
    loadStage(1);
    setTile(5, 0, 0, 1);
    // A default snapshot names no stage, so the restore keeps stage 1 and its edited tile.
    WorldSnapshot snapshot;
    snapshot.editorMode = EditorEntities;
    snapshot.panelX = 40;
    snapshot.panelTargetX = 766;
    Entity entity;
    entity.y = 777;
    snapshot.entityLists[3].push_back(entity);
    // 0x81 sets bits 0 and 7 of byte 10: flags 80 and 87, but not 81.
    snapshot.flags[10] = 0x81;

    restoreSnapshot(snapshot);
    EXPECT_EQ(currentStage(), 1);
    EXPECT_EQ(tileAt(0, 0, 1), 5);
    EXPECT_EQ(editorMode(), EditorEntities);
    EXPECT_EQ(panelX(), 40);
    EXPECT_EQ(panelTargetX(), 766);
    ASSERT_EQ(entityList(3).size(), 1u);
    EXPECT_EQ(entityList(3).front().y, 777);
    EXPECT_TRUE(snapshot.entityLists[3].empty());
    EXPECT_TRUE(testFlag(80));
    EXPECT_TRUE(testFlag(87));
    EXPECT_FALSE(testFlag(81));

    // Resets the shared state changed here so later tests start clear.
    clearEntities();
    clearAllFlags();
    setPanelX(0);
    setPanelTarget(0);
}

TEST_F(StageTest, unsavedTileTypesAndPlacementsComeBackAfterTheReload) {
    writeTwoStages();
    loadStage(0);
    setAttribute(7, 0x41);
    Placement added;
    added.tileX = 3;
    added.kind = 9;
    // Syncs first; the extra placement is appended to the synced list and is never written to the
    // file.
    syncEditorPlacements();
    entityEditor().placements.push_back(added);
    WorldSnapshot snapshot;
    saveSnapshot(snapshot);
    loadStage(1);

    restoreSnapshot(snapshot);
    EXPECT_EQ(attributeOf(7), 0x41);
    ASSERT_EQ(entityEditor().placements.size(), 1u);
    EXPECT_EQ(entityEditor().placements[0].kind, 9);
    EXPECT_TRUE(currentPlacements().entries.empty()) << "the file is unchanged";
}

TEST_F(StageTest, bulletsInFlightAndDamageNumbersComeBackWithTheirWorld) {
    writeTwoStages();
    loadStage(1);
    // Only weaponId, y, yVel and ticksLeft are checked after the restore.
    bulletPool().bullets[3] = Bullet{2, 2, BulletUp, 100, 200, 0, -3072, 9, 0, 0};
    Entity hit;
    bulletPool().numbers[0] = DamageNumber{&hit, 5, 6, 7, 8};
    WorldSnapshot snapshot;
    saveSnapshot(snapshot);
    loadStage(0);
    EXPECT_EQ(bulletPool().bullets[3].weaponId, 0) << "a stage load empties the pool";

    restoreSnapshot(snapshot);
    const Bullet& b = bulletPool().bullets[3];
    EXPECT_EQ(b.weaponId, 2);
    EXPECT_EQ(b.y, 200);
    EXPECT_EQ(b.yVel, -3072);
    EXPECT_EQ(b.ticksLeft, 9);
    const DamageNumber& n = bulletPool().numbers[0];
    EXPECT_EQ(n.amount, 7);
    EXPECT_EQ(n.ticks, 8);
    // Cleared on restore, so a pointer to an entity of another world is never followed.
    EXPECT_EQ(n.source, nullptr) << "no later hit adds to a number of the world before";
    clearEntities();
}

TEST_F(StageTest, savedCopiesThatNoLongerFitAreLeftOutWithALogLine) {
    writeTwoStages();
    loadStage(0);
    setTile(8, 1, 1, 0);
    setAttribute(7, 0x41);
    Placement added;
    added.tileX = 3;
    syncEditorPlacements();
    entityEditor().placements.push_back(added);
    WorldSnapshot snapshot;
    saveSnapshot(snapshot);
    // Rewrites stage 0 on disk as 2 x 2 tiles of tile 4 after the snapshot was taken.
    writeSimpleStage("Zero", "Zero", 2, 2, 4);  // another world saved a smaller map
    std::strcpy(stageEntry(0).tileset, "One");   // and chose another tileset

    // The restore reloads stage 0 from disk, finds a different size and tileset, and keeps the
    // disk version, logging what it drops.
    restoreSnapshot(snapshot);
    EXPECT_EQ(mapWidth(), 2);
    EXPECT_EQ(tileAt(1, 1, 0), 4);
    EXPECT_EQ(attributeOf(7), 0);
    // The placement at tileX 3 lies outside a 2-tile-wide map, hence "1 of them lie outside".
    EXPECT_TRUE(entityEditor().placements.empty());
    std::string log = readFile("debug.txt");
    for (const char* line :
         {"Message: Stage 0 is now 2 x 2 tiles: the world's layers as it left them (4 x 3) were not "
          "put back",
          "Message: Stage 0 now uses the tileset One: the world's unsaved tile types for Zero were "
          "left out",
          "Message: Stage 0 is now 2 x 2 tiles: the world's unsaved placements were left out (1 of "
          "them lie outside)"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(WorldGateYield, idleEndsTheDialogOnlyOnceTheProgramCloses) {
    DIALOG object = {};
    // As an Allegro dialog procedure, it answers MSG_IDLE with D_O_K, which keeps the dialog open,
    // until closeRequested is set; D_CLOSE then ends it.
    struct Case { int close; int result; } cases[] = {{0, D_O_K}, {1, D_CLOSE}};
    for (const Case& c : cases) {
        closeRequested = c.close;
        EXPECT_EQ(worldGateYieldProc(MSG_IDLE, &object, 0), c.result) << "close " << c.close;
    }
    closeRequested = 0;
}

// Many switches between six worlds running freely or pass by pass: odd slots
// play games that end and start again, even slots stay on their titles. Every
// pass each world checks that it sees its own player, stage and flag, and
// only its own flag. Built with QUILL_TSAN this also checks the hand-over.
TEST_F(WorldSlotsTest, aThousandRandomSwitchesKeepEveryWorldsOwnState) {
    for (int slot = 0; slot < WorldSlotCount; ++slot) {
        worldLog.everyPass[slot] = [slot] {
            bool inGame = slot % 2 == 1;
            int& errors = worldLog.errors[slot];
            // Odd slots restart their game every 40th pass, the first included: slots 1 and 5 use
            // stage 0, slot 3 stage 1.
            if (inGame && worldLog.passes[slot] % 40 == 0) {
                if (worldLog.gamePlayer[slot] != nullptr)
                    endGame();
                clearAllFlags();
                loadStage(slot / 2 % 2);
                // The tile at (0, 0) of layer 1 holds the slot number, marking whose stage edits
                // are loaded.
                setTile(slot, 0, 0, 1);
                setFlag(100 + slot);
                startGame(slot * 1000);
            }
            // Even slots never start a game, so their recorded player stays null and so must the
            // current one.
            if (currentPlayer() != worldLog.gamePlayer[slot])
                ++errors;
            if (!inGame)
                return;
            currentPlayer()->x += 1;
            if (currentStage() != slot / 2 % 2 || tileAt(0, 0, 1) != slot)
                ++errors;
            // Only this world's flag of 100 to 105 may be set.
            for (int other = 0; other < WorldSlotCount; ++other)
                if (testFlag(100 + other) != (other == slot))
                    ++errors;
        };
    }
    // A fixed seed makes every run choose the same switches.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> slotOf(0, WorldSlotCount - 1);
    std::uniform_int_distribution<int> passesOf(-1, 3);
    // Starts world 0, so a world is running before the first switch.
    step(0);
    int switches = 0;
    for (int i = 0; i < 1000; ++i) {
        setSelectedSlot(slotOf(random));
        // Counted only when it switches; picking the running slot returns false, and about 5 picks
        // in 6 name another slot, so roughly 830 of 1000.
        if (switchToSelectedSlot(passesOf(random)))
            ++switches;
    }
    // Parks the running world before the log is read, as WorldLog's rule requires.
    suspendRunningWorld();
    EXPECT_GT(switches, 700);
    for (int slot = 0; slot < WorldSlotCount; ++slot) {
        EXPECT_EQ(worldLog.errors[slot], 0) << "slot " << slot;
        EXPECT_EQ(worldLog.titlesShown[slot], 1) << "slot " << slot;
        EXPECT_GT(worldLog.passes[slot], 50) << "slot " << slot;
    }
}

}  // namespace
