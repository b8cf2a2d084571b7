// Starting a game: from a profile (its stage, then its flags) or new (the
// loft and the opening event), with nothing of the game before running on.
// closeRequested is set, so runGame starts the game and ends it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_audio/music.h"
#include "player/player.h"
#include "runtime/game_loop.h"
#include "runtime/settings.h"
#include "runtime/timing.h"
#include "script/flags.h"
#include "script/message_box.h"
#include "script/script_run.h"
#include "script/tsc.h"
#include "stage/stage_fixture.h"
#include "stage/stage_load.h"
#include "stage/stage_table.h"
#include "test_support.h"

namespace {

class RunGameTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Stage 0 has an event that keeps a message box open; 1-15 are empty.
        std::vector<StageEntry> entries(16, makeEntry("Test", "Empty"));
        entries[0] = makeEntry("Test", "Talk");
        writeTable(entries);
        writeSimpleStage("Test", "Empty", 4, 4, 1);
        writeSimpleStage("Test", "Talk", 4, 4, 1);
        std::string talk = "#0300\r\n<KEY<MSGHello<NOD<END\r\n";
        std::vector<uint8_t> bytes(talk.begin(), talk.end());
        scrambleScript(bytes.data(), bytes.size());
        writeBytes("data/Stage/Talk.tsc", bytes);
        loadStageTable();
        // A game before, left while its event waits in an open message box.
        loadStage(0);
        startEvent(300);
        for (int i = 0; i < 40; ++i)
            runScript();
        setFlag(5);
        takeStartedEvents();
        closeRequested = 1;
    }
    void TearDown() override {
        closeRequested = 0;
        clearAllFlags();
        resetScriptState();
        closeMessageBox();
        StageTest::TearDown();
    }
};

TEST_F(RunGameTest, fixtureLeavesAnEventWaitingInAnOpenBox) {
    EXPECT_EQ(runningEventNumber(), 300);
    EXPECT_TRUE(isTextShown());
}

TEST_F(RunGameTest, profileGameLoadsItsStageAndFlagsAndNothingOfTheGameBefore) {
    ProfileRecord profile;
    profile.present = 1;
    profile.stage = 3;
    profile.flags.assign(1000, 0);
    profile.flags[1] = 0x10;  // flag 12
    EXPECT_EQ(runGame(&profile), 0);
    EXPECT_EQ(currentStage(), 3);
    EXPECT_TRUE(testFlag(12));
    EXPECT_FALSE(testFlag(5));
    EXPECT_EQ(runningEventNumber(), -1);
    EXPECT_EQ(messageBoxFlags(), 0);
    EXPECT_TRUE(takeStartedEvents().empty());
    EXPECT_EQ(gameMode(), PlayerControl);
    EXPECT_EQ(currentPlayer(), nullptr);
}

TEST_F(RunGameTest, profileGameWithTheRulesPlaysTheSongItWasSavedWith) {
    const struct {
        bool rules;
        int32_t songAfter;
    } cases[] = {{true, SongSteel}, {false, SongMimi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        setGameRules(c.rules);
        setSong(SongMimi);
        ProfileRecord profile;
        profile.present = 1;
        profile.stage = 3;
        profile.song = SongSteel;
        profile.flags.assign(1000, 0);
        EXPECT_EQ(runGame(&profile), 0);
        EXPECT_EQ(songNumber(), c.songAfter);
    }
    setGameRules(false);
    setSong(SongVanilla);
}

TEST_F(RunGameTest, newGameStartsInTheLoftWithTheOpeningEventAndNoFlags) {
    EXPECT_EQ(runGame(nullptr), 0);
    EXPECT_EQ(currentStage(), 15);
    EXPECT_FALSE(testFlag(5));
    EXPECT_EQ(takeStartedEvents(), std::vector<int>({200}));
    EXPECT_EQ(messageBoxFlags(), 0);
    EXPECT_EQ(currentPlayer(), nullptr);
}

}  // namespace
