// Blocks of tiles and the map editor's operations on one tile layer: writing
// a block, flood fill, replace, rectangles and copying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle of tile numbers at a tile position of a layer: the brush and
// every undo entry.
struct TileBlock {
    int32_t layer = 0;
    int32_t x = 0;  // tile position of the top-left cell
    int32_t y = 0;
    int32_t w = 0;  // size in tiles
    int32_t h = 0;
    std::vector<uint8_t> tiles;  // w x h, row-major

    bool empty() const { return w <= 0 || h <= 0; }
    uint8_t at(int32_t i, int32_t j) const { return tiles[size_t(j) * size_t(w) + size_t(i)]; }
};

// One layer's cells, width x height, row-major.
struct LayerView {
    uint8_t* cells = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t& cell(int32_t x, int32_t y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

// Writes the block's cells at (block.x + i, block.y + j); cells outside the
// layer are skipped. At most maxW x maxH cells of the block are written when
// those are given (non-negative).
void writeBlock(const LayerView& layer, const TileBlock& block, int32_t maxW = -1, int32_t maxH = -1);

// Flood fill from (x0, y0) of the tile t found there: each reached cell that
// holds t becomes the brush cell at (|x - x0| mod w, |y - y0| mod h); a cell
// whose brush cell equals t stays and stops the fill. Uses a heap-allocated
// work list, so any layer size is fine. Returns false (nothing changed) when
// the start is outside the layer or the brush is empty.
bool floodFill(const LayerView& layer, int32_t x0, int32_t y0, const TileBlock& brush);

// Every cell holding the tile at (x0, y0) takes the brush laid out as a
// pattern aligned to the layer's right and bottom edges. False (nothing
// changed) when the start is outside the layer or the brush is empty.
bool replaceTiles(const LayerView& layer, int32_t x0, int32_t y0, const TileBlock& brush);

// Tiles the rectangle x0 <= x < x1, y0 <= y < y1 with the brush, the last
// row and column of copies cut at the rectangle's edges.
void fillRectangle(const LayerView& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   const TileBlock& brush);

// The rectangle's cells as a block; cells outside the layer read as 255.
TileBlock copyRectangle(const LayerView& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
