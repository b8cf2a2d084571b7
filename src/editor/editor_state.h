// The editor mode word and zoom, read by map drawing and the overlays.
#pragma once

#include <cstdint>

enum EditorModeValue : int32_t {
    EditorPlaying = 0,
    EditorMap = 2,
    EditorAttributes = 4,
    EditorEntities = 8,
};

int32_t editorMode();
void setEditorMode(int32_t mode);
// The map editor's tile selection in the tileset palette: the first tile and
// the extent in tiles, either of which may be negative (a selection dragged
// up or left); both start at 1.
struct TileSelection {
    int32_t pickedTile = 0;
    int32_t width = 1;
    int32_t height = 1;
};
TileSelection& tileSelection();
// The map editor's "Show Tile Types" choice: the palette shows attributes.
bool showTileTypes();
void setShowTileTypes(bool show);

// Canvas pixels per tile: 8, 16, 32 (1:1) or 64.
int32_t editorZoom();
void setEditorZoom(int32_t zoom);
// True while an editor's zoomed tile layout is in use (mode bits 0xE).
bool editorViewActive();
