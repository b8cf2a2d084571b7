// The debug menu's buttons, driven with the dialog messages the dialog
// manager sends: a value typed into a field, then a press of its button.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "editor/debug_menu.h"
#include "editor/numeric_field.h"
#include "entity/entity_test_support.h"
#include "editor/gui_test_support.h"
#include "gfx/gfx_test_support.h"
#include "gfx/surfaces.h"
#include "player/player_test_support.h"
#include "runtime/log.h"
#include "runtime/world_slots.h"
#include "script/flags.h"
#include "stage/stage_fixture.h"
#include "stage/stage_load.h"
#include "stage/stage_table.h"

namespace {

// Each test gets a fresh GUI on a 1280 x 800 back buffer, empty menu fields, cleared flags and the
// fixture's player as the current player.
class DebugMenuTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        releaseAllKeys();
        // 1280 x 800 covers the menu's farthest objects, such as Close at x 1126 with width 80.
        startGuiOnBackBuffer(1280, 800);
        // The dialog array lives on between tests, so values typed by an earlier test are cleared
        // first.
        clearDebugMenuFields();
        clearAllFlags();
        setCurrentPlayer(&player);
        logicTicks = 0;
    }
    // Undoes SetUp in reverse order, and clears any flags the flag buttons set.
    void TearDown() override {
        stopGuiOnBackBuffer();
        clearAllFlags();
        EntityTest::TearDown();
    }

    // Returns a reference into the menu's own dialog array, so changes made here reach the menu
    // itself.
    DIALOG& object(int n) { return debugMenuDialog()[n]; }
    // Writes straight into the field's text buffer, as typing would, without sending the field any
    // message.
    void type(int field, const char* text) {
        std::strcpy(static_cast<char*>(object(field).dp), text);
    }
    // Types the value into the button's own field and presses the button.
    int press(int button, const char* value) {
        // A button's own field sits at the same offset from MenuFirstField as the button has from
        // object 0.
        type(MenuFirstField + button, value);
        return press(button);
    }
    // Sends the click and release that the dialog manager would, and the button must be selected
    // between them. The click's result is returned because the button acts on the click.
    int press(int button) {
        int result = object(button).proc(MSG_CLICK, &object(button), 0);
        EXPECT_TRUE(object(button).flags & D_SELECTED);
        object(button).proc(MSG_LRELEASE, &object(button), 0);
        return result;
    }

    Player player;
};

TEST_F(DebugMenuTest, dialogHoldsItsObjectsAtTheirPlaces) {
    struct Case {
        int object;
        int x, y, w, h;
        const char* text;
    } cases[] = {
        {MenuSetX, 40, 510, 120, 20, "Set X"},
        {MenuRemoveItem, 40, 755, 120, 20, "Remove item"},
        {MenuCreateEntity, 795, 510, 120, 20, "Create Entity"},
        {MenuGotoMap, 1080, 510, 120, 20, "Goto Map"},
        {17, 180, 510, 120, 20, ""},
        {23, 476, 510, 120, 20, ""},
        {31, 476, 720, 120, 20, ""},
        {36, 685, 685, 120, 20, ""},
        {41, 915, 685, 120, 20, ""},
        {45, 1085, 685, 120, 20, ""},
        {46, 675, 550, 0, 8, "xPos"},
        {55, 905, 690, 0, 8, "Flag ID"},
        {56, 1140, 540, 0, 8, "Map Num"},
        {MenuClose, 1126, 750, 80, 20, "Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const DIALOG& d = object(c.object);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
        EXPECT_EQ(d.w, c.w);
        EXPECT_EQ(d.h, c.h);
        EXPECT_STREQ(static_cast<const char*>(d.dp), c.text);
    }
    for (int f = MenuFirstField; f < MenuFieldEnd; ++f) {
        EXPECT_EQ(object(f).proc, numericFieldProc);
        EXPECT_EQ(object(f).d1, 9);
        // Only fields 23 and 24 carry D_USER. Field 23 is the one whose flag square the flag test
        // reads.
        EXPECT_EQ((object(f).flags & D_USER) != 0, f == 23 || f == 24);
    }
    EXPECT_EQ(object(MenuClose).flags, D_EXIT);
    EXPECT_EQ(object(MenuYield).proc, worldGateYieldProc);
    // A null proc ends the array right after the last object.
    EXPECT_EQ(object(MenuObjectCount).proc, nullptr);
}

TEST_F(DebugMenuTest, setXTakesATileNumberAndMovesTheCamera) {
    // "x10" is hexadecimal, so it means tile 16: x = 16 << 13 = 131072, and the camera lands 81920
    // (10 tiles) to the left of it, at 49152.
    EXPECT_EQ(press(MenuSetX, "x10"), D_O_K);
    EXPECT_EQ(player.x, 16 << 13);
    EXPECT_EQ(cameraX(), (16 << 13) - 81920);
    press(MenuSetY, "3");
    EXPECT_EQ(player.y, 3 << 13);
    // Y tile 3 leaves the camera at 0 vertically and does not move it sideways.
    EXPECT_EQ(cameraY(), 0);
    EXPECT_EQ(cameraX(), (16 << 13) - 81920);
}

TEST_F(DebugMenuTest, healthButtonsKeepLifeWithinTheMaximum) {
    struct Case {
        int button;
        const char* value;
        int32_t life, maxLife;
        int32_t lifeAfter, maxLifeAfter;
    } cases[] = {
        {MenuMaxHealth, "0", 5, 7, 5, 7},
        {MenuMaxHealth, "3", 5, 7, 3, 3},
        {MenuMaxHealth, "12", 5, 7, 5, 12},
        {MenuCurrentHealth, "10", 2, 6, 6, 6},
        {MenuCurrentHealth, "4", 2, 6, 4, 6},
        {MenuCurrentHealth, "0", 2, 6, 2, 6},
    };
    // In these cases Max Health "0" changes nothing, and "3" lowers both the maximum and life to
    // 3. Current Health above the maximum is cut to it (10 becomes 6), and "0" changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        player.life = c.life;
        player.maxLife = c.maxLife;
        press(c.button, c.value);
        EXPECT_EQ(player.life, c.lifeAfter);
        EXPECT_EQ(player.maxLife, c.maxLifeAfter);
    }
}

TEST_F(DebugMenuTest, equipButtonsSetAndClearBits) {
    // 33 is 0x21, which is bits 0 and 5. Unequip 1 clears only bit 0, leaving 0x20. The add button
    // also asks for a redraw.
    EXPECT_EQ(press(MenuAddEquip, "33"), D_REDRAWME);
    EXPECT_EQ(player.equip, 0x21);
    press(MenuUnequip, "1");
    EXPECT_EQ(player.equip, 0x20);
}

TEST_F(DebugMenuTest, flagButtonsAndTheFlagSquare) {
    type(23, "17");
    object(23).proc(MSG_DRAW, &object(23), 0);
    // x 476 + 136 lies inside the flag square drawn 126-146 pixels right of the field's edge, and
    // its colour changes once flag 17 is set.
    EXPECT_EQ(rgbAt(backBuffer(), 476 + 136, 520), 0x192142u);
    press(MenuSetFlag);
    EXPECT_TRUE(testFlag(17));
    object(23).proc(MSG_DRAW, &object(23), 0);
    EXPECT_EQ(rgbAt(backBuffer(), 476 + 136, 520), 0x9FA7C6u);
    press(MenuRemoveFlag, "17");
    EXPECT_FALSE(testFlag(17));
}

TEST_F(DebugMenuTest, weaponsAreGivenOnceAndRemovedKeepingASelection) {
    // Giving weapon 2 twice keeps one entry. Each new weapon takes the first empty slot, at level
    // 1 with maxAmmo 0.
    press(MenuGiveWeapon, "2");
    press(MenuGiveWeapon, "5");
    press(MenuGiveWeapon, "2");
    EXPECT_EQ(player.weapons[0].weaponId, 2);
    EXPECT_EQ(player.weapons[0].level, 1);
    EXPECT_EQ(player.weapons[0].maxAmmo, 0);
    EXPECT_EQ(player.weapons[1].weaponId, 5);
    EXPECT_EQ(player.weapons[2].weaponId, 0);
    EXPECT_EQ(player.currentWeapon, 0);
    // Removing the selected weapon moves the selection to the remaining weapon in slot 1.
    press(MenuRemoveWeapon, "2");
    EXPECT_EQ(player.weapons[0].weaponId, 0);
    EXPECT_EQ(player.currentWeapon, 1);
    // The freed slot is the first empty one again.
    press(MenuGiveWeapon, "7");
    EXPECT_EQ(player.weapons[0].weaponId, 7);
    EXPECT_EQ(player.currentWeapon, 1);
    // Removing 5 from slot 1 moves the selection to 7 in slot 0. Removing the last weapon leaves
    // the selection at 0.
    press(MenuRemoveWeapon, "5");
    EXPECT_EQ(player.currentWeapon, 0);
    press(MenuRemoveWeapon, "7");
    EXPECT_EQ(player.currentWeapon, 0);
    for (const WeaponSlot& slot : player.weapons)
        EXPECT_EQ(slot.weaponId, 0);
    // A full set takes no more.
    for (const char* id : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        press(MenuGiveWeapon, id);
    EXPECT_EQ(player.weapons[7].weaponId, 8);
    for (const WeaponSlot& slot : player.weapons)
        EXPECT_NE(slot.weaponId, 9);
}

TEST_F(DebugMenuTest, runEventStartsTheTypedEvent) {
    // Drains events started earlier, so only this press's event shows.
    takeStartedEvents();
    // "x12" is hexadecimal for 18.
    press(MenuRunEvent, "x12");
    EXPECT_EQ(takeStartedEvents(), std::vector<int>{18});
}

TEST_F(DebugMenuTest, itemButtonsSayThereAreNoItems) {
    press(MenuAddItem, "4");
    EXPECT_STREQ(lastMessage(), "Add item 4: items do not exist yet");
    press(MenuRemoveItem, "4");
    EXPECT_STREQ(lastMessage(), "Remove item 4: items do not exist yet");
}

TEST_F(DebugMenuTest, createEntityPlacesTheEntityAndRunsOneTick) {
    // Field order, as traced by the checks below: xPos 4, yPos 5, xVel 0, yVel 0, event 300,
    // direction 1, layer 2, state 7, Entity Num 0, flag id "x15" = 21.
    const char* values[10] = {"4", "5", "0", "0", "300", "1", "2", "7", "0", "x15"};
    for (int i = 0; i < 10; ++i)
        type(MenuEntityFields + i, values[i]);
    EXPECT_EQ(press(MenuCreateEntity), D_O_K);
    // The layer field (2) chose the list the entity lands in.
    ASSERT_EQ(entityList(2).size(), 1u);
    const Entity& e = entityList(2).front();
    EXPECT_EQ(e.x, 4 << 13);
    EXPECT_EQ(e.y, 5 << 13);
    EXPECT_EQ(e.event, 300);
    EXPECT_EQ(e.direction, 1);
    EXPECT_EQ(e.state, 7);
    EXPECT_EQ(e.flagId, 21);
    // One tick ran: the player fell under gravity.
    EXPECT_GT(player.yVel, 0);
    // A kind outside the table creates nothing.
    type(MenuEntityFields + 8, "400");
    press(MenuCreateEntity);
    EXPECT_EQ(countEntities(), 1);
    EXPECT_STREQ(lastMessage(), "Create Entity: Entity Num 400 is outside 0 to 360");
}

// Numbers the game computes with must lie where its records and files keep
// them: tiles 0-65535, life up to 32767, a new entity's numbers signed
// 16-bit, its layer 0-3. A button given one outside refuses it with a
// message and changes nothing; a hexadecimal number past 31 bits reads as
// negative.
TEST_F(DebugMenuTest, numbersOutsideTheGamesRangesAreRefused) {
    struct Case {
        int button;
        // The object index that holds the out-of-range value.
        int field;  // object
        const char* value;
        const char* message;
    } cases[] = {
        {MenuSetX, MenuFirstField + MenuSetX, "65536", "Set X: tile 65536 is outside 0 to 65535"},
        {MenuSetY, MenuFirstField + MenuSetY, "x99999999",
         "Set Y: tile -1717986919 is outside 0 to 65535"},
        {MenuMaxHealth, MenuFirstField + MenuMaxHealth, "32768",
         "Max Health: life 32768 is outside 0 to 32767"},
        {MenuCurrentHealth, MenuFirstField + MenuCurrentHealth, "999999999",
         "Current Health: life 999999999 is outside 0 to 32767"},
        {MenuCreateEntity, MenuEntityFields + 2, "32768",
         "Create Entity: xVel 32768 is outside -32768 to 32767"},
        {MenuCreateEntity, MenuEntityFields + 5, "999999999",
         "Create Entity: Direction 999999999 is outside -32768 to 32767"},
        {MenuCreateEntity, MenuEntityFields + 6, "4", "Create Entity: Layer 4 is outside 0 to 3"},
        {MenuCreateEntity, MenuEntityFields + 7, "x99999999",
         "Create Entity: State -1717986919 is outside -32768 to 32767"},
        {MenuCreateEntity, MenuEntityFields + 0, "70000",
         "Create Entity: xPos 70000 is outside 0 to 65535"},
        {MenuGotoMap, MenuMapFields + 2, "65536", "Goto Map: tile 65536 is outside 0 to 65535"},
    };
    // Example of hex wrap: "x99999999" is 0x99999999 = 2576980377, which as a signed 32-bit number
    // is 2576980377 - 4294967296 = -1717986919, below every range's start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Every case starts from known fields, an empty world and a fixed player. All entity
        // fields and the map field hold "0", so only the case's own value is out of range.
        clearDebugMenuFields();
        clearEntities();
        for (int i = 0; i < 10; ++i)
            type(MenuEntityFields + i, "0");
        type(MenuMapFields, "0");
        player.x = 3 << 13, player.y = 4 << 13, player.yVel = 0;
        player.life = 3, player.maxLife = 5;
        type(c.field, c.value);
        press(c.button);
        EXPECT_STREQ(lastMessage(), c.message);
        EXPECT_EQ(player.x, 3 << 13);
        EXPECT_EQ(player.y, 4 << 13);
        // A tick would let gravity change yVel, as the create-entity test shows.
        EXPECT_EQ(player.yVel, 0) << "no tick ran";
        EXPECT_EQ(player.life, 3);
        EXPECT_EQ(player.maxLife, 5);
        EXPECT_EQ(countEntities(), 0);
    }
    // The ends of the ranges are taken.
    type(MenuEntityFields + 2, "32767");
    type(MenuEntityFields + 6, "3");
    press(MenuCreateEntity);
    ASSERT_EQ(entityList(3).size(), 1u);
    press(MenuSetX, "65535");
    EXPECT_EQ(player.x, 65535 << 13);
}

TEST_F(DebugMenuTest, gotoMapLoadsTheStageAndRefusesOneOutsideTheTable) {
    // The stage files are written under the working directory's data folders before the stage
    // table is read.
    mkdir("data/Stage", 0777);
    mkdir("data/npc", 0777);
    writeTable({makeEntry("Test", "First"), makeEntry("Test", "Second")});
    writeSimpleStage("Test", "First", 10, 8, 0);
    writeSimpleStage("Test", "Second", 30, 20, 0);
    loadStageTable();
    loadStage(0);
    // Map fields: stage 1, x tile 12, y tile "x10" = 16, and a fourth field set to 0.
    type(MenuMapFields, "1");
    type(MenuMapFields + 1, "12");
    type(MenuMapFields + 2, "x10");
    type(MenuMapFields + 3, "0");
    press(MenuGotoMap);
    EXPECT_EQ(currentStage(), 1);
    EXPECT_EQ(mapWidth(), 30);
    EXPECT_EQ(player.x, 12 << 13);
    EXPECT_EQ(player.y, 16 << 13);
    // Stage 2 is past the end of the two-entry table, so the stage and the player stay put and a
    // message is set.
    type(MenuMapFields, "2");
    type(MenuMapFields + 1, "3");
    press(MenuGotoMap);
    EXPECT_EQ(currentStage(), 1);
    EXPECT_EQ(player.x, 12 << 13);
    EXPECT_STREQ(lastMessage(), "Goto Map: stage 2 is not in the stage table");
}

TEST_F(DebugMenuTest, releaseAndLostMouseClearTheButton) {
    DIALOG& b = object(MenuPlaySfx);
    type(MenuFirstField + MenuPlaySfx, "1");
    // A click selects the button and asks for a redraw, and the release clears every flag.
    EXPECT_EQ(b.proc(MSG_CLICK, &b, 0), D_REDRAWME);
    EXPECT_EQ(b.flags, D_SELECTED);
    EXPECT_EQ(b.proc(MSG_LRELEASE, &b, 0), D_REDRAWME);
    EXPECT_EQ(b.flags, 0);
    // Losing the mouse clears both D_SELECTED and D_GOTMOUSE, ending the press without a release.
    b.flags = D_SELECTED | D_GOTMOUSE;
    b.proc(MSG_LOSTMOUSE, &b, 0);
    EXPECT_EQ(b.flags, 0);
}

TEST_F(DebugMenuTest, aButtonActsOncePerPress) {
    type(MenuEntityFields + 6, "1");
    DIALOG& b = object(MenuCreateEntity);
    // A second click while the button is held does nothing. The button acts again only after a
    // release or a lost mouse.
    b.proc(MSG_CLICK, &b, 0);
    b.proc(MSG_CLICK, &b, 0);
    EXPECT_EQ(countEntities(), 1);
    b.proc(MSG_LRELEASE, &b, 0);
    b.proc(MSG_CLICK, &b, 0);
    EXPECT_EQ(countEntities(), 2);
    b.proc(MSG_LOSTMOUSE, &b, 0);
    b.proc(MSG_CLICK, &b, 0);
    EXPECT_EQ(countEntities(), 3);
}

TEST_F(DebugMenuTest, fieldsAreEmptiedForTheNextOpening) {
    type(20, "123");
    // d2 is set to a nonzero value to show that clearing resets it along with the text.
    object(20).d2 = 3;
    clearDebugMenuFields();
    for (int f = MenuFirstField; f < MenuFieldEnd; ++f) {
        EXPECT_STREQ(static_cast<const char*>(object(f).dp), "");
        EXPECT_EQ(object(f).d2, 0);
    }
}

}  // namespace
