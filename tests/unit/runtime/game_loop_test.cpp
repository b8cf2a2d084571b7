#include "runtime/game_loop.h"

#include <allegro.h>

#include <vector>

#include "input_audio/input.h"
#include "runtime/timing.h"
#include "test_support.h"

namespace {

// What each fake tick saw: whether it would draw a frame.
std::vector<bool> framesSeen;

void recordingTick() {
    pollGameInput();
    framesSeen.push_back(frameDue());
}

class GameLoopTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        framesSeen.clear();
        escapeCooldown = 0;
        ticksThisSecond = 0;
        key[KEY_ESC] = 0;
        pollGameInput();
        pollGameInput();
    }
    void TearDown() override {
        key[KEY_ESC] = 0;
        logicTicks = 0;
        TempDirTest::TearDown();
    }
};

TEST_F(GameLoopTest, fifteenPendingRunsOneUndrawnTickThenKeepsOne) {
    logicTicks = 15;
    runPendingTicks(recordingTick);
    EXPECT_EQ(framesSeen, std::vector<bool>({false}));
    EXPECT_EQ(logicTicks.load(), 1);
    EXPECT_EQ(readFile("debug.txt"), "Message: Can't keep up! (gameMain)\n");

    runPendingTicks(recordingTick);
    EXPECT_EQ(framesSeen, std::vector<bool>({false, true}));
    EXPECT_EQ(logicTicks.load(), 0);
    EXPECT_EQ(ticksThisSecond, 2);
}

TEST_F(GameLoopTest, elevenPendingRunsAllWithoutMessage) {
    logicTicks = 11;
    runPendingTicks(recordingTick);
    ASSERT_EQ(framesSeen.size(), 11u);
    // Frames are skipped while three or more ticks are pending.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_FALSE(framesSeen[i]) << i;
    EXPECT_TRUE(framesSeen[9]);
    EXPECT_TRUE(framesSeen[10]);
    EXPECT_FALSE(fileExists("debug.txt"));
}

TEST_F(GameLoopTest, escapeQuitsOnlyAfterPendingTicksAndCooldown) {
    key[KEY_ESC] = 1;
    escapeCooldown = 0;
    logicTicks = 3;
    // The poll inside the first tick sees Escape; the remaining ticks still run.
    EXPECT_TRUE(runPendingTicks(recordingTick));
    EXPECT_EQ(framesSeen.size(), 3u);
}

// With one tick pending at a time, the tick whose poll sees Escape runs to
// its end; the next tick is the one that ends the game, and it still runs.
TEST_F(GameLoopTest, escapeIsActedOnAtTheStartOfTheNextTick) {
    key[KEY_ESC] = 1;
    logicTicks = 1;
    EXPECT_FALSE(runPendingTicks(recordingTick));
    EXPECT_EQ(framesSeen.size(), 1u);
    EXPECT_FALSE(runPendingTicks(recordingTick));  // nothing pending: nothing acted on
    logicTicks = 1;
    EXPECT_TRUE(runPendingTicks(recordingTick));
    EXPECT_EQ(framesSeen.size(), 2u);
    EXPECT_EQ(logicTicks.load(), 0);
}

TEST_F(GameLoopTest, escapeDuringCooldownIsIgnored) {
    escapeCooldown = 50;
    key[KEY_ESC] = 1;
    logicTicks = 2;
    EXPECT_FALSE(runPendingTicks(recordingTick));
}

TEST_F(GameLoopTest, gameTickCountsDownCooldown) {
    escapeCooldown = 2;
    logicTicks = 5;  // no frame in these ticks
    gameTick();
    EXPECT_EQ(escapeCooldown, 1);
    gameTick();
    gameTick();
    EXPECT_EQ(escapeCooldown, 0);
}

TEST_F(GameLoopTest, wholeSecondsPublishTicksPerSecond) {
    ticksThisSecond = 50;
    secondTicks = 1;
    updateTicksPerSecond();
    EXPECT_EQ(ticksPerSecond, 50);
    EXPECT_EQ(ticksThisSecond, 0);
    EXPECT_EQ(secondTicks.load(), 0);
}

}  // namespace
