// The sound-bank builder's recipe parser: a complete bank and the errors for
// bad input.
#include <gtest/gtest.h>

#include <string>

#include "recipes.h"

namespace {

// Every sound 0-78 with one sine part, except those the caller adds.
std::string fullBank(int skip = -1) {
    // Each sound takes exactly two lines, so a bank that skips one sound has 78 * 2 = 156 lines.
    std::string text;
    for (int n = 0; n < 79; ++n) {
        if (n == skip)
            continue;
        text += "sound " + std::to_string(n) + " s" + std::to_string(n) + "\n";
        text += "  sine freq=440 length=0.1\n";
    }
    return text;
}

}  // namespace

TEST(SoundRecipes, completeBankParsesInNumberOrder) {
    // Sound 78 is written first, yet it lands at index 78, so recipes are stored by number and not
    // by the order they are read.
    std::string text = "sound 78 last\n  noise length=0.5 lowpass=800 steps=0,-3 step=0.1\n" +
                       fullBank(78);
    std::vector<Recipe> recipes;
    std::string error;
    ASSERT_TRUE(parseRecipes(text, recipes, error)) << error;
    ASSERT_EQ(recipes.size(), 79u);
    EXPECT_EQ(recipes[78].name, "last");
    EXPECT_EQ(recipes[78].parts[0].wave, Wave::Noise);
    EXPECT_EQ(recipes[78].parts[0].steps, (std::vector<double>{0, -3}));
    EXPECT_EQ(recipes[0].name, "s0");
}

TEST(SoundRecipes, badInputGivesTheLineAndTheFault) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {fullBank(5), "line 157: sound 5 is missing"},
        {"sound 79 x\n", "line 1: sound NUMBER(0-78) NAME"},
        {"  sine freq=1\n", "line 1: a part before the first sound"},
        {"sound 0 a\n  organ freq=1\n", "line 2: unknown wave \"organ\""},
        {"sound 0 a\n  sine freq=440 length=2\n", "line 2: bad setting \"length=2\""},
        {"sound 0 a\n  sine at=0.5 length=0.6\n", "line 2: the part ends after 1.000000 s"},
        {"sound 0 a\n  sine steps=0,4\n", "line 2: steps need step=SECONDS"},
        {"sound 0 a\n  sine freq=nan\n", "line 2: bad setting \"freq=nan\""},
        {"sound 0 a\nsound 0 b\n", "line 2: sound 0 is defined twice"},
        {"sound 0 a\n", "line 2: sound 0 has no parts"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh vector and error, so an earlier failure can't leave state behind
        // for the next case.
        std::vector<Recipe> recipes;
        std::string error;
        EXPECT_FALSE(parseRecipes(c.text, recipes, error)) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
}
