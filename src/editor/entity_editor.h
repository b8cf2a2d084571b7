// The entity editor: places, moves, copies and deletes the loaded stage's
// entity placements on a zoomed canvas, with a panel of kinds sorted by
// category, the placement's numbers and bits, and a button that saves them
// to the stage's .pxe file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entity/placements.h"

struct DIALOG;
struct EditorSteps;

// Panel object numbers.
enum EntityPanelObject {
    EntityPanelScrollX = 8,
    EntityPanelScrollY = 9,
    EntityPanelCategories = 10,
    EntityPanelSubcategories = 11,
    EntityPanelPicker = 12,
    EntityPanelEvent = 13,
    EntityPanelFlagId = 14,
    EntityPanelLayer = 15,
    EntityPanelBits = 16,  // 16-31, bit 0 to bit 15
    EntityPanelSave = 32,
    EntityPanelCount = 33,
};

// The editor's working state. Placements are identified by their index.
struct EntityEditorState {
    std::vector<Placement> placements;  // editorPlacements
    std::vector<int32_t> selection;     // indices, in the order selected
    std::vector<Placement> clipboard;
    std::vector<int32_t> hoverList;     // indices of the placements under the mouse
    bool chooserOpen = false;
    int chooserX = 0, chooserY = 0, chooserWidth = 0;
    std::string statusLine;             // the last save's result
    uint32_t loadsSeen = 0;             // placementLoads() the list was taken from
};

EntityEditorState& entityEditor();
DIALOG* entityEditorPanel();
const EditorSteps& entityEditorSteps();

// A placement file holds at most this many placements (its count is 16-bit).
const size_t PlacementFileLimit = 32767;

// Runs the editor until Escape.
void runEntityEditor();

// Takes the loaded stage's placements again when a stage has loaded since
// the list was last taken, emptying the selection, chooser and hover list.
void syncEditorPlacements();
// Puts a world's own working list and selection back after its stage was
// loaded again on a world switch: the list counts as taken from that load,
// the selection keeps the indices the list holds, the chooser closes and the
// panel shows a lone selected placement again at the next tick.
void restoreEditorPlacements(std::vector<Placement> placements, std::vector<int32_t> selection);

// One logic tick, reading the polled input.
void entityEditorLogic();
// One editor frame onto the back buffer, presented.
void drawEntityEditorFrame();

// The panel shows p: its numbers, bits and kind. While p stays the one
// placement selected, each part of the panel the author changes is written
// back into it at once, and only those parts: a value a field cannot show
// whole and a kind the picker does not list stay as they were.
void loadPanel(const Placement& p);
// p takes all of the panel's values, the kind highlighted in the picker
// included (a new placement).
void storePanel(Placement& p);

// The chooser's entry text for a placement.
std::string placementEntryText(const Placement& p);

// Replaces the loaded placement set by the list and writes it to the stage's
// .pxe file; the result goes to the panel's status line and the log. A list
// longer than PlacementFileLimit is refused.
bool savePlacements();

// Draws a placement as the entity editor shows it, through the camera onto
// the back buffer at zoom canvas pixels per tile: its kind's sprite when the
// entity info file names the kind, then its marker (the selected marker when
// selected is true).
void drawPlacement(const Placement& placement, bool selected, int32_t zoom);
