/*
 * Checks the log against debug.txt in a fresh temporary folder: logMessage appends one "Message: "
 * line per call after whatever the file already held and keeps the newest text, cut to 255
 * characters, for lastMessage. fatalError appends its text with no prefix or newline, reports it
 * on the output and exits with status 2. randomRange returns values within an inclusive range, and
 * its lower end without drawing when the range is empty.
 */
#include "runtime/log.h"

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace {

class LogTest : public TempDirTest {};

TEST_F(LogTest, messagesAppendInCallOrderAcrossRuns) {
    writeFile("debug.txt", "Message: from an earlier run\n");
    logMessage("first");
    logMessage("second");
    EXPECT_EQ(readFile("debug.txt"),
              "Message: from an earlier run\nMessage: first\nMessage: second\n");
    EXPECT_STREQ(lastMessage(), "second");
}

TEST_F(LogTest, lastMessageKeepsAtMost255Characters) {
    std::string longText(300, 'a');
    logMessage(longText.c_str());
    // The kept copy is cut to 255 characters while the file still gets all 300.
    EXPECT_EQ(std::string(lastMessage()), std::string(255, 'a'));
    EXPECT_EQ(readFile("debug.txt"), "Message: " + longText + "\n");
}

TEST_F(LogTest, fatalErrorAppendsBareTextAndExitsWithTwo) {
    logMessage("before");
    // fatalError ends the process, so it runs in a child whose exit code and output are captured.
    ChildResult child = runInChild([] { fatalError("Can't find image data/X.png"); });
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_NE(child.output.find("Fatal error: Can't find image data/X.png"), std::string::npos)
        << child.output;
    EXPECT_EQ(readFile("debug.txt"), "Message: before\nCan't find image data/X.png");
    // The fatal text is not the last message shown by the debug panel.
    EXPECT_STREQ(lastMessage(), "before");
}

TEST(RandomRange, staysWithinBounds) {
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(randomRange(3, 3), 3);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = randomRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen[v + 2] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
}

}  // namespace

TEST(RandomRange, emptyRangeGivesItsLowerEndWithoutADraw) {
    struct Case {
        int a, b;
    };
    for (Case c : {Case{5, 4}, Case{0, -1}, Case{100, -100}, Case{-3, -7}}) {
        // Seeding 11 before the call and again before a fresh draw shows whether randomRange
        // consumed a value from the generator.
        std::srand(11);
        EXPECT_EQ(randomRange(c.a, c.b), c.a) << c.a << ".." << c.b;
        // The generator did not move: the next draw is the seed's first.
        const int next = std::rand();
        std::srand(11);
        EXPECT_EQ(next, std::rand());
    }
}
