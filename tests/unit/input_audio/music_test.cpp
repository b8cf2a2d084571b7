// Music without a sound device: the player renders into memory buffers.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "input_audio/music.h"
#include "platform/music_player.h"
#include "platform/resources.h"

namespace {

// Frames per second assumed by the test lengths, so Rate * 3 is three seconds.
const int Rate = 22050;

std::vector<uint16_t> render(int frames) {
    // Two unsigned 16-bit values per frame, so the buffer holds frames * 2 values.
    std::vector<uint16_t> out(size_t(frames) * 2);
    musicPlayerRender(out.data(), frames);
    return out;
}

// 0x8000 is the midpoint of unsigned 16-bit samples, so a buffer holding only that value is
// silence.
bool silent(const std::vector<uint16_t>& frames) {
    for (uint16_t v : frames) {
        if (v != 0x8000)
            return false;
    }
    return true;
}

double rms(const std::vector<uint16_t>& frames) {
    // Root mean square distance from the 32768 midpoint: silence gives 0, and louder output gives
    // more.
    double sum = 0.0;
    for (uint16_t v : frames)
        sum += (double(v) - 32768.0) * (double(v) - 32768.0);
    return std::sqrt(sum / double(frames.size()));
}

class MusicTest : public testing::Test {
protected:
    // Configured volume 100 gives 1.0, full volume, as the volume cases show.
    void SetUp() override { initMusic(100); }
    void TearDown() override { shutdownMusic(); }
};

}  // namespace

TEST_F(MusicTest, songNameTableHoldsTheFourNames) {
    EXPECT_STREQ(songName(0), "VANILLA");
    EXPECT_STREQ(songName(1), "NINE");
    EXPECT_STREQ(songName(2), "STEEL");
    EXPECT_STREQ(songName(3), "MIMI");
    // Numbers outside 0 to 3 give null rather than a name.
    EXPECT_EQ(songName(4), nullptr);
    EXPECT_EQ(songName(-1), nullptr);
}

TEST(MusicVolume, configuredValueIsClampedAsUnsigned) {
    const struct {
        int32_t configured;
        float volume;
    } cases[] = {{45, 0.45f}, {100, 1.0f}, {250, 1.0f}, {-5, 1.0f}, {0, 0.0f}, {101, 1.0f}};
    for (const auto& c : cases) {
        initMusic(c.configured);
        EXPECT_FLOAT_EQ(musicPlayerVolume(), c.volume) << c.configured;
        shutdownMusic();
    }
}

TEST_F(MusicTest, setSongClampsTheNumber) {
    const struct {
        int32_t n, song;
    } cases[] = {{7, 0}, {4, 0}, {-1, 2}, {-100, 2}, {3, 3}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        setSong(c.n);
        EXPECT_EQ(songNumber(), c.song) << c.n;
    }
}

TEST_F(MusicTest, initLoadsTheTitleSongWithoutStartingIt) {
    EXPECT_FALSE(musicPlayerPlaying());
    EXPECT_EQ(musicPlayerLastError(), "");
    // The song is loaded but not started, so rendering gives only the midpoint value.
    EXPECT_TRUE(silent(render(1024)));
    EXPECT_GE(musicPlayerSongLengthMs(), 60000);
}

TEST_F(MusicTest, everySongNumberPlaysItsOwnSongWithoutAnError) {
    // Each song's first seconds, by number: music, no error, and no two alike.
    std::vector<std::vector<uint16_t>> openings;
    for (int n = 0; n < SongCount; ++n) {
        setSong(n);
        playSong();
        EXPECT_TRUE(musicPlayerPlaying()) << songName(n);
        EXPECT_EQ(musicPlayerLastError(), "") << songName(n);
        openings.push_back(render(Rate * 3));
        EXPECT_GT(rms(openings.back()), 500.0) << songName(n);
        EXPECT_GE(musicPlayerSongLengthMs(), 40000) << songName(n);
    }
    // Comparing every pair of openings shows that no two numbers play the same song.
    for (int a = 0; a < SongCount; ++a)
        for (int b = a + 1; b < SongCount; ++b)
            EXPECT_NE(openings[size_t(a)], openings[size_t(b)]) << songName(a) << " " << songName(b);
}

TEST_F(MusicTest, missingSongResourceLeavesSilenceAndItsErrorText) {
    setSong(3);
    playSong();
    ASSERT_TRUE(musicPlayerPlaying());
    // Stopping and releasing first means the failed load starts with no song, so the silence below
    // cannot come from the old one.
    musicPlayerStop();
    musicPlayerReleaseSong();
    EXPECT_FALSE(musicPlayerLoad("PTCOP", "HARBOUR"));
    EXPECT_FALSE(musicPlayerPlaying());
    EXPECT_EQ(musicPlayerLastError(), "Song resource not found: HARBOUR");
    EXPECT_TRUE(silent(render(4096)));
}

TEST_F(MusicTest, titleSongPlaysAtTheSetVolume) {
    setSong(3);
    playSong();
    EXPECT_TRUE(musicPlayerPlaying());
    EXPECT_EQ(musicPlayerLastError(), "");
    std::vector<uint16_t> full = render(Rate * 4);
    EXPECT_GT(rms(full), 500.0);
    initMusic(45);  // a second prepare keeps the player, reloads and sets 0.45
    setSong(3);
    playSong();
    std::vector<uint16_t> soft = render(Rate * 4);
    // Volume scales the amplitude linearly: 0.45 of the full-volume RMS, within 0.02.
    EXPECT_NEAR(rms(soft) / rms(full), 0.45, 0.02);
}

TEST_F(MusicTest, pauseAndResumeContinueWhereTheSongStopped) {
    const int before = Rate * 3 + 123, after = Rate * 2;
    setSong(3);
    playSong();
    std::vector<uint16_t> reference = render(before + after);

    // playSong starts again from the beginning, so the first before frames repeat the reference.
    playSong();
    render(before);
    pauseMusic();
    EXPECT_FALSE(musicPlayerPlaying());
    // Rendering while paused gives silence and does not move the position.
    EXPECT_TRUE(silent(render(512)));
    resumeMusic();
    EXPECT_TRUE(musicPlayerPlaying());
    std::vector<uint16_t> resumed = render(after);
    // Each frame holds two values, so the matching slice starts at 2 * before.
    std::vector<uint16_t> expected(reference.begin() + 2 * before, reference.end());
    EXPECT_TRUE(resumed == expected);
}

TEST_F(MusicTest, focusGainedWithoutALossLeavesTheSongPlaying) {
    setSong(3);
    playSong();
    render(4000);
    resumeMusic();
    render(1000);
    // 4000 + 1000 frames: the unmatched resume neither restarts nor rewinds the song.
    EXPECT_EQ(musicPlayerStop(), 5000);
}

TEST_F(MusicTest, songStartedWhilePausedIsNotSentBackOnResume) {
    setSong(3);
    playSong();
    render(6000);
    pauseMusic();
    pauseMusic();  // a second loss of focus keeps the first position
    resumeMusic();
    render(10);
    // 6000 + 10: the resume returns to the position of the first pause.
    EXPECT_EQ(musicPlayerStop(), 6010);
    playSong();
    render(6000);
    pauseMusic();
    playSong();
    render(300);
    resumeMusic();
    // Only the 300 frames since the later playSong count, because starting a song drops the
    // position saved at the pause.
    EXPECT_EQ(musicPlayerStop(), 300);
}

TEST_F(MusicTest, embeddedSongsAreTheModulesBuiltFromTheirScores) {
    const char* files[SongCount] = {"vanilla", "nine", "steel", "mimi"};
    for (int n = 0; n < SongCount; ++n) {
        const Resource* song = findResource("PTCOP", songName(n));
        ASSERT_NE(song, nullptr) << songName(n);
        std::string path = std::string(QUILL_BINARY_DIR "/songs/") + files[n] + ".xm";
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        // One byte more than the resource, so a built file longer than the resource reads size + 1
        // bytes and fails the count check.
        std::vector<uint8_t> built(song->size + 1);
        size_t read = std::fread(built.data(), 1, built.size(), f);
        std::fclose(f);
        ASSERT_EQ(read, song->size) << path;
        EXPECT_EQ(std::memcmp(built.data(), song->data, song->size), 0) << path;
    }
    // A missing name, and a known name under another type, both give null.
    EXPECT_EQ(findResource("PTCOP", "HARBOUR"), nullptr);
    EXPECT_EQ(findResource("WAVE", "MIMI"), nullptr);
}

TEST_F(MusicTest, stopReturnsTheFramesPlayedAndStartContinuesThere) {
    setSong(3);
    playSong();
    render(5000);
    render(3000);
    EXPECT_EQ(musicPlayerStop(), 8000);
    EXPECT_EQ(musicPlayerStop(), 8000);  // stopping again keeps the position
    // Starting at the stopped position continues from there, so the next stop returns 8000 + 100.
    musicPlayerStart(8000);
    render(100);
    EXPECT_EQ(musicPlayerStop(), 8100);
}

// A start away from the stopped position jumps to the order holding it and
// plays exactly what a play from the beginning plays there.
TEST_F(MusicTest, startAtALaterPositionPlaysWhatThePlayFromTheStartPlays) {
    setSong(3);
    playSong();
    const int length = Rate * 2;
    for (int64_t position : {int64_t(Rate) * 30 + 77, int64_t(Rate) * 4 + 5, int64_t(Rate) * 61}) {
        SCOPED_TRACE(position);
        // Each position is reached by playing from 0, so for Rate * 61 that means 1,345,050 frames
        // rendered before the reference.
        musicPlayerStart(0);
        render(int(position));
        std::vector<uint16_t> reference = render(length);
        musicPlayerStop();
        musicPlayerStart(position);
        EXPECT_TRUE(render(length) == reference);
        // The count continues from the given position, not from where the jump landed inside the
        // song.
        EXPECT_EQ(musicPlayerStop(), position + length);
    }
}

// The position is a 64-bit frame count: far past 2^31 frames (27 hours) the
// song still plays, from within its loop, and the count goes on.
TEST_F(MusicTest, positionsBeyondThirtyTwoBitsPlayFromWithinTheLoop) {
    // 3,000,000,000 is above 2,147,483,647, the largest 32-bit signed value, so it needs the
    // 64-bit position.
    const int64_t position = int64_t(3000000000);
    setSong(3);
    playSong();
    musicPlayerStop();
    musicPlayerStart(position);
    EXPECT_TRUE(musicPlayerPlaying());
    EXPECT_GT(rms(render(Rate)), 300.0);
    EXPECT_EQ(musicPlayerStop(), position + Rate);
    // Pause and resume keep the full 64-bit count, so the last stop returns position + Rate + 10.
    pauseMusic();
    resumeMusic();
    render(10);
    EXPECT_EQ(musicPlayerStop(), position + Rate + 10);
}

// A rate the player cannot render at: the song loads but does not start,
// the error says why, and only silence comes out.
TEST_F(MusicTest, songThatCannotStartStaysSilentWithItsError) {
    // The fixture's player is shut down first, so musicPlayerReady(100) prepares it afresh.
    shutdownMusic();
    ASSERT_TRUE(musicPlayerReady(100));
    ASSERT_TRUE(musicPlayerLoad("PTCOP", "MIMI"));
    musicPlayerStart(0);
    EXPECT_FALSE(musicPlayerPlaying());
    EXPECT_EQ(musicPlayerLastError(), "The song could not be started (error 7)");
    EXPECT_TRUE(silent(render(1024)));
    // Nothing was played, so the position stays 0.
    EXPECT_EQ(musicPlayerStop(), 0);
}

TEST_F(MusicTest, titleSongLoopsAfterItsEnd) {
    setSong(3);
    playSong();
    int lengthMs = musicPlayerSongLengthMs();
    ASSERT_GE(lengthMs, 60000);
    // The product is 64-bit: 60000 ms times 22050 already reaches 1,323,000,000, and songs longer
    // than about 97,391 ms would overflow an int.
    render(int(int64_t(lengthMs) * Rate / 1000));
    std::vector<uint16_t> afterEnd = render(Rate * 3);
    EXPECT_TRUE(musicPlayerPlaying());
    EXPECT_GT(rms(afterEnd), 300.0);
}

TEST_F(MusicTest, pauseAndResumeFromAnotherThreadDoNotDisturbSongChanges) {
    setSong(3);
    // The other thread pauses and resumes at whatever points it reaches while this one starts and
    // renders songs, so only the end state is checked.
    std::thread focus([] {
        for (int i = 0; i < 100; ++i) {
            pauseMusic();
            resumeMusic();
        }
    });
    for (int i = 0; i < 20; ++i) {
        playSong();
        render(256);
    }
    focus.join();
    // One more resume after the join, so the playing check does not depend on how the two threads'
    // last calls fell.
    resumeMusic();
    EXPECT_TRUE(musicPlayerPlaying());
    EXPECT_EQ(musicPlayerLastError(), "");
}
