// The entity editor driven tick by tick with the mouse and keys as a user
// would: adding, selecting, moving, pasting, the chooser, live panel edits
// and saving the stage's placements.
#include "editor/entity_editor.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_info.h"
#include "editor/gui_test_support.h"
#include "entity/entity.h"
#include "entity/placements.h"
#include "gfx/draw.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "stage/stage_fixture.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"

namespace {

// Three kinds in two categories. The tests rely on All/All listing them as 5, 6, 7, and on
// Creatures and Scenery being category rows 1 and 2.
const char* const InfoText =
    "#5 Crab 0:0:16:16 Creatures:Shore ;\n"
    "#6 Gull 0:0:16:16 Creatures:Sky ;\n"
    "#7 Lamp 0:0:16:16 Scenery:Lights ;\n";

// One logic tick with the mouse at (x, y), the given Allegro buttons and the
// listed keys down.
void tick(int x, int y, int buttons, std::vector<int> keys = {}) {
    // Mouse and keys are set before the polls so this tick sees them. The keys are released after
    // the logic runs, so a key meant to be held for two ticks has to be passed to both calls.
    mouse_x = x;
    mouse_y = y;
    mouse_b = buttons;
    for (int k : keys)
        key[k] = 1;
    pollGameInput();
    pollEntryKeys();
    entityEditorLogic();
    for (int k : keys)
        key[k] = 0;
}

// The centre of tile (tx, ty) on the canvas at zoom 1x, camera at 0.
int canvasX(int tx) { return tx * 32 + 16; }
// Assumes the zoom of 32 that SetUp sets, with 32 pixels per tile. For example, tile 4 has its
// centre at 144.
int canvasY(int ty) { return ty * 32 + 16; }

// A left click on tile (tx, ty), with keys held.
void clickTile(int tx, int ty, std::vector<int> keys = {}) {
    // A click takes two ticks, a press and then a release at the same point, with the keys held on
    // both.
    tick(canvasX(tx), canvasY(ty), 1, keys);
    tick(canvasX(tx), canvasY(ty), 0, keys);
}

// Only position, kind, index and event are set. Every other field keeps what Placement's
// constructor gives it.
Placement at(int16_t x, int16_t y, int16_t kind, int32_t index, int16_t event = 0) {
    Placement p;
    p.tileX = x;
    p.tileY = y;
    p.kind = kind;
    p.index = index;
    p.event = event;
    return p;
}

// "x,y,kind,event,index" of each placement in list order.
std::string listText(const std::vector<Placement>& list) {
    // For example, at(4, 5, 6, 4, 32) prints "4,5,6,32,4;", with the index last.
    std::string out;
    for (const Placement& p : list) {
        out += std::to_string(p.tileX) + "," + std::to_string(p.tileY) + "," +
               std::to_string(p.kind) + "," + std::to_string(p.event) + "," +
               std::to_string(p.index) + ";";
    }
    return out;
}

void typeInto(int object, const char* text) {
    DIALOG& field = entityEditorPanel()[object];
    // Writes straight into the field's text buffer. The editor reads the new text on its next
    // tick, so each call is followed by a tick before any check.
    std::strcpy(static_cast<char*>(field.dp), text);
}

// The panel keeps its choices between openings: each test starts from the
// first category and empty fields.
void resetPanel() {
    // Panel state carries over between tests and between the cases of one test. This clears both
    // lists' d1 and d2, sets the three number fields to "0", unticks all 16 bit boxes and restarts
    // the panel.
    DIALOG* p = entityEditorPanel();
    for (int list : {EntityPanelCategories, EntityPanelSubcategories})
        p[list].d1 = p[list].d2 = 0;
    for (int field : {EntityPanelEvent, EntityPanelFlagId, EntityPanelLayer})
        typeInto(field, "0");
    for (int bit = 0; bit < 16; ++bit)
        p[EntityPanelBits + bit].flags &= ~D_SELECTED;
    setActivePanel(p, EntityPanelCount);
    startPanel(true);
}

Placement full(int16_t x, int16_t y, int16_t kind, int32_t index, int16_t event, int16_t flagId,
               uint8_t layer, int16_t bits) {
    Placement p = at(x, y, kind, index, event);
    p.flagId = flagId;
    p.layer = layer;
    p.bits = bits;
    return p;
}

// Every stored field: "x,y,kind,event,flag,layer,bits" of each placement.
std::string fieldsText(const std::vector<Placement>& list) {
    std::string out;
    for (const Placement& p : list) {
        // Bits go through uint16_t so a set top bit prints as a positive number. For example,
        // 0x8002 prints as 32770.
        for (int v : {int(p.tileX), int(p.tileY), int(p.kind), int(p.event), int(p.flagId),
                      int(p.layer), int(uint16_t(p.bits))})
            out += std::to_string(v) + ",";
        // Turns the trailing comma into ';'. It runs only inside the loop, so an empty list gives
        // "".
        out.back() = ';';
    }
    return out;
}

// Sets up a 10 x 8 stage named Test, the info file above, the camera at 0 and zoom 32. A final
// idle tick means the first press in each test is a new press.
class EntityEditorTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        startGuiOnBackBuffer(1280, 800);  // a focused field redraws as it is typed into
        writeTable({makeEntry("Test", "Test")});
        writeSimpleStage("Test", "Test", 10, 8, 1);
        loadStageTable();
        loadStage(0);
        mkdir("DEBUG", 0777);
        writeFile("DEBUG/entityInfo.txt", InfoText);
        loadEntityInfo();
        resetCamera();
        setEditorZoom(32);
        resetPanel();
        syncEditorPlacements();
        tick(0, 0, 0);
    }
    void TearDown() override {
        setActivePanel(nullptr, 0);
        stopGuiOnBackBuffer();
        StageTest::TearDown();
    }
    EntityEditorState& s() { return entityEditor(); }
    DIALOG* panel() { return entityEditorPanel(); }
};

TEST_F(EntityEditorTest, ctrlRightClickAddsThePanelsPlacementWithTheNextIndex) {
    s().placements = {at(1, 1, 5, 0), at(2, 1, 5, 3)};
    panel()[EntityPanelPicker].d1 = 1;  // All/All: 5, 6, 7
    typeInto(EntityPanelEvent, "x20");
    typeInto(EntityPanelFlagId, "300");
    typeInto(EntityPanelLayer, "2");
    panel()[EntityPanelBits + 1].flags |= D_SELECTED;
    panel()[EntityPanelBits + 15].flags |= D_SELECTED;
    // The new placement takes kind 6 from picker row 1. Event "x20" is read as 32, the flag is
    // 300, the layer is 2, and bits 1 and 15 give 0x8002. Its index is 4, one above the existing
    // 3, not the list size.
    tick(canvasX(4), canvasY(5), 2, {KEY_LCONTROL});
    // Only the first tick of a held button adds a placement.
    tick(canvasX(4), canvasY(5), 2, {KEY_LCONTROL});  // held: nothing more
    tick(canvasX(4), canvasY(5), 0);
    ASSERT_EQ(s().placements.size(), 3u);
    const Placement& added = s().placements[2];
    EXPECT_EQ(listText({added}), "4,5,6,32,4;");
    EXPECT_EQ(added.flagId, 300);
    EXPECT_EQ(added.layer, 2);
    EXPECT_EQ(uint16_t(added.bits), 0x8002);
    EXPECT_TRUE(s().selection.empty());
}

TEST_F(EntityEditorTest, rightDragMovesEverySelectedPlacementWithTheLastSelected) {
    s().placements = {at(1, 1, 5, 0), at(3, 2, 6, 1), at(6, 6, 7, 2)};
    clickTile(1, 1);
    clickTile(3, 2, {KEY_LCONTROL});
    ASSERT_EQ(s().selection, (std::vector<int32_t>{0, 1}));
    // Right-pressing on the last selected placement at 3,2 and dragging to 5,4 moves every
    // selected placement by 2,2. The one at 6,6 is not selected and stays where it is.
    tick(canvasX(3), canvasY(2), 2);
    tick(canvasX(5), canvasY(4), 2);
    tick(canvasX(5), canvasY(4), 0);
    EXPECT_EQ(listText(s().placements), "3,3,5,0,0;5,4,6,0,1;6,6,7,0,2;");
}

TEST_F(EntityEditorTest, pasteNearTheEdgeKeepsOnlyTheCopiesInsideTheMap) {
    s().placements = {at(1, 1, 5, 0), at(3, 1, 6, 1)};
    clickTile(3, 1);
    // The last selected placement becomes the paste anchor, and the other copy is placed relative
    // to it, at +2,0.
    clickTile(1, 1, {KEY_LCONTROL});  // the clipboard's last entry is at 1,1
    tick(canvasX(1), canvasY(1), 0, {KEY_LCONTROL, KEY_C});
    ASSERT_EQ(s().clipboard.size(), 2u);
    // Pasted at 8,6 the copy of 3,1 would land at 10,6, outside the 10 x 8 map.
    tick(canvasX(8), canvasY(6), 0, {KEY_LCONTROL, KEY_V});
    // Only the copy of 1,1 is pasted, at 8,6, and it gets the next index, 2.
    EXPECT_EQ(listText(s().placements), "1,1,5,0,0;3,1,6,0,1;8,6,5,0,2;");
}

TEST_F(EntityEditorTest, shiftClickSelectsEveryPlacementOfThatKind) {
    s().placements = {at(1, 1, 5, 0), at(2, 2, 6, 1), at(4, 4, 5, 2), at(7, 3, 5, 3)};
    clickTile(4, 4, {KEY_LSHIFT});
    // Selects in list order; the placement of kind 6 is left out.
    EXPECT_EQ(s().selection, (std::vector<int32_t>{0, 2, 3}));
}

TEST_F(EntityEditorTest, eventFieldEditsTheOneSelectedPlacementOnly) {
    s().placements = {at(1, 1, 5, 0, 10), at(3, 1, 6, 1, 20)};
    clickTile(1, 1);
    // With exactly one placement selected, the event field shows that placement's event.
    EXPECT_STREQ(static_cast<char*>(panel()[EntityPanelEvent].dp), "10");
    typeInto(EntityPanelEvent, "77");
    tick(canvasX(1), canvasY(1), 0);
    EXPECT_EQ(listText(s().placements), "1,1,5,77,0;3,1,6,20,1;");
    clickTile(3, 1, {KEY_LCONTROL});
    typeInto(EntityPanelEvent, "99");
    // With two placements selected, typing into the event field changes neither of them.
    tick(canvasX(3), canvasY(1), 0);
    EXPECT_EQ(listText(s().placements), "1,1,5,77,0;3,1,6,20,1;");
}

TEST_F(EntityEditorTest, threePlacementsOnATileOpenTheChooserAndItsSecondRowSelects) {
    // Placements 0, 1 and 3 share tile 2,2.
    s().placements = {at(2, 2, 5, 0), at(2, 2, 6, 1), at(5, 5, 7, 2), at(2, 2, 42, 3)};
    clickTile(2, 2);
    ASSERT_TRUE(s().chooserOpen);
    EXPECT_EQ(s().hoverList, (std::vector<int32_t>{0, 1, 3}));
    // The chooser opens 20 pixels right of the click, and its width is that of "Entity_XXX".
    EXPECT_EQ(s().chooserX, canvasX(2) + 20);
    EXPECT_EQ(s().chooserWidth, text_length(font, "Entity_XXX"));
    // Kind 42 is not in the info file, so its row reads "(3) Entity_42", with the index in
    // parentheses.
    EXPECT_EQ(placementEntryText(s().placements[3]), "(3) Entity_42");
    EXPECT_TRUE(s().selection.empty());
    clickTile(0, 0);  // a press outside its rows closes it
    ASSERT_FALSE(s().chooserOpen);
    clickTile(2, 2);
    ASSERT_TRUE(s().chooserOpen);
    // The chooser rows are 8 pixels high, so chooserY + 12 falls in the second row, which is
    // hoverList[1] = placement 1.
    int x = s().chooserX + 4, y = s().chooserY + 8 + 4;
    tick(x, y, 1);
    tick(x, y, 0);
    EXPECT_FALSE(s().chooserOpen);
    EXPECT_EQ(s().selection, (std::vector<int32_t>{1}));
    EXPECT_STREQ(static_cast<char*>(panel()[EntityPanelEvent].dp), "0");
    // Choosing a row selects that placement and loads its event and kind into the panel.
    EXPECT_EQ(panel()[EntityPanelPicker].d1, 1);  // Gull in All/All
}

TEST_F(EntityEditorTest, selectingAPlacementOfAnUnlistedKindKeepsItsKindUntilAnotherIsPicked) {
    s().placements = {at(1, 1, 42, 0)};
    clickTile(1, 1);
    // While the kind is missing from the picker, ticks leave kind 42 in place.
    tick(canvasX(1), canvasY(1), 0);
    EXPECT_EQ(s().placements[0].kind, 42);
    panel()[EntityPanelPicker].d1 = 2;  // Lamp
    tick(canvasX(1), canvasY(1), 0);
    // A new picker choice is written to the selected placement: Lamp, kind 7.
    EXPECT_EQ(s().placements[0].kind, 7);
}

// The editor changes a placement only where the author changed it.
TEST_F(EntityEditorTest, noPlacementIsOverwrittenWithoutBeingAsked) {
    struct Case {
        const char* what;
        std::vector<Placement> placements;
        void (*act)();
        const char* after;
    };
    // Each case restores its list from a freshly reset panel, runs its actions as ticks, and
    // compares every stored field afterwards.
    const Case cases[] = {
        {"shift-click on the only placement of its kind keeps both placements' values",
         {full(1, 1, 5, 0, 10, 11, 2, 0x4), full(3, 1, 6, 1, 20, 21, 3, 0x8)},
         [] {
             clickTile(1, 1);
             // The shift-click at 3,1 selects only that placement, the only one of kind 6, and
             // neither placement's values change.
             clickTile(3, 1, {KEY_LSHIFT});
             tick(0, 0, 0);
         },
         "1,1,5,10,11,2,4;3,1,6,20,21,3,8;"},
        {"reopening the editor with a placement selected leaves it as it was",
         {full(1, 1, 7, 0, 30, 31, 1, 0)},
         [] {
             clickTile(1, 1);
             entityEditorSteps().start();
             startPanel(true);  // restarts the picker
             tick(0, 0, 0);
             tick(0, 0, 0);
         },
         "1,1,7,30,31,1,0;"},
        {"a new placement after selecting an unlisted kind takes the highlighted kind",
         {full(1, 1, 42, 0, 5, 6, 1, 0)},
         [] {
             entityEditorPanel()[EntityPanelPicker].d1 = 2;  // Lamp
             clickTile(1, 1);
             // The selected placement keeps kind 42. The new placement takes Lamp, kind 7, and the
             // event, flag and layer 5, 6, 1 loaded from the selection.
             tick(canvasX(4), canvasY(4), 2, {KEY_LCONTROL});
             tick(canvasX(4), canvasY(4), 0);
         },
         "1,1,42,5,6,1,0;4,4,7,5,6,1,0;"},
        {"values wider than their fields stay whole",
         {full(1, 1, 5, 0, 12345, 20000, 12, 0)},
         [] {
             clickTile(1, 1);
             tick(0, 0, 0);
         },
         "1,1,5,12345,20000,12,0;"},
        {"ctrl+right-click outside the map adds nothing",
         {full(1, 1, 5, 0, 0, 0, 0, 0)},
         [] {
             // Column 12 lies beyond the map's 10 columns.
             tick(canvasX(12), canvasY(3), 2, {KEY_LCONTROL});
             tick(canvasX(12), canvasY(3), 0);
         },
         "1,1,5,0,0,0,0;"},
    };
    for (const Case& c : cases) {
        resetPanel();
        restoreEditorPlacements(c.placements, {});
        c.act();
        EXPECT_EQ(fieldsText(s().placements), c.after) << c.what;
    }
}

TEST_F(EntityEditorTest, upAndDownInAFocusedListMoveItsSelection) {
    DIALOG* p = panel();
    // A press in the category list gives it the focus, so the arrow keys go to that list.
    tick(810, 60, 1);  // a press in the category list gives it the focus
    tick(810, 60, 0);
    ASSERT_EQ(activePanel().focused, &p[EntityPanelCategories]);
    p[EntityPanelSubcategories].d1 = 1;
    p[EntityPanelPicker].d1 = 2;
    auto press = [](int k) {
        // The key goes down on one tick and comes up on the next, so each call is a new key press.
        tick(810, 60, 0, {k});
        tick(810, 60, 0);
    };
    press(KEY_DOWN);
    // Moving the category resets the subcategory and the picker to row 0.
    EXPECT_EQ(p[EntityPanelCategories].d1, 1);
    EXPECT_EQ(p[EntityPanelSubcategories].d1, 0);
    EXPECT_EQ(p[EntityPanelPicker].d1, 0);
    press(KEY_DOWN);
    press(KEY_DOWN);  // Scenery is the last category
    // Down at the last row, 2, leaves the selection at 2.
    EXPECT_EQ(p[EntityPanelCategories].d1, 2);
    press(KEY_UP);
    EXPECT_EQ(p[EntityPanelCategories].d1, 1);
}

TEST_F(EntityEditorTest, aSaveOfMoreThanAFileHoldsIsRefusedAndSaysWhy) {
    std::vector<uint8_t> old = readBytes("data/Stage/Test.pxe");
    s().placements.assign(PlacementFileLimit + 1, at(1, 1, 5, 0));
    // The limit is 32767, as the message shows. A save of one more is refused and the stage file
    // keeps its old bytes.
    EXPECT_FALSE(savePlacements());
    EXPECT_EQ(s().statusLine, "Save failed: 32768 placements, a placement file holds at most 32767");
    EXPECT_EQ(readBytes("data/Stage/Test.pxe"), old);
}

TEST_F(EntityEditorTest, withoutTheInfoFileKindsAreNumberedAndPlacingStillWorks) {
    std::remove("DEBUG/entityInfo.txt");
    loadEntityInfo();
    // Without the info file, loading logs this message.
    EXPECT_STREQ(lastMessage(), "Couldn't find Entity info!");
    s().placements = {at(1, 1, 42, 0), at(1, 1, 5, 1)};
    typeInto(EntityPanelEvent, "12");
    tick(canvasX(4), canvasY(4), 2, {KEY_LCONTROL});
    tick(canvasX(4), canvasY(4), 0);
    // With nothing to pick, the new placement gets kind 0, the event 12 from the field, and index
    // 2.
    EXPECT_EQ(listText(s().placements), "1,1,42,0,0;1,1,5,0,1;4,4,0,12,2;");
    clickTile(1, 1);
    // Here two placements on one tile are enough to open the chooser.
    ASSERT_TRUE(s().chooserOpen);
    EXPECT_EQ(placementEntryText(s().placements[1]), "(1) Entity_5");
    EXPECT_EQ(s().chooserWidth, text_length(font, "Entity_XXX"));
}

TEST_F(EntityEditorTest, deleteRemovesTheSelectedPlacements) {
    s().placements = {at(1, 1, 5, 0), at(2, 1, 6, 1), at(3, 1, 7, 2)};
    clickTile(1, 1);
    clickTile(3, 1, {KEY_LCONTROL});
    // Delete typed into the event field (hovering it gives it the focus)
    // edits the field only.
    tick(850, 475, 0);
    ASSERT_EQ(activePanel().focused, &panel()[EntityPanelEvent]);
    tick(850, 475, 0, {KEY_DEL});
    EXPECT_EQ(s().placements.size(), 3u);
    // Ctrl keeps the selection while a press outside the field takes its focus away.
    clickTile(9, 9, {KEY_LCONTROL});  // a press outside the field takes its focus
    ASSERT_EQ(activePanel().focused, nullptr);
    tick(0, 0, 0, {KEY_DEL});
    // The remaining placement keeps index 1, so removal does not renumber the others.
    EXPECT_EQ(listText(s().placements), "2,1,6,0,1;");
    EXPECT_TRUE(s().selection.empty());
}

TEST_F(EntityEditorTest, savedPlacementsAreWhatTheStageSpawnsAtItsNextLoad) {
    s().placements = {at(1, 1, 5, 0, 100)};
    panel()[EntityPanelPicker].d1 = 2;  // Lamp
    typeInto(EntityPanelEvent, "200");
    // Row 9 is below the 8-row map, so this clears the selection and the new placement is not
    // filled from a selected one.
    clickTile(9, 9);  // below the map: nothing selected
    tick(canvasX(3), canvasY(2), 2, {KEY_LCONTROL});
    tick(canvasX(3), canvasY(2), 0);
    ASSERT_TRUE(savePlacements());
    EXPECT_EQ(s().statusLine, "Saved data/Stage/Test.pxe");
    // A successful save also replaces the current placement list with what was written.
    EXPECT_EQ(listText(currentPlacements().entries), "1,1,5,100,0;3,2,7,200,1;");
    std::vector<uint8_t> bytes = readBytes("data/Stage/Test.pxe");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'P', 'X', 'E', 0x10, 2, 0,
                                           1, 0, 1, 0, 0, 0, 100, 0, 5, 0, 0, 0, 0,
                                           3, 0, 2, 0, 0, 0, 200, 0, 7, 0, 0, 0, 0}));
    // Loading again spawns the kinds with their events in list order, and the editor list matches
    // the reloaded stage.
    loadStage(0);
    std::string spawned;
    for (const Entity& e : entityList(0))
        spawned += std::to_string(e.kind) + "@" + std::to_string(e.event) + ";";
    EXPECT_EQ(spawned, "5@100;7@200;");
    EXPECT_EQ(listText(s().placements), "1,1,5,100,0;3,2,7,200,1;");
}

TEST_F(EntityEditorTest, aStageLoadReplacesTheListAndEmptiesTheSelection) {
    s().placements = {at(1, 1, 5, 0)};
    clickTile(1, 1);
    ASSERT_EQ(s().selection.size(), 1u);
    // The simple stage has no placements, so after the load and one tick both the list and the
    // selection are empty.
    loadStage(0);
    tick(0, 0, 0);
    EXPECT_EQ(listText(s().placements), "");
    EXPECT_TRUE(s().selection.empty());
}

TEST_F(EntityEditorTest, failedSaveLeavesTheOldFileAndSaysSo) {
    std::vector<uint8_t> old = readBytes("data/Stage/Test.pxe");
    s().placements = {at(1, 1, 5, 0)};
    // The read-only file makes the save fail. The old bytes stay, no .tmp file is left behind, and
    // the same message goes to the status line and the log.
    ASSERT_EQ(chmod("data/Stage/Test.pxe", 0444), 0);
    EXPECT_FALSE(savePlacements());
    EXPECT_EQ(readBytes("data/Stage/Test.pxe"), old);
    EXPECT_FALSE(fileExists("data/Stage/Test.pxe.tmp"));
    EXPECT_EQ(s().statusLine, "Save failed: data/Stage/Test.pxe was left as it was");
    EXPECT_STREQ(lastMessage(), "Save failed: data/Stage/Test.pxe was left as it was");
    EXPECT_TRUE(currentPlacements().entries.empty());
}

TEST_F(EntityEditorTest, categoryClickResetsTheSubcategoryAndThePicker) {
    DIALOG* p = panel();
    p[EntityPanelSubcategories].d1 = 1;
    p[EntityPanelPicker].d1 = 2;
    p[EntityPanelPicker].d2 = 64;
    // The second visible row of the category list: Creatures.
    tick(810, 55 + 15, 1);
    tick(810, 55 + 15, 0);
    EXPECT_EQ(p[EntityPanelCategories].d1, 1);
    EXPECT_EQ(p[EntityPanelSubcategories].d1, 0);
    EXPECT_EQ(p[EntityPanelPicker].d1, 0);
    // Clicking a category also clears the picker's scroll, d2.
    EXPECT_EQ(p[EntityPanelPicker].d2, 0);
}

TEST_F(EntityEditorTest, pickerRowsWheelThumbDragAndTrack) {
    std::string text;
    for (int kind = 10; kind < 20; ++kind)
        text += "#" + std::to_string(kind) + " K" + std::to_string(kind) + " 0:0:16:16 ;\n";
    writeFile("DEBUG/entityInfo.txt", text);
    // Kinds 10 to 19 have no category and show only in All/All. Rows are 64 pixels high and the
    // view is 279 pixels, so 640 - 279 = 361.
    loadEntityInfo();  // 10 rows in All/All: the scroll range is 10 x 64 - 279 = 361
    DIALOG& picker = panel()[EntityPanelPicker];
    sendMessage(&picker, MSG_START);
    struct Step {
        const char* what;
        int x, y, buttons, wheel;
        int row, scroll;
    };
    const Step steps[] = {
        {"hover", 900, 300, 0, 0, 0, 0},
        {"one notch down scrolls a tenth of the range", 900, 300, 0, -1, 0, 36},
        {"two notches up stop at the top", 900, 300, 0, 2, 0, 0},
        {"a press selects the row under the mouse", 900, 100 + 20 + 2 * 64 + 10, 1, 0, 2, 0},
        {"release", 900, 258, 0, 0, 2, 0},
        {"a press on the thumb starts a drag", 1245, 125, 1, 0, 2, 0},
        {"dragging to the bottom scrolls to the end", 1245, 100 + 28 + 263, 1, 0, 2, 361},
        {"release ends the drag", 1245, 391, 0, 0, 2, 361},
        {"holding the track above the thumb scrolls 4 up", 1245, 130, 1, 0, 2, 357},
        {"and again", 1245, 130, 1, 0, 2, 353},
        {"release", 1245, 130, 0, 0, 2, 353},
    };
    for (const Step& step : steps) {
        mouse_z = step.wheel;
        tick(step.x, step.y, step.buttons);
        EXPECT_EQ(picker.d1, step.row) << step.what;
        EXPECT_EQ(picker.d2, step.scroll) << step.what;
    }
    // Clears the wheel so later tests see no scrolling.
    mouse_z = 0;
}

}  // namespace
