// The song builder's score parser: what it builds from a small score and the
// error it gives for each kind of bad input.
#include <gtest/gtest.h>

#include <string>

#include "score.h"

namespace {

const char* const Header =
    "instrument harp synth=harp volume=40\n"
    "channel lead harp vol=30 pan=64\n"
    "channel drum harp\n";

}  // namespace

TEST(SongScore, groupsLengthsAndVolumesFillThePattern) {
    // The lead line fills 8 rows. [C4:1 F#3]*2 takes rows 0-3 (F#3 takes the default single row),
    // off:2 takes rows 4-5, and Bb5:2@12 takes rows 6-7 at volume 12.
    std::string text = std::string(Header) +
                       "pattern p rows=8\n"
                       "  lead [C4:1 F#3]*2 | off:2 Bb5:2@12   # comment after F#\n"
                       "  drum .:8\n"
                       "end\n"
                       "order p p\n";
    Score score;
    std::string error;
    ASSERT_TRUE(parseScore(text, score, error)) << error;
    ASSERT_EQ(score.patterns.size(), 1u);
    EXPECT_EQ(score.order, (std::vector<int>{0, 0}));
    const std::vector<Cell>& lead = score.patterns[0].cells[0];
    // Note numbers count from C0 = 1. C4 = 4 * 12 + 0 + 1 = 49, F#3 = 36 + 6 + 1 = 43, and Bb5 =
    // 60 + 10 + 1 = 71.
    EXPECT_EQ(lead[0].note, 49);  // C-4
    EXPECT_EQ(lead[1].note, 43);  // F#3
    EXPECT_EQ(lead[2].note, 49);
    // The key-off takes two rows: row 4 holds it and row 5 stays empty.
    EXPECT_EQ(lead[4].kind, Cell::KeyOff);
    EXPECT_EQ(lead[5].kind, Cell::Empty);
    EXPECT_EQ(lead[6].note, 71);  // Bb5
    EXPECT_EQ(lead[6].volume, 12);
    EXPECT_EQ(score.channels[0].pan, 64);
}

TEST(SongScore, badInputGivesTheLineAndTheFault) {
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"pattern p rows=4\n lead C4:2\nend\norder p\n",
         "line 5: channel \"lead\" fills 2 rows of 4"},
        {"pattern p rows=4\n lead C4:8\nend\norder p\n",
         "line 5: the notes run past the pattern's 4 rows"},
        {"pattern p rows=4\n lead H4:4\nend\n", "line 5: \"H4\" is not a note (C0-B7, '.', or off)"},
        {"pattern p rows=4\n lead [C4:1]*2 C4:2]\nend\n", "line 5: ']' without '['"},
        {"pattern p rows=4\n lead [C4:1\nend\n", "line 5: '[' without ']'"},
        {"pattern p rows=4\n lead [[[[[[[[[C4:4]]]]]]]]]\nend\n", "line 5: groups nest too deeply"},
        {"pattern p rows=4\n lead C4:4@65\nend\n", "line 5: volume in \"C4:4@65\" is not 0-64"},
        {"pattern p rows=4\n lead C4:4\n", "line 6: pattern \"p\" has no end"},
        {"pattern p rows=4\n harp C4:4\nend\n", "line 5: unknown channel \"harp\""},
        {"order missing\n", "line 4: unknown pattern \"missing\" in the order"},
        {"instrument x synth=organ\n", "line 4: unknown synth \"organ\""},
        {"bpm 400\n", "line 4: bpm is 32-255"},
        {"", "line 4: the score has no order"},
    };
    for (const auto& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(parseScore(std::string(Header) + c.body, score, error)) << c.body;
        EXPECT_EQ(error, c.error) << c.body;
    }
}

TEST(SongScore, nestedEmptyRepeatsEndQuickly) {
    std::string text = std::string(Header) +
                       "pattern p rows=1\n lead [[[[[[[ | ]*256]*256]*256]*256]*256]*256]*256 C4:1\n"
                       "end\norder p\n";
    Score score;
    std::string error;
    EXPECT_TRUE(parseScore(text, score, error)) << error;
}

TEST(SongScore, titleSongScoreParses) {
    // The score is read from the source tree, so this test checks a real asset rather than a
    // fixture.
    FILE* f = std::fopen(QUILL_SOURCE_DIR "/assets/music/mimi.score", "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    Score score;
    std::string error;
    ASSERT_TRUE(parseScore(text, score, error)) << error;
    EXPECT_EQ(score.title, "MIMI");
    EXPECT_GE(score.order.size(), 6u);
}
