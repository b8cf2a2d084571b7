/*
 * Tests the script loader by writing scrambled Head, ArmsItem and stage scripts into a temporary
 * data folder, loading them, and looking events up with findEvent. Each fixture test releases
 * loaded scripts before and after it runs, so event lists never carry over from an earlier test.
 * The fixture tests cover lookup order, the parse-error lines logged to debug.txt, one-byte and
 * empty files, and missing files. Missing files end the program, so those loads run in a child
 * process and their exit code and output are checked. A last test compiles the game's own Head.tsc
 * from the source tree.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

#include "script/tsc.h"
#include "test_support.h"

namespace {

// Writes plain script text scrambled, as the game stores it.
void writeScript(const std::string& path, const std::string& text) {
    // The plain text is copied into bytes and scrambled in place, so the loader reads the same
    // form as a stored game script.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    scrambleScript(bytes.data(), bytes.size());
    writeBytes(path, bytes);
}

class ScriptLoadTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Releasing first means the three event lists start empty even if an earlier test left
        // scripts loaded.
        releaseScripts();
        mkdir("data", 0755);
        mkdir("data/Stage", 0755);
    }
    void TearDown() override {
        releaseScripts();
        TempDirTest::TearDown();
    }
};

TEST_F(ScriptLoadTest, findEventSearchesHeadThenStageThenArmsItem) {
    writeScript("data/Head.tsc", "#0200\r\n<MSG<END\r\n#0200\r\n<KEY<END\r\n");
    writeScript("data/ArmsItem.tsc", "#0300\r\n<END\r\n#0400\r\n<END\r\n");
    writeScript("data/Stage/Loft.tsc", "#0200\r\n<END\r\n#0300\r\n<END\r\n");
    loadCommonScripts();
    loadStageScript("data/Stage/Loft.tsc");
    // Head holds event 200 twice; the size of 2 shows that duplicates are kept rather than merged.
    ASSERT_EQ(headEvents().size(), 2u);
    // With duplicates, the first event 200 in Head (index 0) is the one returned.
    EXPECT_EQ(findEvent(200), &headEvents()[0]);
    // Event 300 is in both the stage script (index 1) and ArmsItem (index 0); the stage copy wins,
    // so stage is searched before ArmsItem.
    EXPECT_EQ(findEvent(300), &stageEvents()[1]);
    EXPECT_EQ(findEvent(400), &armsItemEvents()[1]);
    EXPECT_EQ(findEvent(500), nullptr);
    // A load that compiles with no errors writes no debug.txt.
    EXPECT_FALSE(fileExists("debug.txt"));

    // Text with no '#' gives no events; loading it replaces the previous stage list, so event 300
    // now falls through to ArmsItem[0].
    writeScript("data/Stage/Square.tsc", "no events");
    loadStageScript("data/Stage/Square.tsc");
    EXPECT_TRUE(stageEvents().empty());
    EXPECT_EQ(findEvent(300), &armsItemEvents()[0]);
}

TEST_F(ScriptLoadTest, parseErrorsNameTheirFileAfterTheCommandAndEvent) {
    writeScript("data/Head.tsc", "#0010\r\n<XYZ0001<END");
    writeScript("data/ArmsItem.tsc", "#0020\r\n<ab!<END");
    writeScript("data/Stage/Loft.tsc", "#0030\r\n<MSG<END\r\n#0031\r\n<MSGok<Q");
    loadCommonScripts();
    loadStageScript("data/Stage/Loft.tsc");
    // Each error logs three lines: the command, the event number without leading zeros, then the
    // file. Head and ArmsItem are named by their bare file names, and the stage script by the path
    // it was loaded from.
    EXPECT_EQ(readFile("debug.txt"),
              "Message: ScriptCompile: Unrecognized Command <XYZ\n"
              "Message: In event: 10\n"
              "Message: Parse error in: Head.tsc\n"
              "Message: ScriptCompile: Unrecognized Command <ab!\n"
              "Message: In event: 20\n"
              "Message: Parse error in: ArmsItem.tsc\n"
              "Message: ScriptCompile: Unrecognized Command <Q\n"
              "Message: In event: 31\n"
              "Message: Parse error in: data/Stage/Loft.tsc\n");
    // The events compiled stay in their lists.
    EXPECT_EQ(headEvents().size(), 1u);
    // Both stage events survive even though event 31 fails to compile.
    EXPECT_EQ(stageEvents().size(), 2u);
    ASSERT_NE(findEvent(31), nullptr);
    EXPECT_EQ(findEvent(31)->commands.back().text, "???");
}

TEST_F(ScriptLoadTest, oneByteFileIsItsOwnKey) {
    // The byte is written raw, without scrambling, to give a one-byte file.
    writeBytes("data/Stage/One.tsc", {'#'});
    loadStageScript("data/Stage/One.tsc");
    ASSERT_EQ(stageEvents().size(), 1u);
    // A lone '#' yields one event, numbered 0, with no commands.
    EXPECT_EQ(stageEvents()[0].number, 0);
    EXPECT_TRUE(stageEvents()[0].commands.empty());

    writeBytes("data/Stage/Empty.tsc", {});
    loadStageScript("data/Stage/Empty.tsc");
    // An empty file yields no events and is not fatal.
    EXPECT_TRUE(stageEvents().empty());
}

TEST_F(ScriptLoadTest, missingFilesAreFatalWithTheirMessages) {
    struct Case {
        void (*prepare)();
        void (*load)();
        const char* text;
    };
    const Case cases[] = {
        {[] {}, [] { loadCommonScripts(); }, "Can't find head.tsc!"},
        {[] { writeScript("data/Head.tsc", "#0200\r\n<END"); },
         [] { loadCommonScripts(); }, "Can't find ArmsItem.tsc!"},
        {[] {}, [] { loadStageScript("data/Stage/Gone.tsc"); },
         "Can't find data/Stage/Gone.tsc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is removed so that each case's check sees only the text that case wrote.
        std::remove("debug.txt");
        // prepare runs in the parent, so files it writes exist for the child. The second case
        // writes Head.tsc so that loading gets past head to the missing ArmsItem.
        c.prepare();
        ChildResult child = runInChild(c.load);
        // A fatal error exits with code 2. Its output carries a "Fatal error: " prefix, while
        // debug.txt holds only the bare text.
        EXPECT_EQ(child.exitCode, 2);
        EXPECT_NE(child.output.find(std::string("Fatal error: ") + c.text), std::string::npos)
            << child.output;
        EXPECT_EQ(readFile("debug.txt"), c.text);
    }
}

// The game's own shared scripts load cleanly and hold the opening event,
// which starts the town's song before its message.
TEST(GameScripts, headHoldsTheOpeningEvent) {
    std::string dir = std::string(QUILL_SOURCE_DIR) + "/game/data/";
    std::vector<uint8_t> bytes = readBytes(dir + "Head.tsc");
    ASSERT_FALSE(bytes.empty());
    unscrambleScript(bytes.data(), bytes.size());
    std::vector<ScriptEvent> events;
    // CompileLog::Silent keeps compile messages out of the log. The test takes a false result as a
    // clean compile.
    EXPECT_FALSE(compileScript(bytes.data(), bytes.size(), events, CompileLog::Silent));
    const ScriptEvent* opening = nullptr;
    for (const ScriptEvent& event : events) {
        // If several events were numbered 200, the last one found would be kept.
        if (event.number == 200)
            opening = &event;
    }
    ASSERT_NE(opening, nullptr);
    std::vector<int32_t> opcodes;
    for (const ScriptCommand& command : opening->commands)
        opcodes.push_back(command.opcode);
    EXPECT_EQ(opcodes, (std::vector<int32_t>{OpKey, OpCmu, OpMsg, OpText, OpNod, OpClr, OpText, OpNod,
                                             OpClr, OpText, OpNod, OpEnd}));
}

}  // namespace
