// Pictures of whole stages, drawn headless by the game's own map, background
// and placement drawing: every tile of the map at its real size (or a zoom
// step of the map editor), the background behind, and optionally the
// placements, the tile types and the grid as the editors show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_stage.h"

struct BITMAP;

// Picture pixels per tile: the map editor's zoom steps; 32 is the size the
// game draws.
const int RenderZooms[] = {8, 16, 32, 64};
const int RenderFullZoom = 32;
// The largest picture a render makes, in pixels (a side and in all).
const int RenderSideLimit = 32767;
const int64_t RenderPixelLimit = int64_t(1) << 26;

struct RenderOptions {
    int zoom = RenderFullZoom;
    bool layers[MapLayerCount] = {true, true, true, true};
    bool entities = false;    // placements as the entity editor draws them
    bool grid = false;        // the map editor's grid and the map's bounds
    bool attributes = false;  // the map editor's tile-type overlay
};

// Reads what the picture of a stage draws from and puts it into the game's
// state as stage loading does, without spawning, scripts or writing: the map
// and attributes, the tileset, the background (for the modes that draw one),
// and as the options ask the tile-type sheet, the placement set, the entity
// table and entity info, the marker sheet and the sheets of the placed kinds.
// False with a message naming the file that is missing or unreadable, or the
// picture that would be too large.
bool loadStageForRender(const StageFiles& files, const RenderOptions& options, std::string& error);

// Width and height in pixels of the loaded stage's picture.
int renderWidth(const RenderOptions& options);
int renderHeight(const RenderOptions& options);

// Draws the loaded stage into a new bitmap of the current colour depth,
// owned by the caller; null when there is no memory for it. Borrows the
// game's drawing state: the back buffer is left empty and the tile animation
// at its first frame; the camera and the editor view are put back.
BITMAP* renderStage(const RenderOptions& options);

// The bitmap as the bytes of an RGB PNG file; empty when it cannot encode.
std::vector<uint8_t> encodePng(BITMAP* picture);
