/*
 * Tests how compileScript turns tagged script text into numbered events, each a list of commands
 * with an opcode, the text it came from and its numeric arguments. Alongside it, the file checks
 * parseNumber, the command name table and the byte scrambling used on script files. The fixture
 * compiles in a temporary folder so that anything written to debug.txt can be read back, and it
 * keeps the returned error flag for the test to check. The cut-short cases pass exact-size heap
 * buffers so that reads past the end can be caught.
 */
#include "script/tsc.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Compiles in a temporary folder so that the log lines can be read back.
class ScriptCompileTest : public TempDirTest {
protected:
    // Leaves the log at its default so that errors reach debug.txt, unlike the Silent log used
    // below.
    std::vector<ScriptEvent> compile(const std::string& text) {
        std::vector<ScriptEvent> events;
        parseError = compileScript(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                   events);
        return events;
    }
    std::string log() const { return readFile("debug.txt"); }

    bool parseError = false;
};

struct Expected {
    int32_t opcode;
    std::string text;
    std::vector<int32_t> args;
};

void expectCommands(const ScriptEvent& event, const std::vector<Expected>& expected) {
    // Sizes are asserted first so the indexed loop never runs past either vector.
    ASSERT_EQ(event.commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(event.commands[i].opcode, expected[i].opcode) << "command " << i;
        EXPECT_EQ(event.commands[i].text, expected[i].text) << "command " << i;
        EXPECT_EQ(event.commands[i].args, expected[i].args) << "command " << i;
    }
}

TEST_F(ScriptCompileTest, messageTextKeepsItsLineBreak) {
    // The header "#0200" gives the event number and is followed by a two-character line break; the
    // line break inside the message text is kept as text.
    auto events = compile("#0200\r\n<MSGHello\r\nWorld<NOD<END");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].number, 200);
    expectCommands(events[0], {{OpMsg, "<MSG", {}},
                               {OpText, "Hello\r\nWorld", {}},
                               {OpNod, "<NOD", {}},
                               {OpEnd, "<END", {}}});
    EXPECT_FALSE(parseError);
    EXPECT_FALSE(fileExists("debug.txt"));
}

TEST_F(ScriptCompileTest, argumentsTakeFourCharactersAndAnySeparator) {
    struct Case {
        std::string body;
        std::vector<Expected> commands;
    };
    // Arguments are four characters each, and whatever single character sits between them is
    // skipped whether it is ':' or '-'. Text right after an argument, and a line break between
    // commands, become text commands, and '#' in the middle of text stays text.
    const Case cases[] = {
        {"<FLJ0100:0200", {{OpFlj, "<FLJ", {100, 200}}}},
        {"<FLJ0100-0200", {{OpFlj, "<FLJ", {100, 200}}}},
        {"<SOU0005Hi", {{OpSou, "<SOU", {5}}, {OpText, "Hi", {}}}},
        {"<NOD\r\n<END", {{OpNod, "<NOD", {}}, {OpText, "\r\n", {}}, {OpEnd, "<END", {}}}},
        {"<TRA0015:0200:0003:0007", {{OpTra, "<TRA", {15, 200, 3, 7}}}},
        {"<MSGa#b<END", {{OpMsg, "<MSG", {}}, {OpText, "a#b", {}}, {OpEnd, "<END", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto events = compile("#0001\r\n" + c.body);
        ASSERT_EQ(events.size(), 1u);
        expectCommands(events[0], c.commands);
    }
}

TEST_F(ScriptCompileTest, anEventEndsAtItsFirstEndingCommand) {
    for (std::string ending : {"<END", "<EVE0002", "<TRA0001:0002:0003:0004", "<ESC"}) {
        SCOPED_TRACE(ending);
        // The command list stops at the ending command. What follows it up to the next event
        // header is dropped, so only <KEY and the ending command remain.
        auto events = compile("#0001\r\n<KEY" + ending + "ignored<MSG\r\n#0002\r\n<END");
        ASSERT_EQ(events.size(), 2u);
        ASSERT_EQ(events[0].commands.size(), 2u);
        // Command text holds only the four-character name, not its arguments.
        EXPECT_EQ(events[0].commands[1].text, ending.substr(0, 4));
        EXPECT_EQ(events[1].number, 2);
    }
}

TEST_F(ScriptCompileTest, unknownCommandIsLoggedAndBecomesQuestionMarks) {
    auto events = compile("#0300\r\n<MSG<XYZ0001<END");
    ASSERT_EQ(events.size(), 1u);
    expectCommands(events[0], {{OpMsg, "<MSG", {}},
                               {OpText, "???", {}},
                               {OpText, "0001", {}},
                               {OpEnd, "<END", {}}});
    EXPECT_TRUE(parseError);
    EXPECT_EQ(log(), "Message: ScriptCompile: Unrecognized Command <XYZ\n"
                     "Message: In event: 300\n");
}

TEST_F(ScriptCompileTest, oneCharacterLineBreakLosesTheBodysFirstCharacter) {
    // Two characters are skipped after the header, so with a lone "\n" the '<' is skipped and
    // "MSGHi" is read as text.
    auto events = compile("#0200\n<MSGHi<END");
    ASSERT_EQ(events.size(), 1u);
    expectCommands(events[0], {{OpText, "MSGHi", {}}, {OpEnd, "<END", {}}});
}

TEST_F(ScriptCompileTest, textWithoutEventsCompilesToNothing) {
    // Without any '#', no event is started, nothing is logged and no error is reported.
    auto events = compile("no events here <XYZ <MSG");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(parseError);
    EXPECT_FALSE(fileExists("debug.txt"));
}

// A file cut short: the missing characters are absent, the cut command is the
// event's last, and nothing is read past the end.
TEST_F(ScriptCompileTest, cutShortFileTakesOnlyTheCharactersThere) {
    struct Case {
        std::string text;
        int32_t number;
        std::vector<Expected> commands;
        bool parseError;
    };
    // A partly missing argument counts only the digits present ("02" gives 2), and a wholly
    // missing one gives 0. A cut "<MS" and a lone "<" count as unknown commands, and "#02" and "#"
    // still make one event, numbered 2 and 0.
    const Case cases[] = {
        {"#0200\r\n<FLJ0100:02", 200, {{OpFlj, "<FLJ", {100, 2}}}, false},
        {"#0200\r\n<FLJ0100", 200, {{OpFlj, "<FLJ", {100, 0}}}, false},
        {"#0200\r\n<TRA0001:", 200, {{OpTra, "<TRA", {1, 0, 0, 0}}}, false},
        {"#0200\r\n<MSG<MS", 200, {{OpMsg, "<MSG", {}}, {OpText, "???", {}}}, true},
        {"#0200\r\n<", 200, {{OpText, "???", {}}}, true},
        {"#02", 2, {}, false},
        {"#", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An exact-size heap copy lets the address checker catch any overread.
        std::vector<uint8_t> bytes(c.text.begin(), c.text.end());
        std::vector<ScriptEvent> events;
        bool error = compileScript(bytes.data(), bytes.size(), events, CompileLog::Silent);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].number, c.number);
        expectCommands(events[0], c.commands);
        EXPECT_EQ(error, c.parseError);
    }
}

// Each character is worth its code minus '0', weighted by its place from the end. With an 'x'
// prefix the places are powers of 16. So 'A' counts 17, giving "0A00" = 1700; '-' counts -3,
// giving "-001" = -2999; 'F' counts 22; and a space counts -16. Both overloads are checked on the
// same cases.
TEST(ScriptNumbers, everyCharacterCountsByItsCodeFromTheLast) {
    struct Case {
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"0100", 100},
        {"x010", 16},
        {"0A00", 1700},
        {"-001", -2999},
        {"9999", 9999},
        {"x00A", 17},
        {"xFFF", 22 * 256 + 22 * 16 + 22},
        {"    ", -16 * 1111},
        {"", 0},
        {"x", 0},
        // Eleven decimal digits count, wrapping to 32 bits; a twelfth does not.
        {"99999999999", 1215752191},
        {"10000000000", 1410065408},
        {"100000000000", 0},
        // Nine hex digits count; a tenth would be worth 16^9, which wraps to 0.
        {"x123456789A", 878082209},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text.data(), c.text.size()), c.value);
        EXPECT_EQ(parseNumber(c.text.c_str()), c.value);
    }
}

TEST(ScriptCommands, tableHoldsEveryNameWithItsArgumentCount) {
    // Each entry is a name without its '<' followed by its argument count, in opcode order
    // starting at 1.
    const char* const table =
        "AE+0 AM+2 AM-1 AMJ2 ANP3 BOA1 BSL1 CAT0 CIL0 CLO0 CLR0 CMP3 CMU1 CNP3 CPS0 CRE0 "
        "CSS0 DIE1 DNA1 DNP1 ECJ2 END0 EQ+1 EQ-1 ESC0 EVE1 FAC1 FAI1 FAO1 FL+1 FL-1 FLA0 "
        "FLJ2 FMU0 FOB0 FOM1 FON2 FRE0 GIT1 HMC0 IMG1 INI0 INP3 IT+1 IT-1 ITJ2 KEY0 LDP0 "
        "LIV0 LI+1 ML+1 MLP0 MM00 MNA0 MNP4 MOV2 MPJ1 MP+1 MS20 MS30 MSG0 MYB1 MYD1 NCJ2 "
        "NOD0 NUM1 PRI0 PS+2 QUA1 RMU0 SAT0 SIL1 SK+1 SK-1 SKJ2 SLP0 SMC0 SMP2 SNP4 SOU1 "
        "SPS0 SSS1 STC0 SVP0 TAM3 TRA4 TUR0 UNI1 UNJ1 VAR2 VAJ0 VAO2 VAZ2 RND3 WAI1 WAS0 "
        "YNJ0 ZAM0 CTB0 CIN3 STR2";
    std::string listed;
    for (int32_t opcode = 1; opcode <= ScriptCommandCount; ++opcode) {
        const char* name = commandName(opcode);
        ASSERT_NE(name, nullptr);
        if (opcode > 1)
            listed += ' ';
        // name + 1 skips the leading '<'.
        listed += std::string(name + 1) + std::to_string(commandArgCount(opcode));
        EXPECT_EQ(findCommand(name, 4), opcode);
    }
    EXPECT_EQ(listed, table);
    EXPECT_EQ(commandName(0), nullptr);
    EXPECT_EQ(commandName(102), nullptr);
    // Lookup is case-sensitive and needs all four characters; 0 means no command matched.
    EXPECT_EQ(findCommand("<msg", 4), 0);
    EXPECT_EQ(findCommand("<MS", 3), 0);
}

// The key is the byte at size / 2, which is position 1 for three bytes and 2 for four. It is added
// to every other byte and subtracted back, and the key byte itself is never changed, so a one-byte
// buffer stays as it is. For the four-byte case, 10 - 3 gives 7.
TEST(ScriptScrambling, keyIsTheMiddleByteAndStaysAsItIs) {
    std::vector<uint8_t> bytes = {'A', 'B', 'C'};
    EXPECT_EQ(scrambleScript(bytes.data(), bytes.size()), 'B');
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'A' + 'B', 'B', uint8_t('C' + 'B')}));
    unscrambleScript(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'A', 'B', 'C'}));

    std::vector<uint8_t> one = {0x41};
    unscrambleScript(one.data(), one.size());
    EXPECT_EQ(one, std::vector<uint8_t>{0x41});

    std::vector<uint8_t> four = {10, 20, 3, 40};  // key at position 2
    unscrambleScript(four.data(), four.size());
    EXPECT_EQ(four, (std::vector<uint8_t>{7, 17, 3, 37}));
}

}  // namespace
