// The debug menu: the dialog's objects, the button procedure and the action
// of every button.
//
// Buttons act when pressed. Numbers that name something (a song, a sound,
// a flag, an event, equipment bits, a weapon) are passed on as typed and the
// receiving operations apply their own bounds, except that Goto Map refuses
// a stage the table does not have (a typing slip in a development tool
// should not end the program). Numbers the game computes with (positions,
// speeds, life, and what a new entity is made of) must lie in the range its
// records and files hold; a button given one outside it logs why and does
// nothing.
#include "editor/debug_menu.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/debug_overlay.h"
#include "editor/numeric_field.h"
#include "entity/entity.h"
#include "gfx/draw.h"
#include "input_audio/music.h"
#include "input_audio/sound.h"
#include "player/player.h"
#include "runtime/game_loop.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "runtime/world_slots.h"
#include "script/flags.h"
#include "script/script_run.h"
#include "script/tsc.h"
#include "stage/stage_load.h"
#include "stage/stage_table.h"

namespace {

// How a button's action ends.
enum class Finish {
    Plain,      // the button redraws itself
    Redraw,     // a whole game frame, then the dialog over it
    Broadcast,  // the dialog redraws over what is on screen
};

struct MenuButton {
    const char* label;
    int x, y;
    void (*act)();
    Finish finish;
};

const int FieldCount = MenuFieldEnd - MenuFirstField;
const int32_t ViewCentreX = 81920;  // units from the view's left edge to its centre
const int32_t ViewCentreY = 61440;

char menuFieldText[FieldCount][NumericFieldBufferSize];
bool menuOpen = false;

// The Create Entity fields, in object order from MenuEntityFields.
enum SpawnField : int {
    SpawnX,
    SpawnY,
    SpawnXVel,
    SpawnYVel,
    SpawnEvent,
    SpawnDirection,
    SpawnLayer,
    SpawnState,
    SpawnKind,
    SpawnFlagId,
    SpawnFieldCount,
};
static_assert(MenuEntityFields + SpawnFieldCount == MenuMapFields, "ten Create Entity fields");

// The Goto Map fields, in object order from MenuMapFields.
enum MapField : int { MapStage, MapX, MapY, MapEvent, MapFieldCount };
static_assert(MenuMapFields + MapFieldCount == MenuFieldEnd, "four Goto Map fields");

// What a field's number may be, and its name in messages.
struct FieldRange {
    const char* name;
    int32_t low, high;
};
// A tile column or row: maps are at most 65535 tiles wide and high.
const FieldRange TileRange{"tile", 0, 65535};
// Life: the maximum is kept as a signed 16-bit number.
const FieldRange LifeRange{"life", 0, 32767};
// The numbers of a new entity: those a placement file holds are signed
// 16-bit, and so are its speeds and the direction and state scripts give.
const int32_t Low16 = -32768, High16 = 32767;
const FieldRange SpawnRanges[SpawnFieldCount] = {
    {"xPos", TileRange.low, TileRange.high},  // SpawnX
    {"yPos", TileRange.low, TileRange.high},  // SpawnY
    {"xVel", Low16, High16},                  // SpawnXVel
    {"yVel", Low16, High16},                  // SpawnYVel
    {"Event", Low16, High16},                 // SpawnEvent
    {"Direction", Low16, High16},             // SpawnDirection
    {"Layer", 0, EntityLayerCount - 1},       // SpawnLayer
    {"State", Low16, High16},                 // SpawnState
    {"Entity Num", 0, EntityKindCount - 1},   // SpawnKind
    {"Flag ID", Low16, High16},               // SpawnFlagId
};

int fieldValue(int object) {
    return parseNumber(menuFieldText[object - MenuFirstField]);
}

// The field's number when it lies in `range`; otherwise logs that the
// button `action` refuses it and returns false.
bool readField(int object, const FieldRange& range, const char* action, int32_t& value) {
    value = fieldValue(object);
    if (value >= range.low && value <= range.high)
        return true;
    logMessagef("%s: %s %d is outside %d to %d", action, range.name, value, range.low, range.high);
    return false;
}

// The button's own field: object 17 + b.
int ownValue(int button) {
    return fieldValue(MenuFirstField + button);
}

// The button's own field held to `range`, as readField.
bool ownValueIn(int button, const char* action, const FieldRange& range, int32_t& value) {
    return readField(MenuFirstField + button, range, action, value);
}

// A tile number as world units: the centre of that tile. Computed unsigned
// so that any typed number wraps instead of overflowing.
int32_t tileToUnits(int32_t tile) {
    return int32_t(uint32_t(tile) << 13);
}

Player& player() {
    return *currentPlayer();
}

void setX() {
    int32_t tile;
    if (!ownValueIn(MenuSetX, "Set X", TileRange, tile))
        return;
    int32_t x = tileToUnits(tile);
    player().x = x;
    setCameraPosition(std::max(0, x - ViewCentreX), -1);
}

void setY() {
    int32_t tile;
    if (!ownValueIn(MenuSetY, "Set Y", TileRange, tile))
        return;
    int32_t y = tileToUnits(tile);
    player().y = y;
    setCameraPosition(-1, std::max(0, y - ViewCentreY));
}

void playSongAction() {
    setSong(ownValue(MenuPlaySong));
    playSong();
}

void playSfx() {
    playSound(ownValue(MenuPlaySfx));
}

// Puts the weapon into the first empty slot at level 1 without an
// ammunition count, unless the player has it already or every slot is
// taken. It becomes the selection when the selected slot is empty.
void giveWeapon() {
    int32_t id = ownValue(MenuGiveWeapon);
    Player& p = player();
    if (id > 0 && p.weaponSlotOf(id) < 0)
        p.putWeapon(id, 0);
}

// Empties the weapon's slot; when it was the selected one, the selection
// moves to the next slot that holds a weapon (slot 0 when none does).
void removeWeapon() {
    int32_t id = ownValue(MenuRemoveWeapon);
    if (id > 0)
        player().removeWeapon(id);
}

void setFlagAction() {
    setFlag(uint32_t(ownValue(MenuSetFlag)));
}

void removeFlagAction() {
    clearFlag(uint32_t(ownValue(MenuRemoveFlag)));
}

// 0 leaves everything as it is; otherwise life is cut to the new maximum.
void maxHealth() {
    int32_t v;
    if (!ownValueIn(MenuMaxHealth, "Max Health", LifeRange, v))
        return;
    Player& p = player();
    if (v == 0)
        return;
    p.maxLife = v;
    p.life = std::min(p.life, p.maxLife);
}

void currentHealth() {
    int32_t v;
    if (!ownValueIn(MenuCurrentHealth, "Current Health", LifeRange, v))
        return;
    Player& p = player();
    if (v != 0)
        p.life = v;
    p.life = std::min(p.life, p.maxLife);
}

void runEvent() {
    startEvent(ownValue(MenuRunEvent));
}

// The player record keeps no item list in this game.
void addItem() {
    logMessagef("Add item %d: items do not exist yet", ownValue(MenuAddItem));
}

void removeItem() {
    logMessagef("Remove item %d: items do not exist yet", ownValue(MenuRemoveItem));
}

void addEquip() {
    player().equip |= ownValue(MenuAddEquip);
}

void unequip() {
    player().equip &= ~ownValue(MenuUnequip);
}

// The entity is created, then the world runs one tick so that it acts.
void createEntity() {
    int32_t v[SpawnFieldCount];
    for (int i = 0; i < SpawnFieldCount; ++i)
        if (!readField(MenuEntityFields + i, SpawnRanges[i], "Create Entity", v[i]))
            return;
    spawnEntityFull(EntityKind(v[SpawnKind]), tileToUnits(v[SpawnX]), tileToUnits(v[SpawnY]),
                    v[SpawnXVel], v[SpawnYVel], v[SpawnDirection], EntityLayer(v[SpawnLayer]),
                    v[SpawnFlagId], v[SpawnEvent], v[SpawnState]);
    gameTick();
}

void gotoMap() {
    int32_t x, y;
    if (!readField(MenuMapFields + MapX, TileRange, "Goto Map", x) ||
        !readField(MenuMapFields + MapY, TileRange, "Goto Map", y))
        return;
    int32_t stage = fieldValue(MenuMapFields + MapStage);
    if (stage < 0 || stage >= stageCount()) {
        logMessagef("Goto Map: stage %d is not in the stage table", stage);
        return;
    }
    loadStage(stage);
    player().x = tileToUnits(x);
    player().y = tileToUnits(y);
    startEvent(fieldValue(MenuMapFields + MapEvent));
}

const MenuButton buttons[] = {
    {"Set X", 40, 510, setX, Finish::Redraw},
    {"Set Y", 40, 545, setY, Finish::Redraw},
    {"Play Song", 40, 580, playSongAction, Finish::Plain},
    {"Play SFX", 40, 615, playSfx, Finish::Plain},
    {"Give Weapon", 40, 650, giveWeapon, Finish::Redraw},
    {"Remove Weapon", 40, 685, removeWeapon, Finish::Redraw},
    {"Set Flag", 336, 510, setFlagAction, Finish::Plain},
    {"Remove Flag", 336, 545, removeFlagAction, Finish::Plain},
    {"Max Health", 336, 580, maxHealth, Finish::Redraw},
    {"Current Health", 336, 615, currentHealth, Finish::Redraw},
    {"Run TSC Event", 336, 650, runEvent, Finish::Plain},
    {"Add item", 40, 720, addItem, Finish::Plain},
    {"Remove item", 40, 755, removeItem, Finish::Plain},
    {"Add Equip", 336, 685, addEquip, Finish::Plain},
    {"Unequip", 336, 720, unequip, Finish::Plain},
    {"Create Entity", 795, 510, createEntity, Finish::Broadcast},
    {"Goto Map", 1080, 510, gotoMap, Finish::Redraw},
};
static_assert(sizeof buttons / sizeof buttons[0] == MenuFirstField, "one entry per button");

struct FieldPlace {
    int x, y;
};

const FieldPlace fieldPlaces[FieldCount] = {
    {180, 510}, {180, 545}, {180, 580}, {180, 615}, {180, 650}, {180, 685},  // buttons 0-5
    {476, 510}, {476, 545},                                                  // flag fields
    {476, 580}, {476, 615}, {476, 650},                                      // buttons 8-10
    {180, 720}, {180, 755},                                                  // items
    {476, 685}, {476, 720},                                                  // equipment
    {685, 545}, {685, 580}, {685, 615}, {685, 650}, {685, 685},              // entity, left
    {915, 545}, {915, 580}, {915, 615}, {915, 650}, {915, 685},              // entity, right
    {1085, 550}, {1085, 595}, {1085, 640}, {1085, 685},                      // Goto Map
};

struct MenuLabel {
    int (*proc)(int, DIALOG*, int);
    int x, y;
    const char* text;
};

const MenuLabel labels[] = {
    {d_rtext_proc, 675, 550, "xPos"},       {d_rtext_proc, 675, 585, "yPos"},
    {d_rtext_proc, 675, 620, "xVel"},       {d_rtext_proc, 675, 655, "yVel"},
    {d_rtext_proc, 675, 690, "Event"},      {d_rtext_proc, 905, 550, "Direction"},
    {d_rtext_proc, 905, 585, "Layer"},      {d_rtext_proc, 905, 620, "State"},
    {d_rtext_proc, 905, 655, "Entity Num"}, {d_rtext_proc, 905, 690, "Flag ID"},
    {d_ctext_proc, 1140, 540, "Map Num"},   {d_ctext_proc, 1140, 585, "xPos"},
    {d_ctext_proc, 1140, 630, "yPos"},      {d_ctext_proc, 1140, 675, "Event"},
};
static_assert(MenuFieldEnd + sizeof labels / sizeof labels[0] == MenuClose, "labels fill 46-59");

// The flag fields: beside Set Flag and Remove Flag.
bool isFlagField(int field) {
    int object = MenuFirstField + field;
    return object == MenuFirstField + MenuSetFlag || object == MenuFirstField + MenuRemoveFlag;
}

DIALOG* buildDialog() {
    static DIALOG dialog[MenuObjectCount + 1];
    for (int b = 0; b < MenuFirstField; ++b)
        dialog[b] = DIALOG{actionButtonProc, buttons[b].x, buttons[b].y, 120, 20, 0, 0, 0, 0, 0, 0,
                           const_cast<char*>(buttons[b].label), nullptr, nullptr};
    for (int f = 0; f < FieldCount; ++f)
        dialog[MenuFirstField + f] =
            DIALOG{numericFieldProc, fieldPlaces[f].x, fieldPlaces[f].y, 120, 20, 0, 0, 0,
                   isFlagField(f) ? NumericFieldFlagBit : 0, NumericFieldMaxLength, 0,
                   menuFieldText[f], nullptr, nullptr};
    int object = MenuFieldEnd;
    for (const MenuLabel& l : labels)
        dialog[object++] = DIALOG{l.proc, l.x, l.y, 0, 8, 0, 0, 0, 0, 0, 0,
                                  const_cast<char*>(l.text), nullptr, nullptr};
    dialog[MenuClose] = DIALOG{d_button_proc, 1126, 750, 80, 20, 0, 0, 0, D_EXIT, 0, 0,
                               const_cast<char*>("Close"), nullptr, nullptr};
    dialog[MenuYield] = DIALOG{worldGateYieldProc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};
    dialog[MenuObjectCount] = DIALOG{nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};
    return dialog;
}

DIALOG* menuDialog = buildDialog();

// Runs the pressed button's action and its finish. The dialog manager may
// repeat the click while the mouse button stays down; the button acts once
// per press, until the release clears its flags.
int pressButton(DIALOG* d) {
    if (d->flags & D_SELECTED)
        return D_O_K;
    d->flags |= D_SELECTED;
    const long index = d - menuDialog;
    if (index < 0 || index >= MenuFirstField)
        return D_REDRAWME;
    const MenuButton& button = buttons[index];
    button.act();
    switch (button.finish) {
    case Finish::Redraw:
        drawFrame();
        broadcast_dialog_message(MSG_DRAW, 0);
        return D_O_K;
    case Finish::Broadcast:
        broadcast_dialog_message(MSG_DRAW, 0);
        return D_O_K;
    case Finish::Plain:
        break;
    }
    return D_REDRAWME;
}

}  // namespace

int actionButtonProc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_CLICK:
        return pressButton(d);
    case MSG_LRELEASE:
        d->flags = 0;
        return D_REDRAWME;
    case MSG_LOSTMOUSE:
        d->flags = 0;
        return d_button_proc(msg, d, c);
    default:
        return d_button_proc(msg, d, c);
    }
}

void initDebugMenu() {
    set_dialog_color(menuDialog, gui_fg_color, gui_bg_color);
}

DIALOG* debugMenuDialog() {
    return menuDialog;
}

void clearDebugMenuFields() {
    for (char* text : menuFieldText)
        text[0] = '\0';
    for (int f = MenuFirstField; f < MenuFieldEnd; ++f)
        menuDialog[f].d2 = 0;
}

void openDebugMenu() {
    if (menuOpen)
        return;
    menuOpen = true;
    clearDebugMenuFields();
    clear_keybuf();
    setPanelX(0);
    setPanelTarget(0);
    drawDebugOverlay();
    presentFrame();
    // The menu draws on the screen whatever another world's editor left the
    // GUI drawing on.
    BITMAP* guiScreen = gui_get_screen();
    gui_set_screen(screen);
    popup_dialog(menuDialog, -1);
    gui_set_screen(guiScreen);
    secondTicks = 0;
    logicTicks = 0;
    escapeCooldown = 50;
    menuOpen = false;
}
