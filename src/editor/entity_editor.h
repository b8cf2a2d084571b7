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

// Runs the editor until Escape.
void runEntityEditor();

// Takes the loaded stage's placements again when a stage has loaded since
// the list was last taken, emptying the selection, chooser and hover list.
void syncEditorPlacements();

// One logic tick, reading the polled input.
void entityEditorLogic();
// One editor frame onto the back buffer, presented.
void drawEntityEditorFrame();

// The panel shows p / p takes the panel's values. A placement whose kind the
// picker does not list keeps its kind until another kind is picked.
void loadPanel(const Placement& p);
void storePanel(Placement& p);

// Draws one placement at the editor zoom through the camera: its kind's
// picture from the entity info where it has one, then the marker, the
// selected one when `selected`.
void drawPlacement(const Placement& p, bool selected);

// The chooser's entry text for a placement.
std::string placementEntryText(const Placement& p);

// Replaces the loaded placement set by the list and writes it to the stage's
// .pxe file; the result goes to the panel's status line and the log.
bool savePlacements();
