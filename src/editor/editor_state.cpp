// The editor mode word, zoom and the map editor's palette selection.
#include "editor/editor_state.h"

namespace {

struct EditorState {
    int32_t mode = EditorPlaying;
    // 32 canvas pixels per tile is the 1:1 zoom.
    int32_t zoom = 32;
    TileSelection selection;
    bool showTileTypes = false;
};

EditorState state;

}  // namespace

int32_t editorMode() { return state.mode; }
void setEditorMode(int32_t mode) { state.mode = mode; }
int32_t editorZoom() { return state.zoom; }
void setEditorZoom(int32_t zoom) { state.zoom = zoom; }
// Bits 0xE cover EditorMap (2), EditorAttributes (4) and EditorEntities (8), so any editor mode
// gives true and EditorPlaying (0) gives false.
bool editorViewActive() { return (state.mode & 0xE) != 0; }
TileSelection& tileSelection() { return state.selection; }
bool showTileTypes() { return state.showTileTypes; }
void setShowTileTypes(bool show) { state.showTileTypes = show; }
