// The map editor: paints the loaded stage's four tile layers with a brush in
// six draw modes, with a tile picker, undo history, attribute editing, saving
// and the stage-table dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/tile_ops.h"
#include "gfx/draw.h"

struct DIALOG;
struct EditorSteps;

enum DrawMode : int32_t {
    DrawModeDraw = 0,
    DrawModeFill = 1,
    DrawModeReplace = 2,
    DrawModeRectangle = 3,
    DrawModeCopy = 4,
    DrawModeNothing = 5,
};

// Panel object numbers.
enum MapPanelObject {
    PanelLayerVisible = 5,  // 5-8
    PanelActiveLayer = 9,   // 9-12
    PanelDrawMode = 13,     // 13-18
    PanelShowTileTypes = 19,
    PanelEntities = 20,
    PanelGrid = 21,
    PanelZoom = 22,         // 22-25
    PanelScrollX = 26,
    PanelScrollY = 27,
    PanelSave = 28,
    PanelEditMapdata = 29,
    MapPanelCount = 30,
};

const size_t UndoLimit = 20;

struct MapEditorState {
    TileBlock brush;
    // The picked tile and the selection's size are the shared tileSelection().
    bool pickerDragging = false;
    int32_t activeLayer = 2;
    int32_t drawMode = DrawModeDraw;
    TileRect cursorRect = {0, 0, 0, 0};
    bool cursorVisible = false;
    bool strokePending = false;
    std::vector<TileBlock> undoHistory;  // oldest first
    size_t undoPosition = 0;             // the entry shown
    std::string statusLine;              // last save result, shown on the panel
};

MapEditorState& mapEditor();
// The panel's 30 objects (static: selections persist between openings).
DIALOG* mapEditorPanel();
const EditorSteps& mapEditorSteps();

// Runs the editor until Escape.
void runMapEditor();

// Start and end steps: a fresh history holding the active layer, and none.
void startMapEditor();
void endMapEditor();
// One logic tick, reading the polled input.
void mapEditorLogic();
// One editor frame onto the back buffer, presented.
void drawMapEditorFrame();

void pushUndo();
void undoEdit();
void redoEdit();

// The picker: a press at a screen point, a drag, the release into the brush.
void pickerPress(int mx, int my);
void pickerDrag(int mx, int my);
void pickerRelease();

// The release action of the draw mode at cursorRect.
void releaseStroke();

// Attribute mode. The attribute a press at screen point (mx, my) on the
// tile-type sheet stands for, (column + row x 16) mod 256 of the sheet's
// 32-pixel cells; -1 outside the sheet.
int32_t attributeSheetCell(int mx, int my);
// One tick with the polled input: a left press on the sheet gives the picked
// tile that attribute. True when the tick ends the mode: any left press does.
bool attributeModeTick();
// Back to the map editor: editorMode 2, one logic tick pending, and the
// pressed buttons and keys cleared so the click or Escape that ended the mode
// does nothing more.
void endAttributeMode();

// Saves the map and the stage entry; the result goes to the panel's status
// line and the log.
bool saveFromEditor();
