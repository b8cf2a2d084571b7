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
// Canvas pixels per tile: 8, 16, 32 (1:1) or 64.
int32_t editorZoom();
void setEditorZoom(int32_t zoom);
// True while an editor's zoomed tile layout is in use (mode bits 0xE).
bool editorViewActive();
