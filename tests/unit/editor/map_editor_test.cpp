// The map editor driven tick by tick with the mouse and keys as a user would:
// strokes, undo and redo, the picker, copies, and the panel's radio groups.
#include "editor/map_editor.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"
#include "stage/stage_fixture.h"

namespace {

// Copies the layer's cells rather than keeping the pointer, so later edits don't change a saved
// state. The size is computed in size_t; the 10 x 8 map gives 80 bytes.
std::vector<uint8_t> layerOf(int k) {
    const uint8_t* cells = layerCells(k);
    return std::vector<uint8_t>(cells, cells + size_t(mapWidth()) * size_t(mapHeight()));
}

// One logic tick with the mouse at (x, y) and the given Allegro buttons.
void tick(int x, int y, int buttons) {
    // The mouse globals are set before both polls so that mapEditorLogic sees this tick's position
    // and buttons.
    mouse_x = x;
    mouse_y = y;
    mouse_b = buttons;
    pollGameInput();
    pollEntryKeys();
    mapEditorLogic();
}

// The centre of tile (tx, ty) on the canvas at zoom 1x, camera at 0.
int canvasX(int tx) { return tx * 32 + 16; }
// At 32 pixels per tile, tile 3 maps to 3 * 32 + 16 = 112, the middle of its cell.
int canvasY(int ty) { return ty * 32 + 16; }

// Press at tile a, drag to tile b, release there.
void drag(int ax, int ay, int bx, int by) {
    // The button is held for two ticks at a, then for one tick at b, then released for two ticks
    // at b, so the press, the move and the release each get their own ticks.
    tick(canvasX(ax), canvasY(ay), 1);
    tick(canvasX(ax), canvasY(ay), 1);
    tick(canvasX(bx), canvasY(by), 1);
    tick(canvasX(bx), canvasY(by), 0);
    tick(canvasX(bx), canvasY(by), 0);
}

// A drag that starts and ends on the same tile, the equivalent of one click.
void stroke(int tx, int ty) { drag(tx, ty, tx, ty); }

// Selects the object of a radio group of the panel, as a click would.
void choose(int first, int count, int object) {
    // Only the flags change; no dialog message is sent. The editor sees the new choice on its next
    // tick, which is why tests tick after choosing.
    DIALOG* panel = mapEditorPanel();
    for (int i = first; i < first + count; ++i)
        panel[i].flags &= ~D_SELECTED;
    panel[object].flags |= D_SELECTED;
}

TileBlock oneTile(uint8_t t) {
    TileBlock b;
    b.w = b.h = 1;
    b.tiles = {t};
    return b;
}

// The 512 x 96 tileset holds 16 columns by 3 rows of 32-pixel tiles. The setup picks layer 2, Draw
// mode, zoom radio 2 at zoom 32, and a brush of tile 7. The idle tick before startMapEditor leaves
// no button held when the editor opens.
class MapEditorTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        createEmptyMap(10, 8);
        setSurface(SurfaceTileset, create_bitmap(512, 96));  // three rows of tiles
        resetCamera();
        setEditorZoom(32);
        choose(PanelActiveLayer, 4, PanelActiveLayer + 2);
        choose(PanelDrawMode, 6, PanelDrawMode + DrawModeDraw);
        choose(PanelZoom, 4, PanelZoom + 2);
        setActivePanel(mapEditorPanel(), MapPanelCount);
        mapEditor().brush = oneTile(7);
        setEditorMode(EditorMap);
        tick(0, 0, 0);
        startMapEditor();
    }
    // Undoes the setup in reverse order, clearing the active panel before the stage fixture tears
    // down.
    void TearDown() override {
        endMapEditor();
        setEditorMode(EditorPlaying);
        setActivePanel(nullptr, 0);
        StageTest::TearDown();
    }
};

// Opening the editor leaves one history entry, and undo at position 0 does nothing, so the tile 3
// set outside a stroke survives.
TEST_F(MapEditorTest, undoRightAfterOpeningDoesNothing) {
    setTile(3, 1, 1, 2);  // a change made outside the editor's strokes
    undoEdit();
    EXPECT_EQ(tileAt(1, 1, 2), 3);
    EXPECT_EQ(mapEditor().undoHistory.size(), 1u);
    EXPECT_EQ(mapEditor().undoPosition, 0u);
}

// History holds the opening state, the state after the first stroke, and the state after the
// second. Two undos return to the opening state, and one redo returns to the first.
TEST_F(MapEditorTest, twoStrokesTwoUndosOneRedo) {
    std::vector<uint8_t> opening = layerOf(2);
    stroke(1, 1);
    std::vector<uint8_t> first = layerOf(2);
    EXPECT_EQ(tileAt(1, 1, 2), 7);
    stroke(2, 1);
    EXPECT_EQ(tileAt(2, 1, 2), 7);
    undoEdit();
    EXPECT_EQ(layerOf(2), first);
    undoEdit();
    EXPECT_EQ(layerOf(2), opening);
    redoEdit();
    EXPECT_EQ(layerOf(2), first);
}

// Ctrl+Z and Ctrl+Y act on ticks where no mouse button is down. Each key is released before the
// next is pressed, and a final tick runs with Control up before the check.
TEST_F(MapEditorTest, ctrlZAndCtrlYUndoAndRedoWhenNoButtonIsDown) {
    stroke(4, 4);
    key[KEY_LCONTROL] = 1;
    key[KEY_Z] = 1;
    tick(canvasX(4), canvasY(4), 0);
    key[KEY_Z] = 0;
    EXPECT_EQ(tileAt(4, 4, 2), 0);
    key[KEY_Y] = 1;
    tick(canvasX(4), canvasY(4), 0);
    key[KEY_Y] = 0;
    key[KEY_LCONTROL] = 0;
    tick(canvasX(4), canvasY(4), 0);
    EXPECT_EQ(tileAt(4, 4, 2), 7);
}

// Strokes land on (i % 10, i / 10), which is row 0, row 1, then five cells of row 2. The opening
// state plus 25 strokes make 26 states; with the 20-entry cap, the opening state and states[0..4]
// are dropped.
TEST_F(MapEditorTest, twentyFiveStrokesKeepTwentyEntries) {
    std::vector<std::vector<uint8_t>> states;
    for (int i = 0; i < 25; ++i) {
        stroke(i % 10, i / 10);
        states.push_back(layerOf(2));
    }
    EXPECT_EQ(mapEditor().undoHistory.size(), 20u);
    for (int i = 0; i < 25; ++i)
        undoEdit();
    // The oldest state kept is the one after the sixth stroke.
    EXPECT_EQ(layerOf(2), states[5]);
}

// After two undos the position is at the opening state. The new stroke discards both redo entries,
// leaving 2, so redo then has nothing to apply.
TEST_F(MapEditorTest, strokeAfterUndoDropsTheRedoEntries) {
    stroke(1, 1);
    stroke(2, 2);
    undoEdit();
    undoEdit();
    stroke(3, 3);
    EXPECT_EQ(mapEditor().undoHistory.size(), 2u);
    std::vector<uint8_t> now = layerOf(2);
    redoEdit();
    EXPECT_EQ(layerOf(2), now);
    EXPECT_EQ(tileAt(1, 1, 2), 0);
}

// The layer switch is picked up by an idle tick with no button down. Undo restores only layer 2,
// the layer that entry recorded, so the tile 5 written directly to layer 0 stays.
TEST_F(MapEditorTest, undoEntryRestoresItsOwnLayer) {
    stroke(1, 1);
    choose(PanelActiveLayer, 4, PanelActiveLayer + 0);
    tick(900, 100, 0);
    setTile(5, 0, 0, 0);
    undoEdit();
    EXPECT_EQ(tileAt(1, 1, 2), 0);
    EXPECT_EQ(tileAt(0, 0, 0), 5);
}

// The picker starts at x 768 with 16 cells of 32 pixels per row. Dragging from column 5 to column
// 3 gives width 3 - 5 = -2. On release the brush covers columns 3 to 5 of row 1, which are tiles
// 19, 20 and 21.
TEST_F(MapEditorTest, pickerDragLeftGivesNegativeWidthAndBrushOfItsColumns) {
    const int y = 32 + 10;  // row 1
    tick(768 + 5 * 32 + 5, y, 1);
    tick(768 + 3 * 32 + 10, y, 1);
    EXPECT_EQ(tileSelection().width, -2);
    EXPECT_EQ(tileSelection().height, 1);
    tick(768 + 3 * 32 + 10, y, 0);
    const TileBlock& brush = mapEditor().brush;
    EXPECT_EQ(brush.w, 3);
    EXPECT_EQ(brush.h, 1);
    EXPECT_EQ(brush.tiles, (std::vector<uint8_t>{16 + 3, 16 + 4, 16 + 5}));
}

// A press on row 7 is held to the last tileset row, 2, giving tile 2 * 16 + 2 = 34. Dragging down
// to y 500 keeps the height at 1.
TEST_F(MapEditorTest, pickerKeepsToTheTilesetRows) {
    tick(768 + 2 * 32 + 5, 7 * 32 + 5, 1);  // row 7 of a three-row tileset
    EXPECT_EQ(tileSelection().pickedTile, 2 * 16 + 2);
    tick(768 + 2 * 32 + 5, 500, 1);
    EXPECT_EQ(tileSelection().height, 1);
    tick(768 + 2 * 32 + 5, 500, 0);
    EXPECT_EQ(mapEditor().brush.tiles, (std::vector<uint8_t>{34}));
}

// Each cell holds y * 10 + x. Copying from (5, 5) back to (3, 2) spans columns 3 to 5 and rows 2
// to 5: the corner (3, 2) holds 23 and the anchor (5, 5) holds 55. A copy adds no history entry.
TEST_F(MapEditorTest, copyDraggedUpLeftCoversTheAnchor) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            setTile(y * 10 + x, x, y, 2);
    choose(PanelDrawMode, 6, PanelDrawMode + DrawModeCopy);
    drag(5, 5, 3, 2);
    const TileBlock& brush = mapEditor().brush;
    ASSERT_EQ(brush.w, 3);
    ASSERT_EQ(brush.h, 4);
    EXPECT_EQ(brush.at(0, 0), 23);
    EXPECT_EQ(brush.at(2, 3), 55);  // the anchor cell
    EXPECT_EQ(mapEditor().undoHistory.size(), 1u);
}

// On the empty layer, filling with tile 0 matches the clicked tile and leaves everything as it
// was. Filling with 4 then reaches all 80 cells, because they are all connected zeros.
TEST_F(MapEditorTest, fillWithTheClickedTileChangesNothing) {
    choose(PanelDrawMode, 6, PanelDrawMode + DrawModeFill);
    mapEditor().brush = oneTile(0);
    std::vector<uint8_t> before = layerOf(2);
    stroke(3, 3);
    EXPECT_EQ(layerOf(2), before);
    mapEditor().brush = oneTile(4);
    stroke(3, 3);
    EXPECT_EQ(layerOf(2), std::vector<uint8_t>(80, 4));
}

// Dragging from (4, 3) to (2, 1) fills x 2 to 4 and y 1 to 3, both ends included. The rectangle
// adds one entry after the opening state.
TEST_F(MapEditorTest, rectangleDraggedBackwardsCoversTheAnchor) {
    choose(PanelDrawMode, 6, PanelDrawMode + DrawModeRectangle);
    drag(4, 3, 2, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(tileAt(x, y, 2), (x >= 2 && x <= 4 && y >= 1 && y <= 3) ? 7 : 0)
                << x << "," << y;
    EXPECT_EQ(mapEditor().undoHistory.size(), 2u);
}

// Tile column 12 is still on the canvas but past the map's 10 columns. Draw, Fill and Replace all
// leave the layer unchanged there.
TEST_F(MapEditorTest, paintingBeyondTheMapWritesNothing) {
    std::vector<uint8_t> before = layerOf(2);
    stroke(12, 3);  // the canvas continues past the map's 10 columns
    EXPECT_EQ(layerOf(2), before);
    choose(PanelDrawMode, 6, PanelDrawMode + DrawModeFill);
    stroke(12, 3);
    choose(PanelDrawMode, 6, PanelDrawMode + DrawModeReplace);
    stroke(12, 3);
    EXPECT_EQ(layerOf(2), before);
}

// A real press and release inside the Fill button's rectangle. Only the draw-mode group is
// cleared, and the editor's drawMode and activeLayer are read back from the panel.
TEST_F(MapEditorTest, radioPressClearsOnlyItsOwnGroup) {
    DIALOG* panel = mapEditorPanel();
    const DIALOG& fill = panel[PanelDrawMode + DrawModeFill];
    tick(fill.x + 5, fill.y + 5, 1);
    tick(fill.x + 5, fill.y + 5, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((panel[PanelDrawMode + i].flags & D_SELECTED) != 0, i == DrawModeFill) << i;
    EXPECT_TRUE(panel[PanelActiveLayer + 2].flags & D_SELECTED);
    EXPECT_TRUE(panel[PanelZoom + 2].flags & D_SELECTED);
    EXPECT_EQ(mapEditor().drawMode, DrawModeFill);
    EXPECT_EQ(mapEditor().activeLayer, 2);
}

// While the map file is read-only, saving leaves both the map and the table unchanged (including
// the renamed mapName) and leaves no .tmp files behind. After restoring write permission, only the
// painted byte differs. For the 4 x 3 map it sits at 8 + 2 * 12 + 1 * 4 + 1 = 37: the 8 bytes
// before the cells, two layers of 12 cells, one row of 4, and column 1.
TEST_F(MapEditorTest, failedSaveLeavesMapAndTableAndSaysSo) {
    writeTable({makeEntry("Test", "Test")});
    writeSimpleStage("Test", "Test", 4, 3, 1);
    loadStageTable();
    loadStage(0);
    startMapEditor();
    std::vector<uint8_t> oldMap = readBytes("data/Stage/Test.pxm");
    std::vector<uint8_t> oldTable = readBytes("data/dsmap.bin");
    stroke(1, 1);
    std::strcpy(stageEntry(0).mapName, "Changed");
    ASSERT_EQ(chmod("data/Stage/Test.pxm", 0444), 0);
    EXPECT_FALSE(saveFromEditor());
    EXPECT_EQ(readBytes("data/Stage/Test.pxm"), oldMap);
    EXPECT_EQ(readBytes("data/dsmap.bin"), oldTable);
    EXPECT_FALSE(fileExists("data/Stage/Test.pxm.tmp"));
    EXPECT_FALSE(fileExists("data/dsmap.bin.tmp"));
    EXPECT_EQ(mapEditor().statusLine, "Save failed: the files were left as they were");
    EXPECT_STREQ(lastMessage(), "Save failed: the files were left as they were");

    ASSERT_EQ(chmod("data/Stage/Test.pxm", 0644), 0);
    EXPECT_TRUE(saveFromEditor());
    EXPECT_EQ(mapEditor().statusLine, "Saved data/Stage/Test.pxm");
    std::vector<uint8_t> newMap = readBytes("data/Stage/Test.pxm");
    ASSERT_EQ(newMap.size(), oldMap.size());
    int changed = 0;
    for (size_t i = 0; i < newMap.size(); ++i)
        changed += newMap[i] != oldMap[i];
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(newMap[8 + 2 * 12 + 1 * 4 + 1], 7);  // layer 2, cell (1, 1)
}

// A directory named like the table's temporary file blocks the table write. The map is still left
// as it was and its own temporary file is removed. The rmdir clears the directory for later tests.
TEST_F(MapEditorTest, failedTableWriteKeepsTheMapToo) {
    writeTable({makeEntry("Test", "Test")});
    writeSimpleStage("Test", "Test", 4, 3, 1);
    loadStageTable();
    loadStage(0);
    startMapEditor();
    std::vector<uint8_t> oldMap = readBytes("data/Stage/Test.pxm");
    stroke(1, 1);
    ASSERT_EQ(mkdir("data/dsmap.bin.tmp", 0777), 0);  // the table's temporary file cannot be made
    EXPECT_FALSE(saveFromEditor());
    EXPECT_EQ(readBytes("data/Stage/Test.pxm"), oldMap);
    EXPECT_FALSE(fileExists("data/Stage/Test.pxm.tmp"));
    rmdir("data/dsmap.bin.tmp");
}

}  // namespace

namespace {

// The cases run in order, each starting from the previous camera. The camera scales with the zoom
// ratio: 40000 * 8 / 32 = 10000, then 10000 * 64 / 8 = 80000, then back to 40000 at 32.
TEST_F(MapEditorTest, newZoomKeepsTheSameMapPointAtTheCorner) {
    const struct {
        int radio;
        int32_t zoom, cameraX, cameraY;
    } cases[] = {{0, 8, 10000, 5000}, {3, 64, 80000, 40000}, {2, 32, 40000, 20000}};
    setCameraPosition(40000, 20000);
    for (const auto& c : cases) {
        choose(PanelZoom, 4, PanelZoom + c.radio);
        tick(900, 100, 0);
        EXPECT_EQ(editorZoom(), c.zoom);
        EXPECT_EQ(cameraX(), c.cameraX) << c.zoom;
        EXPECT_EQ(cameraY(), c.cameraY) << c.zoom;
    }
}

}  // namespace

namespace {

// A press on the tile-type sheet gives the picked tile the attribute of the
// sheet's cell, (column + row x 16) of its 32-pixel cells from x 258; any
// left press ends the mode, and the end leaves no press behind.
TEST_F(MapEditorTest, attributeModeSetsTheCellUnderAPressAndEndsAtAnyLeftPress) {
    // Attribute values below follow column + row * 16. (767, 511) is column 15, row 15, giving
    // 255. Per the last step, x 258 itself counts as left of the sheet.
    tileSelection().pickedTile = 17;
    struct Step {
        const char* what;
        int x, y, buttons;
        bool ends;
        int attribute;  // of tile 17 afterwards; it is 99 before each step
    };
    const Step steps[] = {
        {"no press: the mode goes on", 300, 40, 0, false, 99},
        {"a right press does not end it", 300, 40, 2, false, 99},
        {"the first cell", 259, 1, 1, true, 0},
        {"column 2 of row 3", 258 + 2 * 32 + 31, 3 * 32, 1, true, 50},
        {"the last cell", 767, 511, 1, true, 255},
        {"below the sheet: no change", 300, 512, 1, true, 99},
        {"left of the sheet: no change", 258, 100, 1, true, 99},
    };
    for (const Step& step : steps) {
        // The buttons are cleared and polled before the step's buttons are polled, so each step's
        // button is seen as a fresh press.
        setAttribute(17, 99);
        mouse_x = step.x;
        mouse_y = step.y;
        mouse_b = 0;
        pollGameInput();
        mouse_b = step.buttons;
        pollGameInput();
        EXPECT_EQ(attributeModeTick(), step.ends) << step.what;
        EXPECT_EQ(attributeOf(17), step.attribute) << step.what;
    }
    // Ending the mode returns to the map editor, sets logicTicks to 1, and leaves no press
    // pending. Clearing mouse_b afterwards keeps the held left button from leaking into teardown.
    setEditorMode(EditorAttributes);
    logicTicks = 0;
    endAttributeMode();
    EXPECT_EQ(editorMode(), EditorMap);
    EXPECT_EQ(logicTicks.load(), 1);
    EXPECT_EQ(mouseButtons().pressed, 0u);
    mouse_b = 0;
}

}  // namespace
