// The editor frame: loop pacing, scroll bar thumbs and the file lists.
#include "editor/editor_frame.h"

#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "test_support.h"

namespace {

int calls = 0;
void countCall() { ++calls; }

class EditorFrameTest : public TempDirTest {};

struct BacklogCase {
    int pending;
    int expectedCalls;
    bool logged;
};

TEST_F(EditorFrameTest, logicBacklogIsLoggedAndDropped) {
    // Up to 11 pending ticks all run. At 12 or more, one tick runs and the backlog message is
    // logged. In every case the counter ends at zero.
    const BacklogCase cases[] = {{1, 1, false}, {11, 11, false}, {12, 1, true}, {40, 1, true}};
    for (const BacklogCase& c : cases) {
        // Empties the log before each case so the comparison sees only the message from that case.
        writeFile("debug.txt", "");
        calls = 0;
        // The counter is an atomic that the function under test reads and clears, which is why the
        // check below uses load().
        logicTicks = c.pending;
        runPendingEditorTicks(countCall, "Can't keep up!(mapEdit4)");
        EXPECT_EQ(calls, c.expectedCalls) << c.pending;
        EXPECT_EQ(logicTicks.load(), 0) << c.pending;
        EXPECT_EQ(readFile("debug.txt") == "Message: Can't keep up!(mapEdit4)\n", c.logged) << c.pending;
    }
}

// The second of five pending ticks sees Escape newly pressed: the loop gets
// to see it before a third poll would forget it.
void pollWithEscapeOnSecond() {
    // Escape is down only during the second call, because the pre-increment makes the comparison
    // true when calls becomes 2.
    key[KEY_ESC] = ++calls == 2;
    pollGameInput();
}

TEST_F(EditorFrameTest, ticksStopAfterTheOneThatSawEscape) {
    calls = 0;
    logicTicks = 5;
    // Of 5 pending ticks, 2 run: the one that saw Escape is the last. The 3 that did not run stay
    // pending.
    runPendingEditorTicks(pollWithEscapeOnSecond, "Can't keep up!(mapEdit4)");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(logicTicks.load(), 3);
    EXPECT_TRUE(gameKeys().pressed & KeyEscape);
    // Releases Escape, polls so the released state is recorded, and clears the 3 leftover ticks so
    // later tests start idle.
    key[KEY_ESC] = 0;
    pollGameInput();
    logicTicks = 0;
}

TEST_F(EditorFrameTest, frameBacklogIsLoggedAndDropped) {
    calls = 0;
    editorTicks = 12;
    // With 12 frames pending, the draw runs once, the counter is cleared and the mapEdit2 message
    // is logged.
    drawPendingEditorFrames(countCall, "Can't keep up!(mapEdit2)");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(editorTicks.load(), 0);
    EXPECT_EQ(readFile("debug.txt"), "Message: Can't keep up!(mapEdit2)\n");
}

TEST_F(EditorFrameTest, scrollThumbRangesFromZeroToLengthLessFortyEight) {
    const int64_t view = 81920;
    const int64_t range = 200 * 8192;  // a 200-tile map at 1x
    // For a 752-pixel bar the thumb runs from 0 to 752 - 48 = 704. A camera at range - view
    // (1556480) maps to 704, and a camera beyond that is held at 704.
    EXPECT_EQ(scrollThumbFor(752, range, view, 0), 0);
    EXPECT_EQ(scrollThumbFor(752, range, view, int32_t(range - view)), 704);
    EXPECT_EQ(scrollThumbFor(752, range, view, int32_t(range)), 704);
    EXPECT_EQ(scrollThumbFor(752, view, view, 5000), 0);       // E = K
    EXPECT_EQ(scrollThumbFor(752, view - 1, view, 5000), 0);   // E < K
    // Going back from a thumb position uses the bar length 752 as the divisor, not 704.
    EXPECT_EQ(scrollCameraFor(752, range, view, 704), int32_t(704 * (range - view) / 752));
    EXPECT_EQ(scrollCameraFor(752, view - 1, view, 300), 0);
}

TEST_F(EditorFrameTest, draggedThumbStaysWithinTheBar) {
    // One scroll bar at y 784, 752 wide and 16 high, followed by an all-zero entry that ends the
    // dialog array.
    DIALOG bar[2] = {{editorScrollProc, 0, 784, 752, 16, 0, 0, 0, 0, 0, 0, nullptr, nullptr,
                      nullptr},
                     {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr}};
    setActivePanel(bar, 1);
    resetCamera();
    setCameraLimits(500, 100);
    setEditorZoom(32);
    // Press on the thumb (at 16 + p), drag far right, then far left.
    mouse_x = 20;
    mouse_y = 790;
    mouse_b = 1;
    pollGameInput();
    // A press on the thumb sets ScrollDragging and gives the bar the panel's focus.
    editorScrollProc(MSG_CLICK, &bar[0], 0);
    EXPECT_TRUE(bar[0].flags & ScrollDragging);
    EXPECT_EQ(activePanel().focused, &bar[0]);
    mouse_x = 2000;
    pollGameInput();
    editorScrollProc(MSG_CLICK, &bar[0], 0);
    // A drag past the right end is clamped to 704, and the camera follows through the same formula
    // as scrollCameraFor.
    EXPECT_EQ(bar[0].d1, 704);
    EXPECT_EQ(cameraX(), int32_t(int64_t(704) * (cameraLimitX() - 81920) / 752));
    mouse_x = -50;
    pollGameInput();
    editorScrollProc(MSG_CLICK, &bar[0], 0);
    EXPECT_EQ(bar[0].d1, 0);
    EXPECT_EQ(cameraX(), 0);
    mouse_b = 0;
    pollGameInput();
    // After the button is released, ending the drag gives up the focus.
    endScrollDrag(&bar[0]);
    EXPECT_EQ(activePanel().focused, nullptr);
    setActivePanel(nullptr, 0);
    resetCamera();
}

TEST_F(EditorFrameTest, fileListsCutFolderExtensionAndPrefix) {
    mkdir("data", 0777);
    mkdir("data/npc", 0777);
    writeFile("data/bkGreen.png", "");
    writeFile("data/bkDusk.png", "");
    writeFile("data/Green.png", "");
    writeFile("data/npc/NpcGuest.png", "");
    writeFile("data/npc/npcLower.png", "");  // names are case-sensitive
    buildFileLists();
    std::vector<std::string> backgrounds = backgroundNames();
    // Sorted so the check does not depend on the order of the directory listing.
    std::sort(backgrounds.begin(), backgrounds.end());
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"Dusk", "Green"}));
    EXPECT_EQ(sheetNames(), (std::vector<std::string>{"Guest"}));
    EXPECT_TRUE(tilesetNames().empty());
}

TEST_F(EditorFrameTest, scrollTypeNamesByValue) {
    // Values 3 and 4 both print "Hide".
    const char* expected[] = {"Fixed", "Move Slow", "Follow FG", "Hide", "Hide", "Fast Left",
                              "Left Parallax Wind", "Left Parallax"};
    for (int i = 0; i < ScrollTypeCount; ++i)
        EXPECT_STREQ(scrollTypeName(i), expected[i]);
}

}  // namespace
