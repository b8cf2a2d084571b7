// The loaded stage's map: four tile layers and the tile-attribute table,
// with the lookups collision and the editors use.
#pragma once

#include <cstddef>
#include <cstdint>

// Tile attribute values with a meaning of their own.
enum TileAttribute : int {
    AttributeNone = 0,
    AttributeWater = 0x60,
    AttributeWaterAnimated = 0x68,
};

// Replaces the map by a width x height one of tile 0 in every layer, with
// every attribute 0.
void createEmptyMap(int32_t width, int32_t height);

// Map size in tiles; 0 before the first stage is loaded.
int32_t mapWidth();
int32_t mapHeight();

// Tile number 0-255 at column x, row y of layer k; -1 off the map or for a
// layer outside 0-3.
int tileAt(int x, int y, int k);
// attributes[t] for t in 0-255, else -1.
int attributeOf(int t);
// The collision query: the attribute of layer 2's tile at the cell, -1 off
// the map.
int attributeAt(int x, int y);
// The collision layer and the attribute table as plain memory, so that the
// entity update's inner loop reads attributes inline. Valid until a map is
// loaded, created or released; cells is null while no complete map is
// loaded.
struct CollisionMap {
    const uint8_t* cells = nullptr;       // layer 2, width x height, row-major
    const uint8_t* attributes = nullptr;  // 256 entries
    int32_t width = 0, height = 0;
};
CollisionMap collisionMap();
// attributeAt(x, y) read through m: -1 off the map or without one.
inline int attributeIn(const CollisionMap& m, int x, int y) {
    if (m.cells == nullptr || x < 0 || y < 0 || x >= m.width || y >= m.height)
        return -1;
    return m.attributes[m.cells[size_t(y) * size_t(m.width) + size_t(x)]];
}
// Stores the low 8 bits of value when the cell and layer exist.
void setTile(int value, int x, int y, int k);
// attributes[t mod 256] = a mod 256, until the next stage load.
void setAttribute(int t, int a);
// A new width x height copy of layer k (0-3), owned by the caller.
uint8_t* copyLayer(int k);
// Replaces layer k with width x height bytes (world-slot restore).
void replaceLayer(int k, const uint8_t* tiles);
// The live width x height cells of layer k, row-major, for the map editor's
// whole-layer operations; null before a map is loaded or for a layer outside
// 0-3.
uint8_t* layerCells(int k);

// Advances the tile animation counter (0-31) by one drawn frame.
void advanceTileAnimation();
int32_t tileAnimationCounter();

// Draws layer k through the camera (or the editor's zoomed view), tile by
// tile from the tileset.
void drawMapLayer(int k);
// The game frame's layers 0 and 1, then (after what stands between them)
// layers 2 and 3: the picture of drawMapLayer for each, copied from a cache
// of the view that is drawn again only where a cell's picture changed. The
// back layers leave out the pixels the front layers cover, so
// drawFrontLayers must follow drawBackLayers in the same frame, with the
// same camera and clip rectangle. In the editors' zoomed view both draw
// tile by tile.
void drawBackLayers();
void drawFrontLayers();
// Map editor: the tile-type sheet over layer 2, half transparent.
void drawAttributeOverlay();
// Debug overlay: the tile-type sheet over the tileset palette.
void drawTilesetAttributes();
