// The map editor's panel, logic step, picker, canvas strokes, undo history,
// attribute mode and drawing.
#include "editor/map_editor.h"

#include <allegro.h>

#include "editor/debug_overlay.h"
#include "editor/editor_frame.h"
#include "editor/editor_state.h"
#include "editor/entity_editor.h"
#include "editor/stage_table_editor.h"
#include "entity/placements.h"
#include "gfx/background.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input_audio/input.h"
#include "runtime/log.h"
#include "runtime/timing.h"
#include "runtime/world_slots.h"
#include "stage/stage_files.h"
#include "stage/stage_load.h"
#include "stage/stage_map.h"
#include "stage/stage_table.h"

namespace {

// Screen rectangles of the tile picker, the control panel below it, and the 512-pixel attribute
// sheet that is blitted at x 258 in attribute mode.
const ScreenRegion PickerRegion{768, 0, 1280, 512};
const ScreenRegion PanelRegion{768, 512, 1280, 800};
const ScreenRegion AttributeSheetRegion{258, 0, 768, 512};

// Pixels per tile on the canvas for each Scale radio, in panel order; 32 is the default 1x radio.
const int32_t ZoomSteps[4] = {8, 16, 32, 64};
// Bits of letterKeys() read with left Control: Z undoes and Y redoes.
const uint32_t LetterY = 1u << 24;
const uint32_t LetterZ = 1u << 25;
const int PickerLeft = 768;  // the palette's left edge
const int Cell = 32;

void saveButton();
void editMapdataButton();
void keepViewAcrossZoom(int32_t oldZoom);

// Shared by the visibility checkboxes and the active-layer radios.
char layerLabels[4][8] = {"Layer 1", "Layer 2", "Layer 3", "Layer 4"};

#define TEXT(x, y, label) {d_ctext_proc, x, y, 0, 0, 0, 0, 0, 0, 0, 0, (void*)label, nullptr, nullptr}
#define CHECK(x, y, w, label, flags) \
    {editorCheckProc, x, y, w, 16, 0, 0, 0, flags, 0, 0, (void*)label, nullptr, nullptr}
#define RADIO(x, y, label, group, flags) \
    {editorRadioProc, x, y, 80, 16, 0, 0, 0, flags, group, 1, (void*)label, nullptr, nullptr}

// The order must match MapPanelObject: five labels, then the objects from PanelLayerVisible up to
// PanelEditMapdata, then the terminating record at MapPanelCount. The draw-mode radios follow the
// DrawMode values, because readPanel stores a radio's offset as the mode. Radio group 0 is the
// active layer, 1 the draw mode and 2 the zoom.
DIALOG panel[MapPanelCount + 1] = {
    TEXT(1028, 520, "Visible Layers"),
    TEXT(1028, 560, "Active Layer"),
    TEXT(1028, 600, "Draw Mode"),
    TEXT(1028, 660, "Misc"),
    TEXT(1028, 700, "Scale"),
    CHECK(850, 540, 80, layerLabels[0], D_SELECTED),
    CHECK(950, 540, 80, layerLabels[1], D_SELECTED),
    CHECK(1050, 540, 80, layerLabels[2], D_SELECTED),
    CHECK(1150, 540, 80, layerLabels[3], D_SELECTED),
    RADIO(850, 580, layerLabels[0], 0, 0),
    RADIO(950, 580, layerLabels[1], 0, 0),
    RADIO(1050, 580, layerLabels[2], 0, D_SELECTED),
    RADIO(1150, 580, layerLabels[3], 0, 0),
    RADIO(850, 620, "Draw", 1, D_SELECTED),
    RADIO(950, 620, "Fill", 1, 0),
    RADIO(1050, 620, "Replace", 1, 0),
    RADIO(1150, 620, "Rectangle", 1, 0),
    RADIO(950, 640, "Copy", 1, 0),
    RADIO(1050, 640, "Do Nothing", 1, 0),
    CHECK(850, 680, 160, "Show Tile Types", 0),
    CHECK(1050, 680, 80, "Entities", 0),
    CHECK(1150, 680, 80, "Grid", 0),
    RADIO(850, 720, "0.25x", 2, 0),
    RADIO(950, 720, "0.5x", 2, 0),
    RADIO(1050, 720, "1x", 2, D_SELECTED),
    RADIO(1150, 720, "2x", 2, 0),
    {editorScrollProc, 0, 784, 752, 16, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {editorScrollProc, 752, 0, 16, 784, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {editorButtonProc, 900, 750, 80, 20, 0, 0, 0, 0, 0, 0, (void*)"Save", nullptr,
     (void*)&saveButton},
    {editorButtonProc, 1050, 750, 110, 20, 0, 0, 0, 0, 0, 0, (void*)"Edit Mapdata", nullptr,
     (void*)&editMapdataButton},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

#undef TEXT
#undef CHECK
#undef RADIO

// The one editor state, returned by mapEditor() and kept between openings.
MapEditorState state;

// The palette selection, shared with the debug overlay that draws it.
TileSelection& sel() {
    return tileSelection();
}

bool selected(int object) {
    return (panel[object].flags & D_SELECTED) != 0;
}

// cells may be null; the stroke code checks for that before writing.
LayerView activeLayerView() {
    return LayerView{layerCells(state.activeLayer), mapWidth(), mapHeight()};
}

// Panel choices into the state: first selected layer and zoom, last selected
// draw mode; a group with nothing selected keeps its value.
void readPanel() {
    const int32_t oldZoom = editorZoom();
    // The loop counts down, so the lowest selected index is assigned last and wins.
    for (int i = 3; i >= 0; --i) {
        if (selected(PanelActiveLayer + i))
            state.activeLayer = i;
        if (selected(PanelZoom + i))
            setEditorZoom(ZoomSteps[i]);
    }
    // oldZoom is a divisor in keepViewAcrossZoom, so a zero starting zoom skips the adjustment.
    if (editorZoom() != oldZoom && oldZoom > 0)
        keepViewAcrossZoom(oldZoom);
    // This loop counts up, so the highest selected mode wins; the six radios are PanelDrawMode to
    // PanelDrawMode + 5.
    for (int i = 0; i < 6; ++i) {
        if (selected(PanelDrawMode + i))
            state.drawMode = i;
    }
    setShowTileTypes(selected(PanelShowTileTypes));
}

// A new zoom keeps the same map point at the canvas's top-left corner, so the
// map stays in view, and the scroll bars follow.
void keepViewAcrossZoom(int32_t oldZoom) {
    // The camera is in 1/256 pixels (canvasStep divides it by 256). Going from zoom 32 to 64 turns
    // 25600 (100 px, tile 3.125) into 51200 (200 px, still tile 3.125). The 64-bit product avoids
    // overflow.
    int64_t x = int64_t(cameraX()) * editorZoom() / oldZoom;
    int64_t y = int64_t(cameraY()) * editorZoom() / oldZoom;
    setCameraPosition(int32_t(x), int32_t(y));
    sendMessage(&panel[PanelScrollX], MSG_START);
    sendMessage(&panel[PanelScrollY], MSG_START);
}

// Right and bottom are exclusive, so the cursor covers exactly the brush's w by h tiles.
TileRect brushRectAt(int32_t tx, int32_t ty) {
    return TileRect{tx, ty, tx + state.brush.w, ty + state.brush.h};
}

// The rectangle with its right and bottom edges past its left and top; a pair
// dragged backwards covers its anchor.
TileRect normalised(TileRect r) {
    // canvasStep stores right = tx when the pointer is left of the anchor. With left 5 and right
    // 3, this gives {3, .., 6}, so tiles 3 to 5 are covered, the anchor included.
    if (r.right < r.left)
        r = TileRect{r.right, r.top, r.left + 1, r.bottom};
    if (r.bottom < r.top)
        r = TileRect{r.left, r.bottom, r.right, r.top + 1};
    return r;
}

void canvasStep(int mx, int my) {
    int32_t zoom = editorZoom();
    // Screen pixel plus camera pixel, divided by the tile size: mx 100, camera 6400 (25 px) and
    // zoom 32 give tile (100 + 25) / 32 = 3.
    int32_t tx = (mx + cameraX() / 256) / zoom;
    int32_t ty = (my + cameraY() / 256) / zoom;
    const InputWord& buttons = mouseButtons();
    // A press only arms the stroke; nothing is painted on that tick. Later ticks run the switch
    // below until the release in mapEditorLogic clears strokePending.
    if (buttons.pressed & (MouseLeft | MouseRight)) {
        state.strokePending = true;
        // Rectangle and Copy anchor a one-tile rectangle at the pressed tile, which later ticks
        // stretch.
        if (state.drawMode == DrawModeRectangle || state.drawMode == DrawModeCopy)
            state.cursorRect = TileRect{tx, ty, tx + 1, ty + 1};
        return;
    }
    // With no stroke armed, the cursor previews the brush's footprint.
    if (!state.strokePending) {
        state.cursorRect = brushRectAt(tx, ty);
        return;
    }
    switch (state.drawMode) {
    case DrawModeDraw:
    case DrawModeReplace:
        state.cursorRect = brushRectAt(tx, ty);
        state.brush.x = tx;
        state.brush.y = ty;
        state.brush.layer = state.activeLayer;
        // Replace only moves the cursor here; its work happens on release, at cursorRect's corner.
        if (state.drawMode == DrawModeDraw)
            writeBlock(activeLayerView(), state.brush);
        break;
    case DrawModeRectangle:
    case DrawModeCopy:
        // Dragging right or down gives an exclusive edge past the pointer's tile. Dragging left or
        // up stores the pointer's tile itself, which normalised() later swaps with the anchor.
        state.cursorRect.right = state.cursorRect.left <= tx ? tx + 1 : tx;
        state.cursorRect.bottom = state.cursorRect.top <= ty ? ty + 1 : ty;
        break;
    default:
        break;
    }
}

void pickerStep(int mx, int my) {
    const InputWord& buttons = mouseButtons();
    // A press picks the tile under the pointer; later held ticks stretch the selection. The
    // release is handled in mapEditorLogic.
    if (buttons.pressed & (MouseLeft | MouseRight))
        pickerPress(mx, my);
    else if (state.pickerDragging) {
        pickerDrag(mx, my);
    }
}

// The stage's loaded placement set (not the entity editor's working list),
// each drawn as the entity editor draws an unselected placement.
void placementOverlay() {
    int32_t zoom = editorZoom();
    for (const Placement& p : currentPlacements().entries)
        drawPlacement(p, false, zoom);
}

// A right press in the picker: the next left press inside the sheet gives
// the picked tile that attribute; any left press, Escape or closing ends it.
void runAttributeMode() {
    // drawMapEditorFrame blits the tile-type sheet over the canvas while this mode is set.
    setEditorMode(EditorAttributes);
    // Zeroing the counters drops the ticks counted before the mode began, so none run as a
    // backlog.
    editorTicks = 0;
    logicTicks = 0;
    bool done = false;
    while (!done && !(gameKeys().pressed & KeyEscape) && closeRequested == 0) {
        passWorldGate();
        // Frames are drawn for every pending editor tick, then logic ticks run until none remain
        // or one ends the mode.
        while (editorTicks > 0) {
            drawMapEditorFrame();
            --editorTicks;
        }
        while (logicTicks > 0 && !done) {
            pollGameInput();
            pollEntryKeys();
            slideDebugPanel();
            advanceTileAnimation();
            done = attributeModeTick();
            --logicTicks;
        }
        waitForEditorTick();
    }
    // Runs however the loop ended: a pick, Escape or a close request.
    endAttributeMode();
}

void saveButton() {
    saveFromEditor();
}

void editMapdataButton() {
    // The pointer is hidden meanwhile, or it would later put back the old
    // picture it kept from under itself.
    if (screen != nullptr) {
        scare_mouse();
        // The stage-table dialog's objects lie within this box. It is blanked on the screen
        // itself, because the dialog is drawn there rather than on the back buffer.
        rectfill(screen, 784, 515, 1279, 790, gui_bg_color);
        unscare_mouse();
    }
    gui_set_screen(screen);
    // An empty result means the entry was stored or there was no current stage. In that case the
    // status line keeps its previous text.
    std::string refusal = editStageEntry();
    if (!refusal.empty())
        state.statusLine = refusal;
    // The keys and button that closed the dialog may still be down: they
    // count as held from before, so the Escape that closed it does not also
    // close the editor.
    pollGameInput();
    clearKeysPressed();
    clearMousePressed();
    panel[PanelEditMapdata].flags &= ~D_SELECTED;
    // Ticks counted while the modal dialog ran are replaced by exactly one of each, so the editor
    // redraws and steps once without a backlog.
    editorTicks = 1;
    logicTicks = 1;
    secondTicks = 1;
    gui_set_screen(backBuffer());
}

}  // namespace

MapEditorState& mapEditor() { return state; }
DIALOG* mapEditorPanel() { return panel; }

// Built once on first use; runEditor drives the editor through these start, draw, logic and end
// steps.
const EditorSteps& mapEditorSteps() {
    static const EditorSteps steps = {
        EditorMap, startMapEditor, drawMapEditorFrame, mapEditorLogic, endMapEditor,
        "Can't keep up!(mapEdit2)", "Can't keep up!(mapEdit4)", panel, MapPanelCount, false,
    };
    return steps;
}

void runMapEditor() {
    runEditor(mapEditorSteps());
}

// readPanel runs before pushUndo so the first history entry is a snapshot of the layer chosen on
// the panel. That entry is what undo returns to at position 0.
void startMapEditor() {
    state.undoHistory.clear();
    state.undoPosition = 0;
    state.strokePending = false;
    state.pickerDragging = false;
    readPanel();
    pushUndo();
}

void endMapEditor() {
    state.undoHistory.clear();
    // Releases the memory of up to UndoLimit whole-layer copies.
    state.undoHistory.shrink_to_fit();
    state.undoPosition = 0;
}

int32_t attributeSheetCell(int mx, int my) {
    if (!AttributeSheetRegion.contains(mx, my))
        return -1;
    // The sheet's top is y 0, so my gives the row directly. For example, mx 298 and my 70 give
    // column 1 and row 2, so attribute 1 + 2 * 16 = 33.
    return ((mx - AttributeSheetRegion.left) / Cell + (my / Cell) * 16) % 256;
}

bool attributeModeTick() {
    // Only a left press counts; a press outside the sheet still returns true, ending the mode with
    // nothing changed.
    if (!(mouseButtons().pressed & MouseLeft))
        return false;
    int32_t attribute = attributeSheetCell(mouseX(), mouseY());
    if (attribute >= 0)
        setAttribute(sel().pickedTile, attribute);
    return true;
}

void endAttributeMode() {
    setEditorMode(EditorMap);
    // One logic tick pending, so the map editor steps right after the mode ends.
    logicTicks = 1;
    clearMousePressed();
    // An Escape that ended the choice does not also close the editor.
    clearKeysPressed();
}

// Each entry is a full copy of one layer after an edit. Undo and redo restore the copy at the new
// position.
void pushUndo() {
    std::vector<TileBlock>& history = state.undoHistory;
    // Anything past the current position is dropped. For example, with 5 entries at position 2,
    // entries 3 and 4 go; after the push there are 4 entries and the position is 3.
    if (!history.empty())
        history.erase(history.begin() + long(state.undoPosition) + 1, history.end());
    // At the cap the oldest snapshot is dropped, so the history never exceeds UndoLimit.
    if (history.size() >= UndoLimit)
        history.erase(history.begin());
    TileBlock entry;
    entry.layer = state.activeLayer;
    entry.w = mapWidth();
    entry.h = mapHeight();
    const uint8_t* cells = layerCells(state.activeLayer);
    // A missing layer gives an entry with no tiles, which restoreEntry skips.
    if (cells != nullptr)
        entry.tiles.assign(cells, cells + size_t(entry.w) * size_t(entry.h));
    history.push_back(std::move(entry));
    state.undoPosition = history.size() - 1;
}

namespace {

void restoreEntry(const TileBlock& entry) {
    // Snapshots whose size no longer matches the map, or that hold no tiles, are skipped; the
    // position still moves.
    if (entry.w == mapWidth() && entry.h == mapHeight() && !entry.tiles.empty())
        replaceLayer(entry.layer, entry.tiles.data());
}

}  // namespace

void undoEdit() {
    // Position 0 is the starting snapshot, so there is nothing before it.
    if (state.undoHistory.empty() || state.undoPosition == 0)
        return;
    --state.undoPosition;
    restoreEntry(state.undoHistory[state.undoPosition]);
}

void redoEdit() {
    // Redo stops at the newest entry.
    if (state.undoPosition + 1 >= state.undoHistory.size())
        return;
    ++state.undoPosition;
    restoreEntry(state.undoHistory[state.undoPosition]);
}

void pickerPress(int mx, int my) {
    // Rows past the tileset's last row clamp to that row, and to 0 when it has none. The column
    // needs no clamp, because the picker region is 16 cells wide.
    int row = my / Cell;
    int column = (mx - PickerLeft) / Cell;
    int rows = tilesetRows();
    if (row >= rows)
        row = rows > 0 ? rows - 1 : 0;
    // Tiles are numbered 16 to a picker row: mx 838 and my 40 give column 2, row 1 and tile 18.
    sel().pickedTile = row * 16 + column;
    sel().width = 1;
    sel().height = 1;
    state.pickerDragging = true;
}

void pickerDrag(int mx, int my) {
    int column = sel().pickedTile % 16, row = sel().pickedTile / 16;
    int dx = mx - (PickerLeft + column * Cell);
    int dy = my - row * Cell;
    // The extra cell makes the picked cell count, giving a signed size. With the picked tile in
    // column 2, the pointer in column 4 gives width 3. The pointer at x 831, just inside column 1,
    // gives dx -1, then -33, so width -1.
    dx += dx >= 0 ? Cell : -Cell;
    dy += dy >= 0 ? Cell : -Cell;
    sel().width = dx / Cell;
    sel().height = dy / Cell;
    int rows = tilesetRows();
    // Only a downward drag is capped, at the tileset's last row.
    if (row + sel().height > rows)
        sel().height = rows - row;
}

void pickerRelease() {
    int c = sel().pickedTile % 16, r = sel().pickedTile / 16;
    int w = sel().width, h = sel().height;
    // A non-positive size means the drag went left or up. With column 2 and width -1, the brush
    // starts at column 1 and is 2 wide, covering columns 1 and 2.
    if (w < 1) {
        c += w;
        w = 1 - w;
    }
    if (h < 1) {
        r += h;
        h = 1 - h;
    }
    TileBlock brush;
    brush.layer = state.activeLayer;
    brush.w = w;
    brush.h = h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            brush.tiles.push_back(uint8_t((r + j) * 16 + c + i));
    state.brush = std::move(brush);
}

void releaseStroke() {
    const LayerView layer = activeLayerView();
    const int32_t x0 = state.cursorRect.left, y0 = state.cursorRect.top;
    switch (state.drawMode) {
    // Draw already wrote the brush on each held tick, so the release only records the result.
    case DrawModeDraw:
        pushUndo();
        break;
    case DrawModeFill:
        // The fill runs only when the layer exists and tileAt at the anchor is not negative.
        // History is pushed either way, while Replace pushes only when it ran.
        if (layer.cells != nullptr && tileAt(x0, y0, state.activeLayer) >= 0)
            floodFill(layer, x0, y0, state.brush);
        pushUndo();
        break;
    case DrawModeReplace:
        if (layer.cells != nullptr && tileAt(x0, y0, state.activeLayer) >= 0) {
            replaceTiles(layer, x0, y0, state.brush);
            pushUndo();
        }
        break;
    case DrawModeRectangle: {
        TileRect r = normalised(state.cursorRect);
        state.brush.layer = state.activeLayer;
        if (layer.cells != nullptr)
            fillRectangle(layer, r.left, r.top, r.right, r.bottom, state.brush);
        pushUndo();
        break;
    }
    case DrawModeCopy: {
        TileRect r = normalised(state.cursorRect);
        // Copy changes only the brush, not the map, so no history entry is pushed.
        state.brush = copyRectangle(layer, r.left, r.top, r.right, r.bottom);
        state.brush.layer = state.activeLayer;
        break;
    }
    default:
        break;
    }
}

void mapEditorLogic() {
    readPanel();
    const InputWord& buttons = mouseButtons();
    const int mx = mouseX(), my = mouseY();
    // Releases are handled before this tick's presses and strokes, so a finished stroke or picker
    // drag is stored first.
    if (buttons.pressed & (MouseLeftReleased | MouseRightReleased)) {
        if (state.pickerDragging) {
            state.pickerDragging = false;
            pickerRelease();
        }
        if (state.strokePending) {
            state.strokePending = false;
            releaseStroke();
        }
        // A thumb drag ends with the button, so the next press elsewhere is
        // not taken by the bar.
        endScrollDrag(&panel[PanelScrollX]);
        endScrollDrag(&panel[PanelScrollY]);
    }
    if (PanelRegion.contains(mx, my))
        dispatchPanelMouse();
    EditorPanel& p = activePanel();
    const bool down = (buttons.held & (MouseLeft | MouseRight)) != 0;
    // A right press in the picker first picks the tile under the pointer. Attribute mode then runs
    // to its end before this tick goes on, and gives that tile its attribute.
    if (down && PickerRegion.contains(mx, my)) {
        pickerStep(mx, my);
        if (buttons.pressed & MouseRight)
            runAttributeMode();
    }
    // Scroll bars take clicks only while no panel object holds the focus.
    if (down && p.focused == nullptr) {
        if (ScrollXRegion.contains(mx, my))
            sendMessage(&panel[PanelScrollX], MSG_CLICK);
        else if (ScrollYRegion.contains(mx, my))
            sendMessage(&panel[PanelScrollY], MSG_CLICK);
    }
    if (mouse_z != 0) {
        // 32 units per wheel step; resetting mouse_z makes the next tick read only new movement.
        sendMessage(&panel[PanelScrollY], MSG_WHEEL, mouse_z * 32);
        position_mouse_z(0);
    }
    // Strokes advance only while the pointer is over the canvas with nothing focused; off the
    // canvas an armed stroke waits.
    state.cursorVisible = CanvasRegion.contains(mx, my) && p.focused == nullptr;
    if (state.cursorVisible)
        canvasStep(mx, my);
    sendFocusMessages();
    // Undo and redo are ignored while a button is held, so they never land in the middle of a
    // stroke.
    if (!down && key[KEY_LCONTROL]) {
        if (letterKeys().pressed & LetterZ)
            undoEdit();
        if (letterKeys().pressed & LetterY)
            redoEdit();
    }
}

void drawMapEditorFrame() {
    clearBackBuffer();
    drawBackground();
    // Layers are drawn 0 to 3, so a higher visible layer covers a lower one.
    for (int k = 0; k < 4; ++k) {
        if (selected(PanelLayerVisible + k))
            drawMapLayer(k);
    }
    if (selected(PanelShowTileTypes))
        drawAttributeOverlay();
    if (selected(PanelEntities))
        placementOverlay();
    drawMapBounds(selected(PanelGrid));
    if (state.cursorVisible)
        drawTileSelection(state.cursorRect);
    drawDebugOverlay();
    broadcast(MSG_DRAW);
    drawStatusLine(state.statusLine, 776, 788);
    // The sheet is drawn last but one, over the canvas, at AttributeSheetRegion's left edge, so
    // its cells line up with attributeSheetCell.
    if (editorMode() == EditorAttributes && surface(SurfaceTileTypes) != nullptr)
        blit(surface(SurfaceTileTypes), backBuffer(), 0, 0, 258, 0, 512, 512);
    drawWorldSlotIcons();
    presentFrame();
}

bool saveFromEditor() {
    bool ok = saveMap();
    // The file name is shown even when saving failed; it is empty when the current stage lies past
    // the table's end.
    std::string name = currentStage() < stageCount()
                           ? fieldText(stageEntry(currentStage()).filename, 16)
                           : std::string();
    state.statusLine = ok ? "Saved data/Stage/" + name + ".pxm"
                          : "Save failed: the files were left as they were";
    logMessage(state.statusLine.c_str());
    return ok;
}
