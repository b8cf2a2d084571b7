// The script interpreter: pacing over ticks, the waiting states, typing into
// the message box, jumps, stage changes and the commands that act.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "entity/entity.h"
#include "entity/entity_table.h"
#include "input_audio/input.h"
#include "input_audio/music.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/timing.h"
#include "script/flags.h"
#include "script/message_box.h"
#include "script/script_run.h"
#include "script/tsc.h"
#include "stage/stage_fixture.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"
#include "test_support.h"

namespace {

// Writes plain script text scrambled, as the game stores it.
void writeScript(const std::string& path, const std::string& text) {
    // Scrambled in place in a copy, so the file holds what the loader expects to unscramble.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    scrambleScript(bytes.data(), bytes.size());
    writeBytes(path, bytes);
}

// One event in script text: "#", its four-digit number, CR LF, the body.
std::string event(int number, const std::string& body) {
    char header[16];
    // Four digits with zero padding: event 5 gives "#0005\r\n".
    std::snprintf(header, sizeof header, "#%04d\r\n", number);
    // The trailing CR LF puts the next event's '#' on a line of its own.
    return header + body + "\r\n";
}

// Holds exactly the given Allegro keys from the next poll on.
void setKeys(std::initializer_list<int> scancodes) {
    // Every key is cleared first, so keys from the previous call are not left held.
    for (int i = 0; i < KEY_MAX; ++i)
        key[i] = 0;
    for (int k : scancodes)
        key[k] = 1;
}

// Used to find the typing sound, 54, among the sounds played in one tick.
int countOf(const std::vector<int>& values, int value) {
    int n = 0;
    for (int v : values)
        n += v == value;
    return n;
}

class InterpreterTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        mkdir("data", 0755);
        mkdir("data/Stage", 0755);
        mkdir("data/npc", 0755);
        writeZeroEntityTable();
        loadEntityTable(400);
        releaseScripts();
        resetScriptState();
        closeMessageBox();
        clearAllFlags();
        clearEntities();
        setGameMode(PlayerControl);
        setCurrentPlayer(&player);
        setKeys({});
        // Two polls with nothing held, so keys from an earlier test neither count as held nor as a
        // new press in the first tick.
        pollGameInput();
        pollGameInput();
        // Drains the sound and event logs, so each test sees only its own.
        takePlayedSounds();
        takeStartedEvents();
    }
    void TearDown() override {
        resetScriptState();
        releaseScripts();
        closeMessageBox();
        clearAllFlags();
        clearEntities();
        // Undoes the capacity of 1 set by spawnIntoAFullListSetsNoBit.
        setLayerCapacity(400);
        setCurrentPlayer(nullptr);
        setGameMode(PlayerControl);
        setKeys({});
        pollGameInput();
        TempDirTest::TearDown();
    }

    static void writeZeroEntityTable() {
        EntityTable* table = new EntityTable{};
        std::FILE* file = std::fopen("data/npc.tbl", "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(writeEntityTable(file, *table));
        std::fclose(file);
        delete table;
    }

    // Loads the shared scripts, and a stage script when one is given.
    void load(const std::string& head, const std::string& stage = "",
              const std::string& armsItem = "") {
        // ArmsItem.tsc is always written, empty when not given, so both shared files exist for
        // loadCommonScripts.
        writeScript("data/Head.tsc", head);
        writeScript("data/ArmsItem.tsc", armsItem);
        loadCommonScripts();
        if (!stage.empty()) {
            writeScript("data/Stage/Test.tsc", stage);
            loadStageScript("data/Stage/Test.tsc");
        }
    }

    // One tick as the game loop runs it: poll the keys, then the interpreter.
    int tick() {
        // Counts every tick since the test or case began; runUntil and the pacing checks compare
        // against it.
        ++ticks;
        // Keys are polled before the interpreter, so a press in this tick is already seen as new.
        pollGameInput();
        // Returns runScript's result: 2 on a tick that reaches ESC, 1 on an ordinary tick.
        return runScript();
    }
    void run(int n) {
        for (int i = 0; i < n; ++i)
            tick();
    }
    // Runs ticks until the given tick number (counted since the start).
    void runUntil(int tickNumber) {
        while (ticks < tickNumber)
            tick();
    }

    const ScriptState& s() const { return scriptState(); }

    Player player;
    int ticks = 0;
};

// --- pacing -----------------------------------------------------------------

struct PacingCase {
    const char* name;
    // Allegro scancode held from the event's start, and again after the advancing press.
    int heldKey;  // 0: none
    // Ticks in which the typing sound played exactly once.
    std::vector<int> typedAt;  // ticks that type a character
    int nodAt;                 // tick at which NOD starts waiting
    // Counted from the tick of the Z press to the tick the script goes idle.
    int endAfterPress;         // ticks from the advancing press to END
};

// Makes gtest print the case's name instead of its bytes when a case fails.
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class PacingTest : public InterpreterTest,
                   public testing::WithParamInterface<PacingCase> {};

// KEY, MSG, two characters, NOD, END: a run every fourth tick, or every tick
// while Z or X is held with control off; one press of Z ends the event.
TEST_P(PacingTest, twoCharactersThenNodThenEnd) {
    const PacingCase& c = GetParam();
    load(event(100, "<KEY<MSGAb<NOD<END"));
    // Set so that END can be checked to clear it.
    player.condition |= Inspecting;
    startEvent(100);
    // startEvent adds EventBegun and ScriptRunning to the mode PlayerControl set in SetUp.
    EXPECT_EQ(gameMode(), EventBegun | PlayerControl | ScriptRunning);

    std::vector<int> typed;
    int nodAt = 0;
    if (c.heldKey)
        setKeys({c.heldKey});
    // Stops in the tick NOD starts waiting, with a cap of 40 ticks.
    while (ticks < 40 && nodAt == 0) {
        tick();
        if (countOf(takePlayedSounds(), 54) == 1)
            typed.push_back(ticks);
        if (s().runState == ScriptWaitKey)
            nodAt = ticks;
    }
    EXPECT_EQ(typed, c.typedAt);
    EXPECT_EQ(nodAt, c.nodAt);
    EXPECT_EQ(messageColumn(), 2);
    EXPECT_EQ(s().commandIndex, 4);
    EXPECT_EQ(s().charIndex, 0);

    // Waiting: a held key is not a press.
    run(3);
    EXPECT_EQ(s().runState, ScriptWaitKey);
    setKeys({});
    tick();
    EXPECT_EQ(s().runState, ScriptWaitKey);

    setKeys({KEY_Z});
    tick();
    int pressedAt = ticks;
    EXPECT_EQ(s().runState, ScriptExecuting);
    EXPECT_TRUE(isTextShown());
    if (c.heldKey)
        setKeys({c.heldKey});
    else
        setKeys({});
    // Capped at 10 ticks; the message must stay shown until END runs.
    while (s().runState != ScriptIdle && ticks < pressedAt + 10) {
        EXPECT_TRUE(isTextShown());
        tick();
    }
    EXPECT_EQ(ticks - pressedAt, c.endAfterPress);
    EXPECT_EQ(messageBoxFlags(), 0);
    EXPECT_EQ(gameMode(), EventBegun | PlayerControl);
    EXPECT_EQ(player.condition & Inspecting, 0u);
    EXPECT_EQ(runningEventNumber(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PacingTest,
    testing::Values(PacingCase{"none", 0, {4, 8}, 16, 4}, PacingCase{"Z", KEY_Z, {4, 5}, 7, 1},
                    PacingCase{"X", KEY_X, {4, 5}, 7, 1}),
    [](const testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST_F(InterpreterTest, heldKeysDoNotHurryTheScriptWhileThePlayerHasControl) {
    // No KEY here, so the player keeps control and held Z and X do not hurry it: the first run is
    // at tick 4, where both sounds play and WAI stops the run.
    load(event(100, "<SOU0001<SOU0002<WAI0001<SOU0003<END"));
    startEvent(100);
    setKeys({KEY_Z, KEY_X});
    run(3);
    EXPECT_TRUE(takePlayedSounds().empty());
    tick();
    EXPECT_EQ(takePlayedSounds(), (std::vector<int>{1, 2}));
}

// --- waiting ----------------------------------------------------------------

TEST_F(InterpreterTest, waitForeverNeverEnds) {
    load(event(100, "<WAI9999<SOU0001<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(s().runState, ScriptWaitTicks);
    EXPECT_EQ(s().waitTarget, 9999);
    setKeys({KEY_Z});
    // More ticks than the target of 9999, yet the counter stays 0: 9999 waits for ever.
    run(12000);
    EXPECT_EQ(s().runState, ScriptWaitTicks);
    EXPECT_EQ(s().tickCounter, 0);
    EXPECT_TRUE(takePlayedSounds().empty());
    EXPECT_TRUE(gameMode() & ScriptRunning);
}

// After a WAI run at tick 4 the counter starts from 0: the wait ends when it
// reaches the target, and the next run comes once it exceeds 3.
TEST_F(InterpreterTest, waitResumesAndTheNextRunFollowsThePacing) {
    struct Case {
        const char* wait;
        int resumedAt;
        int soundAt;
    };
    // For "0010" the counter reaches 10 at tick 14, already past 3, so SOU runs in the next tick;
    // for "0003" it reaches 3 at tick 7 and must exceed 3, which happens at tick 8.
    for (const Case& c : {Case{"0000", 5, 8}, Case{"0003", 7, 8}, Case{"0004", 8, 9},
                          Case{"0010", 14, 15}}) {
        SCOPED_TRACE(c.wait);
        releaseScripts();
        resetScriptState();
        // Zeroed per case, since the expected ticks count from that case's start.
        ticks = 0;
        load(event(100, std::string("<WAI") + c.wait + "<SOU0001<END"));
        startEvent(100);
        int resumedAt = 0;
        int soundAt = 0;
        while (ticks < 30 && soundAt == 0) {
            tick();
            // ticks > 4 skips the run at tick 4 that starts the WAI itself.
            if (resumedAt == 0 && s().runState == ScriptExecuting && ticks > 4)
                resumedAt = ticks;
            if (!takePlayedSounds().empty())
                soundAt = ticks;
        }
        EXPECT_EQ(resumedAt, c.resumedAt);
        EXPECT_EQ(soundAt, c.soundAt);
    }
}

TEST_F(InterpreterTest, waitForGroundRunsInTheTickTheGroundIsFound) {
    // KEY takes control, so later ticks hurry the script; WAS then waits for the player to touch
    // ground.
    load(event(100, "<KEY<WAS<SOU0004<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(s().runState, ScriptWaitGround);
    setKeys({KEY_Z});
    // Held Z does not end a wait for ground.
    run(10);
    EXPECT_EQ(s().runState, ScriptWaitGround);
    EXPECT_TRUE(takePlayedSounds().empty());
    // The ground is found in this tick, and SOU runs in the same tick.
    player.hitFlags = HitGround;
    tick();
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{4});
    EXPECT_EQ(s().runState, ScriptIdle);
}

// Without KEY there is no hurry: the wait ends with the counter at 1, and SOU waits for the run
// three ticks later.
TEST_F(InterpreterTest, waitForGroundWithoutHurryingWaitsForThePacing) {
    load(event(100, "<WAS<SOU0004<END"));
    startEvent(100);
    run(4);
    player.hitFlags = HitGround;
    tick();
    EXPECT_EQ(s().runState, ScriptExecuting);
    EXPECT_EQ(s().tickCounter, 1);
    run(2);
    EXPECT_TRUE(takePlayedSounds().empty());
    tick();
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{4});
}

// --- flow -------------------------------------------------------------------

TEST_F(InterpreterTest, flagJumpOnAClearFlagGoesOnInTheSameRun) {
    // FLJ jumps to event 200 only while flag 5 is set; with it clear, the run goes on to SOU0007.
    load(event(100, "<FLJ0005:0200<SOU0007<END") + event(200, "<SOU0008<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{7});
    EXPECT_EQ(s().runState, ScriptIdle);

    setFlag(5);
    startEvent(100);
    // The jump takes the whole run at tick 4; event 200 starts at command 0 in the next run.
    run(4);
    EXPECT_TRUE(takePlayedSounds().empty());
    EXPECT_EQ(s().runState, ScriptExecuting);
    EXPECT_EQ(runningEventNumber(), 200);
    EXPECT_EQ(s().commandIndex, 0);
    run(4);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{8});
}

TEST_F(InterpreterTest, entityKindJumpFollowsTheEntities) {
    load(event(100, "<NCJ0012:0200<SOU0007<END") + event(200, "<SOU0008<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{7});
    // A kind-12 entity now exists, in list 3, so NCJ jumps.
    spawnEntity(12, 0, 0, 0, 0, 0, nullptr, 3);
    startEvent(100);
    run(8);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{8});
}

TEST_F(InterpreterTest, eventWithoutEndingCommandClosesWithTheEndCleanUp) {
    // Event 101 has no END and runs past its last command into the end clean-up; HMC's Hidden
    // survives it, while Inspecting is cleared.
    load(event(100, "<END") + "#0101\r\n<KEY<MSG<PRI<HMC");
    player.condition |= Inspecting;
    startEvent(101);
    // The first run comes at tick 4.
    run(3);
    EXPECT_EQ(s().runState, ScriptExecuting);
    tick();
    EXPECT_EQ(s().runState, ScriptIdle);
    EXPECT_EQ(messageBoxFlags(), 0);
    EXPECT_EQ(gameMode(), EventBegun | PlayerControl);
    EXPECT_EQ(player.condition & (Inspecting | Hidden), uint32_t(Hidden));
}

TEST_F(InterpreterTest, jumpToAMissingEventStopsWithoutTheCleanUp) {
    // EVE to a number that does not exist stops at once and skips END's clean-up: the box stays
    // open, and KEY and PRI's mode remains.
    load(event(100, "<KEY<PRI<MSG<EVE0999"));
    startEvent(100);
    run(4);
    EXPECT_EQ(s().runState, ScriptIdle);
    EXPECT_EQ(messageBoxFlags(), BoxTextShown | BoxFrameShown);
    EXPECT_EQ(gameMode(), EventBegun | WorldFrozen);
}

TEST_F(InterpreterTest, startingAMissingEventLeavesTheScriptIdle) {
    load(event(100, "<END"));
    // Unknown event: the mode bit stays set until the next tick clears it, and the number is still
    // logged as started.
    startEvent(555);
    EXPECT_EQ(s().runState, ScriptIdle);
    EXPECT_EQ(gameMode(), EventBegun | PlayerControl | ScriptRunning);
    tick();
    EXPECT_EQ(gameMode(), EventBegun | PlayerControl);
    EXPECT_EQ(takeStartedEvents(), std::vector<int>{555});
}

TEST_F(InterpreterTest, textIsSkippedWithoutSoundWhileTheBoxIsClosed) {
    // Text before MSG opens the box is passed over silently.
    load(event(100, "<KEYHi\r\n<SOU0003<MSGok<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(s().commandIndex, 2);
    EXPECT_EQ(messageColumn(), 0);
    EXPECT_EQ(messageLine(), 0);
    EXPECT_TRUE(takePlayedSounds().empty());
    run(4);
    // The second run plays SOU0003, opens the box, and types the first character of "ok".
    EXPECT_EQ(takePlayedSounds(), (std::vector<int>{3, 54}));
    EXPECT_EQ(messageColumn(), 1);
}

TEST_F(InterpreterTest, lineBreakIsOnePairAndStartsTheNextLine) {
    load(event(100, "<MSGa\r\nb\nc<END"));
    startEvent(100);
    std::vector<std::pair<int, int>> lineAndColumn;
    // Five runs of four ticks each, sampled after each run.
    for (int run = 0; run < 5; ++run) {
        for (int i = 0; i < 4; ++i)
            tick();
        lineAndColumn.push_back({messageLine(), messageColumn()});
    }
    // "\nc" is taken as one pair: the c is never typed.
    EXPECT_EQ(lineAndColumn, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 0}}));
    EXPECT_EQ(countOf(takePlayedSounds(), 54), 2);
    EXPECT_EQ(s().runState, ScriptExecuting);
    run(4);
    EXPECT_EQ(s().runState, ScriptIdle);
}

TEST_F(InterpreterTest, nulByteEndsATextRun) {
    // The explicit length keeps the NUL in the string; "cd" after it is never typed.
    load(event(100, std::string("<MSGab\0cd<SOU0009<END", 21)));
    startEvent(100);
    run(12);
    EXPECT_EQ(messageColumn(), 2);
    EXPECT_EQ(takePlayedSounds(), (std::vector<int>{54, 54}));
    run(4);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{9});
}

TEST_F(InterpreterTest, escapeHaltsOnItselfAndSkipsTheBookkeeping) {
    load(event(100, "<SOU0001<ESC") + event(200, "<SOU0002<END"));
    startEvent(100);
    run(3);
    // Tick 4 runs SOU0001 and reaches ESC, which halts on itself: the command index stays at ESC.
    EXPECT_EQ(tick(), 2);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{1});
    EXPECT_EQ(s().runState, ScriptExecuting);
    EXPECT_EQ(s().commandIndex, 1);
    EXPECT_TRUE(gameMode() & ScriptRunning);

    // Cleared from outside, the bit stays clear through an ESC tick and is
    // set again by the next ordinary tick.
    clearGameModeBits(ScriptRunning);
    run(3);
    EXPECT_TRUE(gameMode() & ScriptRunning);
    clearGameModeBits(ScriptRunning);
    EXPECT_EQ(tick(), 2);
    EXPECT_FALSE(gameMode() & ScriptRunning);
    EXPECT_EQ(tick(), 1);
    EXPECT_TRUE(gameMode() & ScriptRunning);
    EXPECT_TRUE(takePlayedSounds().empty());
    EXPECT_EQ(s().commandIndex, 1);

    // A new event replaces the one halted on ESC.
    startEvent(200);
    run(4);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{2});
    EXPECT_EQ(s().runState, ScriptIdle);
}

TEST_F(InterpreterTest, jumpToANumberInHeadAndStageLandsInHead) {
    // Head and stage both hold event 300; starting at stage 301 or arms-item 302, the jump lands
    // in head's 300, which plays sound 1.
    load(event(300, "<SOU0001<END"), event(300, "<SOU0002<END") + event(301, "<EVE0300"),
         event(300, "<SOU0003<END") + event(302, "<EVE0300"));
    for (int start : {301, 302}) {
        startEvent(start);
        run(8);
        EXPECT_EQ(takePlayedSounds(), std::vector<int>{1}) << start;
    }
}

// --- stage changes ----------------------------------------------------------

class StageChangeTest : public InterpreterTest {
protected:
    void SetUp() override {
        InterpreterTest::SetUp();
        writeTable({makeEntry("Test", "Start"), makeEntry("Test", "Next")});
        writeSimpleStage("Test", "Start", 8, 6, 1);
        writeSimpleStage("Test", "Next", 12, 9, 1);
        loadStageTable();
    }
};

// TRA is an event of the stage it leaves: its arguments are read from the
// copy after the stage list has been replaced.
TEST_F(StageChangeTest, changeOfStagePlacesThePlayerAndJumpsToTheNewStagesEvent) {
    load(event(100, "<END"));
    // TRA's arguments: stage 1, event 400, tile (5, 7).
    writeScript("data/Stage/Start.tsc", event(400, "<SOU0001<END") +
                                            event(410, "<KEY<TRA0001:0400:0005:0007<SOU0002"));
    writeScript("data/Stage/Next.tsc", event(400, "<SOU0009<END"));
    loadStage(0);
    startEvent(410);
    run(4);
    EXPECT_EQ(currentStage(), 1);
    EXPECT_EQ(mapWidth(), 12);
    // 8192 units per tile.
    EXPECT_EQ(player.x, 5 * 8192);
    EXPECT_EQ(player.y, 7 * 8192);
    EXPECT_EQ(runningEventNumber(), 400);
    EXPECT_EQ(s().commandIndex, 0);
    // The running event is stage 1's own event 400, not a copy of stage 0's.
    EXPECT_EQ(findEvent(400), &stageEvents()[0]);
    EXPECT_TRUE(takePlayedSounds().empty());
    run(4);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{9});
    EXPECT_EQ(gameMode(), EventBegun | PlayerControl);
}

TEST_F(StageChangeTest, negativeTileCoordinatesWrapIntoUnits) {
    // The expected values treat '-' as the digit -3 ('-' minus '0'): "00-1" gives -3 * 10 + 1 =
    // -29, and "-000" gives -3 * 1000 = -3000.
    load(event(100, "<TRA0000:0000:00-1:-000"));
    startEvent(100);
    run(4);
    EXPECT_EQ(player.x, -29 * 8192);
    EXPECT_EQ(player.y, -3000 * 8192);
    EXPECT_EQ(s().runState, ScriptIdle);
}

// A running stage event whose list is replaced (a stage load, a world
// switch) goes on from the same command of the new list's event of that
// number, or stops when the new list has none; an arms-item event of that
// number is never taken for it.
TEST_F(InterpreterTest, replacedStageListIsSearchedAgainByNumber) {
    struct Case {
        const char* name;
        std::string replacement;
        std::vector<int> sounds;
        uint8_t runState;
    };
    // Arms-item event 500 exists in every case to show it is never used in place of the stage's.
    const std::string armsItem = event(500, "<KEY<SOU0021<WAI0001<SOU0022<END");
    for (const Case& c :
         {Case{"found", event(500, "<KEY<SOU0011<WAI0001<SOU0012<END"), {12}, ScriptIdle},
          Case{"absent", event(501, "<SOU0013<END"), {}, ScriptIdle},
          Case{"shorter", event(500, "<KEY"), {}, ScriptIdle}}) {
        SCOPED_TRACE(c.name);
        resetScriptState();
        releaseScripts();
        setGameMode(PlayerControl);
        load(event(100, "<END"), event(500, "<KEY<SOU0001<WAI0001<SOU0002<END"), armsItem);
        startEvent(500);
        // The run at tick 4 plays sound 1 and stops in WAI.
        run(4);
        EXPECT_EQ(takePlayedSounds(), std::vector<int>{1});
        EXPECT_EQ(s().runState, ScriptWaitTicks);
        writeScript("data/Stage/Other.tsc", c.replacement);
        // The stage list is replaced while event 500 is waiting.
        loadStageScript("data/Stage/Other.tsc");
        run(4);
        EXPECT_EQ(takePlayedSounds(), c.sounds);
        EXPECT_EQ(s().runState, c.runState);
        // ScriptRunning is clear again in every case.
        EXPECT_FALSE(gameMode() & ScriptRunning);
    }
}

// Releasing the shared lists drops a running head or arms-item event: the
// script stops instead of reading a released event, also when the lists are
// loaded again.
TEST_F(InterpreterTest, releasedSharedListsStopTheirRunningEvent) {
    // Event 100 is in head, event 300 in the arms-item list.
    for (int number : {100, 300}) {
        SCOPED_TRACE(number);
        resetScriptState();
        releaseScripts();
        load(event(100, "<KEY<SOU0001<WAI0001<SOU0002<END"), "",
             event(300, "<KEY<SOU0001<WAI0001<SOU0002<END"));
        startEvent(number);
        run(4);
        EXPECT_EQ(takePlayedSounds(), std::vector<int>{1});
        releaseScripts();
        // The new lists contain events of the same numbers, which must not be picked up.
        load(event(100, "<SOU0009<SOU0009<SOU0009<END"), "",
             event(300, "<SOU0009<SOU0009<SOU0009<END"));
        run(8);
        EXPECT_TRUE(takePlayedSounds().empty());
        EXPECT_EQ(s().runState, ScriptIdle);
        EXPECT_EQ(runningEventNumber(), -1);
    }
}

TEST_F(InterpreterTest, eventStoppedByAMissingReplacementKeepsControlTaken) {
    load(event(100, "<END"), event(500, "<KEY<MSG<WAI0001<SOU0002<END"));
    startEvent(500);
    run(4);
    // An empty file leaves no event 500, so the script stops with KEY's control still taken and
    // the message still shown.
    writeScript("data/Stage/Other.tsc", "");
    loadStageScript("data/Stage/Other.tsc");
    run(4);
    EXPECT_EQ(s().runState, ScriptIdle);
    EXPECT_EQ(gameMode(), EventBegun);
    EXPECT_TRUE(isTextShown());
}

// --- commands ---------------------------------------------------------------

TEST_F(InterpreterTest, unimplementedCommandsAreLoggedWithTheirOpcodeEachTime) {
    load(event(100,
               "<DIE0001<LIV<VAR0001:0002<VAJ<VAO0001:0002<VAZ0001:0002<RND0001:0002:0003"
               "<FAC0001<AE+<QUA0010<CTB<STR0001:0002<SOU0005<END"));
    std::string once;
    // Only these seven opcodes are logged, once each per run, in command order; the other commands
    // produce no log line.
    for (int opcode : {18, 49, 90, 91, 92, 93, 94})
        once += "Message: TSC Command not found: " + std::to_string(opcode) + "\n";
    startEvent(100);
    run(4);
    EXPECT_EQ(readFile("debug.txt"), once);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{5});
    EXPECT_EQ(s().runState, ScriptIdle);
    startEvent(100);
    run(4);
    // Each run appends its lines again, so the log lists the opcodes every time.
    EXPECT_EQ(readFile("debug.txt"), once + once);
}

struct CommandCase {
    const char* body;      // run before WAI9999, so END's clean-up does not follow
    uint8_t modeBefore;
    uint8_t modeAfter;     // without EventBegun and ScriptRunning
    uint32_t conditionBefore;
    uint32_t conditionAfter;
};

TEST_F(InterpreterTest, commandsSetModeBitsAndPlayerConditions) {
    // KEY clears control, PRI freezes the world, FRE gives control back, HMC sets Hidden and SMC
    // clears it; other condition bits are kept.
    const CommandCase cases[] = {
        {"<KEY", PlayerControl, 0, 0, 0},
        {"<PRI", PlayerControl, WorldFrozen, 0, 0},
        {"<FRE", WorldFrozen, PlayerControl, 0, 0},
        {"<PRI<FRE", PlayerControl, PlayerControl, 0, 0},
        {"<HMC", PlayerControl, PlayerControl, Present, Present | Hidden},
        {"<SMC", PlayerControl, PlayerControl, Present | Hidden, Present},
        {"<HMC<SMC", PlayerControl, PlayerControl, Inspecting, Inspecting},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.body);
        releaseScripts();
        load(event(100, std::string(c.body) + "<WAI9999"));
        // Set before startEvent, which adds its own bits on top.
        setGameMode(c.modeBefore);
        player.condition = c.conditionBefore;
        startEvent(100);
        run(4);
        EXPECT_EQ(gameMode() & ~(EventBegun | ScriptRunning), c.modeAfter);
        EXPECT_EQ(player.condition, c.conditionAfter);
        EXPECT_EQ(s().runState, ScriptWaitTicks);
    }
}

TEST_F(InterpreterTest, flagsSoundsSongAndSpeed) {
    // FL+9000 is out of range and is ignored; MM0 stops only the horizontal speed.
    load(event(100, "<FL+0042<FL+0043<FL-0042<FL+9000<SOU0012<SOU0078<CMU0002<MM0<END"));
    int32_t song = songNumber();
    setFlag(42);
    player.xVel = 700;
    player.yVel = 300;
    startEvent(100);
    run(4);
    EXPECT_FALSE(testFlag(42));
    EXPECT_TRUE(testFlag(43));
    EXPECT_EQ(takePlayedSounds(), (std::vector<int>{12, 78}));
    EXPECT_EQ(songNumber(), 2);
    EXPECT_EQ(player.xVel, 0);
    EXPECT_EQ(player.yVel, 300);
    // Puts the song back for later tests.
    setSong(song);
}

TEST_F(InterpreterTest, knockBackThrowsThePlayer) {
    // MYB 2 turns the player right and pushes left (-512); MYB 0 turns left and pushes right
    // (512). Both throw the player up by 512 and clear Inspecting.
    load(event(100, "<KEY<MYB0002<WAI9999<END") + event(101, "<MYB0000<WAI9999<END"));
    struct Case {
        int event;
        uint32_t facing;
        int32_t xVel;
    };
    for (const Case& c : {Case{100, FaceRight, -512}, Case{101, FaceLeft, 512}}) {
        // Starts facing the other way, so the facing change can be seen.
        player.condition = Present | Inspecting | (c.facing == FaceRight ? FaceLeft : FaceRight);
        player.xVel = 0;
        player.yVel = 0;
        startEvent(c.event);
        run(4);
        EXPECT_EQ(player.condition, Present | c.facing) << c.event;
        EXPECT_EQ(player.xVel, c.xVel) << c.event;
        EXPECT_EQ(player.yVel, -512) << c.event;
    }
}

// INP takes three arguments: its entity faces left (direction 0).
TEST_F(InterpreterTest, spawnedEntitiesGoToListTwoAtTheirTile) {
    // SNP's x of "00-1" reads as tile -29, the same way as in TRA.
    load(event(100, "<INP0005:0003:0004<SNP0006:00-1:0001:0002<END"));
    startEvent(100);
    run(4);
    ASSERT_EQ(entityList(2).size(), 2u);
    const Entity& input = entityList(2).front();
    const Entity& plain = entityList(2).back();
    EXPECT_EQ(input.kind, 5);
    EXPECT_EQ(input.x, 3 * 8192);
    EXPECT_EQ(input.y, 4 * 8192);
    EXPECT_EQ(input.direction, 0);
    EXPECT_EQ(input.xVel, 0);
    EXPECT_EQ(input.bits, uint32_t(ShowDamage));
    EXPECT_EQ(plain.kind, 6);
    EXPECT_EQ(plain.x, -29 * 8192);
    EXPECT_EQ(plain.y, 8192);
    EXPECT_EQ(plain.direction, 2);
    EXPECT_EQ(plain.bits, 0u);
    EXPECT_EQ(countEntities(), 2);
    EXPECT_EQ(s().runState, ScriptIdle);
}

TEST_F(InterpreterTest, spawnIntoAFullListSetsNoBit) {
    // Capacity 1, so the resident fills list 2 and INP has no room.
    setLayerCapacity(1);
    Entity* resident = spawnEntity(7, 0, 0, 0, 0, 0, nullptr, 2);
    ASSERT_NE(resident, nullptr);
    load(event(100, "<INP0005:0003:0004<SOU0001<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(entityList(2).size(), 1u);
    // No ShowDamage bit lands on the entity already in the list; the event goes on to its sound.
    EXPECT_EQ(resident->bits, 0u);
    EXPECT_EQ(takePlayedSounds(), std::vector<int>{1});
}

TEST_F(InterpreterTest, entityCommandsReachEntitiesByEventAndKind) {
    // One entity in each of lists 0, 1 and 3, with events 70 to 72.
    Entity* a = spawnEntity(10, 0, 0, 0, 0, 0, nullptr, 0);
    Entity* b = spawnEntity(11, 0, 0, 0, 0, 0, nullptr, 1);
    Entity* c = spawnEntity(12, 0, 0, 0, 0, 0, nullptr, 3);
    a->event = 70;
    b->event = 71;
    c->event = 72;
    // ANP sets state and direction, CNP changes kind, DNP removes by event; event 101's DNA
    // removes by kind 20, which b took from CNP.
    load(event(100, "<ANP0070:0003:0002<CNP0071:0020:0002<DNP0072<END") +
         event(101, "<DNA0020<END"));
    startEvent(100);
    run(4);
    EXPECT_EQ(a->state, 3);
    EXPECT_EQ(a->direction, 2);
    EXPECT_EQ(b->kind, 20);
    EXPECT_EQ(b->direction, 2);
    EXPECT_EQ(c->condition, 0);
    // Only c, reached by DNP, is gone after event 100.
    EXPECT_NE(b->condition, 0);
    startEvent(101);
    run(4);
    EXPECT_EQ(b->condition, 0);
    EXPECT_NE(a->condition, 0);
}

}  // namespace
