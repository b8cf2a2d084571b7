// Six game worlds side by side: each world slot is a thread with its own
// stack (so it keeps its own place in the title screen, a game or an editor)
// and a snapshot of the part of the process-wide state that belongs to it.
//
// Exactly one world runs at a time. Suspension is cooperative: a world parks
// at its gate while another world runs, and the main thread saves and
// restores the shared state only while the running world is parked. No lock
// guards the game state itself; the gate's hand-over orders every access.
//
// WHERE THE GATE MUST BE PASSED. Every loop a world thread runs calls
// passWorldGate() as the first thing of each pass, before the pass reads
// input or touches game state, and never while holding a lock:
//   - the title screen's loop (titleScreen),
//   - the game loop (runGame),
//   - the map editor's loop and the entity editor's loop,
//   - the attribute mode's loop inside the map editor,
//   - any other modal loop that runs inside a world.
// A popup dialog (the debug menu, the stage-table dialog) parks through
// worldGateYieldProc, which takes the place of d_yield_proc in its DIALOG
// array. A loop that misses the gate keeps its world running: a switch then
// waits until that loop ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/editor_world.h"
#include "entity/bullets.h"
#include "entity/entity.h"
#include "player/player.h"
#include "script/flags.h"
#include "stage/stage_files.h"

struct BITMAP;
struct DIALOG;

constexpr int WorldSlotCount = 6;

// The saved part of one world's state.
struct WorldSnapshot {
    int32_t editorMode = 0;
    int32_t panelX = 0;
    int32_t panelTargetX = 0;
    int32_t stage = -1;  // -1 until the first save
    // Copies of the four map layers at the save, layerWidth x layerHeight
    // each; null where no map was loaded.
    std::unique_ptr<uint8_t[]> layerCopies[MapLayerCount];
    int32_t layerWidth = 0;
    int32_t layerHeight = 0;
    Player player;  // byte copy of the record; meaningful when ownPlayer is set
    // The world's own live player record: the one its game created, kept
    // while the world is away and made currentPlayer again on restore. Null
    // while the world is not inside a game.
    Player* ownPlayer = nullptr;
    EntityList entityLists[4];
    BulletPool bullets;  // the bullets in flight and the damage numbers
    uint8_t flags[FlagBytes] = {};
    // The tile types (attributes) at the save, with the tileset they belong
    // to, so that unsaved changes made in attribute mode survive the reload.
    uint8_t attributes[AttributeCount] = {};
    std::string tileset;
    BITMAP* guiScreen = nullptr;  // where the world's dialogs draw
    EditorWorldState editors;     // undo history, working placements
};

// Copies the live state into s: editor mode and panel offsets, the player
// record, the stage number, the four layers, the tile types, the four entity
// lists (element by element), the bullets, the flags, the GUI screen and the
// editors' per-world state.
void saveSnapshot(WorldSnapshot& s);

// Copies s into the live state: editor mode and panel offsets; the world's
// own player record becomes currentPlayer and gets the saved bytes; when
// s.stage >= 0 the stage is reloaded from disk and overlaid with the saved
// layers (when the map still has the saved size), tile types (when the stage
// still uses the saved tileset) and the entity editor's working list; a
// saved copy that no longer fits is left out with a log line. Then the entity
// lists are copied in element by element and s's lists emptied; the bullets;
// the flags; the GUI screen; the map editor's undo history.
void restoreSnapshot(WorldSnapshot& s);

// --- The world threads' side ---------------------------------------------

// The gate at the top of every loop pass (see above). Returns at once on a
// thread that is not a world thread.
void passWorldGate();

// A DIALOG object procedure to use instead of d_yield_proc: on every idle
// message it passes the world gate (so the world can be switched away from
// and back to while the dialog is open), then yields like d_yield_proc. Once
// closeRequested is set it returns D_CLOSE, ending the dialog (popup_dialog
// then returns this object's index).
int worldGateYieldProc(int msg, DIALOG* d, int c);

// The slot of the calling world thread; -1 on any other thread.
int currentWorldSlot();

// --- The main thread's side ----------------------------------------------

// What a world thread runs once it is first resumed; titleScreen unless a
// test sets another body before createWorldSlots.
using WorldBody = int (*)();
void setWorldBody(WorldBody body);

// For slot 0 to 5: starts the thread waiting at its entry, then saves the
// live state into the slot's new snapshot. No slot runs yet.
void createWorldSlots();

// Lets the slot's world run; passes limits how many gates it may pass before
// it parks again (-1: no limit). The entry of a new world counts as a gate.
void resumeWorld(int slot, int passes);

// Waits until the running world is parked at a gate or has finished.
void waitForRunningWorld();

// Asks the running world to park at its next gate and waits until it has.
void suspendRunningWorld();

// One step of the switching loop: when selectedSlot differs from the running
// slot, suspends the running world, saves into its snapshot, restores the
// selected slot's snapshot and resumes it with the given passes (waiting
// until it parks again when passes >= 0). Returns true when it switched.
bool switchToSelectedSlot(int passes);

// The main routine's part: creates the worlds, runs slot 0 and switches until
// closeRequested; then gives the running world up to 60 ms (six 10 ms rests)
// to leave its loops and parks it if it has not finished. The other worlds
// stay parked until the process ends.
void runWorldSlots();

// Ends every world (closeRequested must be set: each is resumed in turn until
// its body returns) and releases the slots; createWorldSlots may follow.
void endWorldSlots();

int runningWorldSlot();
WorldSnapshot& worldSnapshot(int slot);
bool worldFinished(int slot);
