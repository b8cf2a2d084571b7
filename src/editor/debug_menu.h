// The debug menu: a popup dialog over the lower part of the window with
// number fields and buttons that move the player, change life, equipment,
// weapons and flags, play songs and sounds, start events, create an entity
// and warp to another stage.
#pragma once

#include <allegro.h>

// Objects of the dialog, in array order.
enum DebugMenuObject : int {
    MenuSetX = 0,
    MenuSetY,
    MenuPlaySong,
    MenuPlaySfx,
    MenuGiveWeapon,
    MenuRemoveWeapon,
    MenuSetFlag,
    MenuRemoveFlag,
    MenuMaxHealth,
    MenuCurrentHealth,
    MenuRunEvent,
    MenuAddItem,
    MenuRemoveItem,
    MenuAddEquip,
    MenuUnequip,
    MenuCreateEntity,
    MenuGotoMap,
    MenuFirstField = 17,  // the field of button b (0-14) is object 17 + b
    MenuEntityFields = 32,  // xPos, yPos, xVel, yVel, Event, Direction, Layer, State, Kind, Flag
    MenuMapFields = 42,     // Map Num, xPos, yPos, Event
    MenuFieldEnd = 46,
    MenuClose = 60,
    MenuYield = 61,
    MenuObjectCount = 62,
};

// Gives the dialog the GUI colours; called at start-up once gui_fg_color and
// gui_bg_color are set.
void initDebugMenu();

// Opens the menu over the last game frame and runs it until "Close" or
// Escape; then the tick counters restart and Escape is ignored for 50 ticks.
// Does nothing when the menu is already open.
void openDebugMenu();

// The dialog (MenuObjectCount objects and the end marker).
DIALOG* debugMenuDialog();
// Empties every field.
void clearDebugMenuFields();

// Dialog procedure of the menu's buttons: acts when pressed.
int actionButtonProc(int msg, DIALOG* d, int c);
